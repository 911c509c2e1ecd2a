// The skinned group box: a frame from its section, with the caption in a band cut out of the frame's
// top, painted over the parent's face.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/GroupBox.h"

class TsGroupBox : public TsSkinnedControl<TGroupBox> {
public:
  enum TsCaptionLayout : unsigned char { clTopLeft, clTopCenter, clTopRight };

  explicit TsGroupBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsGroupBox"; }

  TsCaptionLayout CaptionLayout() const { return FCaptionLayout; }
  void SetCaptionLayout(TsCaptionLayout Value);
  // Moves the client area down; a negative value lifts the caption band instead.
  int CaptionYOffset() const { return FCaptionYOffset; }
  void SetCaptionYOffset(int Value);
  // The section painted behind the caption; empty means CHECKBOX, over the parent's face.
  const std::wstring &CaptionSkin() const { return FCaptionSkin; }
  void SetCaptionSkin(const std::wstring &Value);

  // Where the caption band lies in the face, in the cache canvas's font.
  TRect CaptionRect();

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void AdjustClientRect(RECT &Rect) override;
  void FontChanged() override;
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;
  bool FillsCornersOnCopy() const override { return false; }

private:
  void PaintCaptionBand(const TRect &CR, const TsCacheInfo &CI);
  void PaintCaption(const TRect &CR, const TsCacheInfo &CI);

  TsCaptionLayout FCaptionLayout = clTopLeft;
  int FCaptionYOffset = 0;
  std::wstring FCaptionSkin;
};
