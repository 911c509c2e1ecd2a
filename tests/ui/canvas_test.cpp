// Colours, fonts and the canvas: system colours resolve, colour names read,
// font sizes convert, and drawing with pens, brushes and text lands in the
// scan lines of a bitmap with the tools as they were set.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "tests/ui/picture_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"

namespace {

// Draws into small bitmaps that White has filled, then reads pixels back with RgbAt as 0xRRGGBB
// numbers, so a check sees what reached the bitmap and not what a property says. Colour and font
// tests need no bitmap: they compare converted values, count OnChange calls or read a font's
// handle back as a LOGFONTW. Later tests change or inspect the DC itself, to see that the canvas
// puts its own tools back before drawing and returns the DC's objects when it is destroyed. The
// last one compares text extents between two DCs.
TEST(Colors, SystemColoursResolveAndOthersPass) {
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clHighlightText), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  EXPECT_EQ(ColorToRGB(0x00FF00FF), 0x00FF00FFu);
}

TEST(Colors, NamesReadWithoutRegardToCase) {
  const std::pair<const wchar_t *, TColor> names[] = {
      {L"clBtnFace", clBtnFace}, {L"clred", clRed},     {L"CLNONE", clNone},
      {L"cl3DLight", cl3DLight}, {L"clWhite", clWhite}, {L"clActiveCaption", clActiveCaption}};
  for (const auto &[name, expected] : names) {
    TColor color = 0;
    EXPECT_TRUE(IdentToColor(name, color)) << name;
    EXPECT_EQ(color, expected) << name;
  }
  // 7 is only a marker: a failed lookup, by unknown or empty name, must leave the caller's colour
  // as it was.
  TColor untouched = 7;
  EXPECT_FALSE(IdentToColor(L"clPink", untouched));
  EXPECT_FALSE(IdentToColor(L"", untouched));
  EXPECT_EQ(untouched, 7);
}

TEST(Font, SizeAndHeightConvertAtTheScreenResolution) {
  TFont font;
  // A negative height is the character height without internal leading. The numbers hold at 96
  // dots per inch: 8 * 96 / 72 = 10.67 rounds to 11, 12 points give 16, and 10 points give 13.33,
  // so 13. Back again, 13 * 72 / 96 = 9.75 rounds to 10, so the size survives the round trip.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetSize(12);
  EXPECT_EQ(font.Height(), -16);
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(font.Size(), 10);
}

TEST(Font, ChangesAreAnnouncedOnlyWhenAFieldChanges) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetName(L"Tahoma");
  font.SetStyle(fsBold);
  font.SetStyle(fsBold);
  font.SetColor(clRed);
  TFont other;
  other.Assign(font);
  font.Assign(other);
  // The two are bold and red. Tahoma is expected to be the name already held, the second SetStyle
  // repeats the first, and assigning an equal font changes no field.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(other.SameAs(font));
}

// Asks GDI for the description behind the handle, so tests check the real font and not the fields.
// The handle stays the font's own and is not deleted here; log starts zeroed, so a failed call
// yields zeros.
LOGFONTW LogFontOf(const TFont &font) {
  LOGFONTW log{};
  GetObjectW(font.Handle(), sizeof log, &log);
  return log;
}

TEST(Font, HandleFollowsTheFields) {
  TFont font;
  font.SetName(L"Arial");
  font.SetHeight(-20);
  font.SetStyle(fsBold | fsItalic);
  const LOGFONTW log = LogFontOf(font);
  EXPECT_EQ(std::wstring(log.lfFaceName), L"Arial");
  EXPECT_EQ(log.lfHeight, -20);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_TRUE(log.lfItalic);
  font.SetStyle(fsUnderline);
  // SetStyle replaces the whole set instead of adding to it, so underline alone takes the weight
  // back to normal. The handle is fetched again because the earlier one described the old fields.
  EXPECT_EQ(LogFontOf(font).lfWeight, FW_NORMAL);
  EXPECT_TRUE(LogFontOf(font).lfUnderline);
}

// Painting recolours its font cell by cell: that must not build a new font each time.
TEST(Font, ColourAloneKeepsTheHandle) {
  TFont font, red;
  red.SetColor(clRed);
  const HFONT handle = font.Handle();
  font.SetColor(clBlue);
  EXPECT_EQ(font.Handle(), handle);
  font.Assign(red);
  EXPECT_EQ(font.Handle(), handle);
  // Height is part of a GDI font while text colour belongs to the DC, so this time the assignment
  // must lead to another handle.
  red.SetHeight(-20);
  font.Assign(red);
  EXPECT_NE(font.Handle(), handle);
  EXPECT_EQ(LogFontOf(font).lfHeight, -20);
}

// Returns the address of the caller's bitmap so that a test can chain to Canvas(). The canvas
// keeps the white brush afterwards, and a test that wants another must set it.
TBitmap *White(TBitmap &bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush.Color = clWhite;
  bitmap.Canvas().FillRect({0, 0, width, height});
  return &bitmap;
}

TEST(Canvas, RectangleDrawsThePenBorderAndTheBrushInside) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 6, 6)->Canvas();
  canvas.Pen.Color = clRed;
  canvas.Brush.Color = clBlue;
  // The right and bottom edges are excluded: the border runs over pixels 1 to 4, the brush fills 2
  // and 3, and pixel (5, 5) stays white.
  canvas.Rectangle(1, 1, 5, 5);
  EXPECT_EQ(RgbAt(bitmap, 1, 1), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 4, 4), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 2, 3), 0x0000FFu);
  EXPECT_EQ(RgbAt(bitmap, 5, 5), 0xFFFFFFu);
}

TEST(Canvas, ClearPenAndBrushLeaveThePictureAlone) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 6, 6)->Canvas();
  canvas.Pen.Style = psClear;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(0, 0, 6, 6);
  canvas.FillRect({0, 0, 6, 6});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(RgbAt(bitmap, x, y), 0xFFFFFFu);
}

TEST(Canvas, LinesTakeThePenAsItIsWhenDrawn) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 6, 3)->Canvas();
  canvas.Pen.Color = clRed;
  canvas.MoveTo(0, 0);
  // LineTo leaves out its end point, so x = 6 is needed to cover columns 0 to 5.
  canvas.LineTo(6, 0);
  canvas.Pen.Color = clLime;
  canvas.Pen.Width = 1;
  canvas.MoveTo(0, 2);
  canvas.LineTo(6, 2);
  EXPECT_EQ(RgbAt(bitmap, 3, 0), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 3, 2), 0x00FF00u);
  EXPECT_EQ(RgbAt(bitmap, 3, 1), 0xFFFFFFu);
}

TEST(Canvas, SystemColoursPaintAsTheirRgb) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 2, 2)->Canvas();
  canvas.Brush.Color = clBtnShadow;
  canvas.FillRect({0, 0, 2, 2});
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // A COLORREF keeps red in its low byte, RgbAt in its high one, so the channels are put together
  // anew: 0x00A0B0C0 would become 0xC0B0A0.
  EXPECT_EQ(RgbAt(bitmap, 1, 1),
            uint32_t{GetRValue(shadow)} << 16 | uint32_t{GetGValue(shadow)} << 8 | GetBValue(shadow));
}

// Dark pixels inside the text's box and none outside it.
TEST(Canvas, TextLandsInsideItsExtent) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 80, 30)->Canvas();
  canvas.Font.SetColor(clBlack);
  const SIZE size = canvas.TextExtent(L"Вантрел");
  // The box must have a real size first, or counting pixels inside it would prove nothing.
  ASSERT_GT(size.cx, 10);
  ASSERT_GT(size.cy, 5);
  canvas.TextOut(4, 4, L"Вантрел");
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      // Text edges may be smoothed to grey, so a pixel counts as dark only when its blue byte is
      // below half.
      const bool dark = (RgbAt(bitmap, x, y) & 0xFF) < 0x80;
      const bool within = x >= 4 && x < 4 + size.cx && y >= 4 && y < 4 + size.cy;
      (within ? inside : outside) += dark;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(canvas.TextWidth(L""), 0);
}

TEST(Canvas, TextRectClipsToItsRectangle) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 40, 20)->Canvas();
  canvas.Font.SetColor(clBlack);
  canvas.Brush.Style = bsClear;
  // Six wide letters run well past column 6, so ink would show up in beyond if the rectangle did
  // not clip.
  canvas.TextRect({0, 0, 6, 20}, 0, 0, L"WWWWWW");
  int within = 0, beyond = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      (x < 6 ? within : beyond) += (RgbAt(bitmap, x, y) & 0xFF) < 0x80;
  EXPECT_GT(within, 0);
  EXPECT_EQ(beyond, 0);
}

TEST(Canvas, CopyRectCopiesAndStretches) {
  TBitmap source;
  source.SetSize(2, 2);
  PaintPattern(source);
  TBitmap target;
  TCanvas &canvas = White(target, 6, 4)->Canvas();
  canvas.CopyRect({0, 0, 2, 2}, source.Canvas(), {0, 0, 2, 2});
  // Doubles the 2 by 2 source, each pixel becoming a 2 by 2 block that starts at column 2. Target
  // (5, 3) therefore comes from source ((5 - 2) / 2, 3 / 2) = (1, 1), and (2, 0) from (0, 0).
  canvas.CopyRect({2, 0, 6, 4}, source.Canvas(), {0, 0, 2, 2});
  EXPECT_EQ(RgbAt(target, 1, 1), PatternAt(1, 1));
  EXPECT_EQ(RgbAt(target, 5, 3), PatternAt(1, 1));
  EXPECT_EQ(RgbAt(target, 2, 0), PatternAt(0, 0));
}

// Drawing code may set the DC's colours, mode or objects itself between two drawings of the canvas;
// the canvas's next drawing still uses its own tools as they are set.
TEST(Canvas, DrawsWithItsOwnToolsAfterTheDcWasChangedBehindItsBack) {
  TBitmap bitmap;
  TCanvas &canvas = White(bitmap, 8, 3)->Canvas();
  canvas.Pen.Style = psClear;
  canvas.Brush.Color = clRed;
  canvas.Rectangle(0, 0, 4, 4);
  const unique_hbrush green(CreateSolidBrush(RGB(0, 255, 0)));
  const HGDIOBJ own = SelectObject(canvas.Handle(), green.get());
  // No canvas property changed since the last drawing, so a canvas that reselected its brush only
  // on such a change would paint green here.
  canvas.Rectangle(4, 0, 8, 4);
  // The canvas's brush goes back before green is destroyed, since a GDI object must not be deleted
  // while a DC has it selected.
  SelectObject(canvas.Handle(), own);
  EXPECT_EQ(RgbAt(bitmap, 1, 1), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 5, 1), 0xFF0000u);

  TBitmap text;
  TCanvas &writer = White(text, 40, 20)->Canvas();
  writer.Font.SetColor(clBlack);
  writer.Brush.Color = clWhite;
  writer.TextOut(0, 0, L"W");
  SetTextColor(writer.Handle(), RGB(0, 255, 0));
  SetBkMode(writer.Handle(), TRANSPARENT);
  SetBkColor(writer.Handle(), RGB(255, 0, 0));
  writer.TextOut(20, 0, L"W");
  int greenish = 0, dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) {
      const uint32_t rgb = RgbAt(text, x, y);
      // Pure green 0x00FF00 counts here, and white is ruled out first. Black counts as dark
      // through its low green byte; so would pure red, which is why red has its own check.
      greenish += rgb != 0xFFFFFFu && (rgb & 0xFF00) > 0x8000 && (rgb & 0xFF) < 0x80;
      dark += (rgb & 0xFF00) < 0x4000;
      EXPECT_NE(rgb, 0xFF0000u) << "the red background of the DC";
    }
  EXPECT_EQ(greenish, 0);
  EXPECT_GT(dark, 5);
}

// The DC is given back with the objects it came with.
TEST(Canvas, ReleasingTheDcRestoresItsObjects) {
  const unique_hdc dc(CreateCompatibleDC(nullptr));
  const HGDIOBJ font = GetCurrentObject(dc.get(), OBJ_FONT);
  const HGDIOBJ pen = GetCurrentObject(dc.get(), OBJ_PEN);
  {
    // The inner block destroys the canvas before the final checks, while dc, declared outside,
    // outlives it.
    TCanvas canvas(dc.get());
    canvas.Pen.Color = clRed;
    canvas.TextOut(0, 0, L"x");
    canvas.LineTo(2, 2);
    // Shows that the canvas really replaced the font; without this, the equality after the block
    // could hold with nothing restored.
    EXPECT_NE(GetCurrentObject(dc.get(), OBJ_FONT), font);
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen);
}

} // namespace

// Text is measured in a memory DC instead of the screen's own: it must measure exactly as the screen
// does, or labels and captions would take other sizes than the text they show.
TEST(MeasuringDC, MeasuresTextAsTheScreenDoes) {
  const struct {
    const wchar_t *Face;
    int Height;
    int Weight;
    const wchar_t *Text;
  } cases[] = {{L"Tahoma", -11, FW_NORMAL, L"Небесный ствол -"},
               {L"Tahoma", -13, FW_BOLD, L"Р А С Ч Е Т"},
               {L"MS Sans Serif", -11, FW_NORMAL, L"Wide W and narrow i"},
               {L"Tahoma", -24, FW_NORMAL, L"0"}};
  for (const auto &c : cases) {
    LOGFONTW description{};
    description.lfHeight = c.Height;
    description.lfWeight = c.Weight;
    wcscpy(description.lfFaceName, c.Face);
    const unique_hfont font(CreateFontIndirectW(&description));
    const auto measure = [&](HDC dc) {
      // Both DCs measure with the same font handle, so a difference in extent can come only from
      // the DC.
      const select_object use(dc, font.get());
      SIZE size{};
      GetTextExtentPoint32W(dc, c.Text, static_cast<int>(wcslen(c.Text)), &size);
      return size;
    };
    const unique_hdc memory = MeasuringDC();
    const window_dc screen(nullptr);
    const SIZE inMemory = measure(memory.get()), onScreen = measure(screen.get());
    EXPECT_EQ(inMemory.cx, onScreen.cx) << c.Height;
    EXPECT_EQ(inMemory.cy, onScreen.cy) << c.Height;
  }
}
