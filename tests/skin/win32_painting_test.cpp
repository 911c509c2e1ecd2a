// The painting steps that go through the windowing system, read back from real bitmaps.
#include <gtest/gtest.h>

#include "skin/PixelOps.h"
#include "skin/Win32Painting.h"
#include "ui/Bitmap.h"
#include "ui/Graphics.h"
#include "ui/ImageList.h"

#include <memory>

namespace {

// Fills through FillSolidRect, the function the first test checks, so a fault there shows in the
// other tests as well.
std::unique_ptr<TBitmap> Filled(int Width, int Height, TColor Color) {
  auto Bitmap = std::make_unique<TBitmap>(Width, Height, pf24bit);
  FillSolidRect(Bitmap->Canvas().Handle(), {0, 0, Width, Height}, Color);
  return Bitmap;
}

// The value is a COLORREF with red in the low byte: 0x0000FF is red, and GetSysColor results
// compare directly.
TColor PixelAt(TBitmap &Bitmap, int X, int Y) { return static_cast<TColor>(Bitmap.Canvas().Pixel(X, Y)); }

TEST(Win32FillSolidRect, FillsWithTheResolvedColourAndLeavesTheDeviceContextAsItWas) {
  const auto BitmapOwner = Filled(6, 4, 0x000000);
  TBitmap &Bitmap = *BitmapOwner;
  const HDC DC = Bitmap.Canvas().Handle();
  // The brush selected before the call; the last check compares handles, so a fill that leaves its
  // own brush selected fails.
  const HGDIOBJ Brush = GetCurrentObject(DC, OBJ_BRUSH);
  // Covers pixels 1 and 2 in both directions. clBtnFace names a system colour, which must be
  // resolved before it is painted.
  FillSolidRect(DC, {1, 1, 3, 3}, clBtnFace);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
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
  const TPixelView View{Bitmap.ScanLine(0), 40, 40, Bitmap.ScanLineSize()};
  // The view and the DC reach the same bitmap, so what the callback draws through GDI lands in the
  // pixels the view describes.
  PaintGradient(View, {0, 0, 40, 40}, Grad,
                [DC](const TGradientMesh &Mesh) { SystemGradientFill(DC, Mesh); });
  EXPECT_EQ(PixelAt(Bitmap, 0, 0), 0x0000FF);
  // The corners without a stop take stop 1's colour, so the right and bottom triangles are all of it.
  EXPECT_EQ(PixelAt(Bitmap, 38, 20), 0x00FF00);
  // An exact match allows no blending: one corner of this triangle in stop 0's red would tint the
  // pixel.
  EXPECT_EQ(PixelAt(Bitmap, 20, 38), 0x00FF00);
}

TEST(Win32CheckMark, EnabledInTheColourDisabledInTheSystemsShades) {
  const TRect R{0, 0, 16, 16};
  // The probe point comes from the same polygon function and rectangle, so it follows the mark if
  // its shape changes.
  const std::array<TPoint, 6> Mark = CheckMarkPolygon(R);
  const int X = Mark[1].X, Y = Mark[1].Y - 1; // just inside the mark's lowest corner
  const auto EnabledOwner = Filled(18, 18, 0xFFFFFF);
  TBitmap &Enabled = *EnabledOwner;
  DrawCheckMark(Enabled.Canvas().Handle(), R, true, 0x0000C0);
  EXPECT_EQ(PixelAt(Enabled, X, Y), 0x0000C0);
  const auto DisabledOwner = Filled(18, 18, 0xFFFFFF);
  TBitmap &Disabled = *DisabledOwner;
  // The colour is passed here too, but a disabled mark must ignore it.
  DrawCheckMark(Disabled.Canvas().Handle(), R, false, 0x0000C0);
  EXPECT_EQ(PixelAt(Disabled, X, Y), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)));
  // This is Mark[1] moved one pixel right and down: Y is already one above the corner, so Y + 2 is
  // one below it. The light copy shows there beside the shadow-coloured mark.
  EXPECT_EQ(PixelAt(Disabled, X + 1, Y + 2), static_cast<TColor>(GetSysColor(COLOR_3DLIGHT)));
}

TEST(Win32ImageList, ImageBecomesABitmapOnTheKeyColourWhereTheListHasNoBackground) {
  TCustomImageList List(nullptr);
  List.SetWidth(8);
  List.SetHeight(8);
  const auto ImageOwner = Filled(8, 8, 0x00C000);
  TBitmap &Image = *ImageOwner;
  // The left half turns white, the mask colour given to AddMasked, so columns 0 to 3 become
  // transparent and 4 to 7 stay green.
  FillSolidRect(Image.Canvas().Handle(), {0, 0, 4, 8}, 0xFFFFFF);
  List.AddMasked(Image, 0xFFFFFF);
  TBitmap Bitmap;
  ImageListToBitmap(Bitmap, List, 0);
  EXPECT_EQ(Bitmap.Width(), 8);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), KeyColor);
  EXPECT_EQ(PixelAt(Bitmap, 6, 6), 0x00C000);
  List.SetBkColor(0x102030);
  // Converts into the bitmap already filled by the first call, so the old key colour must be
  // replaced by the list's new background.
  ImageListToBitmap(Bitmap, List, 0);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), 0x102030);
}

} // namespace
