/*
 * Cuts pattern brushes out of a form's painted face, one for a child window at its present place.
 * For hands back the kept brush while the child has not moved and cuts a new one otherwise.
 * FaceChanged retires the whole set and invalidates the children, so that they ask again. Brushes
 * leave in two steps, from FCuts to FRetired and then out, so a handle given out outlives its
 * replacement by one round.
 */
#include "skin/forms/sFaceBrushes.h"

#include "ui/Animate.h"
#include "ui/WindowClass.h"

#include <algorithm>
#include <utility>

bool FillsWithParentBrush(HWND Child) {
  const auto *Animation = dynamic_cast<const TAnimate *>(LinkedControl(Child));
  return Animation && Animation->Transparent();
}

namespace {

// The child's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND Child) {
  RECT Place;
  GetWindowRect(Child, &Place);
  MapWindowPoints(nullptr, GetParent(Child), reinterpret_cast<POINT *>(&Place), 2);
  return Place;
}

unique_hbitmap CutFace(HDC Face, POINT ClientOrigin, const RECT &Place) {
  // A child of no size still gets a 1 x 1 picture, so there is something to make a brush from.
  const int Width = std::max<int>(Place.right - Place.left, 1),
            Height = std::max<int>(Place.bottom - Place.top, 1);
  unique_hbitmap Picture(CreateCompatibleBitmap(Face, Width, Height));
  const unique_hdc DC(CreateCompatibleDC(Face));
  const HGDIOBJ Old = SelectObject(DC.get(), Picture.get());
  BitBlt(DC.get(), 0, 0, Width, Height, Face, ClientOrigin.x + Place.left, ClientOrigin.y + Place.top,
         SRCCOPY);
  SelectObject(DC.get(), Old);
  return Picture;
}

} // namespace

HBRUSH TsFaceBrushes::For(HWND Child, HDC Face, POINT ClientOrigin) {
  const RECT Place = PlaceInParent(Child);
  auto Cut = std::find_if(FCuts.begin(), FCuts.end(), [&](const TCut &C) { return C.Child == Child; });
  if (Cut != FCuts.end() && EqualRect(&Cut->Place, &Place)) return Cut->Brush.get();
  if (Cut != FCuts.end()) {
    // Moved: its brush is retired for one round, in place of any it retired before.
    std::erase_if(FRetired, [&](const TCut &C) { return C.Child == Child; });
    FRetired.push_back(std::move(*Cut));
    FCuts.erase(Cut);
  }
  unique_hbitmap Picture = CutFace(Face, ClientOrigin, Place);
  unique_hbrush Brush(CreatePatternBrush(Picture.get()));
  const HBRUSH Answer = Brush.get();
  FCuts.push_back({Child, Place, std::move(Picture), std::move(Brush)});
  return Answer;
}

void TsFaceBrushes::FaceChanged() {
  // The assignment frees the brushes retired a round earlier.
  FRetired = std::move(FCuts);
  FCuts.clear();
  for (const TCut &Cut : FRetired)
    if (IsWindow(Cut.Child)) InvalidateRect(Cut.Child, nullptr, TRUE);
}
