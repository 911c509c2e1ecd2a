// Colour mixing, hue and saturation shifts, and the rounding rules that every skin painter shares.
#pragma once

#include "skin/SkinTypes.h"

#include <cstdint>

// The weight in 0..255 that a fading face being left keeps at Step of Steps; Steps must not be 0.
// Worked in 64 bits: a step count is a skin's value.
constexpr int FadeFactor(int Step, int Steps) {
  const long long Factor = 255 - static_cast<long long>(Step) * 256 / Steps;
  return Factor < 0 ? 0 : Factor > 255 ? 255 : static_cast<int>(Factor);
}

// A percentage of a skin's section as a weight in 0..255 (Percent * 255 div 100, limited), worked in
// 64 bits so that no value a skin writes overflows.
constexpr std::uint8_t PercentWeight(long long Percent) {
  const long long Weight = Percent * 255 / 100;
  return static_cast<std::uint8_t>(Weight < 0 ? 0 : Weight > 255 ? 255 : Weight);
}

// Rounds halves to the even neighbour and limits the result to a colour channel.
std::uint8_t RoundToByte(double Value);

// The system colour table lives in the windowing system: its module installs the lookup at start
// (the class library's ColorToRGB does it). Until then a system colour resolves to black.
using TSystemColorSource = TColor (*)(int Index);
// Gives the source it replaces, so that a stand-in can put it back.
TSystemColorSource SetSystemColorSource(TSystemColorSource Source);
// A system colour becomes its current RGB value; any other colour comes back unchanged.
TColor ResolveColor(TColor Color);

// Per channel Round(c1 - (c1 - c2) * F), at most 255; byte 3 of the result is 0. F = 0 gives C1, 1 gives C2.
TColor InterpolateColors(TColor C1, TColor C2, double F);
// Per channel Round((c1 - c2) * F + c2) of the RGB values, F being C1's share; byte 3 of the result is 0.
TColor BlendColors(TColor C1, TColor C2, double F);
// The glyph painters pass pixel colours through this.
TColor GlyphColorValue(TColor C);

// Positive Percent moves the colour toward its grey (100 gives the grey), negative away from it.
TColor ShiftSaturation(TColor Color, int Percent);
// Rotates the hue in the HSV model; a grey comes back unchanged.
TColor RotateHue(int Degrees, TColor Color);
