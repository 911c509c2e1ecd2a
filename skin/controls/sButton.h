// The skinned push button and bit button. Both paint their whole face from the skin into the cached
// bitmap of their SkinData, cut their window to the shape of the section's border image, show the
// normal, hot and pressed faces (and the disabled look), fade between normal and hot when the section
// asks for it, and press and click by themselves: the system button never sees itself pushed.
#pragma once

#include "skin/controls/sButtonGlyphs.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sButtonPress.h"
#include "skin/controls/sControlPattern.h"
#include "skin/controls/sGlyphButton.h"
#include "skin/sHintHold.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"

#include <memory>

class TsFadeTimer;

// What the push and the bit button add to the common pattern: pressing, fading, the window region, the
// default highlight and their skinned messages. The button paints its caption and glyph.
template <class TBase> class TsButtonControl : public TsDisablingControl<TBase> {
public:
  TsButtonControl(TComponent *Owner, int Kind);
  ~TsButtonControl() override;

  bool Down() const { return FPress.Pressed || FDown; }
  void SetDown(bool Value);
  // The image of the state strip the face shows now: 2 pressed, 1 hot (active or the highlighted
  // default button), 0 normal.
  int ButtonState() const;
  // The focus rectangle lies this far outside the caption.
  int FocusMargin() const { return FFocusMargin; }
  void SetFocusMargin(int Value) { FFocusMargin = Value; }

  void AfterConstruction() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

  // The skin of this button's manager was taken away; the plain button is painted next.
  virtual void SkinRemoved() {}
  // Caption and glyph, drawn over the frame unless ContentOverFrame answers no.
  virtual void PaintContent(TBitmap &Face) = 0;
  virtual bool ContentOverFrame() const { return true; }
  // Fills the transparent corners from the parent on every paint, not only when the face is built.
  virtual bool FillsCornersOnPaint() const { return false; }
  // The caption in the section's colours and, on the focused button, the dotted focus rectangle.
  void WriteCaption(TBitmap &Face, TRect R, UINT Flags, bool ShowFocus);

private:
  bool CaptionHot() const;
  void Act(TPressResult Result);
  void Paint();
  void CopyFace(HDC DC);
  void PaintBackground(const TsCacheInfo &CI);
  void PaintFrame(const TsCacheInfo &CI, HRGN Region);
  void ApplyRegion(unique_hrgn Region);
  void ShapeBeforeShown();
  void RemoveRegion();
  void Fade(bool Up);
  void StopFade();
  bool FadingEnabled() const;
  bool HotTransparent() const;
  void FocusTaken(TMessage &Message);
  void FocusLost(TMessage &Message);
  void Hover(bool Entered);

  TButtonPress FPress;
  THintHold FHints;
  std::unique_ptr<TsFadeTimer> FFade;
  int FFocusMargin = 1;
  bool FDown = false;
  bool FRegionPending = false;
};

class TsButton : public TsButtonControl<TButton> {
public:
  explicit TsButton(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsButton"; }

protected:
  void PaintContent(TBitmap &Face) override;
};

class TsBitBtn : public TsGlyphButton<TsButtonControl<TBitBtn>> {
public:
  explicit TsBitBtn(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsBitBtn"; }

  // The focus rectangle around the caption of the focused button.
  bool ShowFocus = true;

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void WndProc(TMessage &Message) override;
  void SkinRemoved() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void PaintContent(TBitmap &Face) override;
  bool ContentOverFrame() const override { return FGlyphs.DrawOverBorder; }
  bool FillsCornersOnPaint() const override { return true; }
  TsCommonData &GlyphSkinData() override { return *SkinData; }
  TButtonFace Face() override { return {Width(), Height(), 0, Down()}; }
  void GlyphsChanged() override { SkinData->Invalidate(); }

private:
  int FLastSpacing = 0;
};
