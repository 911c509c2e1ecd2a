/*
 * Computes, from sizes alone, where a combo box's button and text lie and which strips of its face
 * go to the window; the button is worked out first, as text and strips are measured from it.
 */
#include "skin/controls/sComboBoxGeometry.h"

#include <algorithm>

namespace {

constexpr int ButtonMargin = 2;

TRect ClippedTo(int Width, int Height, TRect R) {
  return {std::max(R.Left, 0), std::max(R.Top, 0), std::min(R.Right, Width), std::min(R.Bottom, Height)};
}

} // namespace

TRect ComboButtonRect(int Width, int Height, int ButtonWidth, int GlyphHeight) {
  // At width 145 and button width 17, Left is 125 and the button ends at 142.
  const int Left = Width - ButtonWidth - ButtonMargin - 1;
  const int Top = (Height - GlyphHeight) / 2;
  return {Left, Top, Left + ButtonWidth, Top + GlyphHeight};
}

TRect ComboTextRect(int Height, const TRect &Button) {
  return {ComboFrameWidth, ComboFrameWidth, Button.Left, Height - ComboFrameWidth};
}

std::array<TRect, 4> ComboFacePieces(int Width, int Height, const TRect &Button) {
  const int F = ComboFrameWidth;
  // The strips may overrun until clipped: at height 22 the left strip's bottom of 25 becomes 22.
  return {ClippedTo(Width, Height, {0, 0, Width, F}), ClippedTo(Width, Height, {0, F, F, F + Height}),
          ClippedTo(Width, Height, {F, Height - F, F + Width, 2 * Height - F}),
          ClippedTo(Width, Height, {Button.Left, 0, Button.Left + Button.Width() + F, Height})};
}

TRect ComboGlyphButtonRect(int Width, int Height, int GlyphWidth, int GlyphHeight) {
  const int Margin = (Height - GlyphHeight) / 2;
  return {Width - Margin - GlyphWidth, Margin, Width - Margin, Height - Margin};
}
