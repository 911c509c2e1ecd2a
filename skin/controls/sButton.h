// The skinned push button and bit button. Both paint their whole face from the skin into the cached
// bitmap of their SkinData, cut their window to the shape of the section's border image, show the
// normal, hot and pressed faces (and the disabled look), fade between normal and hot when the section
// asks for it, and press and click by themselves: the system button never sees itself pushed.
#pragma once

#include "skin/controls/sButtonGlyphs.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sButtonPress.h"
#include "skin/sCommonData.h"
#include "skin/sHintHold.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"

#include <functional>
#include <memory>

class TsFadeTimer;

// What the push and the bit button share: skin data, pressing, fading, the window region, the default
// highlight and the skinned half of the window procedure. The owner paints its caption and glyph.
class TsButtonSkin {
public:
  using TInherited = std::function<void(TMessage &)>;
  TsButtonSkin(TButton &Button, int Kind);
  ~TsButtonSkin();
  TsButtonSkin(const TsButtonSkin &) = delete;
  TsButtonSkin &operator=(const TsButtonSkin &) = delete;

  TsCommonData SkinData;
  TButtonPress Press;
  int FocusMargin = 1; // the focus rectangle lies this far outside the caption
  TsDisabledKind DisabledKind = dkBlended;
  // Caption and glyph over the background (OverFrame) or under the frame.
  std::function<void(TBitmap &Face)> PaintContent;
  const bool *ContentOverFrame = nullptr; // the owner's setting; over the frame when nil
  // Fills the transparent corners from the parent on every paint, not only when the face is built.
  bool FillCornersOnPaint = false;

  bool Down() const { return Press.Pressed || FDown; }
  void SetDown(bool Value);
  bool StoredDown() const { return FDown; }
  // 2 pressed, 1 hot (active or the highlighted default button), 0 normal.
  int State() const;
  bool CaptionHot() const;

  void MouseDown(TMouseButton Button);
  // False when the release belongs to no press this button saw: nothing further must happen.
  bool MouseUp(TMouseButton Button, int X, int Y);
  // Handles the message, passing it to Inherited where the button's own handling asks for it.
  void WndProc(TMessage &Message, const TInherited &Inherited);
  void PrepareCache();
  // The region the window gets when the region is rebuilt: the plain rectangle unless the skin cuts it.
  void SetRectangularRegion();

private:
  bool SkinCommand(TMessage &Message, const TInherited &Inherited);
  bool SkinnedMessage(TMessage &Message, const TInherited &Inherited);
  void Ordinary(TMessage &Message, const TInherited &Inherited);
  void Act(TPressResult Result);
  void Paint();
  void CopyFace(HDC DC);
  void PaintBackground(const TsCacheInfo &CI);
  void PaintFrame(const TsCacheInfo &CI, HRGN Region);
  void ApplyRegion(unique_hrgn Region);
  void Fade(bool Up);
  void StopFade();
  bool FadingEnabled() const;
  bool HotTransparent() const;
  void FocusTaken(TMessage &Message, const TInherited &Inherited);
  void FocusLost(TMessage &Message, const TInherited &Inherited);
  void Hover(bool Entered);

  TButton &FButton;
  THintHold FHints;
  std::unique_ptr<TsFadeTimer> FFade;
  bool FDown = false;
  bool FRegionPending = false;
};

class TsButton : public TButton {
public:
  explicit TsButton(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsButton"; }

  TsCommonData &SkinData() { return FSkin.SkinData; }
  bool Down() const { return FSkin.Down(); }
  void SetDown(bool Value) { FSkin.SetDown(Value); }
  int FocusMargin() const { return FSkin.FocusMargin; }
  void SetFocusMargin(int Value) { FSkin.FocusMargin = Value; }
  TsDisabledKind DisabledKind() const { return FSkin.DisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  // The image of the state strip the face shows now.
  int ButtonState() const { return FSkin.State(); }

  void AfterConstruction() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void WndProc(TMessage &Message) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  void PaintCaption(TBitmap &Face);
  TsButtonSkin FSkin;
};

class TsBitBtn : public TBitBtn {
public:
  explicit TsBitBtn(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsBitBtn"; }

  TsCommonData &SkinData() { return FSkin.SkinData; }
  bool Down() const { return FSkin.Down(); }
  void SetDown(bool Value) { FSkin.SetDown(Value); }
  int ButtonState() const { return FSkin.State(); }
  TsDisabledKind DisabledKind() const { return FSkin.DisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  // Change the settings, then call GlyphSettingsChanged.
  TsGlyphSettings &GlyphSettings() { return FGlyphs; }
  void GlyphSettingsChanged();
  void SetImages(TCustomImageList *Value);
  // The focus rectangle around the caption of the focused button.
  bool ShowFocus = true;
  // Called with the finished face.
  std::function<void(TObject *Sender, TBitmap &Face)> OnPaint;

  TsGlyphSource GlyphSource();
  TRect CaptionRect();
  TRect GlyphRect();

  void AfterConstruction() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void WndProc(TMessage &Message) override;
  void Notification(TComponent *Component, TOperation Operation) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  void PaintContent(TBitmap &Face);
  void PrepareGlyphFromList();
  TGlyphCaption Content();
  TsButtonSkin FSkin;
  TsGlyphSettings FGlyphs;
  int FLastSpacing = 0;
};

// The bit button's glyph in its state, drawn into its face.
void DrawBitBtnGlyph(TsBitBtn &Button);
