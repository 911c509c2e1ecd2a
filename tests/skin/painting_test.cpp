// Control painting read back from real bitmaps.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/sCommonData.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Graphics.h"
#include "ui/ImageList.h"
#include "ui/Jpeg.h"

#include <memory>

namespace {

// Gives a 24-bit bitmap with each pixel at a known colour; the caller owns it and must keep it
// while a bare pointer to it is in use.
std::unique_ptr<TBitmap> Filled(int Width, int Height, TColor Color) {
  auto Bitmap = std::make_unique<TBitmap>(Width, Height, pf24bit);
  FillSolidRect(Bitmap->Canvas().Handle(), {0, 0, Width, Height}, Color);
  return Bitmap;
}

// Colours have red in the low byte, so 0x0000FF in the tests is red and 0xC00000 is a blue.
TColor PixelAt(TBitmap &Bitmap, int X, int Y) { return static_cast<TColor>(Bitmap.Canvas().Pixel(X, Y)); }

TEST(Win32FillSolidRect, FillsWithTheResolvedColourAndLeavesTheDeviceContextAsItWas) {
  const auto BitmapOwner = Filled(6, 4, 0x000000);
  TBitmap &Bitmap = *BitmapOwner;
  const HDC DC = Bitmap.Canvas().Handle();
  // The brush selected before the fill is compared by handle afterwards, so a fill that selects
  // its own brush must put the old one back.
  const HGDIOBJ Brush = GetCurrentObject(DC, OBJ_BRUSH);
  FillSolidRect(DC, {1, 1, 3, 3}, clBtnFace);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  // For the rectangle {1, 1, 3, 3} the pixel (2, 2) is the last one inside.
  EXPECT_EQ(PixelAt(Bitmap, 2, 2), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(PixelAt(Bitmap, 3, 3), 0); // right and bottom edges excluded
  EXPECT_EQ(GetCurrentObject(DC, OBJ_BRUSH), Brush);
}

TEST(Win32GradientFill, TriangleModeGivesEachCornerItsStopsColour) {
  const auto BitmapOwner = Filled(40, 40, 0x808080);
  TBitmap &Bitmap = *BitmapOwner;
  TsGradArray Grad(2);
  Grad[0] = {0x0000FF, 0, 100, gmTriangles};
  Grad[1] = {0x00FF00, 0, 100, gmTriangles};
  const HDC DC = Bitmap.Canvas().Handle();
  // The view and the device context reach the same bitmap: the gradient code gets the pixels
  // directly, while meshes go through the callback to the system's drawing. Both must describe the
  // same 40 x 40 area.
  const TPixelView View{Bitmap.ScanLine(0), 40, 40, Bitmap.ScanLineSize()};
  PaintGradient(View, {0, 0, 40, 40}, Grad,
                [DC](const TGradientMesh &Mesh) { SystemGradientFill(DC, Mesh); });
  EXPECT_EQ(PixelAt(Bitmap, 0, 0), 0x0000FF);
  // The corners without a stop take stop 1's colour, so the right and bottom triangles are all of it.
  EXPECT_EQ(PixelAt(Bitmap, 38, 20), 0x00FF00);
  EXPECT_EQ(PixelAt(Bitmap, 20, 38), 0x00FF00);
}

TEST(Win32CheckMark, EnabledInTheColourDisabledInTheSystemsShades) {
  const TRect R{0, 0, 16, 16};
  const std::array<TPoint, 6> Mark = CheckMarkPolygon(R);
  // For this rectangle the corner is (6, 12), which makes the probe (6, 11). The disabled mark is
  // also read at (7, 13), one pixel right of and below the corner, where the light shade shows
  // beside the darker mark.
  const int X = Mark[1].X, Y = Mark[1].Y - 1; // just inside the mark's lowest corner
  const auto EnabledOwner = Filled(18, 18, 0xFFFFFF);
  TBitmap &Enabled = *EnabledOwner;
  DrawCheckMark(Enabled.Canvas().Handle(), R, true, 0x0000C0);
  EXPECT_EQ(PixelAt(Enabled, X, Y), 0x0000C0);
  const auto DisabledOwner = Filled(18, 18, 0xFFFFFF);
  TBitmap &Disabled = *DisabledOwner;
  // The same colour is passed as for the enabled mark, yet the disabled one must show only the
  // system's shades at the probes.
  DrawCheckMark(Disabled.Canvas().Handle(), R, false, 0x0000C0);
  EXPECT_EQ(PixelAt(Disabled, X, Y), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(PixelAt(Disabled, X + 1, Y + 2), static_cast<TColor>(GetSysColor(COLOR_3DLIGHT)));
}

TEST(Win32ImageList, ImageBecomesABitmapOnTheKeyColourWhereTheListHasNoBackground) {
  TCustomImageList List(nullptr);
  List.SetWidth(8);
  List.SetHeight(8);
  const auto ImageOwner = Filled(8, 8, 0x00C000);
  TBitmap &Image = *ImageOwner;
  // The left half is white, and white is the mask colour given to AddMasked, so that half becomes
  // transparent in the list and the right half stays green.
  FillSolidRect(Image.Canvas().Handle(), {0, 0, 4, 8}, 0xFFFFFF);
  List.AddMasked(Image, 0xFFFFFF);
  // Starts without a size; the conversion has to take 8 from the list.
  TBitmap Bitmap;
  ImageListToBitmap(Bitmap, List, 0);
  EXPECT_EQ(Bitmap.Width(), 8);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), KeyColor);
  EXPECT_EQ(PixelAt(Bitmap, 6, 6), 0x00C000);
  List.SetBkColor(0x102030);
  // The same bitmap is used again, so the transparent half must be repainted from the key colour
  // to the list's new background.
  ImageListToBitmap(Bitmap, List, 0);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), 0x102030);
}

// A manager holding one section that each test shapes, and a parent's face to paint against.
struct SkinPainting : ::testing::Test {
  TsSkinManager Manager{nullptr};
  std::unique_ptr<TBitmap> ParentFace = Filled(30, 30, MakeRGB(200, 200, 200));

  // No skin is loaded. The single section is put in by hand at index 0, which is the index the
  // tests pass to the painting calls.
  void SetUp() override {
    Manager.SetActive(false);
    Manager.Sections.emplace_back().Name = L"PANEL";
    Manager.Sections[0].Color = MakeRGB(100, 100, 100);
    Manager.Sections[0].HotColor = MakeRGB(10, 20, 30);
  }
  TsGeneralData &Section() { return Manager.Sections[0]; }
  // The parent's face is said to start at (2, 3) of its bitmap, so an item at (4, 5) finds its
  // background from (6, 8) on. Ready tells whether that bitmap may be used.
  TsCacheInfo Parent(bool Ready) { return {ParentFace.get(), 2, 3, Ready}; }
  // Paints the section's background over a 6 x 4 face at (4, 5) of the parent; the pixel at (1, 1).
  TColor Background(int State, bool Ready, TBitmap *Target = nullptr) {
    // 0x0A0B0C is a colour that no section, texture or parent here uses, so reading it back means
    // that nothing was painted.
    const auto Face = Filled(6, 4, 0x0A0B0C);
    TBitmap *Bmp = Target ? Target : Face.get();
    PaintSectionBackground(0, L"PANEL", Parent(Ready), State, {0, 0, 6, 4}, {4, 5}, Bmp, &Manager);
    return PixelAt(*Bmp, 1, 1);
  }
  // A texture of one colour, as a mask with its own picture.
  void AddTexture(TColor Color) {
    // The texture brings its own bitmap instead of a rectangle in the master bitmap, and is tied
    // to the section by its section and property names.
    TsMaskData &Texture = Manager.Masks.emplace_back();
    Texture.Bmp = Filled(3, 3, Color);
    Texture.SectionName = L"PANEL";
    Texture.PropertyName = L"PATTERN";
    Texture.Manager = &Manager;
  }
  // Both colours of the single stop are the same, so the gradient is flat and the expected value
  // does not depend on which pixel is read.
  void SetGradient(TColor Color) {
    Section().GradientData = L"grey";
    Section().GradientArray = {{Color, Color, 100, gmVertical}};
  }
};

TEST_F(SkinPainting, BackgroundLayersFollowTheStateTheWeightsAndTheTransparency) {
  struct Case {
    const char *Name;
    int Transparency, GradientPercent, ImagePercent, State;
    bool Ready;
    TColor Expected;
  } Cases[] = {
      {"plain colour in the normal state", 0, 0, 0, 0, true, MakeRGB(100, 100, 100)},
      {"hot colour in any other state", 0, 0, 0, 2, true, MakeRGB(10, 20, 30)},
      {"fully transparent: the parent's face", 100, 0, 0, 0, true, MakeRGB(200, 200, 200)},
      {"fully transparent without a parent face: the layers", 100, 0, 0, 0, false, MakeRGB(100, 100, 100)},
      {"half transparent: Trunc(100 + 100 * 127 / 256)", 50, 0, 0, 0, true, MakeRGB(149, 149, 149)},
      {"weights above 100 are covered by the colour", 0, 60, 60, 0, true, MakeRGB(100, 100, 100)},
      // Trunc(100 + (200 - 100) * 127 / 256) = 149, then Round(0.8 * 149 + 0.2 * 100) = 139.
      {"gradient over texture, then 80 % kept", 0, 30, 50, 0, true, MakeRGB(139, 139, 139)},
      {"a negative transparency over a ready parent paints nothing", -5, 0, 0, 0, true, 0x0A0B0C},
  };
  // Texture and gradient stay in place for all the rows; a row leaves one out by giving it a
  // weight of 0. The texture is lighter by 100 than the gradient and the colour, so its share can
  // be read from the result.
  AddTexture(MakeRGB(200, 200, 200));
  SetGradient(MakeRGB(100, 100, 100));
  Section().Color = MakeRGB(100, 100, 100);
  for (const Case &C : Cases) {
    // The hot values are set equal to the normal ones, so a row with another state can differ only
    // through the hot colour (10, 20, 30).
    Section().Transparency = Section().HotTransparency = C.Transparency;
    Section().GradientPercent = Section().HotGradientPercent = C.GradientPercent;
    Section().ImagePercent = Section().HotImagePercent = C.ImagePercent;
    EXPECT_EQ(Background(C.State, C.Ready), C.Expected) << C.Name;
  }
}

TEST_F(SkinPainting, FullyTransparentSectionCopiesThePixelAtTheOffsetButNotOntoTheParentItself) {
  // The odd pixel is at (7, 9): the parent's offset (2, 3), the item's place (4, 5) and the probe
  // (1, 1) added together. Leaving out one of the offsets would read plain grey instead.
  SetPixel(ParentFace->Canvas().Handle(), 2 + 4 + 1, 3 + 5 + 1, RGB(1, 2, 3));
  Section().Transparency = 100;
  EXPECT_EQ(Background(0, true), MakeRGB(1, 2, 3));
  // When the target is the parent's own bitmap, a copy would move its pixels over themselves by
  // the offset. Pixel (1, 1) therefore keeps its grey, and the odd pixel also stays where it was.
  EXPECT_EQ(Background(0, true, ParentFace.get()), MakeRGB(200, 200, 200));
  EXPECT_EQ(PixelAt(*ParentFace, 7, 9), MakeRGB(1, 2, 3));
}

TEST_F(SkinPainting, ItemBackgroundPutsTheParentsKnownColourBehindItsTransparency) {
  TsCommonData Data(nullptr, false);
  Data.SetSkinManager(&Manager);
  // The index is set directly, which joins the data to the hand-made section without a look-up by
  // name.
  Data.SkinIndex = 0;
  // A full-weight gradient, so that the known colour does not stand in for the layers as well.
  SetGradient(MakeRGB(100, 100, 100));
  Section().GradientPercent = 100;
  struct Case {
    const char *Name;
    int Transparency;
    TColor KnownParentColor;
    bool Ready, OntoParentsFace;
    TColor Expected;
  } Cases[] = {
      // Trunc(100 + (0 - 100) * 127 / 256) = 50.
      {"half transparent over the known colour", 50, 0, true, false, MakeRGB(50, 50, 50)},
      {"half transparent onto the parent's own face, still over the known colour", 50, 0, true, true,
       MakeRGB(50, 50, 50)},
      {"half transparent over the parent's face when no colour is known", 50, KeyColor, true, false,
       MakeRGB(149, 149, 149)},
      {"fully transparent onto the parent's own face paints nothing", 100, 0, true, true,
       MakeRGB(200, 200, 200)},
      {"fully transparent without a parent's face takes the known colour", 100, MakeRGB(1, 2, 3), false,
       false, MakeRGB(1, 2, 3)},
      {"fully transparent with neither paints nothing", 100, KeyColor, false, false, 0x0A0B0C},
  };
  for (const Case &C : Cases) {
    Section().Transparency = C.Transparency;
    // Some rows paint onto the parent's face itself, so each row gets a fresh one. It has to be
    // replaced before Parent is called below, which takes the bare pointer.
    ParentFace = Filled(30, 30, MakeRGB(200, 200, 200));
    const auto Face = Filled(6, 4, 0x0A0B0C);
    TBitmap *Target = C.OntoParentsFace ? ParentFace.get() : Face.get();
    // This colour is shared by the painting code and outlives the call, and KeyColor in it stands
    // for no known colour. It is set back before the check, so that neither the next row nor
    // another test starts with a leftover.
    SharedParentColor = C.KnownParentColor;
    PaintItemBackground(Data, Parent(C.Ready), 0, {0, 0, 6, 4}, {4, 5}, Target);
    SharedParentColor = KeyColor;
    EXPECT_EQ(PixelAt(*Target, 1, 1), C.Expected) << C.Name;
  }
}

TEST_F(SkinPainting, ControlItemOutsideItsBitmapPaintsNothingAndTheSharedColoursEndUnset) {
  TForm *Window = new TForm(Application());
  Window->SetColor(0x405060);
  auto *Probe = new TSkinnedProbe(Window);
  Probe->SetParent(Window);
  Section().Transparency = 100; // takes the parent's colour, which it learns from the parent
  TsCommonData Data(Probe, false);
  Data.SetSkinManager(&Manager);
  Data.SkinIndex = 0;
  const auto Face = Filled(6, 4, 0x0A0B0C);
  // The rectangle is 7 wide and the bitmap 6, and an item that does not fit is not painted in
  // part. The next call, with 6, fits exactly and paints.
  PaintControlItem(Data, EmptyCacheInfo, false, 0, {0, 0, 7, 4}, {0, 0}, Face.get());
  EXPECT_EQ(PixelAt(*Face, 1, 1), 0x0A0B0C);
  PaintControlItem(Data, EmptyCacheInfo, false, 0, {0, 0, 6, 4}, {0, 0}, Face.get());
  // With no parent bitmap given, the fully transparent section can only show the window's colour,
  // learnt through the probe's parent.
  EXPECT_EQ(PixelAt(*Face, 1, 1), 0x405060);
  // Both calls are over by now, the one that painted and the one that did not, and neither may
  // leave a colour behind.
  EXPECT_EQ(SharedParentColor, KeyColor);
  EXPECT_EQ(SharedFillColor, KeyColor);
  delete Window;
}

// A texture whose drawing fails, as a broken picture's would.
class TFailingPicture : public TJPEGImage {
public:
  // Only drawing is replaced, so loading works as for an ordinary JPEG and the failure comes in
  // the middle of painting.
  void Draw(TCanvas &, const RECT &) const override { throw Exception(L"picture failed"); }
};

TEST_F(SkinPainting, ControlItemThatFailsStillForgetsTheParentsColour) {
  TForm *Window = new TForm(Application());
  Window->SetColor(0x405060);
  auto *Probe = new TSkinnedProbe(Window);
  Probe->SetParent(Window);
  // Only the flag is raised, without loading a skin, and it is lowered again at the end of the
  // test.
  Manager.LoadedSkin->Active = true;
  TsPatternData &Pattern = Manager.Patterns.emplace_back();
  Pattern.Img = std::make_unique<TFailingPicture>();
  const std::string Jpeg = JpegFile(4, 4);
  // The picture gets a pointer and a length, so the bytes are held in a named string that lives
  // through the call.
  Pattern.Img->LoadFromBytes({reinterpret_cast<const uint8_t *>(Jpeg.data()), Jpeg.size()});
  Pattern.SectionName = L"PANEL";
  Pattern.PropertyName = L"PATTERN";
  // With a weight of 100 the texture layer has to be drawn, which is what brings the painting to
  // the failing picture.
  Section().ImagePercent = 100;
  TsCommonData Data(Probe, false);
  Data.SetSkinManager(&Manager);
  Data.SetSkinSection(L"PANEL");
  // The section must have been found under index 0; otherwise the painting might not reach the
  // texture and the test would show nothing.
  ASSERT_EQ(Data.SkinIndex, 0);
  const auto Face = Filled(6, 4, 0x0A0B0C);
  // The exception must get through to the caller, and the shared colours must be reset on that way
  // out as well as on the normal one.
  EXPECT_THROW(PaintControlItem(Data, EmptyCacheInfo, false, 0, {0, 0, 6, 4}, {0, 0}, Face.get()), Exception);
  EXPECT_EQ(SharedParentColor, KeyColor);
  EXPECT_EQ(SharedFillColor, KeyColor);
  Manager.LoadedSkin->Active = false;
  delete Window;
}

TEST_F(SkinPainting, ItemFrameComesFromTheBorderMask) {
  // The border picture is blue all over except for one pixel in the key colour at its corner. Blue
  // in the face therefore comes from the mask, and grey 100 from the section's background.
  Manager.MasterBitmap = Filled(9, 9, MakeRGB(0, 0, 255));
  SetPixel(Manager.MasterBitmap->Canvas().Handle(), 0, 0, RGB(255, 0, 255));
  TsMaskData &Border = Manager.Masks.emplace_back();
  Border.SectionName = L"PANEL";
  Border.PropertyName = L"BORDERSMASK";
  // The whole 9 x 9 bitmap is one image of the mask. The face is 10 x 10, so the frame has to fit
  // a size other than its own.
  Border.R = {0, 0, 9, 9};
  Border.ImageCount = 1;
  Border.Manager = &Manager;
  const auto Face = Filled(10, 10, 0x0A0B0C);
  PaintSectionItem(0, L"PANEL", EmptyCacheInfo, false, 0, {0, 0, 10, 10}, {0, 0}, Face.get(), &Manager);
  EXPECT_EQ(PixelAt(*Face, 0, 0), MakeRGB(100, 100, 100)); // the key pixel shows the background
  EXPECT_EQ(PixelAt(*Face, 1, 0), MakeRGB(0, 0, 255));
  // The mask is blue in its middle too, so grey here shows that only the frame was drawn.
  EXPECT_EQ(PixelAt(*Face, 5, 5), MakeRGB(100, 100, 100)); // no filling
}

TEST_F(SkinPainting, ScrollPartsTakeTheCallersTextureByStateAndMasterTexturesTile) {
  // A 2 x 1 texture rectangle of the master bitmap: a dark and a light pixel.
  Manager.MasterBitmap = Filled(4, 1, MakeRGB(20, 20, 20));
  // Lights pixel 1 only, which makes the master row dark, light, dark, dark.
  FillSolidRect(Manager.MasterBitmap->Canvas().Handle(), {1, 0, 2, 1}, MakeRGB(220, 220, 220));
  for (int i = 0; i < 2; ++i) {
    TsMaskData &Texture = Manager.Masks.emplace_back();
    // For i = 0 this is {0, 0, 2, 1}, a dark and a light pixel; for i = 1 it is {2, 0, 4, 1}, both
    // dark. The masks get no names, so only the numbers passed by the caller can lead to them.
    Texture.R = {2 * i, 0, 2 * i + 2, 1};
    Texture.Manager = &Manager;
  }
  Section().ImagePercent = Section().HotImagePercent = 100;
  const auto Face = Filled(5, 2, 0x0A0B0C);
  // The 0 and 1 after the -1 are the mask numbers: state 0 paints with mask 0, and the call below
  // with state 1 uses mask 1.
  PaintScrollPart(0, -1, 0, 1, L"PANEL", EmptyCacheInfo, false, 0, {0, 0, 5, 2}, {0, 0}, Face.get(),
                  &Manager);
  // The lower row is read although the texture is one pixel high, so the tiling is checked
  // downwards too. Across, 5 pixels take the 2-pixel texture two and a half times.
  std::vector<TColor> Row;
  for (int x = 0; x < 5; ++x)
    Row.push_back(PixelAt(*Face, x, 1));
  const TColor Dark = MakeRGB(20, 20, 20), Light = MakeRGB(220, 220, 220);
  EXPECT_EQ(Row, (std::vector<TColor>{Dark, Light, Dark, Light, Dark}));
  PaintScrollPart(0, -1, 0, 1, L"PANEL", EmptyCacheInfo, false, 1, {0, 0, 5, 2}, {0, 0}, Face.get(),
                  &Manager);
  // Pixel 1 was light after the first call, so dark here can only come from the second texture.
  EXPECT_EQ(PixelAt(*Face, 1, 0), Dark); // the hot texture is all dark
}

TEST_F(SkinPainting, ItemOntoADeviceContextLandsAtItsRectangleAndLeavesTheContextAsItWas) {
  const auto Target = Filled(10, 10, 0x0A0B0C);
  const HDC DC = Target->Canvas().Handle();
  const HGDIOBJ Brush = GetCurrentObject(DC, OBJ_BRUSH);
  PaintSectionItemToDC(0, L"PANEL", EmptyCacheInfo, false, 0, {2, 3, 6, 7}, {0, 0}, DC, &Manager);
  EXPECT_EQ(PixelAt(*Target, 2, 3), MakeRGB(100, 100, 100));
  // For the rectangle {2, 3, 6, 7} this is the last pixel inside; (6, 7) already lies outside and
  // keeps the old colour.
  EXPECT_EQ(PixelAt(*Target, 5, 6), MakeRGB(100, 100, 100));
  EXPECT_EQ(PixelAt(*Target, 6, 7), 0x0A0B0C);
  EXPECT_EQ(GetCurrentObject(DC, OBJ_BRUSH), Brush);
  // A rectangle that starts left of the context is not cut but refused: (0, 3) lies inside it and
  // still stays unpainted.
  PaintSectionItemToDC(0, L"PANEL", EmptyCacheInfo, false, 0, {-1, 3, 6, 7}, {0, 0}, DC, &Manager);
  EXPECT_EQ(PixelAt(*Target, 0, 3), 0x0A0B0C);
}

TEST_F(SkinPainting, PaintingGivesBackEveryObjectItMakes) {
  AddTexture(MakeRGB(200, 200, 200));
  SetGradient(MakeRGB(100, 100, 100));
  // Half transparency with gradient and texture weights of 30 and 50 brings the parent's face and
  // all the section's layers into each round, so that the objects made for any of them are
  // counted.
  Section().Transparency = 50;
  Section().GradientPercent = 30;
  Section().ImagePercent = 50;
  const auto Target = Filled(20, 20, 0x0A0B0C);
  const auto Glyph = Filled(4, 2, MakeRGB(255, 0, 0));
  TsCommonData Data(nullptr, false);
  Data.SetSkinManager(&Manager);
  Data.SkinIndex = 0;
  auto PaintAll = [&] {
    PaintControlItem(Data, Parent(true), true, 0, {0, 0, 10, 10}, {1, 1}, Target.get());
    PaintSectionItemToDC(0, L"PANEL", Parent(true), false, 1, {2, 2, 12, 12}, {0, 0},
                         Target->Canvas().Handle(), &Manager);
    // Made anew in each round, because writing with alignment can change the rectangle it is
    // given.
    TRect R{0, 0, 20, 20};
    WriteSkinText(Target->Canvas(), L"Ab", false, R, DT_CENTER, Data, true);
    // The glyph is drawn disabled with both kinds set, so the steps that make a changed picture
    // are part of the count as well.
    DrawButtonGlyph(*Glyph, *Target, {0, 0, 2, 2}, 1, false, true, dgGrayed | dgBlended, false, 40);
    SIZE Size{};
    GetTextSize(Target->Canvas().Font.Handle(), L"Ab", Size);
  };
  PaintAll(); // the canvas makes its tools once
  // Taken after a first round, so tools that the canvas makes once and keeps do not count as lost.
  const TResourceCounts Before = CountResources();
  // Twenty rounds make an object lost in each round show up as a growing count.
  for (int i = 0; i < 20; ++i)
    PaintAll();
  EXPECT_EQ(CountResources(), Before);
}

// A caption written on white; which colours show.
struct SkinText : SkinPainting {
  std::unique_ptr<TBitmap> Face = Filled(120, 40, 0xFFFFFF);
  TsCommonData Data{nullptr, false};

  void SetUp() override {
    // The base must run first: it adds the section that Section() refers to below.
    SkinPainting::SetUp();
    Data.SetSkinManager(&Manager);
    Data.SkinIndex = 0;
    // The first entry is the colour of the text itself; -1 in the others means that the skin gives
    // no colour for a contour.
    Section().FontColor = {0x0000C0, -1, -1, -1, -1};
  }
  // Looks for an exact match, so the blended pixels at the edges of smoothed letters do not count
  // and some pixel must have the full colour.
  bool Shows(TColor Color) {
    for (int y = 0; y < Face->Height(); ++y)
      for (int x = 0; x < Face->Width(); ++x)
        if (PixelAt(*Face, x, y) == Color) return true;
    return false;
  }
};

TEST_F(SkinText, FittedRectanglesFollowTheAlignmentAndGrowByOnePixel) {
  TCanvas &Canvas = Face->Canvas();
  Canvas.RequireTools();
  const SIZE Text = Canvas.TextExtent(L"Abc");
  // 20 and 60 are the height and width of the rectangle {10, 10, 70, 30}. A text smaller than that
  // makes both values negative and the result shrinks around it: for a text of 30 x 16, Dx is -15
  // and Dy is -2, and the centred rectangle becomes {24, 11, 56, 29}.
  const int Dy = (Text.cy - 20) / 2, Dx = (Text.cx - 60) / 2;
  struct Case {
    const char *Name;
    UINT Flags;
    TRect Expected;
  } Cases[] = {
      {"centred", DT_CENTER, {10 - Dx - 1, 10 - Dy - 1, 70 + Dx + 1, 30 + Dy + 1}},
      {"right", DT_RIGHT, {70 - Text.cx - 1, 10 - Dy - 1, 71, 30 + Dy + 1}},
      {"left", DT_LEFT, {9, 10 - Dy - 1, 10 + Text.cx + 1, 30 + Dy + 1}},
      {"word-wrapped text keeps its rectangle", DT_WORDBREAK, {10, 10, 70, 30}},
  };
  for (const Case &C : Cases) {
    // The call rewrites R, so each row starts from the full rectangle again.
    TRect R{10, 10, 70, 30};
    WriteSkinText(Canvas, L"Abc", true, R, C.Flags, Data, false);
    EXPECT_EQ((std::vector<int>{R.Left, R.Top, R.Right, R.Bottom}),
              (std::vector<int>{C.Expected.Left, C.Expected.Top, C.Expected.Right, C.Expected.Bottom}))
        << C.Name;
  }
}

TEST_F(SkinText, ContoursShowOnlyWhereTheSkinGivesThemAColour) {
  // Wide letters at the left edge give solid strokes, in which a full-coloured pixel can be found.
  TRect R{5, 5, 115, 35};
  WriteSkinText(Face->Canvas(), L"WWW", true, R, DT_LEFT, Data, false);
  EXPECT_TRUE(Shows(0x0000C0));
  EXPECT_FALSE(Shows(0xC00000));
  // Now the second entry has a colour, and only the contour can bring it onto the face. The text
  // already there does not disturb the check, which looks for that new colour alone.
  Section().FontColor = {0x0000C0, 0xC00000, -1, -1, -1};
  // The first call may have fitted R to the text, so it is set back before the second.
  R = {5, 5, 115, 35};
  WriteContourText(Face->Canvas(), L"WWW", true, R, DT_LEFT, 0, false, &Manager);
  EXPECT_TRUE(Shows(0xC00000));
}

TEST_F(SkinText, EllipsisCutsToTheWidthOrToNothing) {
  TCanvas &Canvas = Face->Canvas();
  Canvas.RequireTools();
  // Both limits are measured on the same canvas, which keeps the rows right whatever font is in
  // use.
  const int Full = Canvas.TextWidth(L"Длинная подпись");
  const int Dots = Canvas.TextWidth(L"Д...");
  struct Case {
    int MaxWidth;
    const wchar_t *Expected;
  } Cases[] = {{0, L""}, {Full, L"Длинная подпись"}, {Dots, L"Д..."}, {Dots - 1, L""}};
  for (const Case &C : Cases) {
    // The old content shows that the result is overwritten even when nothing fits. At Dots - 1 not
    // even one letter with the dots has room, and the answer is empty rather than bare dots.
    std::wstring Result = L"stale";
    CutTextWithEllipsis(Canvas, L"Длинная подпись", C.MaxWidth, Result);
    EXPECT_EQ(Result, C.Expected) << C.MaxWidth;
  }
}

TEST(ButtonGlyph, EnabledDisabledAndPairedGlyphsTakeTheirPictures) {
  // Two 2 x 2 pictures side by side: a red one and a blue one; the bottom-left pixel is the key.
  const auto Glyph = Filled(4, 2, MakeRGB(255, 0, 0));
  FillSolidRect(Glyph->Canvas().Handle(), {2, 0, 4, 2}, MakeRGB(0, 0, 255));
  // The key is given to both pictures, each at its own bottom-left pixel: (0, 1) for the first and
  // (2, 1) for the second.
  SetPixel(Glyph->Canvas().Handle(), 0, 1, RGB(0, 120, 0)); // greys to 40, not to the red's 85
  SetPixel(Glyph->Canvas().Handle(), 2, 1, RGB(0, 120, 0));
  struct Case {
    const char *Name;
    int NumGlyphs;
    bool Enabled;
    TsDisabledGlyphKind Kind;
    TColor Expected; // at (1, 0) of a black target
  } Cases[] = {
      {"one picture, enabled", 1, true, dgBlended, MakeRGB(255, 0, 0)},
      {"one picture, disabled and blended: half", 1, false, dgBlended, MakeRGB(128, 0, 0)},
      {"one picture, disabled and greyed", 1, false, dgGrayed, MakeRGB(85, 85, 85)},
      {"two pictures, disabled: the second", 2, false, dgBlended, MakeRGB(0, 0, 255)},
      {"three pictures: nothing", 3, true, dgBlended, 0},
  };
  for (const Case &C : Cases) {
    // The black target makes the shares easy to read: a half-blended red of 255 gives 128, and
    // greying the same red gives 255 div 3 = 85.
    const auto Target = Filled(4, 2, 0);
    DrawButtonGlyph(*Glyph, *Target, {0, 0, 2, 2}, C.NumGlyphs, C.Enabled, false, C.Kind, true, 0);
    EXPECT_EQ(PixelAt(*Target, 1, 0), C.Expected) << C.Name;
    // (0, 1) is where the key pixel falls. It must stay black in each row, also where the picture
    // is greyed or blended before it is drawn.
    EXPECT_EQ(PixelAt(*Target, 0, 1), 0) << C.Name; // the key colour stays out
  }
}

} // namespace
