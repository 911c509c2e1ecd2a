// Moving and sizing a form by an inverted outline drawn over the desktop: the form follows only when
// the mouse is released (the provider's ResizeMode rmBorder).
#pragma once

#include "ui/Handles.h"

#include <windows.h>

// The outline after the mouse has travelled by Travel since the drag started on Start: for HTCAPTION
// the whole rectangle moves; for a sizing code (HTLEFT to HTBOTTOMRIGHT) the sides it names move,
// never closer to the opposite side than Min.
RECT OutlineAfter(const RECT &Start, int Side, POINT Travel, SIZE Min);

// One outline on the screen while it lives: drawn at once, moved with the mouse, erased at the end.
class TsOutline {
public:
  // Frame in screen pixels; From is the mouse's screen point at the press.
  TsOutline(const RECT &Frame, int Side, POINT From, SIZE Min);
  ~TsOutline();
  TsOutline(const TsOutline &) = delete;
  TsOutline &operator=(const TsOutline &) = delete;
  void Follow(POINT At);
  const RECT &Rect() const { return FRect; }

private:
  // Inverting draws the outline and the same drawing again erases it.
  void Invert() const;
  window_dc FDesktop{GetDesktopWindow(), GetWindowDC};
  int FSavedState;
  RECT FStart, FRect;
  int FSide;
  POINT FFrom;
  SIZE FMin;
};
