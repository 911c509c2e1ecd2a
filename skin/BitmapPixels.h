// The scan lines of a class-library bitmap seen as a pixel view, for the portable pixel routines.
#pragma once

#include "skin/PixelView.h"
#include "ui/Bitmap.h"

// Empty for an empty bitmap; the bitmap must already be 24 bits per pixel.
inline TPixelView PixelsOf(TBitmap &Bitmap) {
  if (Bitmap.Empty()) return {};
  return {Bitmap.ScanLine(0), Bitmap.Width(), Bitmap.Height(), Bitmap.ScanLineSize()};
}
