/*
 * Carries out the painting steps that need GDI: solid rectangles, triangle gradients, check marks
 * and the copy of an image list's picture into a bitmap. Skin colours pass through ResolveColor
 * before they reach a pen or brush, so system colours work like plain ones. Pens, brushes and
 * selections are freed by scope, and the caller keeps ownership of the device context.
 */
#include "skin/Win32Painting.h"

#include "skin/ColorMath.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "ui/Bitmap.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"

#include <windows.h>

namespace {

// Solid pen and brush of one colour selected for the span of a polygon.
void FillPolygon(HDC DC, const std::array<TPoint, 6> &Corners, TColor Color) {
  const COLORREF Rgb = static_cast<COLORREF>(ResolveColor(Color));
  const unique_hpen Pen(CreatePen(PS_SOLID, 1, Rgb));
  const unique_hbrush Brush(CreateSolidBrush(Rgb));
  // Declared after the pen and brush, the selections end before those two are deleted; GDI does
  // not delete an object that is still selected.
  const select_object PenSelected(DC, Pen.get());
  const select_object BrushSelected(DC, Brush.get());
  POINT Points[6];
  for (std::size_t i = 0; i < Corners.size(); ++i)
    Points[i] = {Corners[i].X, Corners[i].Y};
  Polygon(DC, Points, 6);
}

TRect Moved(const TRect &R, int Dx, int Dy) { return {R.Left + Dx, R.Top + Dy, R.Right + Dx, R.Bottom + Dy}; }

} // namespace

void FillSolidRect(TDeviceContext DC, const TRect &R, TColor Color) {
  const int Saved = SaveDC(DC);
  const unique_hbrush Brush(CreateSolidBrush(static_cast<COLORREF>(ResolveColor(Color))));
  const RECT Area = ToRECT(R);
  FillRect(DC, &Area, Brush.get());
  RestoreDC(DC, Saved);
}

void SystemGradientFill(TDeviceContext DC, const TGradientMesh &Mesh) {
  TRIVERTEX Vertices[5];
  // The local arrays and the counts given to GradientFill are fixed at five vertices and four
  // triangles, so a mesh of another size needs all of them changed together.
  for (std::size_t i = 0; i < Mesh.Vertices.size(); ++i) {
    const TGradientVertex &V = Mesh.Vertices[i];
    Vertices[i] = {V.X, V.Y, V.Red, V.Green, V.Blue, V.Alpha};
  }
  GRADIENT_TRIANGLE Triangles[4];
  for (std::size_t i = 0; i < Mesh.Triangles.size(); ++i)
    Triangles[i] = {Mesh.Triangles[i][0], Mesh.Triangles[i][1], Mesh.Triangles[i][2]};
  GradientFill(DC, Vertices, 5, Triangles, 4, GRADIENT_FILL_TRIANGLE);
}

void DrawCheckMark(TDeviceContext DC, const TRect &R, bool Enabled, TColor Color) {
  if (Enabled) {
    FillPolygon(DC, CheckMarkPolygon(R), Color);
    return;
  }
  // The light copy goes first: the shadow copy then covers all but its lower right edge, which
  // gives the engraved look.
  FillPolygon(DC, CheckMarkPolygon(Moved(R, 1, 1)), cl3DLight);
  FillPolygon(DC, CheckMarkPolygon(R), clBtnShadow);
}

void ImageListToBitmap(TBitmap &Bmp, TCustomImageList &ImageList, int Index) {
  Bmp.SetSize(ImageList.Width(), ImageList.Height());
  const TColor Background = ImageList.BkColor() == clNone ? KeyColor : ImageList.BkColor();
  FillSolidRect(Bmp.Canvas().Handle(), {0, 0, Bmp.Width(), Bmp.Height()}, Background);
  ImageList.Draw(Bmp.Canvas(), 0, 0, Index, true);
}
