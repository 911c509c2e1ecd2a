// 24-bit pixel storage as the skin painters see it: top-down scan lines of blue, green, red bytes.
#pragma once

#include "skin/SkinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A non-owning window onto 24-bit scan lines (a device-independent bitmap section, or a TPixelBuffer).
struct TPixelView {
  std::uint8_t *Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;

  std::uint8_t *ScanLine(int Y) const { return Bits + Y * Stride; }
  std::uint8_t *Pixel(int X, int Y) const { return ScanLine(Y) + 3 * X; }
  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
};

// Three pixel bytes in scan-line order: blue, green, red.
inline bool PixelEquals(const std::uint8_t *Pixel, TColor Color) {
  return Pixel[0] == BlueOf(Color) && Pixel[1] == GreenOf(Color) && Pixel[2] == RedOf(Color);
}

inline void SetPixelColor(std::uint8_t *Pixel, TColor Color) {
  Pixel[0] = BlueOf(Color);
  Pixel[1] = GreenOf(Color);
  Pixel[2] = RedOf(Color);
}

inline TColor PixelColor(const std::uint8_t *Pixel) { return MakeRGB(Pixel[2], Pixel[1], Pixel[0]); }

// An owned 24-bit bitmap; rows are padded to four bytes as in a device-independent bitmap.
class TPixelBuffer {
public:
  TPixelBuffer() = default;
  TPixelBuffer(int Width, int Height)
      : FWidth(Width > 0 ? Width : 0), FHeight(Height > 0 ? Height : 0),
        FData(std::size_t(StrideFor(FWidth)) * std::size_t(FHeight)) {}

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TPixelView View() { return {FData.data(), FWidth, FHeight, StrideFor(FWidth)}; }

private:
  static std::ptrdiff_t StrideFor(int Width) { return (std::ptrdiff_t(Width) * 3 + 3) & ~std::ptrdiff_t(3); }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint8_t> FData;
};
