/*
 * Mixes colours and shifts their saturation or hue, working on separate red, green and blue
 * channels. BlendColors, RotateHue and any nonzero saturation shift first resolve system colours
 * through the installed lookup, the only state kept between calls; InterpolateColors takes its
 * arguments as they are.
 */
#include "skin/ColorMath.h"

#include "ui/Convert.h"

#include <algorithm>
#include <utility>

namespace {

TSystemColorSource SystemColorSource = nullptr;

constexpr TColor WithHighByte(TColor Color, std::uint8_t HighByte) {
  return (Color & 0x00FFFFFF) | static_cast<TColor>(std::uint32_t(HighByte) << 24);
}

double Clamp255(double Value) { return std::clamp(Value, 0.0, 255.0); }

} // namespace

std::uint8_t RoundToByte(double Value) {
  // The limits apply before the cast, which would otherwise wrap 256 to 0.
  return static_cast<std::uint8_t>(std::clamp(Round(Value), 0LL, 255LL));
}

TSystemColorSource SetSystemColorSource(TSystemColorSource Source) {
  return std::exchange(SystemColorSource, Source);
}

TColor ResolveColor(TColor Color) {
  if (!IsSystemColor(Color)) return Color;
  return SystemColorSource ? SystemColorSource(Color & 0xFF) : 0;
}

TColor InterpolateColors(TColor C1, TColor C2, double F) {
  // F is the share of C2 here but of C1 in BlendColors: 200 and 100 at 0.25 give 175 here and 125
  // there.
  auto Channel = [F](int A, int B) { return RoundToByte(A - (A - B) * F); };
  return MakeRGB(Channel(RedOf(C1), RedOf(C2)), Channel(GreenOf(C1), GreenOf(C2)),
                 Channel(BlueOf(C1), BlueOf(C2)));
}

TColor BlendColors(TColor C1, TColor C2, double F) {
  // A system colour's index or a fourth byte in the channels would blend into garbage.
  C1 = ResolveColor(C1);
  C2 = ResolveColor(C2);
  auto Channel = [F](int A, int B) { return RoundToByte((A - B) * F + B); };
  return MakeRGB(Channel(RedOf(C1), RedOf(C2)), Channel(GreenOf(C1), GreenOf(C2)),
                 Channel(BlueOf(C1), BlueOf(C2)));
}

TColor GlyphColorValue(TColor C) { return C; }

TColor ShiftSaturation(TColor Color, int Percent) {
  if (Percent == 0) return Color;
  Color = ResolveColor(Color);
  const double Grey = (RedOf(Color) + GreenOf(Color) + BlueOf(Color)) / 3.0;
  // Channels 200, 100, 0 have grey 100: 50 percent gives 150, 100, 50, while -50 gives 250, 100
  // and -50, which is limited to 0.
  auto Channel = [&](int C) { return RoundToByte(C + Percent * ((Grey - C) / 100)); };
  TColor Shifted = MakeRGB(Channel(RedOf(Color)), Channel(GreenOf(Color)), Channel(BlueOf(Color)));
  return WithHighByte(Shifted, HighByteOf(Color));
}

namespace {

// Delta must not be 0. A red maximum with more blue than green gives a negative angle, so a full
// turn is added.
double HueDegrees(int R, int G, int B, int V, int Delta) {
  double H;
  if (V == R)
    H = 60.0 * (G - B) / Delta;
  else if (V == G)
    H = 120 + 60.0 * (B - R) / Delta;
  else
    H = 240 + 60.0 * (R - G) / Delta;
  return H < 0 ? H + 360 : H;
}

TColor ColorFromHSV(int HueDegrees, double S, int V) {
  const double H = HueDegrees / 60.0;
  const int Sector = static_cast<int>(H);
  const double F = H - Sector;
  const double P = Clamp255(V * (1 - S));
  const double Q = Clamp255(V * (1 - S * F));
  const double T = Clamp255(V * (1 - S * (1 - F)));
  auto Rgb = [](double R, double G, double B) { return MakeRGB(Round(R), Round(G), Round(B)); };
  // Hue 90 with S 1 and V 200 falls halfway through sector 1: Q is 100 and P is 0, giving 100,
  // 200, 0. The default case is sector 5, hues 300 to 359.
  switch (Sector) {
  case 0:
    return Rgb(V, T, P);
  case 1:
    return Rgb(Q, V, P);
  case 2:
    return Rgb(P, V, T);
  case 3:
    return Rgb(P, Q, V);
  case 4:
    return Rgb(T, P, V);
  default:
    return Rgb(V, P, Q);
  }
}

} // namespace

TColor RotateHue(int Degrees, TColor Color) {
  Color = ResolveColor(Color);
  const int R = RedOf(Color), G = GreenOf(Color), B = BlueOf(Color);
  const int V = std::max({R, G, B});
  const int Delta = V - std::min({R, G, B});
  const double S = V == 0 ? 0.0 : double(Delta) / V;
  // Greys leave here because their Delta of 0 would be a divisor in HueDegrees.
  if (S == 0) return WithHighByte(Color, 0);
  int Hue = Round(HueDegrees(R, G, B, V, Delta) + Degrees) % 360;
  // The remainder keeps the sign of the dividend, so -30 must become 330 before a sector is
  // chosen.
  if (Hue < 0) Hue += 360;
  return ColorFromHSV(Hue, S, V);
}
