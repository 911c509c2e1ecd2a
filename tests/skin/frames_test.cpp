// Frames, glyphs and parent corners drawn from tiny synthetic masks, read back pixel by pixel.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/NineSlice.h"
#include "skin/PixelOps.h"
#include "skin/sCommonData.h"
#include "skin/sFrames.h"
#include "skin/sSkinManager.h"
#include "tests/skin/pixel_test_support.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Form.h"

#include <map>

namespace {

// Cell colours of the synthetic masks: one letter per colour.
const std::vector<std::pair<char, TColor>> Legend{
    {'a', 0x000010}, {'b', 0x000020}, {'c', 0x000030}, {'d', 0x000040}, {'e', 0x000050}, {'f', 0x000060},
    {'g', 0x000070}, {'h', 0x000080}, {'i', 0x000090}, {'z', 0x00C0C0}, {'p', 0x204060}, {'w', 0xFFFFFF},
    {'k', KeyColor}, {'0', 0x000000}, {'8', 0x808080}, {'F', 0x0A0B0C},
};

// Linear search of Legend. A letter without an entry gives 0x123456, which none of the literal
// entries uses, so a mistyped letter in a picture does not pass for one of those colours.
TColor ColorOf(char Mark) {
  for (const auto &[Ch, Color] : Legend)
    if (Ch == Mark) return Color;
  return 0x123456;
}

// A picture drawn one letter per pixel.
TPixelBuffer Picture(const std::vector<std::string> &Rows) {
  // The first row sets the width, so Rows must not be empty and no later row may be shorter than
  // the first, because each row is indexed up to that width.
  TPixelBuffer Buffer(int(Rows[0].size()), int(Rows.size()));
  for (int y = 0; y < Buffer.Height(); ++y)
    for (int x = 0; x < Buffer.Width(); ++x)
      PutColor(Buffer, x, y, ColorOf(Rows[y][x]));
  return Buffer;
}

// Describes the whole buffer as one mask. The mask holds a view of Pixels, so the buffer has to
// outlive it; that is why the callers keep it in a named variable. Own stays at its default, and
// tests that need an own picture set it afterwards.
TMaskPicture MasterMask(TPixelBuffer &Pixels, int ImageCount, int MaskType, int BorderWidth = 0,
                        int StretchMode = 0) {
  TMaskPicture Mask;
  Mask.Pixels = Pixels.View();
  Mask.R = {0, 0, Pixels.Width(), Pixels.Height()};
  Mask.ImageCount = ImageCount;
  Mask.MaskType = MaskType;
  Mask.BorderWidth = BorderWidth;
  Mask.StretchMode = StretchMode;
  return Mask;
}

// A key-only 3 x 3 cell mask: each cell its own letter, the top-left corner pixel the key colour.
const std::vector<std::string> KeyOnlyCells{
    "kaabbbccc", "aaabbbccc", "aaabbbccc", "dddeeefff", "dddeeefff",
    "dddeeefff", "ggghhhiii", "ggghhhiii", "ggghhhiii",
};

// One mask layout with the cells expected from it. A master mask is cut into ImageCount images of
// three cells across, and into MaskType + 1 bands of three cells down: 63 x 24 with three images
// and type 1 gives cells of 63 / 9 = 7 by 24 / 6 = 4.
struct GeometryCase {
  const char *Name;
  int MaskWidth, MaskHeight, ImageCount, MaskType, BorderWidth;
  // An own picture has a fixed layout of nine columns by six rows of cells whatever ImageCount
  // says: 27 x 18 gives 3 x 3 cells, and state 1 starts at column 9.
  bool Own;
  int State, Width, Height;
  // P is the height of one band: 24 for a key-only mask 24 rows high, 12 when mask rows take the
  // lower half. LW, RW, TH and BH are the border sizes on the target, which shrink below W and H
  // when the border width or a small target limits them.
  TFrameCells Expected; // SX, SY, W, H, P, LW, RW, TH, BH
};

TEST(FrameCells, NineSliceGeometryFollowsTheMaskKindTheTargetAndTheBorderWidth) {
  const GeometryCase Cases[] = {
      {"key-only rectangle limited by its border width",
       21,
       24,
       1,
       0,
       2,
       false,
       0,
       40,
       40,
       {0, 0, 7, 8, 24, 2, 2, 2, 2}},
      {"a target under two cells halves, the far corner takes the odd pixel",
       21,
       24,
       1,
       0,
       0,
       false,
       0,
       13,
       15,
       {0, 0, 7, 8, 24, 6, 7, 7, 8}},
      {"a state past the last image draws the last",
       63,
       24,
       3,
       1,
       0,
       false,
       5,
       40,
       40,
       {42, 0, 7, 4, 12, 7, 7, 4, 4}},
      {"an own picture: three states over two bands",
       27,
       18,
       0,
       0,
       0,
       true,
       1,
       40,
       40,
       {9, 0, 3, 3, 9, 3, 3, 3, 3}},
      {"an own picture ignores the border width",
       27,
       18,
       0,
       0,
       1,
       true,
       0,
       40,
       40,
       {0, 0, 3, 3, 9, 3, 3, 3, 3}},
  };
  for (const GeometryCase &Case : Cases) {
    // The pixels are left unpainted because the expected geometry follows from the sizes alone.
    TPixelBuffer Pixels(Case.MaskWidth, Case.MaskHeight);
    TMaskPicture Mask = MasterMask(Pixels, Case.ImageCount, Case.MaskType, Case.BorderWidth);
    Mask.Own = Case.Own;
    TFrameCells C;
    // The assertion ends the whole test at the first refused mask, as the fields compared below
    // would mean nothing then.
    ASSERT_TRUE(FrameCellsFor(Mask, Case.State, Case.Width, Case.Height, C)) << Case.Name;
    const TFrameCells &E = Case.Expected;
    // The extra parentheses keep the commas of the braced lists from splitting the macro's
    // arguments. Comparing vectors prints all nine numbers when one differs.
    EXPECT_EQ((std::vector<int>{C.SX, C.SY, C.W, C.H, C.P, C.LW, C.RW, C.TH, C.BH}),
              (std::vector<int>{E.SX, E.SY, E.W, E.H, E.P, E.LW, E.RW, E.TH, E.BH}))
        << Case.Name;
  }
}

// Each case breaks one precondition of the cell division. Integer division does the rest: 2 pixels
// over three cells is 0 wide, and an own picture 8 pixels wide over nine columns is 0 wide too.
struct BadMaskCase {
  const char *Name;
  int MaskWidth, MaskHeight, ImageCount, MaskType;
  bool Own;
};

TEST(FrameCells, MasksWithoutCellsImagesOrATypeDrawNothingAnywhere) {
  const BadMaskCase Cases[] = {
      {"cells 0 pixels wide", 2, 9, 1, 0, false},
      {"cells 0 pixels high", 9, 2, 1, 0, false},
      {"no image", 9, 9, 0, 0, false},
      {"a negative image count", 9, 9, -2, 0, false},
      {"a negative mask type", 9, 9, 1, -1, false},
      {"an own picture under nine columns", 8, 18, 0, 0, true},
  };
  for (const BadMaskCase &Case : Cases) {
    // The mask is key colour throughout, so a painter that went ahead regardless would find key
    // pixels to fill or cut, and the checks at the end would show it.
    TPixelBuffer Pixels = FilledBuffer(Case.MaskWidth, Case.MaskHeight, KeyColor);
    TMaskPicture Mask = MasterMask(Pixels, Case.ImageCount, Case.MaskType);
    Mask.Own = Case.Own;
    TPixelBuffer Face = FilledBuffer(12, 12, 0x00C0C0);
    TPixelBuffer Untouched = FilledBuffer(12, 12, 0x00C0C0);
    TPixelBuffer ParentPixels = FilledBuffer(20, 20, 0);
    // The parent is ready and black, and the fill colour passed below differs from the face as
    // well, so either source would leave a visible mark.
    const TParentFace Parent{ParentPixels.View(), 0, 0, true};
    std::vector<TRect> Cut;
    // Five entry points run one after another on the same Face and Cut. One comparison at the end
    // covers them all, which works only because each is expected to change nothing.
    PaintFrame(Face.View(), {0, 0, 12, 12}, true, Parent, 0x0A0B0C, Mask, 0);
    PaintFrameCuttingRuns(Face.View(), true, Mask, 0, Cut);
    FillKeyCorners(Face.View(), Mask, 0, cAllCorners, 0x0A0B0C, Parent);
    PaintGlyph(Face.View(), {0, 0}, 0, 1, Mask);
    AppendMaskCornerRects(Cut, 12, Mask, false, 0);
    EXPECT_EQ(PixelMap(Face, Legend), PixelMap(Untouched, Legend)) << Case.Name;
    EXPECT_TRUE(Cut.empty()) << Case.Name;
  }
}

TEST(NineSliceFrame, KeyOnlyCornersAreKeyedAndSidesAndCentreTiledToTheCorners) {
  TPixelBuffer Pixels = Picture(KeyOnlyCells);
  TPixelBuffer Face = FilledBuffer(8, 8, ColorOf('z'));
  // KeyColor as the fill means no fill colour, and the empty parent is not ready, so the key pixel
  // at (0, 0) keeps the 'z' beneath it.
  PaintFrame(Face.View(), {0, 0, 8, 8}, true, {}, KeyColor, MasterMask(Pixels, 1, 0), 0);
  // Eight pixels split into 3 + 2 + 3: the corners keep their full cells, and the sides and the
  // centre show only two of their three columns or rows.
  EXPECT_EQ(PixelMap(Face, Legend),
            (std::vector<std::string>{"zaabbccc", "aaabbccc", "aaabbccc", "dddeefff", "dddeefff", "ggghhiii",
                                      "ggghhiii", "ggghhiii"}));
}

TEST(NineSliceFrame, TargetsUnderTwoPixelsAndUnfilledCentresLeaveThePixelsAlone) {
  TPixelBuffer Pixels = Picture(KeyOnlyCells);
  // Each rectangle is one pixel thin in one direction and eight long in the other, so either
  // dimension alone must be enough to stop the painting.
  for (const TRect &R : {TRect{0, 0, 1, 8}, TRect{0, 0, 8, 1}}) {
    TPixelBuffer Face = FilledBuffer(8, 8, ColorOf('z'));
    PaintFrame(Face.View(), R, true, {}, KeyColor, MasterMask(Pixels, 1, 0), 0);
    EXPECT_EQ(ColorAt(Face, 0, 0), ColorOf('z'));
  }
  TPixelBuffer Face = FilledBuffer(8, 8, ColorOf('z'));
  // With filling off, the pixels between the borders are not written. (3, 3) is the first of them,
  // just past the three-pixel corner.
  PaintFrame(Face.View(), {0, 0, 8, 8}, false, {}, KeyColor, MasterMask(Pixels, 1, 0), 0);
  EXPECT_EQ(ColorAt(Face, 3, 3), ColorOf('z'));
}

TEST(NineSliceFrame, StretchedKeyOnlySidesTakeTheBorderWidth) {
  TPixelBuffer Pixels = Picture(KeyOnlyCells);
  TPixelBuffer Face = FilledBuffer(10, 10, ColorOf('z'));
  // Border width 2 cuts the corners to 2 x 2, leaving 10 - 2 - 2 = 6 pixels for each side. Stretch
  // mode 1 spreads the side cells over that length, and the unfilled centre stays 'z'.
  PaintFrame(Face.View(), {0, 0, 10, 10}, false, {}, KeyColor, MasterMask(Pixels, 1, 0, 2, 1), 0);
  EXPECT_EQ(PixelMap(Face, Legend),
            (std::vector<std::string>{"zabbbbbbcc", "aabbbbbbcc", "ddzzzzzzff", "ddzzzzzzff", "ddzzzzzzff",
                                      "ddzzzzzzff", "ddzzzzzzff", "ddzzzzzzff", "gghhhhhhii", "gghhhhhhii"}));
}

// A mask with mask rows: a 3 x 3 cell picture over its masks; the corner's key pixel is at (0, 0).
struct MaskedCase {
  const char *Name;
  // KeyColor here means that there is no fill colour, so the parent is considered next.
  TColor Fill;
  bool ParentReady;
  TColor KeyPixel; // what the key pixel of the top-left corner becomes
};

// The picture has nine colour rows followed by nine mask rows, matching mask type 1. A mask value
// is the share of the target that stays, out of 256.
TEST(NineSliceFrame, MaskRowsBlendAndKeyPixelsTakeTheFillTheParentOrStay) {
  std::vector<std::string> Rows = KeyOnlyCells;
  for (int y = 0; y < 9; ++y)
    Rows.push_back("888888888"); // weight 128 of the target everywhere
  TPixelBuffer Pixels = Picture(Rows);
  // Parent pixel behind target (0, 0) is (2, 3) of the parent's picture.
  TPixelBuffer ParentPixels = FilledBuffer(10, 10, 0x000000);
  // The rest of the parent is black, so a wrong offset would give black instead of 'p'.
  PutColor(ParentPixels, 2, 3, ColorOf('p'));
  const MaskedCase Cases[] = {
      {"the fill colour wins even over a ready parent", ColorOf('F'), true, ColorOf('F')},
      {"the parent's pixel without a fill colour", KeyColor, true, ColorOf('p')},
      {"kept without either", KeyColor, false, 0xC8C8C8},
  };
  for (const MaskedCase &Case : Cases) {
    TPixelBuffer Face = FilledBuffer(9, 9, 0xC8C8C8);
    // The offsets 2, 3 are added to a target position to find the parent's pixel, so target (0, 0)
    // reads (2, 3).
    const TParentFace Parent{ParentPixels.View(), 2, 3, Case.ParentReady};
    PaintFrame(Face.View(), {0, 0, 9, 9}, true, Parent, Case.Fill, MasterMask(Pixels, 1, 1), 0);
    // The key pixel's mask row also says 128, yet it is replaced or kept whole. Blending the key
    // colour into it would give a different result in each case.
    EXPECT_EQ(ColorAt(Face, 0, 0), Case.KeyPixel) << Case.Name;
    // (200 - 0x10) * 128 + 0x10 * 256, shifted right by 8: red (200 * 128 + 16 * 128) >> 8 = 108.
    EXPECT_EQ(ColorAt(Face, 1, 0), MakeRGB(108, 100, 100)) << Case.Name;
    // The centre cell 'e' is pure red 0x50, as red is the low byte: (200 + 80) / 2 = 140, while
    // green and blue fall from 200 to 100.
    EXPECT_EQ(ColorAt(Face, 4, 4), MakeRGB((200 + 0x50) / 2, 100, 100)) << Case.Name;
  }
}

// Cutting at the left edge must move the source start along with the target start. At position -3,
// image column 3 lands on target column 0 with red 10 * (3 + 1) = 40.
TEST(StateGlyph, ANegativePositionDropsTheFirstColumnsAndDrawsTheRestFromTheEdge) {
  // Image 0 is ten columns of rising red; image 1 must stay unseen.
  TPixelBuffer Pixels(20, 2);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 2; ++y)
      PutColor(Pixels, x, y, x < 10 ? MakeRGB(10 * (x + 1), 0, 0) : 0x00FF00);
  TPixelBuffer Face = FilledBuffer(12, 2, 0x808080);
  PaintGlyph(Face.View(), {-3, 0}, 0, 1, MasterMask(Pixels, 2, 0));
  EXPECT_EQ(ColorAt(Face, 0, 0), MakeRGB(40, 0, 0));
  EXPECT_EQ(ColorAt(Face, 6, 1), MakeRGB(100, 0, 0)); // the image's last column at iw - 4
  // The glyph covers targets 0 to 6 only. Without a limit at the image's own width, this pixel
  // would take the green of image 1.
  EXPECT_EQ(ColorAt(Face, 7, 0), 0x808080);
}

struct GlyphCase {
  const char *Name;
  int MaskType, Mode, State;
  TColor Expected; // the target pixel under the glyph's first pixel, target 0x808080
};

// Mode 1 draws the glyph as it is and mode 2 fades it. Image 0 is black, so it adds nothing to a
// blend, and the expected value is simply the target's 128 times its remaining weight.
TEST(StateGlyph, ModesStatesAndMaskRowsGiveTheirBlends) {
  // Two images of one pixel each over their mask row: image 0 black, image 1 white; mask weight 100.
  const GlyphCase Cases[] = {
      {"a key-only glyph is copied in mode 1", 0, 1, 0, 0x000000},
      {"a faded key-only glyph is half background", 0, 2, 0, 0x404040},
      {"a state past the images draws the last", 0, 1, 5, 0xFFFFFF},
      {"mask rows blend by the mask", 1, 1, 0, MakeRGB(50, 50, 50)},            // 128 * 100 / 256
      {"a faded glyph lifts the mask by 100", 1, 2, 0, MakeRGB(100, 100, 100)}, // 128 * 200 / 256
  };
  for (const GlyphCase &Case : Cases) {
    // Two images of one pixel each make the width 2. Type 1 needs a second row for the masks,
    // hence MaskType + 1.
    TPixelBuffer Pixels(2, Case.MaskType + 1);
    PutColor(Pixels, 0, 0, 0x000000);
    PutColor(Pixels, 1, 0, 0xFFFFFF);
    if (Case.MaskType == 1) {
      // Both images get the same weight, so the result does not depend on which image's mask is
      // read.
      PutColor(Pixels, 0, 1, MakeRGB(100, 100, 100));
      PutColor(Pixels, 1, 1, MakeRGB(100, 100, 100));
    }
    TPixelBuffer Face = FilledBuffer(1, 1, 0x808080);
    PaintGlyph(Face.View(), {0, 0}, Case.State, Case.Mode, MasterMask(Pixels, 2, Case.MaskType));
    EXPECT_EQ(ColorAt(Face, 0, 0), Case.Expected) << Case.Name;
  }
}

// Top corners are scanned in the first three mask rows and bottom corners in the last three. Key
// pixels side by side merge into one rectangle, and a cell row without any adds none.
TEST(MaskCornerRects, KeyRunsOfTheCornerCellsBecomeOnePixelRows) {
  std::vector<std::string> Rows = KeyOnlyCells;
  Rows[0] = "kkabbbcck";
  Rows[7] = "kggbbbiii";
  TPixelBuffer Pixels = Picture(Rows);
  std::vector<TRect> Top, Bottom, None;
  AppendMaskCornerRects(Top, 30, MasterMask(Pixels, 1, 0), false, 0);
  AppendMaskCornerRects(Bottom, 30, MasterMask(Pixels, 1, 0), true, 100);
  // Right and Bottom lie one past the last pixel, so a single pixel at (29, 0) reads 29, 0, 30, 1.
  auto AsTuple = [](const std::vector<TRect> &Rects) {
    std::vector<std::vector<int>> All;
    for (const TRect &R : Rects)
      All.push_back({R.Left, R.Top, R.Right, R.Bottom});
    return All;
  };
  // The two leading key pixels form one run. The right corner's cell starts at 30 - 3 = 27, so its
  // key pixel in cell column 2 lands on 29.
  EXPECT_EQ(AsTuple(Top), (std::vector<std::vector<int>>{{0, 0, 2, 1}, {29, 0, 30, 1}}));
  // The key pixel sits in mask row 7, the second row of the bottom cells, so it is one row below
  // the given top: 100 + 1 = 101.
  EXPECT_EQ(AsTuple(Bottom), (std::vector<std::vector<int>>{{0, 101, 1, 102}}));
  TPixelBuffer Plain = FilledBuffer(9, 9, 0x102030);
  AppendMaskCornerRects(None, 30, MasterMask(Plain, 1, 0), false, 0);
  EXPECT_TRUE(None.empty());
}

TEST(FaceCorners, OnlyTheCornersAskedForTakeTheColourOrTheParentsPixels) {
  TPixelBuffer Pixels = Picture({"kaabbbcck", "aaabbbccc", "aaabbbccc", "dddeeefff", "dddeeefff", "dddeeefff",
                                 "ggghhhiii", "ggghhhiii", "kgghhhiik"});
  TPixelBuffer Face = FilledBuffer(6, 6, ColorOf('z'));
  // Six pixels hold exactly two corner cells of three, so no side lies between them. The mask has
  // key pixels in its top corners too, but those are not asked for and stay 'z'.
  FillKeyCorners(Face.View(), MasterMask(Pixels, 1, 0), 0, cBottomLeft | cBottomRight, ColorOf('F'), {});
  EXPECT_EQ(PixelMap(Face, Legend),
            (std::vector<std::string>{"zzzzzz", "zzzzzz", "zzzzzz", "zzzzzz", "zzzzzz", "FzzzzF"}));
  TPixelBuffer ParentPixels = FilledBuffer(20, 20, ColorOf('p'));
  // The parent is 20 pixels wide and the face starts at its column 15. Face column 0 reads parent
  // column 15, while column 5 would read 20, one past the end, and is left as it was.
  FillKeyCorners(Face.View(), MasterMask(Pixels, 1, 0), 0, cAllCorners, KeyColor,
                 {ParentPixels.View(), 15, 0, true});
  EXPECT_EQ(ColorAt(Face, 0, 0), ColorOf('p'));
  EXPECT_EQ(ColorAt(Face, 5, 0), ColorOf('z')); // its parent pixel lies outside the parent's picture
}

// A manager whose master bitmap the test paints; the masks point into it.
struct SkinFrames : ::testing::Test {
  TsSkinManager Manager{nullptr};

  void SetUp() override {
    Manager.SetActive(false);
    // Nine colour rows over nine mask rows. A mask of type 0 uses only the upper half, so one
    // bitmap serves both kinds.
    Manager.MasterBitmap = std::make_unique<TBitmap>(9, 18, pf24bit);
    std::vector<std::string> Rows = KeyOnlyCells;
    Rows[0] = "kkkaakccc"; // the corner's first row: key pixels in columns 0 to 2 and 5
    for (int y = 0; y < 9; ++y)
      Rows.push_back("000000000");
    TPixelBuffer Source = Picture(Rows);
    // The pixels are copied into the bitmap, so Source may go out of scope when SetUp returns.
    CopyOpaque(PixelsOf(*Manager.MasterBitmap), 0, 0, Source.View(), {0, 0, 9, 18});
  }
  // Adds a one-image mask over the upper nine rows, or over all 18 when MaskType is 1. The
  // returned reference points into Manager.Masks, and callers use it before another call makes the
  // table grow.
  TsMaskData &AddMask(int MaskType) {
    TsMaskData &Mask = Manager.Masks.emplace_back();
    Mask.Manager = &Manager;
    Mask.R = {0, 0, 9, 9 * (MaskType + 1)};
    Mask.ImageCount = 1;
    Mask.MaskType = static_cast<std::int16_t>(MaskType);
    return Mask;
  }
};

TEST_F(SkinFrames, CuttingFramesRemoveKeyRunsOnlyWhereMaskRowsExist) {
  TBitmap Face(12, 12, pf24bit);
  const unique_hrgn Region(CreateRectRgn(0, 0, 12, 12));
  // The frame is painted into Face while its key runs are taken out of Region. Twelve pixels split
  // into 3 + 6 + 3, so the three-pixel top cell repeats twice.
  CutCornersFromRegion(Face, Region.get(), true, AddMask(1), 0);
  std::string FirstRow;
  for (int x = 0; x < 12; ++x)
    FirstRow += PtInRegion(Region.get(), x, 0) ? '#' : '.';
  // The corner's three key pixels open the row, then the side cell "aak" comes twice, each time
  // with a hole at its third pixel, and "ccc" closes it. Key runs of the sides are thus cut as
  // well as those of the corners.
  EXPECT_EQ(FirstRow, "...##.##.###"); // the top side repeats its cell
  EXPECT_TRUE(PtInRegion(Region.get(), 0, 1));

  const unique_hrgn Untouched(CreateRectRgn(0, 0, 12, 12));
  TBitmap Plain(12, 12, pf24bit);
  FillSolidRect(PixelsOf(Plain), {0, 0, 12, 12}, ColorOf('z'));
  CutCornersFromRegion(Plain, Untouched.get(), true, AddMask(0), 0);
  const unique_hrgn Whole(CreateRectRgn(0, 0, 12, 12));
  // A mask without mask rows leaves the region whole, although its first row holds the same key
  // pixels.
  EXPECT_TRUE(EqualRgn(Untouched.get(), Whole.get()));
  EXPECT_EQ(PixelColor(PixelsOf(Plain).Pixel(5, 5)), ColorOf('z')); // no centre, whatever Filling says
  // The frame itself is still painted: column 4 of the first mask row is 'a'.
  EXPECT_EQ(PixelColor(PixelsOf(Plain).Pixel(4, 0)), ColorOf('a'));
}

TEST_F(SkinFrames, CornerFillTakesTheParentsColourForTheCornersAskedAndForgetsIt) {
  AddMask(0);
  SetPixelColor(PixelsOf(*Manager.MasterBitmap).Pixel(0, 8), KeyColor); // the bottom-left corner's
  TForm *Window = new TForm(Application());
  Window->SetColor(0x405060);
  auto *Probe = new TSkinnedProbe(Window);
  Probe->SetParent(Window);
  // The probe and its cache are exactly as large as the mask, so mask and face pixels share their
  // coordinates.
  Probe->SetBounds(0, 0, 9, 9);
  TsCommonData Data(Probe, true);
  Data.SetSkinManager(&Manager);
  // Index of the mask added at the start of the test, the only one in the manager's table.
  Data.BorderIndex = 0;
  TBitmap &Face = *Data.CacheBitmap;
  Face.SetSize(9, 9);
  FillSolidRect(PixelsOf(Face), {0, 0, 9, 9}, ColorOf('z'));
  FillCacheCorners(Data, 0, cBottomLeft | cBottomRight);
  // The window has a plain colour and no picture of its own, so the corner takes 0x405060.
  EXPECT_EQ(PixelColor(PixelsOf(Face).Pixel(0, 8)), 0x405060);
  EXPECT_EQ(PixelColor(PixelsOf(Face).Pixel(0, 0)), ColorOf('z'));
  // SharedParentColor is global state. It has to be back at KeyColor after each call, or the next
  // control would fill its corners with this window's colour.
  EXPECT_EQ(SharedParentColor, KeyColor);
  FillCornersFromParent(Data, 0);
  EXPECT_EQ(PixelColor(PixelsOf(Face).Pixel(0, 0)), 0x405060);
  EXPECT_EQ(PixelColor(PixelsOf(Face).Pixel(5, 0)), ColorOf('z')); // a side's key pixel is no corner
  EXPECT_EQ(SharedParentColor, KeyColor);
  delete Window;
}

struct DisabledCase {
  const char *Name;
  TsDisabledKind Kind;
  bool ParentReady;
  TColor Expected; // a pure red face pixel over a black parent
};

// Grey is the mean of the channels, 255 / 3 = 85. Over the parent's face 40 % remains, so 255
// becomes 102 and 85 becomes 34. Over the plain colour half remains, 127.5 rounded to 128.
TEST(DisabledLook, GreyComesFirstAndTheFadeTakesTheParentsFaceOrColour) {
  TForm *Window = new TForm(Application());
  Window->SetColor(0x000000);
  TBitmap ParentFace(10, 10, pf24bit);
  FillSolidRect(PixelsOf(ParentFace), {0, 0, 10, 10}, 0x000000);
  const DisabledCase Cases[] = {
      {"grey only", dkGrayed, true, MakeRGB(85, 85, 85)},
      {"faded over the parent's face: 40 % of the face", dkBlended, true, MakeRGB(102, 0, 0)},
      {"grey, then faded", dkGrayed | dkBlended, true, MakeRGB(34, 34, 34)},
      {"faded over the parent's colour: half of the face", dkBlended, false, MakeRGB(128, 0, 0)},
  };
  for (const DisabledCase &Case : Cases) {
    // The look is applied in place, so each case starts from a fresh red face.
    TBitmap Face(4, 4, pf24bit);
    FillSolidRect(PixelsOf(Face), {0, 0, 4, 4}, 0x0000FF);
    // The parent's picture is black all over, so the result does not depend on which of its pixels
    // the offsets select.
    const TsCacheInfo CI{&ParentFace, 1, 1, Case.ParentReady};
    ApplyDisabledLook(Face, Case.Kind, Window, CI, {2, 2});
    EXPECT_EQ(PixelColor(PixelsOf(Face).Pixel(3, 3)), Case.Expected) << Case.Name;
  }
  delete Window;
}

TEST(GlyphStrips, LoadFromTheResourcesOnceAndFreeWithTheLastUser) {
  // The strips are counted and shared by the whole process, so the end of the test is compared
  // with this starting state instead of with an empty one.
  const bool HeldBefore = GlyphStrip(L"SC") != nullptr; // the skin engine's start holds them too
  LoadGlyphStrips();
  // The second load only adds a user, and each load needs its own FreeGlyphStrips.
  LoadGlyphStrips();
  const HBITMAP Check = GlyphStrip(L"SC");
  ASSERT_NE(Check, nullptr);
  BITMAP Info{};
  GetObjectW(Check, sizeof Info, &Info);
  EXPECT_EQ(Info.bmWidth, 39);
  EXPECT_EQ(Info.bmBitsPixel, 24);
  for (const wchar_t *Name : {L"SF", L"SR", L"SD", L"SE"})
    EXPECT_NE(GlyphStrip(Name), nullptr) << Name;
  FreeGlyphStrips();
  // One of the two loads is still in force, so the same handle must remain.
  EXPECT_EQ(GlyphStrip(L"SC"), Check);
  FreeGlyphStrips();
  EXPECT_EQ(GlyphStrip(L"SC") != nullptr, HeldBefore);
  // GetObjectType gives 0 for a handle that no longer names a GDI object, which shows that the
  // bitmap was deleted and not merely dropped from the lookup.
  EXPECT_EQ(GetObjectType(Check) != 0, HeldBefore);
}

} // namespace
