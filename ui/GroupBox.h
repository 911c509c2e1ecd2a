// The group box: a window of our own that frames the controls it holds, with
// its caption set into the top edge of the frame.
#pragma once
#include "ui/Control.h"

class TGroupBox : public TCustomControl {
public:
  explicit TGroupBox(TComponent *owner);
  std::wstring ClassName() const override { return L"TGroupBox"; }

protected:
  void Paint() override;
  void FontChanged() override;
  void AlignControls(RECT &rect) override;
  // The part of the client area that the held controls share: below the
  // caption and inside the frame.
  virtual void AdjustClientRect(RECT &rect);

private:
  // Measured once per face of the font: the alignment asks for it at every change of a held
  // control's bounds, and measuring takes the screen's device context, a round trip to the Wine
  // server that the pillars window made over a hundred times as it opened.
  int CaptionHeight();
  int FCaptionHeight = -1;
  unsigned FMeasuredFace = 0;
};
