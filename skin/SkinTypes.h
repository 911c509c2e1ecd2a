// Plain colour and geometry types of the skin engine, free of any platform header.
#pragma once

#include <cstdint>

// 0x00BBGGRR: red in the low byte; a value whose high byte is 0xFF names a system colour.
// The same type as the class library's colour, so that both headers can meet in one unit.
using TColor = std::int32_t;

// Marks transparent pixels in skin images and stands for "no known colour" in colour answers.
constexpr TColor KeyColor = 0x00FF00FF;
constexpr TColor SystemColorFlag = static_cast<TColor>(0xFF000000);

constexpr std::uint8_t RedOf(TColor Color) { return Color & 0xFF; }
constexpr std::uint8_t GreenOf(TColor Color) { return (Color >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor Color) { return (Color >> 16) & 0xFF; }
constexpr std::uint8_t HighByteOf(TColor Color) { return (Color >> 24) & 0xFF; }
constexpr TColor MakeRGB(int Red, int Green, int Blue) {
  return TColor(Red) | TColor(Green) << 8 | TColor(Blue) << 16;
}
constexpr bool IsSystemColor(TColor Color) { return (Color & SystemColorFlag) == SystemColorFlag; }

struct TPoint {
  int X = 0;
  int Y = 0;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  bool operator==(const TRect &) const = default;
};
