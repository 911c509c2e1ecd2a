/*
 * Checks pixel routines on small buffers in memory, with no device context. A test fills a buffer,
 * hands its view to one routine and compares single colours, or a text picture of the whole buffer
 * with one character per colour. Views narrower than their buffer leave real pixels beyond the
 * right edge, so writing too far shows in the picture. The routines do not agree on edges or
 * rounding: some count the right and bottom edges as inside, others stop before them, and shares
 * are either truncated or rounded with halves going to the even number.
 */
#include "skin/ColorMath.h"
#include "skin/PixelOps.h"

#include "tests/skin/pixel_test_support.h"

#include <gtest/gtest.h>

namespace {

// All three channels are equal, so one expected number checks each of them.
constexpr TColor Grey(int Level) { return MakeRGB(Level, Level, Level); }

// Three equal bytes make the average simply B, so the target's share is B / 256.
std::array<std::uint8_t, 3> Factor(std::uint8_t B) { return {B, B, B}; }

TEST(BlendRectWithColor, KeepsPercentOfEachPixelAndTakesTheRestFromTheColour) {
  // The percentage is what the pixel keeps: 60 % of 100 and 40 % of 200 give 60 + 80 = 140. Halves
  // go to the even number, so 127.5 becomes 128 but 0.5 becomes 0.
  struct Case {
    int Pixel;
    std::uint8_t Percent;
    int Color;
    int Expected;
  } Cases[] = {{200, 100, 0, 200}, {200, 0, 37, 37}, {200, 50, 100, 150},
               {255, 50, 0, 128},  {1, 50, 0, 0},    {100, 60, 200, 140}};
  for (const Case &C : Cases) {
    TPixelBuffer Bmp = FilledBuffer(1, 1, Grey(C.Pixel));
    // The rectangle {0, 0, 0, 0} still covers one pixel, because its right and bottom edges belong
    // to it.
    BlendRectWithColor(Bmp.View(), {0, 0, 0, 0}, C.Percent, Grey(C.Color));
    EXPECT_EQ(ColorAt(Bmp, 0, 0), Grey(C.Expected)) << C.Pixel << " " << int(C.Percent) << " " << C.Color;
  }
}

TEST(BlendRectWithColor, ChangesTheRectangleWithItsEdgesOnceAndCutsItToTheBitmap) {
  TPixelBuffer Whole = FilledBuffer(3, 2, Grey(200));
  // Counted with its edges this rectangle is 4 x 3 and is cut to the 3 x 2 bitmap. A pixel blended
  // twice would fall to 125 instead of 150.
  BlendRectWithColor(Whole.View(), {0, 0, 3, 2}, 50, Grey(100));
  EXPECT_EQ(PixelMap(Whole, {{'o', Grey(150)}}), (std::vector<std::string>{"ooo", "ooo"}));

  TPixelBuffer Part = FilledBuffer(4, 4, Grey(200));
  BlendRectWithColor(Part.View(), {1, 1, 2, 2}, 50, Grey(100));
  // Only the corner (0, 0) of this rectangle lies in the bitmap.
  BlendRectWithColor(Part.View(), {-5, -5, 0, 0}, 50, Grey(100));
  EXPECT_EQ(PixelMap(Part, {{'.', Grey(200)}, {'o', Grey(150)}}),
            (std::vector<std::string>{"o...", ".oo.", ".oo.", "...."}));
}

TEST(BlendRectWithColor, ResolvesASystemColour) {
  // The stand-by source answers the same grey for any index, so the result does not depend on the
  // system's settings.
  const TSystemColorSource Saved = SetSystemColorSource([](int) { return Grey(100); });
  TPixelBuffer Bmp = FilledBuffer(1, 1, Grey(200));
  BlendRectWithColor(Bmp.View(), {0, 0, 0, 0}, 50, SystemColorFlag | 5);
  // The source is shared by the whole program, so the old one goes back before the check.
  SetSystemColorSource(Saved);
  EXPECT_EQ(ColorAt(Bmp, 0, 0), Grey(150));
}

TEST(BlendBitmapRect, TargetKeepsTheFactorsShareTruncated) {
  // Fractions are dropped here: 100 * 127 / 256 = 49.6 gives 49, and 255 * 255 / 256 gives 254.
  // Even the highest factor therefore does not keep the target quite whole.
  struct Case {
    std::uint8_t FactorByte;
    int Target, Source, Expected;
  } Cases[] = {{0, 10, 200, 200}, {255, 255, 0, 254}, {255, 0, 255, 0}, {128, 100, 0, 50}, {127, 100, 0, 49}};
  for (const Case &C : Cases) {
    TPixelBuffer Dst = FilledBuffer(1, 1, Grey(C.Target));
    TPixelBuffer Src = FilledBuffer(1, 1, Grey(C.Source));
    BlendBitmapRect(Dst.View(), Src.View(), Factor(C.FactorByte), {0, 0, 1, 1}, {0, 0});
    EXPECT_EQ(ColorAt(Dst, 0, 0), Grey(C.Expected))
        << int(C.FactorByte) << " " << C.Target << " " << C.Source;
  }
}

TEST(BlendBitmapRect, FactorBytesAreAveraged) {
  TPixelBuffer Dst = FilledBuffer(1, 1, Grey(0));
  TPixelBuffer Src = FilledBuffer(1, 1, Grey(255));
  BlendBitmapRect(Dst.View(), Src.View(), {0, 0, 255}, {0, 0, 1, 1}, {0, 0}); // k = 255 / 768
  // The source's share is 1 - 255 / 768, and 255 times that is 170.3, truncated to 170. Using only
  // the last byte would give 0.
  EXPECT_EQ(ColorAt(Dst, 0, 0), Grey(170));
}

TEST(BlendBitmapRect, CoversAWholeSourceOnceAndASmallerRectangleWithItsEdges) {
  TPixelBuffer Src = FilledBuffer(3, 3, Grey(0));
  TPixelBuffer Whole = FilledBuffer(5, 4, Grey(9));
  // A rectangle as large as the source would reach one row and column past it with its edges; the
  // copy still ends at 3 x 3.
  BlendBitmapRect(Whole.View(), Src.View(), Factor(0), {0, 0, 3, 3}, {1, 1});
  EXPECT_EQ(PixelMap(Whole, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{".....", ".###.", ".###.", ".###."}));

  TPixelBuffer Part = FilledBuffer(4, 4, Grey(9));
  // {0, 0, 1, 1} covers 2 x 2 pixels, as the edges at 1 are included.
  BlendBitmapRect(Part.View(), Src.View(), Factor(0), {0, 0, 1, 1}, {0, 0});
  EXPECT_EQ(PixelMap(Part, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{"##..", "##..", "....", "...."}));
}

TEST(BlendBitmapRect, StopsAtTheTargetsRightAndBottomEdges) {
  TPixelBuffer Buffer = FilledBuffer(6, 3, Grey(9));
  // The view ends at column 3 while the buffer's rows go on to 6, so a copy that ran past the view
  // would leave marks in columns 3 and 4.
  const TPixelView Target = NarrowedView(Buffer, 3);
  TPixelBuffer Src = FilledBuffer(3, 3, Grey(0));
  BlendBitmapRect(Target, Src.View(), Factor(0), {0, 0, 3, 3}, {2, 1});
  EXPECT_EQ(PixelMap(Buffer, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{"......", "..#...", "..#..."}));
}

TEST(BlendTransparentRect, TargetKeepsTheWeightRounded) {
  // The weight is the target's share, as the row with 0.25 shows: a quarter of 100 is kept. Halves
  // go to the even number: 127.5 becomes 128, and 2.5 becomes 2.
  struct Case {
    double Weight;
    int Target, Source, Expected;
  } Cases[] = {
      {0.5, 0, 255, 128}, {0.5, 0, 5, 2}, {0.0, 10, 200, 200}, {1.0, 10, 200, 10}, {0.25, 100, 0, 25}};
  for (const Case &C : Cases) {
    TPixelBuffer Dst = FilledBuffer(1, 1, Grey(C.Target));
    TPixelBuffer Src = FilledBuffer(1, 1, Grey(C.Source));
    BlendTransparentRect(Dst.View(), 0, 0, Src.View(), {0, 0, 0, 0}, C.Weight, KeyColor);
    EXPECT_EQ(ColorAt(Dst, 0, 0), Grey(C.Expected)) << C.Weight << " " << C.Target << " " << C.Source;
  }
}

TEST(BlendTransparentRect, SkipsTheKeyUnlessItsByte3IsFF) {
  TPixelBuffer Src = FilledBuffer(2, 1, KeyColor);
  PutColor(Src, 1, 0, Grey(255));
  TPixelBuffer Keyed = FilledBuffer(2, 1, Grey(0));
  // With weight 0 the source replaces the target completely, so a pixel that is still black was
  // skipped by the key.
  BlendTransparentRect(Keyed.View(), 0, 0, Src.View(), {0, 0, 1, 0}, 0.0, KeyColor);
  EXPECT_EQ(PixelMap(Keyed, {{'.', Grey(0)}, {'#', Grey(255)}}), (std::vector<std::string>{".#"}));

  TPixelBuffer Unkeyed = FilledBuffer(2, 1, Grey(0));
  // A key with the flag in its top byte matches no pixel, so the key-coloured pixel is copied like
  // any other.
  BlendTransparentRect(Unkeyed.View(), 0, 0, Src.View(), {0, 0, 1, 0}, 0.0, SystemColorFlag | KeyColor);
  EXPECT_EQ(PixelMap(Unkeyed, {{'m', KeyColor}, {'#', Grey(255)}}), (std::vector<std::string>{"m#"}));
}

TEST(BlendTransparentRect, ACutSourceRectangleMovesTheTargetAndTheTargetEdgesClip) {
  TPixelBuffer Src = FilledBuffer(2, 2, Grey(0));
  TPixelBuffer Buffer = FilledBuffer(5, 4, Grey(9));
  const TPixelView Target = NarrowedView(Buffer, 3);
  // The row and column cut above and left of the source move the rest down and right by one.
  BlendTransparentRect(Target, 0, 0, Src.View(), {-1, -1, 5, 5}, 0.0, KeyColor);
  // Starts at the last column of the view, so only the source's left column lands, in rows 2 and
  // 3.
  BlendTransparentRect(Target, 2, 2, Src.View(), {0, 0, 1, 1}, 0.0, KeyColor);
  // Only the source's right column is left in view, at column 0, and only its first row, as row 4
  // lies below the target.
  BlendTransparentRect(Target, -1, 3, Src.View(), {0, 0, 1, 1}, 0.0, KeyColor);
  EXPECT_EQ(PixelMap(Buffer, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{".....", ".##..", ".##..", "#.#.."}));
}

TEST(BlendBitmaps, TargetKeepsAlphaOver256Rounded) {
  // The target keeps Alpha / 256, and halves go to the even number: 3 * 128 / 256 = 1.5 becomes 2,
  // while 0.5 becomes 0. At 255 a white target still drops to 254.
  struct Case {
    std::uint8_t Alpha;
    int Target, Source, Expected;
  } Cases[] = {{0, 10, 200, 200}, {128, 0, 255, 128}, {128, 1, 0, 0}, {128, 3, 0, 2}, {255, 255, 0, 254}};
  for (const Case &C : Cases) {
    TPixelBuffer Dst = FilledBuffer(2, 2, Grey(C.Target));
    TPixelBuffer Src = FilledBuffer(2, 2, Grey(C.Source));
    BlendBitmaps(Dst.View(), Src.View(), C.Alpha);
    EXPECT_EQ(PixelMap(Dst, {{'x', Grey(C.Expected)}}), (std::vector<std::string>{"xx", "xx"}))
        << int(C.Alpha) << " " << C.Target << " " << C.Source;
  }
}

TEST(BlendBitmaps, BitmapsOfDifferentSizesAreLeftAlone) {
  TPixelBuffer Dst = FilledBuffer(2, 2, Grey(10));
  TPixelBuffer Src = FilledBuffer(2, 3, Grey(200));
  // Alpha 0 would turn the target into the source's 200, so the unchanged 10 shows that the call
  // did nothing at all.
  BlendBitmaps(Dst.View(), Src.View(), 0);
  EXPECT_EQ(ColorAt(Dst, 0, 0), Grey(10));
}

TEST(CopyTransparent, CopiesAllButTheKeyAndWhatFallsOutsideTheTarget) {
  TPixelBuffer Src = FilledBuffer(3, 2, Grey(0));
  PutColor(Src, 1, 0, KeyColor);
  TPixelBuffer Dst = FilledBuffer(3, 3, Grey(9));
  // The shift (-1, 1) drops the source's first column and the key pixel (1, 0) falls on (0, 1),
  // which therefore keeps the old grey.
  CopyTransparent(Dst.View(), Src.View(), -1, 1, KeyColor);
  EXPECT_EQ(PixelMap(Dst, {{'.', Grey(9)}, {'#', Grey(0)}}), (std::vector<std::string>{"...", ".#.", "##."}));
}

TEST(CopyKeyedRect, TheRectanglesRightAndBottomEdgesBelongToTheCopy) {
  TPixelBuffer Src = FilledBuffer(12, 12, Grey(0));
  TPixelBuffer Dst = FilledBuffer(12, 12, Grey(9));
  CopyKeyedRect(Dst.View(), Src.View(), 1, 1, {0, 0, 9, 9}, KeyColor);
  int Copied = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      Copied += ColorAt(Dst, x, y) == Grey(0);
  // From 0 to 9 with both edges there are 10 x 10 pixels, and placed at (1, 1) they end at (10,
  // 10).
  EXPECT_EQ(Copied, 100);
  EXPECT_EQ(ColorAt(Dst, 10, 10), Grey(0));
  EXPECT_EQ(ColorAt(Dst, 11, 11), Grey(9));
}

TEST(CopyKeyedRect, CutsTheRectangleToTheSourceAndSkipsTheKey) {
  TPixelBuffer Src = FilledBuffer(2, 2, Grey(0));
  PutColor(Src, 1, 1, KeyColor);
  TPixelBuffer Dst = FilledBuffer(4, 3, Grey(9));
  // Cutting the rectangle to the source does not move the target, unlike in BlendTransparentRect.
  // A shift by the 3 cut columns and rows would put the copy outside this bitmap.
  CopyKeyedRect(Dst.View(), Src.View(), 1, 0, {-3, -3, 7, 7}, KeyColor);
  EXPECT_EQ(PixelMap(Dst, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{".##.", ".#..", "...."}));
}

TEST(Grayscale, AveragesTheChannelsTruncated) {
  TPixelBuffer Bmp = FilledBuffer(3, 1, MakeRGB(255, 0, 0));
  PutColor(Bmp, 1, 0, MakeRGB(10, 20, 32));
  PutColor(Bmp, 2, 0, KeyColor);
  // Copied before the first call changes the pixels, so both routines start from the same colours.
  TPixelBuffer KeptKey = Bmp;
  GrayscaleBitmap(Bmp.View());
  GrayscaleExceptKey(KeptKey.View(), KeyColor);
  // (10 + 20 + 32) div 3 = 20, with the rest dropped. Without a key the key colour is greyed like
  // the others, to 510 div 3 = 170.
  EXPECT_EQ(PixelMap(Bmp, {{'a', Grey(85)}, {'b', Grey(20)}, {'c', Grey(170)}}),
            (std::vector<std::string>{"abc"}));
  EXPECT_EQ(PixelMap(KeptKey, {{'a', Grey(85)}, {'b', Grey(20)}, {'m', KeyColor}}),
            (std::vector<std::string>{"abm"}));
}

TEST(FillSolidRect, FillsUpToButNotIncludingTheRightAndBottomEdges) {
  TPixelBuffer Bmp = FilledBuffer(4, 3, Grey(9));
  FillSolidRect(Bmp.View(), {1, 1, 3, 2}, Grey(0));
  // Cut to the bitmap, this rectangle leaves just the pixel (3, 0).
  FillSolidRect(Bmp.View(), {3, -5, 9, 1}, Grey(0));
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{"...#", ".##.", "...."}));
}

// Every row of a tall rectangle gets the colour, and nothing past the view's right edge, though the
// buffer's rows go on there; an empty rectangle changes nothing.
TEST(FillSolidRect, FillsEveryRowAndStopsAtTheViewsRightEdge) {
  TPixelBuffer Bmp = FilledBuffer(5, 4, Grey(9));
  FillSolidRect(NarrowedView(Bmp, 3), {1, 0, 7, 3}, MakeRGB(10, 20, 30));
  // This rectangle has no width and the next one no height, so row 3 must stay as it is.
  FillSolidRect(Bmp.View(), {0, 3, 0, 4}, Grey(0));
  FillSolidRect(Bmp.View(), {2, 3, 4, 3}, Grey(0));
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'#', MakeRGB(10, 20, 30)}}),
            (std::vector<std::string>{".##..", ".##..", ".##..", "....."}));
}

TEST(UniformColor, GivesTheColourOnlyWhenEveryPixelOfTheCutRectangleHasIt) {
  TPixelBuffer Bmp = FilledBuffer(4, 3, Grey(9));
  // Each odd pixel differs from the rest in one channel only: the last one scanned, and one inside.
  const TColor Blue = MakeRGB(9, 9, 10), Red = MakeRGB(10, 9, 9);
  PutColor(Bmp, 3, 2, Blue);
  PutColor(Bmp, 1, 1, Red);
  // The rectangle is cut to the bitmap first: {3, 2, 9, 9} leaves one pixel, which is uniform by
  // itself. {2, 0, 4, 3} fails only through its last pixel, and {2, 0, 4, 2} stops one row before
  // it. The last two rows have nothing left inside, which gives no colour rather than some
  // default.
  struct Case {
    TRect R;
    std::optional<TColor> Expected;
  } Cases[] = {{{0, 0, 4, 3}, std::nullopt}, {{2, 0, 4, 3}, std::nullopt}, {{0, 0, 1, 3}, Grey(9)},
               {{2, 0, 4, 2}, Grey(9)},      {{3, 2, 9, 9}, Blue},         {{-5, -5, 2, 1}, Grey(9)},
               {{1, 1, 1, 3}, std::nullopt}, {{5, 0, 9, 3}, std::nullopt}};
  for (const Case &C : Cases)
    EXPECT_EQ(UniformColor(Bmp.View(), C.R), C.Expected)
        << C.R.Left << "," << C.R.Top << "," << C.R.Right << "," << C.R.Bottom;
}

TEST(FillRoundRect, CutsTheCornersByCircles) {
  TPixelBuffer Bmp = FilledBuffer(8, 8, Grey(9));
  // The cut pixels are those whose centre is more than 4 from the middle (4, 4): (1, 0) is about
  // 4.3 away and stays out, (2, 0) about 3.8 and is filled.
  FillRoundRect(Bmp.View(), {0, 0, 8, 8}, 8, Grey(0));
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'#', Grey(0)}}),
            (std::vector<std::string>{"..####..", ".######.", "########", "########", "########", "########",
                                      ".######.", "..####.."}));
}

TEST(FillRoundRectBlend, WithoutStepsTintsTheWholeRectangleAtTheMaskLevel) {
  // Percent 60 gives the mask level 153: 153/256 of the pixel and 103/256 of the colour.
  TPixelBuffer Bmp = FilledBuffer(5, 4, Grey(200));
  FillRoundRectBlend(Bmp.View(), {1, 1, 4, 4}, 60, Grey(100), 0, 0);
  // (30600 + 10300) / 256 = 159.8, truncated to 159. The right and bottom edges at 4 are not part
  // of the rectangle.
  const TColor Tinted = Grey((200 * 153 + 100 * 103) / 256);
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(200)}, {'t', Tinted}}),
            (std::vector<std::string>{".....", ".ttt.", ".ttt.", ".ttt."}));
}

TEST(FillRoundRectBlend, StepsFadeTheTintOutTowardTheEdges) {
  // Percent 0 and two steps: rings at mask levels 255, 170 (Round(2 * 255 / 3)) and then 0 inside.
  TPixelBuffer Bmp = FilledBuffer(8, 8, Grey(200));
  FillRoundRectBlend(Bmp.View(), {0, 0, 8, 8}, 0, Grey(0), 2, 0);
  // Level 255 keeps 200 * 255 / 256 = 199, so even the outermost ring is a shade darker than the
  // untouched 200. The second ring comes to 132.
  const TColor Kept = Grey(200 * 255 / 256);
  const TColor Ring = Grey(200 * 170 / 256);
  EXPECT_EQ(PixelMap(Bmp, {{'k', Kept}, {'r', Ring}, {'#', Grey(0)}}),
            (std::vector<std::string>{"kkkkkkkk", "krrrrrrk", "kr####rk", "kr####rk", "kr####rk", "kr####rk",
                                      "krrrrrrk", "kkkkkkkk"}));
}

TEST(FillRoundRectBlend, LeavesPixelsOutsideTheBitmapAlone) {
  TPixelBuffer Buffer = FilledBuffer(4, 2, Grey(200));
  // The rectangle sticks out by one column on each side of the 2-wide view, and the right one
  // would land on real pixels of the buffer.
  FillRoundRectBlend(NarrowedView(Buffer, 2), {-1, 0, 3, 2}, 0, Grey(0), 0, 0);
  EXPECT_EQ(PixelMap(Buffer, {{'.', Grey(200)}, {'#', Grey(0)}}), (std::vector<std::string>{"##..", "##.."}));
}

TEST(TintByMask, MixesByTheMasksChannels) {
  // The mask level is the share of 256 that the target keeps, taken for each channel by itself;
  // the colour gets the rest.
  TPixelBuffer Dst = FilledBuffer(3, 1, MakeRGB(200, 200, 200));
  TPixelBuffer Mask = FilledBuffer(3, 1, Grey(0));
  PutColor(Mask, 1, 0, Grey(128));
  PutColor(Mask, 2, 0, MakeRGB(255, 128, 0));
  TintByMask(Dst.View(), Mask.View(), MakeRGB(100, 0, 255));
  EXPECT_EQ(ColorAt(Dst, 0, 0), MakeRGB(100, 0, 255));
  EXPECT_EQ(ColorAt(Dst, 1, 0), MakeRGB(150, 100, 227)); // (200 * 128 + 255 * 128) div 256 = 227
  // Red keeps 255 parts: (200 * 255 + 100 * 1) div 256 = 199. Green is mixed half and half with 0
  // to 100, and blue, at mask level 0, is the colour's 255.
  EXPECT_EQ(ColorAt(Dst, 2, 0), MakeRGB(199, 100, 255));
}

TEST(TintByMask, BitmapsOfDifferentSizesAreLeftAlone) {
  TPixelBuffer Dst = FilledBuffer(2, 1, Grey(200));
  TPixelBuffer Mask = FilledBuffer(1, 1, Grey(0));
  // The black mask with a black colour would have made the first pixel black.
  TintByMask(Dst.View(), Mask.View(), Grey(0));
  EXPECT_EQ(ColorAt(Dst, 0, 0), Grey(200));
}

TEST(DrawBevelFrame, DrawsNestedFramesAndReturnsTheRectangleInside) {
  constexpr TColor Light = Grey(255), Dark = Grey(128);
  TPixelBuffer Bmp = FilledBuffer(6, 6, Grey(9));
  TRect R{0, 0, 6, 6};
  // Both Width and R are changed by the call: Width counts down to 0 while R shrinks by one pixel
  // on each side per frame. A caller that needs the old values has to keep them.
  int Width = 2;
  DrawBevelFrame(Bmp.View(), R, Light, Dark, Width);
  EXPECT_EQ(Width, 0);
  EXPECT_EQ((std::array{R.Left, R.Top, R.Right, R.Bottom}), (std::array{2, 2, 4, 4}));
  // The top-right and bottom-left corner pixels of each frame are dark, as the right and bottom
  // sides win where the sides meet.
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'L', Light}, {'D', Dark}}),
            (std::vector<std::string>{"LLLLLD", "LLLLDD", "LL..DD", "LL..DD", "LDDDDD", "DDDDDD"}));
}

TEST(DrawDottedFocusRect, DotsEveryThirdPixelWithWhiteDotsUpAndLeft) {
  TPixelBuffer Bmp = FilledBuffer(10, 10, Grey(9));
  DrawDottedFocusRect(Bmp.View(), {2, 2, 8, 8});
  // The black dots start at (2, 2) and step by 3 to 5 and 8, so the edges at 8 carry dots too.
  // Each has its white dot one pixel up and to the left, which puts the first one at (1, 1),
  // outside the rectangle.
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'#', Grey(0)}, {'w', Grey(255)}}),
            (std::vector<std::string>{"..........", ".w..w..w..", "..#..#..#.", "..........", ".w.....w..",
                                      "..#.....#.", "..........", ".w..w..w..", "..#..#..#.", ".........."}));
}

TEST(DrawDottedFocusRect, LeavesOutTheDotsBeyondTheBitmap) {
  TPixelBuffer Bmp = FilledBuffer(4, 4, Grey(9));
  DrawDottedFocusRect(Bmp.View(), {0, 0, 3, 3});
  // The four black dots fall on the bitmap's corners. Of their white companions only the one of
  // (3, 3) lies inside, at (2, 2); the others would need a row or column -1.
  EXPECT_EQ(PixelMap(Bmp, {{'.', Grey(9)}, {'#', Grey(0)}, {'w', Grey(255)}}),
            (std::vector<std::string>{"#..#", "....", "..w.", "#..#"}));
}

TEST(CheckMarkPolygon, BuildsTheMarkInsideTheRectangle) {
  // The points run round the mark: from its left end down to the lowest corner at index 1, up to
  // the right end, and back along the upper side.
  const std::array<TPoint, 6> Points = CheckMarkPolygon({0, 0, 16, 16});
  // Inset 16 div 8 = 2 and one more at left and top: (3, 3, 14, 14), height 11, a = 3, b = 2.
  const int Expected[6][2] = {{3, 9}, {6, 12}, {12, 6}, {12, 4}, {6, 10}, {5, 9}};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(Points[i].X == Expected[i][0] && Points[i].Y == Expected[i][1]) << i;
}

} // namespace
