// The masks a skin's values give: a rectangle of the master bitmap written "# (left,top,right,bottom)
// (images,masktype[,borderwidth[,stretchmode]])", and whether the frame and glyph painters can draw a
// mask. No windowing system here: fuzzed natively too.
#pragma once

#include "skin/SkinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

struct TsMaskGeometry {
  TRect R;
  std::int16_t ImageCount = 0;
  std::int16_t MaskType = 0;
  std::int16_t BorderWidth = 0;
  std::int16_t StretchMode = 0;
};

// A count beyond the field's range stays at its end instead of wrapping round.
std::int16_t ClampToShort(int Value);

// Nothing for "#" alone and for a text of another form (an author's text that holds "#"); counts
// below their least are raised to it.
std::optional<TsMaskGeometry> MaskRectangle(const std::wstring &Value);

// An own picture (its size given) holds three states over two bands of at least three pixels each
// way; a rectangle lies inside the master bitmap (its size given, nothing for none), has at least one
// image and a mask type of 0 or more, and gives nine-slice cells of at least one pixel.
bool IsDrawableGeometry(const TsMaskGeometry &Mask, std::optional<TPoint> OwnPicture,
                        std::optional<TPoint> Master);
