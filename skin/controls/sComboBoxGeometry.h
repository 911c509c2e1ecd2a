// Where a skinned combo box's drop-down button and text lie in its face, and which pieces of the face
// go to the window. Plain arithmetic on the control's size, so it builds without the system headers.
#pragma once

#include "skin/SkinTypes.h"

#include <array>

// The frame drawn around the face, on all four sides.
constexpr int ComboFrameWidth = 3;
// The glyph height assumed when the skin gives the box no drop-down glyph.
constexpr int ComboDefaultGlyphHeight = 16;

// The drop-down button: ButtonWidth wide (0 for a box whose list is always shown), GlyphHeight high,
// centred vertically and ending ComboFrameWidth pixels inside the right edge.
TRect ComboButtonRect(int Width, int Height, int ButtonWidth, int GlyphHeight);
// The text part: inside the frame, left of the button.
TRect ComboTextRect(int Height, const TRect &Button);
// The pieces of an enabled face that are copied to the window: the top, left and bottom frame strips
// and the part from the button's left edge to the right edge. The text part between them is painted
// by the text drawing (or by the box's edit), so the face never covers it.
std::array<TRect, 4> ComboFacePieces(int Width, int Height, const TRect &Button);
// The drop-down button of the skin's own combo family: the glyph's size (GlyphWidth by GlyphHeight),
// as far from the right edge as from the top and the bottom.
TRect ComboGlyphButtonRect(int Width, int Height, int GlyphWidth, int GlyphHeight);
