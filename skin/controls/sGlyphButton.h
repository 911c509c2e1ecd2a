// What the bit button and the speed button share: a face that carries a glyph and a caption by the
// glyph settings, the glyph taken from an image list when one is given. TBase is the button below,
// with the class library's Glyph, NumGlyphs, Layout, Margin and Spacing.
#pragma once

#include "skin/controls/sButtonGlyphs.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/sCommonData.h"
#include "ui/Bitmap.h"
#include "ui/ImageList.h"

#include <algorithm>
#include <functional>

template <class TBase> class TsGlyphButton : public TBase {
public:
  using TBase::TBase;

  // Change the settings, then call GlyphSettingsChanged.
  TsGlyphSettings &GlyphSettings() { return FGlyphs; }
  void GlyphSettingsChanged() {
    FGlyphs.Blend = std::clamp(FGlyphs.Blend, 0, 100);
    PrepareGlyphFromList();
    GlyphsChanged();
  }
  void SetImages(TCustomImageList *Value) {
    if (FGlyphs.Images) FGlyphs.Images->RemoveFreeNotification(this);
    FGlyphs.Images = Value;
    if (Value) Value->FreeNotification(this);
    GlyphSettingsChanged();
  }
  // Called with the finished face.
  std::function<void(TObject *Sender, TBitmap &Face)> OnPaint;

  TsGlyphSource GlyphSource() {
    return GlyphSourceOf(FGlyphs, this->Glyph(), this->NumGlyphs(), this->Enabled(),
                         GlyphSkinData().ControlIsActive());
  }
  TRect CaptionRect() { return GlyphButtonCaptionRect(Face(), Content()); }
  TRect GlyphRect() { return GlyphButtonGlyphRect(Face(), Content()); }
  // The glyph in its state, drawn into the button's face.
  void DrawGlyph() { DrawSourceGlyph(GlyphSource(), *GlyphSkinData().CacheBitmap, GlyphRect()); }

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override {
    if (!ApplyGlyphSetting(FGlyphs, Path, Value, Context)) return TBase::ApplyProperty(Path, Value, Context);
    GlyphSettingsChanged();
    return true;
  }
  void Notification(TComponent *Component, TOperation Operation) override {
    TBase::Notification(Component, Operation);
    if (Operation == opRemove && Component == FGlyphs.Images) FGlyphs.Images = nullptr;
  }

protected:
  virtual TsCommonData &GlyphSkinData() = 0;
  // The face caption and glyph are placed on: its size, drop-down part and pressed state.
  virtual TButtonFace Face() = 0;
  // The settings or the image list changed: the button shows it.
  virtual void GlyphsChanged() = 0;

  void PrepareGlyphFromList() {
    if (!FGlyphs.Images) return;
    int Count = this->NumGlyphs();
    PrepareListGlyph(GlyphSkinData(), FGlyphs.ImageIndex, Count, FGlyphs.DisabledGlyphKind, this->Glyph(),
                     *FGlyphs.Images);
    this->SetNumGlyphs(Count);
  }
  TGlyphCaption Content() {
    TCanvas &Canvas = GlyphSkinData().CacheBitmap->Canvas();
    Canvas.Font.Assign(this->Font);
    return GlyphCaptionOf(FGlyphs, GlyphSource(), {this->Layout(), this->Margin(), this->Spacing()},
                          this->Caption(), Canvas, Face());
  }

  TsGlyphSettings FGlyphs;
};
