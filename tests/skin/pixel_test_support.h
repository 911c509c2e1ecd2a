// Small helpers for tests that paint into real 24-bit buffers.
#pragma once

#include "skin/PixelView.h"
#include "skin/SkinTypes.h"

#include <string>
#include <vector>

inline TPixelBuffer FilledBuffer(int Width, int Height, TColor Color) {
  TPixelBuffer Buffer(Width, Height);
  const TPixelView View = Buffer.View();
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      SetPixelColor(View.Pixel(x, y), Color);
  return Buffer;
}

inline TColor ColorAt(TPixelBuffer &Buffer, int X, int Y) { return PixelColor(Buffer.View().Pixel(X, Y)); }

inline void PutColor(TPixelBuffer &Buffer, int X, int Y, TColor Color) {
  SetPixelColor(Buffer.View().Pixel(X, Y), Color);
}

// The same bits seen as a narrower bitmap, so that writes past its right edge stay visible in the buffer.
inline TPixelView NarrowedView(TPixelBuffer &Buffer, int Width) {
  TPixelView View = Buffer.View();
  View.Width = Width;
  return View;
}

// One character per pixel, a row per string: Legend maps each character to its colour.
inline std::vector<std::string>
PixelMap(TPixelBuffer &Buffer, const std::vector<std::pair<char, TColor>> &Legend, char Other = '?') {
  std::vector<std::string> Rows;
  for (int y = 0; y < Buffer.Height(); ++y) {
    std::string Row;
    for (int x = 0; x < Buffer.Width(); ++x) {
      char Mark = Other;
      for (const auto &[Ch, Color] : Legend)
        if (ColorAt(Buffer, x, y) == Color) Mark = Ch;
      Row += Mark;
    }
    Rows.push_back(Row);
  }
  return Rows;
}
