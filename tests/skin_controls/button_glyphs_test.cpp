// Glyphs from an image list, read back from the face: the look of each button state (plain, grey,
// blended, disabled), the list's transparent pixels leaving the face as it was, an index outside the
// list drawing nothing, and the two-image strip of an unskinned button; captions measured in the font
// they are written in.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/controls/sButtonGlyphs.h"
#include "skin/sCommonData.h"
#include "ui/ImageList.h"

namespace {

// The face is blue and the image red, so a blend of the two shows in separate channels; green
// serves as the mask colour.
constexpr TColor Red = MakeRGB(255, 0, 0), Blue = MakeRGB(0, 0, 255), Green = MakeRGB(0, 255, 0);

// Leaves the canvas brush set to Color; each call sets it again before filling.
void Fill(TBitmap &Bitmap, const RECT &R, TColor Color) {
  Bitmap.Canvas().Brush.Color = Color;
  Bitmap.Canvas().FillRect(R);
}

TColor At(TBitmap &Bitmap, int X, int Y) { return PixelColor(PixelsOf(Bitmap).Pixel(X, Y)); }

// One 4 x 4 image: a transparent first column, red elsewhere.
struct TListFixture {
  TListFixture() {
    List.SetWidth(4);
    List.SetHeight(4);
    TBitmap Image(4, 4);
    Fill(Image, {0, 0, 4, 4}, Red);
    // RECT excludes its right edge, so this paints column 0 alone, and AddMasked then makes it
    // transparent.
    Fill(Image, {0, 0, 1, 4}, Green);
    List.AddMasked(Image, Green);
  }
  TCustomImageList List{nullptr};
};

// One button state and the colour it must give; the fields up to Index are copied into a
// TsGlyphSource.
struct TLookCase {
  const char *Name;
  bool Enabled, Active, Grayed;
  int Blend;
  TsDisabledGlyphKind DisabledKind;
  int Index;
  TColor Expected; // at the image's red part; its transparent column keeps the face's blue
};

// Grey is the channel average, 255 / 3 = 85. An even mix of red with the blue face gives (127, 0,
// 127), and of that grey with the face (42, 42, 170). The first row sets Grayed and Blend as well,
// yet expects plain red, because an active button ignores both. The disabled rows keep Blend at 0,
// so their mixing comes from dgBlended alone. The list holds one image, so indexes 1 and -1 must
// both leave the face blue.
const TLookCase LookCases[] = {
    {"active", true, true, true, 50, dgBlended, 0, Red},
    {"passive, plain", true, false, false, 0, dgBlended, 0, Red},
    {"passive, grey", true, false, true, 0, dgBlended, 0, MakeRGB(85, 85, 85)},
    {"passive, blended", true, false, false, 50, dgBlended, 0, MakeRGB(127, 0, 127)},
    {"disabled, blended", false, false, false, 0, dgBlended, 0, MakeRGB(127, 0, 127)},
    {"disabled, grey", false, false, false, 0, dgGrayed, 0, MakeRGB(85, 85, 85)},
    {"disabled, grey and blended", false, false, false, 0, dgGrayed | dgBlended, 0, MakeRGB(42, 42, 170)},
    {"disabled, neither", false, false, false, 0, 0, 0, Red},
    {"index past the list", true, true, false, 0, dgBlended, 1, Blue},
    {"no index", true, true, false, 0, dgBlended, -1, Blue},
};

class ListGlyphLook : public testing::TestWithParam<TLookCase> {};

TEST_P(ListGlyphLook, ReadBackFromTheFace) {
  const TLookCase &Case = GetParam();
  TListFixture Fixture;
  TBitmap Face(10, 8);
  Fill(Face, {0, 0, 10, 8}, Blue);
  TsGlyphSource Source;
  Source.Images = &Fixture.List;
  Source.ImageIndex = Case.Index;
  Source.Enabled = Case.Enabled;
  Source.Active = Case.Active;
  Source.Grayed = Case.Grayed;
  Source.Blend = Case.Blend;
  Source.DisabledGlyphKind = Case.DisabledKind;
  // The 4 x 4 target puts the transparent column at x = 3 and the red ones at 4 to 6, so x = 5
  // reads the image and x = 7 the face just past it.
  DrawSourceGlyph(Source, Face, {3, 2, 7, 6});
  const TColor Part = At(Face, 5, 3);
  // Compares the three colour bytes one at a time, each within 1, since halving 255 may round to
  // 127 or 128.
  for (int Channel = 0; Channel < 24; Channel += 8)
    EXPECT_NEAR((Part >> Channel) & 0xFF, (Case.Expected >> Channel) & 0xFF, 1) << Case.Name;
  EXPECT_EQ(At(Face, 3, 3), Blue) << Case.Name << ": the transparent column";
  EXPECT_EQ(At(Face, 7, 3), Blue) << Case.Name << ": right of the glyph";
}

INSTANTIATE_TEST_SUITE_P(States, ListGlyphLook, testing::ValuesIn(LookCases));

TEST(ListGlyph, UnskinnedButtonGetsTheImageAndItsDisabledLookSideBySide) {
  TListFixture Fixture;
  TsCommonData Unskinned(nullptr, false);
  TBitmap Glyph;
  // Goes in as 1 and comes back as 2 once the strip holds a normal and a disabled picture, each 4
  // pixels wide.
  int NumGlyphs = 1;
  PrepareListGlyph(Unskinned, 0, NumGlyphs, dgGrayed, Glyph, Fixture.List);
  ASSERT_EQ(NumGlyphs, 2);
  ASSERT_EQ(Glyph.Width(), 8);
  EXPECT_EQ(At(Glyph, 2, 1), Red);
  // Column 6 is column 2 of the second picture, the same red pixel as the check above, now grey.
  EXPECT_EQ(At(Glyph, 6, 1), MakeRGB(85, 85, 85));
  EXPECT_EQ(At(Glyph, 4, 3), KeyColor) << "the disabled image's transparent colour";
  EXPECT_EQ(Glyph.TransparentColor(), KeyColor);

  // Glyph and NumGlyphs still hold the first call's results, so this also checks that an existing
  // strip is replaced.
  PrepareListGlyph(Unskinned, 0, NumGlyphs, 0, Glyph, Fixture.List);
  EXPECT_EQ(At(Glyph, 6, 1), Red) << "no disabled kind repeats the image";

  TBitmap Untouched;
  int Kept = 1;
  // Index 1 is past the single image: neither the bitmap nor the count may change.
  PrepareListGlyph(Unskinned, 1, Kept, dgGrayed, Untouched, Fixture.List);
  EXPECT_TRUE(Untouched.Empty());
  EXPECT_EQ(Kept, 1);
}

TEST(ButtonCaption, MeasuredInTheCanvasFont) {
  TBitmap Face(10, 10);
  // A negative height gives the character height in pixels. Going from 11 to 33 triples it, and
  // the checks ask only for more than double, which leaves room for rounding in glyph widths.
  Face.Canvas().Font.SetHeight(-11);
  const TPoint Small = MeasureButtonCaption(Face.Canvas(), L"Р А С Ч Е Т", 400);
  Face.Canvas().Font.SetHeight(-33);
  const TPoint Large = MeasureButtonCaption(Face.Canvas(), L"Р А С Ч Е Т", 400);
  EXPECT_GT(Large.X, 2 * Small.X);
  EXPECT_GT(Large.Y, 2 * Small.Y);
  EXPECT_EQ(MeasureButtonCaption(Face.Canvas(), L"", 400).X, 0);
  // Half the one-line width forces a break, and the spaces between the letters give places for it.
  const TPoint Broken = MeasureButtonCaption(Face.Canvas(), L"Р А С Ч Е Т", Large.X / 2);
  EXPECT_GT(Broken.Y, Large.Y) << "broken into lines";
}

} // namespace
