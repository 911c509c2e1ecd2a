// Where the skinned buttons put caption and glyph: centred and justified blocks for each glyph side,
// the raw margin of a left-justified caption after its glyph, a caption wider than its button
// (division toward zero), the pressed shift and a speed button's drop-down part taken off the width.
#include <gtest/gtest.h>

#include "skin/controls/sButtonLayout.h"

#include <ostream>

std::ostream &operator<<(std::ostream &Out, const TRect &R) {
  return Out << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}

namespace {

TEST(PushButtonCaption, CentredWithOnePixelMoreOnTheRight) {
  EXPECT_EQ(PushButtonCaptionRect({75, 25}, 40, 13), (TRect{16, 6, 60, 19}));
  EXPECT_EQ(PushButtonCaptionRect({75, 25, 0, true}, 40, 13), (TRect{17, 7, 61, 20}));
  // A caption wider than the button: -11 div 2 is -5, not -6.
  EXPECT_EQ(PushButtonCaptionRect({30, 25}, 41, 13), (TRect{-6, 6, 37, 19}));
}

struct TPlaceCase {
  const char *Name;
  TButtonFace Face;
  TGlyphCaption Content;
  TRect Caption;
  TRect Glyph;
};

TGlyphCaption Beside(TButtonLayout Layout, TAlignment Alignment, int Margin = -1) {
  TGlyphCaption C;
  C.GlyphWidth = C.GlyphHeight = 16;
  C.Margin = Margin;
  C.Layout = Layout;
  C.Alignment = Alignment;
  C.TextWidth = 40;
  C.TextHeight = 13;
  return C;
}

TGlyphCaption Captionless() {
  TGlyphCaption C = Beside(blGlyphLeft, taCenter);
  C.ShowCaption = false;
  C.TextWidth = C.TextHeight = 0;
  return C;
}

const TPlaceCase PlaceCases[] = {
    {"glyph left, centred", {100, 30}, Beside(blGlyphLeft, taCenter), {39, 8, 82, 22}, {20, 7, 36, 23}},
    {"glyph left, pressed",
     {100, 30, 0, true},
     Beside(blGlyphLeft, taCenter),
     {40, 9, 83, 23},
     {21, 8, 37, 24}},
    {"speed button with a drop-down part",
     {116, 30, DropDownPartWidth},
     Beside(blGlyphLeft, taCenter),
     {39, 8, 82, 22},
     {20, 7, 36, 23}},
    {"glyph left, left-justified after a margin",
     {100, 30},
     Beside(blGlyphLeft, taLeftJustify, 2),
     {21, 8, 67, 22},
     {5, 7, 21, 23}},
    {"glyph right, centred", {100, 30}, Beside(blGlyphRight, taCenter), {19, 8, 62, 22}, {64, 7, 80, 23}},
    {"glyph on top", {60, 50}, Beside(blGlyphTop, taCenter), {9, 28, 52, 42}, {23, 8, 39, 24}},
    {"glyph below", {60, 50}, Beside(blGlyphBottom, taCenter), {9, 8, 52, 22}, {23, 26, 39, 42}},
    {"caption hidden: no spacing beside the glyph",
     {100, 30},
     Captionless(),
     {59, 15, 62, 15},
     {42, 7, 58, 23}},
};

class GlyphButtonPlacement : public testing::TestWithParam<TPlaceCase> {};

TEST_P(GlyphButtonPlacement, CaptionAndGlyph) {
  const TPlaceCase &Case = GetParam();
  EXPECT_EQ(GlyphButtonCaptionRect(Case.Face, Case.Content), Case.Caption) << Case.Name;
  EXPECT_EQ(GlyphButtonGlyphRect(Case.Face, Case.Content), Case.Glyph) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, GlyphButtonPlacement, testing::ValuesIn(PlaceCases));

TEST(GlyphButtonCaption, MeasuredInTheWidthLeftBesideGlyphMarginsAndDropDown) {
  TGlyphCaption C = Beside(blGlyphLeft, taCenter, 2);
  EXPECT_EQ(CaptionMeasureWidth({100, 30, DropDownPartWidth}, C), 100 - 16 - 4 - 20);
  C.CaptionEmpty = true;
  EXPECT_EQ(CaptionMeasureWidth({100, 30}, C), 0);
  EXPECT_EQ(CaptionMeasureWidth({100, 30}, Captionless()), 0);
}

} // namespace
