// The skinned edit: its two-pixel frame comes from the skin; while it is neither focused nor hovered the
// whole face is shown, its inside as the system painted it into the face, else the system draws the
// inside itself.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/Edit.h"

class TsEdit : public TsLabelledControl<TEdit> {
public:
  explicit TsEdit(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsEdit"; }

protected:
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

private:
  void PaintWholeFace();
  void PaintNativeInside();
  void ForgetFocus();
  void Redraw();

  bool FPaintingWholeFace = false;
};
