/*
 * Measures skin masks, checks whether they can be drawn, and recolours a loaded skin. Both colour
 * adjustments hand RecolorSkin a per-colour function, which it runs over the bitmaps, section
 * colours, gradients and shadow colour. Results overwrite the tables in place, so a second
 * adjustment builds on the first.
 */
#include "skin/sSkinTables.h"

#include "skin/BitmapPixels.h"
#include "skin/ColorMath.h"
#include "skin/SkinMaskValues.h"

namespace {

void RecolorPixels(TBitmap &Bitmap, const std::function<TColor(TColor)> &Change) {
  // The format is set before the view is taken, since the loop reads three bytes per pixel.
  Bitmap.SetPixelFormat(pf24bit);
  const TPixelView View = PixelsOf(Bitmap);
  for (int Y = 0; Y < View.Height; ++Y)
    for (int X = 0; X < View.Width; ++X) {
      std::uint8_t *Pixel = View.Pixel(X, Y);
      // Equal channels, such as 90, 90, 90, count as grey, black and white included; those pixels
      // and KeyColor ones stay unchanged.
      const bool Grey = Pixel[0] == Pixel[1] && Pixel[1] == Pixel[2];
      if (!Grey && !PixelEquals(Pixel, KeyColor)) SetPixelColor(Pixel, Change(PixelColor(Pixel)));
    }
}

void RecolorFontColors(std::array<std::int32_t, 5> &Colors, const std::function<TColor(TColor)> &Change) {
  // An entry of -1 is kept as a marker, not passed on as a colour.
  for (std::int32_t &Color : Colors)
    if (Color != -1) Color = Change(Color);
}

void RecolorGradient(TsGradArray &Stops, const std::function<TColor(TColor)> &Change) {
  for (TsGradStop &Stop : Stops) {
    Stop.Color1 = Change(Stop.Color1);
    Stop.Color2 = Change(Stop.Color2);
  }
}

} // namespace

// A mask's own bitmap is split into 3 columns and 2 rows, so 30 by 20 gives 10 by 10. Otherwise R
// is divided by ImageCount and MaskType + 1; the check before it prevents a zero divisor.
TPoint MaskSize(const TsMaskData &Mask) {
  if (Mask.Bmp) return {Mask.Bmp->Width() / 3, Mask.Bmp->Height() / 2};
  if (Mask.ImageCount < 1 || Mask.MaskType < 0) return {};
  return {Mask.R.Width() / Mask.ImageCount, Mask.R.Height() / (Mask.MaskType + 1)};
}

bool IsDrawableMask(const TsMaskData &Mask, const TBitmap *MasterBitmap) {
  const TsMaskGeometry Geometry{Mask.R, Mask.ImageCount, Mask.MaskType, Mask.BorderWidth, Mask.StretchMode};
  // A missing bitmap becomes nullopt, distinct from a size of zero.
  const auto SizeOf = [](const TBitmap *Bitmap) {
    return Bitmap ? std::optional(TPoint{Bitmap->Width(), Bitmap->Height()}) : std::nullopt;
  };
  return IsDrawableGeometry(Geometry, SizeOf(Mask.Bmp.get()), SizeOf(MasterBitmap));
}

void RecolorSkin(TsSkinTables &Tables, TsSkinGlobals &Globals, const std::function<TColor(TColor)> &Change) {
  if (Tables.MasterBitmap) RecolorPixels(*Tables.MasterBitmap, Change);
  for (TsMaskData &Mask : Tables.Masks)
    if (Mask.Bmp) RecolorPixels(*Mask.Bmp, Change);
  for (TsGeneralData &Section : Tables.Sections) {
    Section.Color = Change(Section.Color);
    Section.HotColor = Change(Section.HotColor);
    RecolorFontColors(Section.FontColor, Change);
    RecolorFontColors(Section.HotFontColor, Change);
    RecolorGradient(Section.GradientArray, Change);
    RecolorGradient(Section.HotGradientArray, Change);
  }
  Globals.Shadow1Color = Change(Globals.Shadow1Color);
}

void ApplySaturation(TsSkinTables &Tables, TsSkinGlobals &Globals, int Value) {
  if (Value == 0) return;
  // Value 30 gives -30, and 150 gives -49.
  const int Amount = -Value % 101; // the remainder takes the sign of -Value
  RecolorSkin(Tables, Globals, [Amount](TColor Color) { return ShiftSaturation(Color, Amount); });
}

void ApplyHueOffset(TsSkinTables &Tables, TsSkinGlobals &Globals, int Degrees) {
  if (Degrees == 0) return;
  RecolorSkin(Tables, Globals, [Degrees](TColor Color) { return RotateHue(Degrees, Color); });
}
