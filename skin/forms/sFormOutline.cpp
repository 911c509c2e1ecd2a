/*
 * Tracks a drag as a rectangle inverted on the desktop, where a second identical drawing restores
 * the pixels. Construction draws it, Follow erases the old one before drawing the next, and
 * destruction erases the last. Each rectangle is worked out from the starting one and the whole
 * travel, so clamping never accumulates.
 */
#include "skin/forms/sFormOutline.h"

#include <algorithm>

RECT OutlineAfter(const RECT &Start, int Side, POINT Travel, SIZE Min) {
  if (Side == HTCAPTION) {
    RECT R = Start;
    OffsetRect(&R, Travel.x, Travel.y);
    return R;
  }
  const bool Left = Side == HTLEFT || Side == HTTOPLEFT || Side == HTBOTTOMLEFT;
  const bool Right = Side == HTRIGHT || Side == HTTOPRIGHT || Side == HTBOTTOMRIGHT;
  const bool Top = Side == HTTOP || Side == HTTOPLEFT || Side == HTTOPRIGHT;
  const bool Bottom = Side == HTBOTTOM || Side == HTBOTTOMLEFT || Side == HTBOTTOMRIGHT;
  RECT R = Start;
  // With left 100, right 400 and Min.cx 200, a travel of 150 stops at 200, not 250.
  if (Left) R.left = std::min(Start.left + Travel.x, Start.right - Min.cx);
  if (Right) R.right = std::max(Start.right + Travel.x, Start.left + Min.cx);
  if (Top) R.top = std::min(Start.top + Travel.y, Start.bottom - Min.cy);
  if (Bottom) R.bottom = std::max(Start.bottom + Travel.y, Start.top + Min.cy);
  return R;
}

TsOutline::TsOutline(const RECT &Frame, int Side, POINT From, SIZE Min)
    : FSavedState(SaveDC(FDesktop.get())), FStart(Frame), FRect(Frame), FSide(Side), FFrom(From), FMin(Min) {
  SetROP2(FDesktop.get(), R2_NOT);
  SelectObject(FDesktop.get(), GetStockObject(BLACK_PEN));
  Invert();
}

TsOutline::~TsOutline() {
  // Erasing needs the inverting mode and pen still selected, so the context is restored
  // afterwards.
  Invert();
  RestoreDC(FDesktop.get(), FSavedState);
}

void TsOutline::Follow(POINT At) {
  const RECT Next = OutlineAfter(FStart, FSide, {At.x - FFrom.x, At.y - FFrom.y}, FMin);
  if (EqualRect(&Next, &FRect)) return;
  Invert();
  FRect = Next;
  Invert();
}

void TsOutline::Invert() const {
  // Right and bottom are exclusive, hence the -1; the first corner is repeated to close the
  // outline.
  const POINT Corners[] = {{FRect.left, FRect.top},
                           {FRect.right - 1, FRect.top},
                           {FRect.right - 1, FRect.bottom - 1},
                           {FRect.left, FRect.bottom - 1},
                           {FRect.left, FRect.top}};
  Polyline(FDesktop.get(), Corners, 5);
}
