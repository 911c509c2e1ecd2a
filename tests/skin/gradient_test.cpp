/*
 * Checks how gradient stops become pixels, a triangle mesh or an error, and how they are read from
 * text. Band gradients go through PaintBands into small bitmaps, and Levels reads them back as
 * plain numbers, because the stops are mostly grey. The triangle mode never touches the bitmap
 * itself: it hands a mesh to a callback, which band tests make fail and mesh tests use to collect
 * the result.
 */
#include "skin/Gradient.h"

#include "tests/skin/pixel_test_support.h"

#include <gtest/gtest.h>

#include "ui/Exceptions.h"

namespace {

// Equal channels let one number stand for a pixel, which is why reading red alone is enough in
// Levels.
constexpr TColor Grey(int Level) { return MakeRGB(Level, Level, Level); }

TsGradStop Stop(int From, int To, int Percent, int Mode = gmVertical) {
  return {Grey(From), Grey(To), std::uint8_t(Percent), Mode};
}

void PaintBands(TPixelBuffer &Bmp, const TRect &R, const TsGradArray &Grad) {
  // FAIL returns from the lambda only; it marks the test as failed while PaintGradient carries on.
  PaintGradient(Bmp.View(), R, Grad, [](const TGradientMesh &) { FAIL() << "no triangles in band modes"; });
}

// The grey level of every pixel along one axis of a bitmap one pixel thick on the other.
std::vector<int> Levels(TPixelBuffer &Bmp) {
  // Rows follow one another from top to bottom, so a thicker bitmap gives all its rows in one
  // list, as the clipping tests expect.
  std::vector<int> Result;
  for (int y = 0; y < Bmp.Height(); ++y)
    for (int x = 0; x < Bmp.Width(); ++x)
      Result.push_back(RedOf(ColorAt(Bmp, x, y)));
  return Result;
}

struct TBandCase {
  const char *Name;
  std::vector<TsGradStop> Stops;
  std::vector<int> Expected;
};

// Take stops of 30 and 10 percent over ten pixels. The first steps by 10 over three pixels and
// would reach 30 on pixel 3, but the second starts there with 100. Being last, it ignores its 10
// percent and climbs to 160 on pixel 9.
const TBandCase BandCases[] = {
    {"one stop runs from Color1 to exactly Color2", {Stop(0, 255, 100)}, {0, 85, 170, 255}},
    {"halves round to even", {Stop(0, 5, 100)}, {0, 2, 5}},
    {"the last stop runs to the end whatever its percent",
     {Stop(0, 30, 30), Stop(100, 160, 10)},
     {0, 10, 20, 100, 110, 120, 130, 140, 150, 160}},
    {"the next stop repaints the row where the previous ended",
     {Stop(0, 50, 50), Stop(100, 140, 50)},
     {0, 10, 20, 30, 40, 100, 110, 120, 130, 140}},
    {"a stop of 0 percent paints nothing unless it is the last",
     {Stop(7, 7, 0), Stop(0, 40, 50), Stop(100, 140, 0)},
     {0, 8, 16, 24, 32, 100, 110, 120, 130, 140}},
};

TEST(PaintGradient, VerticalBandsRunDownTheRows) {
  for (const TBandCase &Case : BandCases) {
    const int Rows = int(Case.Expected.size());
    TsGradArray Grad = Case.Stops;
    TPixelBuffer Bmp = FilledBuffer(1, Rows, Grey(9));
    PaintBands(Bmp, {0, 0, 1, Rows}, Grad);
    EXPECT_EQ(Levels(Bmp), Case.Expected) << Case.Name;
  }
}

TEST(PaintGradient, HorizontalBandsRunAcrossTheColumnsOfEveryRow) {
  for (const TBandCase &Case : BandCases) {
    const int Columns = int(Case.Expected.size());
    TsGradArray Grad = Case.Stops;
    // Only the first stop is switched and the others stay vertical, yet the whole gradient must
    // run across: the first stop's mode decides for all.
    Grad[0].Mode = gmHorizontal;
    TPixelBuffer Bmp = FilledBuffer(Columns, 3, Grey(9));
    PaintBands(Bmp, {0, 0, Columns, 3}, Grad);
    std::vector<int> Expected;
    for (int Row = 0; Row < 3; ++Row)
      Expected.insert(Expected.end(), Case.Expected.begin(), Case.Expected.end());
    EXPECT_EQ(Levels(Bmp), Expected) << Case.Name;
  }
}

TEST(PaintGradient, CutsTheRectangleToTheBitmap) {
  TPixelBuffer Whole = FilledBuffer(2, 4, Grey(9));
  // The rectangle is cut before the levels are worked out, so the four visible rows carry the full
  // run from 0 to 255 and not a slice of twelve rows.
  PaintBands(Whole, {-3, -2, 10, 10}, {Stop(0, 255, 100)});
  EXPECT_EQ(Levels(Whole), (std::vector<int>{0, 0, 85, 85, 170, 170, 255, 255}));

  TPixelBuffer Part = FilledBuffer(3, 4, Grey(9));
  PaintBands(Part, {1, 1, 2, 3}, {Stop(0, 100, 100)});
  EXPECT_EQ(Levels(Part), (std::vector<int>{9, 9, 9, 9, 0, 9, 9, 100, 9, 9, 9, 9}));

  TPixelBuffer Row = FilledBuffer(5, 2, Grey(9));
  // Columns 2 to 8 are cut to 2 to 4, giving 0, 50 and 100. The second row lies outside the
  // rectangle and stays 9.
  PaintBands(Row, {2, 0, 9, 1}, {Stop(0, 100, 100, gmHorizontal)});
  EXPECT_EQ(Levels(Row), (std::vector<int>{9, 9, 0, 50, 100, 9, 9, 9, 9, 9}));
}

TEST(PaintGradient, UsesColoursAsStoredWithRedInTheLowByte) {
  TPixelBuffer Bmp = FilledBuffer(1, 2, Grey(9));
  // The flagged colour is not looked up as a system colour: its low byte 0x0F is used directly as
  // red 15.
  PaintBands(Bmp, {0, 0, 1, 2}, {{SystemColorFlag | 0x0F, MakeRGB(0, 0, 255), 100, gmVertical}});
  EXPECT_EQ(ColorAt(Bmp, 0, 0), MakeRGB(15, 0, 0));
  EXPECT_EQ(ColorAt(Bmp, 0, 1), MakeRGB(0, 0, 255));
}

TEST(PaintGradient, NoStopsOrAnUnknownModePaintNothing) {
  TPixelBuffer Bmp = FilledBuffer(2, 2, Grey(9));
  PaintBands(Bmp, {0, 0, 2, 2}, {});
  // Level 0 differs from the background's 9, so painting in a mode outside the known ones would
  // show.
  PaintBands(Bmp, {0, 0, 2, 2}, {Stop(0, 0, 100, 3)});
  PaintBands(Bmp, {0, 0, 2, 2}, {Stop(0, 0, 100, -1)});
  EXPECT_EQ(Levels(Bmp), (std::vector<int>{9, 9, 9, 9}));
}

// Every view has a null pixel pointer, so a single write would crash. Each case runs in all three
// modes, and the triangle callback must stay unused as well.
TEST(PaintGradient, AnEmptyTargetPaintsNothing) {
  struct TEmptyCase {
    const char *Name;
    TPixelView View;
    TRect R;
  } Cases[] = {{"a bitmap without pixels", {nullptr, 0, 0, 0}, {0, 0, 10, 10}},
               {"no columns", {nullptr, 0, 4, 0}, {0, 0, 10, 10}},
               {"no rows", {nullptr, 4, 0, 12}, {0, 0, 10, 10}},
               {"a rectangle beside the bitmap", {nullptr, 4, 4, 12}, {6, 0, 10, 4}},
               {"a turned-over rectangle", {nullptr, 4, 4, 12}, {3, 3, 1, 1}}};
  for (const TEmptyCase &Case : Cases)
    for (const int Mode : {gmVertical, gmHorizontal, gmTriangles})
      PaintGradient(Case.View, Case.R, {Stop(0, 255, 100, Mode)},
                    [&](const TGradientMesh &) { ADD_FAILURE() << Case.Name << ": triangles filled"; });
}

TEST(PaintGradient, TriangleModeHandsTheClippedMeshToTheFill) {
  TPixelBuffer Bmp = FilledBuffer(10, 7, Grey(9));
  const TsGradArray Grad = {{MakeRGB(1, 2, 3), 0, 0, gmTriangles}, {MakeRGB(255, 128, 0), 0, 0, gmVertical}};
  std::vector<TGradientMesh> Meshes;
  // The rectangle is cut to 10 x 7 first. The middle vertex then lies at 10 / 2 = 5 and 7 / 2 = 3,
  // rounded down.
  PaintGradient(Bmp.View(), {-4, -1, 30, 30}, Grad,
                [&](const TGradientMesh &Mesh) { Meshes.push_back(Mesh); });

  ASSERT_EQ(Meshes.size(), 1u);
  const TGradientMesh &Mesh = Meshes[0];
  // A colour byte moves to the high half of its 16-bit channel, so 1 becomes 0x0100. With only two
  // stops, the vertices after the second repeat the last stop's Color1.
  struct Expected {
    int X, Y;
    std::uint16_t Red, Green, Blue;
  } Vertices[] = {{0, 0, 0x0100, 0x0200, 0x0300},
                  {5, 3, 0xFF00, 0x8000, 0},
                  {10, 0, 0xFF00, 0x8000, 0},
                  {10, 7, 0xFF00, 0x8000, 0},
                  {0, 7, 0xFF00, 0x8000, 0}};
  for (int i = 0; i < 5; ++i) {
    const TGradientVertex &V = Mesh.Vertices[i];
    EXPECT_TRUE(V.X == Vertices[i].X && V.Y == Vertices[i].Y && V.Red == Vertices[i].Red &&
                V.Green == Vertices[i].Green && V.Blue == Vertices[i].Blue && V.Alpha == 0)
        << "vertex " << i;
  }
  // Vertices are numbered top left, middle, top right, bottom right, bottom left. Each triangle
  // joins the middle with one edge: top, right, left and bottom.
  const std::array<std::array<std::uint32_t, 3>, 4> Triangles = {
      {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}}};
  EXPECT_EQ(Mesh.Triangles, Triangles);
  // The bitmap is unchanged, as the filling is left to the callback.
  EXPECT_EQ(ColorAt(Bmp, 0, 0), Grey(9));
}

TEST(GradientTriangleMesh, EachVertexTakesItsOwnStopsFirstColourAndStopsBeyondFiveAreUnused) {
  TsGradArray Grad;
  for (int i = 0; i < 6; ++i)
    Grad.push_back(Stop(10 * i, 255, 0, gmTriangles));
  const TGradientMesh Mesh = GradientTriangleMesh({0, 0, 4, 4}, Grad);
  // Vertex 4 gets 40 << 8 = 10240. The sixth stop's 50 appears nowhere.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Mesh.Vertices[i].Green, 10 * i << 8) << i;
}

TEST(ParseGradientString, MakesAStopOfEveryFullGroupOfFiveWords) {
  TsGradArray Grad;
  // A group holds Color1, Color2, percent, mode and a fifth word that is not used.
  ParseGradientString(L"16777215;8421440;100;0;0;8421440;8421440;0;0;0", Grad);
  ASSERT_EQ(Grad.size(), 2u);
  EXPECT_EQ(Grad[0].Color1, 16777215);
  EXPECT_EQ(Grad[0].Color2, 8421440);
  EXPECT_EQ(Grad[0].Percent, 100);
  EXPECT_EQ(Grad[0].Mode, 0);
  EXPECT_EQ(Grad[1].Color1, 8421440);
  EXPECT_EQ(Grad[1].Percent, 0);
}

TEST(ParseGradientString, CountsOnlyNonEmptyWordsAndFullGroups) {
  struct Case {
    const wchar_t *Text;
    std::size_t Stops;
  } Cases[] = {{L"", 0},
               {L" ", 0},
               {L"N/A", 0},
               {L"1;2;3", 0},
               {L"1;2;3;4;5;6;7", 1},
               {L";;1;;;2;3;;4;5;;", 1},
               {L"1;2;3;4;5;1;2;3;4;5", 2}};
  for (const Case &C : Cases) {
    // Starting with three stops shows that the old contents are replaced, even when the text
    // yields none. "N/A" does not throw, because one word never fills a group and so is not
    // converted.
    TsGradArray Grad(3);
    ParseGradientString(C.Text, Grad);
    EXPECT_EQ(Grad.size(), C.Stops) << "\"" << testing::PrintToString(std::wstring(C.Text)) << "\"";
  }
}

TEST(ParseGradientString, ReadsHexadecimalAndSignedNumbersAndLimitsThePercent) {
  TsGradArray Grad;
  // The fifth word of a group need not be a number. -16777201 is 0xFF00000F in 32 bits, hence the
  // system colour flag with 15. Percents of 150 and -5 are limited to 100 and 0.
  ParseGradientString(L"$FF; 0x10;150;1;not read;-16777201;$FFFFFFFF;-5;2147483647;x", Grad);
  ASSERT_EQ(Grad.size(), 2u);
  EXPECT_EQ(Grad[0].Color1, 0xFF);
  EXPECT_EQ(Grad[0].Color2, 0x10);
  EXPECT_EQ(Grad[0].Percent, 100);
  EXPECT_EQ(Grad[0].Mode, gmHorizontal);
  EXPECT_EQ(Grad[1].Color1, SystemColorFlag | 0x0F);
  EXPECT_EQ(Grad[1].Color2, -1);
  EXPECT_EQ(Grad[1].Percent, 0);
  EXPECT_EQ(Grad[1].Mode, 2147483647);
}

TEST(ParseGradientString, AWordThatIsNotANumberThrowsAfterTheStopsBeforeIt) {
  // The last three are too wide for 32 bits, too large for a signed decimal, and not whole.
  const wchar_t *BadWords[] = {L"oops", L"12a", L"$", L"0x", L"-", L"$100000000", L"2147483648", L"1.5"};
  for (const wchar_t *Bad : BadWords) {
    TsGradArray Grad;
    const std::wstring Text = L"1;2;3;4;5;" + std::wstring(Bad) + L";7;8;9;10";
    EXPECT_THROW(ParseGradientString(Text, Grad), EConvertError) << testing::PrintToString(Text);
    // The array gets its full size before any word is converted, so the stop that failed on its
    // first word is present but still zero.
    ASSERT_EQ(Grad.size(), 2u);
    EXPECT_EQ(Grad[0].Mode, 4);
    EXPECT_TRUE(Grad[1].Color1 == 0 && Grad[1].Color2 == 0 && Grad[1].Percent == 0 && Grad[1].Mode == 0);
  }
}

TEST(SplitColorBGR, WritesBlueGreenRed) {
  std::array<std::uint8_t, 3> Bytes{};
  // The flag in the top byte is dropped. Blue is the third byte, 0x11, and comes first.
  SplitColorBGR(SystemColorFlag | 0x112233, Bytes);
  EXPECT_EQ(Bytes, (std::array<std::uint8_t, 3>{0x11, 0x22, 0x33}));
}

} // namespace
