// The skinned check box: its whole face, the check glyph and the caption included, built from its
// section and, for the glyph, its own strips, an image list's strips or else the GLOBALINFO check
// masks. The face is kept between paints and built again when what it shows has changed: the skin or
// the parent's face (the skin data's background flag), or the box's own size, state, caption or font.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/CheckBox.h"

#include <optional>
#include <string>

class TCustomImageList;

class TsCheckBox : public TsDisablingControl<TCustomCheckBox> {
public:
  explicit TsCheckBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsCheckBox"; }

  // Distance of glyph and caption from the edges.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // Extra gap between glyph and caption.
  int TextIndent() const { return FTextIndent; }
  void SetTextIndent(int Value);
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value);
  // The caption wraps, centred; turning it on turns AutoSize off.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  // Skinned, the box fits itself to its glyph and caption.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // A read-only box shows its state and ignores the mouse and the space key.
  bool ReadOnly = false;
  // Set while the left button or the space key is held down on the box.
  bool Pressed() const { return FPressed; }

  // Own glyph strips, copied when set: normal, hot and pressed side by side over their mask rows.
  // The checked strip, when not empty, takes the place of the skin's check masks.
  const TBitmap &GlyphChecked() const { return FGlyphChecked; }
  void SetGlyphChecked(const TBitmap &Value);
  const TBitmap &GlyphUnChecked() const { return FGlyphUnChecked; }
  void SetGlyphUnChecked(const TBitmap &Value);
  // An image list whose images are such strips; used before the own strips while both indexes are
  // at least 0.
  TCustomImageList *Images() const { return FImages; }
  void SetImages(TCustomImageList *Value);
  int ImgChecked() const { return FImgChecked; }
  void SetImgChecked(int Value);
  int ImgUnchecked() const { return FImgUnchecked; }
  void SetImgUnchecked(int Value);

  // Where the glyph goes, by the strips' or the skin's check mask's size (16 x 16 at the corner
  // without either).
  TRect GlyphRect() const;
  // Fits the bounds to glyph and caption; only while skinned, not loading and AutoSize.
  void AdjustSize();

  void Loaded() override;
  void PrepareCache(HDC DC) override;
  void Invalidate() override;
  void Notification(TComponent *Component, TOperation Operation) override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void TakeSkinChange(TMessage &Message) override;
  void UnskinnedWndProc(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

private:
  bool HandleMouseAndKeys(TMessage &Message);
  void Press();
  void ReleasePress();
  void PaintCaptionText(int State);
  void PaintGlyph();
  void CopyStripCell(TBitmap &Strip);
  bool UsesImages() const;
  bool GlyphSize(TPoint &Size) const;
  int CheckMask() const;
  int GlyphState() const;
  void GlyphsChanged(bool Shown);

  // What the face shows of the box itself; a face built for other looks is built again.
  struct TFaceLook {
    int Width, Height;
    TCheckBoxState State;
    bool Pressed, Active, Focused, Enabled, ReadOnly;
    TAlignment Alignment;
    TColor ParentColor;
    const TCustomImageList *Images;
    int ImgChecked, ImgUnchecked;
    std::wstring Caption;
    unsigned FontFace;
    TColor FontColor;
    bool operator==(const TFaceLook &) const = default;
  };
  TFaceLook CurrentLook() const;

  int FMargin = 2;
  int FTextIndent = 0;
  bool FShowFocus = true;
  bool FAutoSize = true;
  bool FMultiLine = false;
  bool FPressed = false;
  TBitmap FGlyphChecked, FGlyphUnChecked;
  TCustomImageList *FImages = nullptr;
  int FImgChecked = 0, FImgUnchecked = 0;
  std::optional<TFaceLook> FFaceLook;
};
