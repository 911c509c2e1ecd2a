// libFuzzer entry: the arithmetic that a skin's section values feed, after the loader has kept them
// in their ranges: transparency and the layers' percentages as weights and blends, a fade's steps,
// colours mixed, rounded, and shifted in hue and saturation. Any value a skin can write must go
// through without undefined behaviour (signed overflow included) and give weights in their ranges.
#include "skin/ColorMath.h"
#include "skin/PixelOps.h"
#include "skin/SkinSections.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

void Check(bool Holds) {
  if (!Holds) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider In(data, size);
  TsGeneralData Section;
  for (std::int32_t *Value :
       {&Section.Transparency, &Section.GradientPercent, &Section.ImagePercent, &Section.HotTransparency,
        &Section.HotGradientPercent, &Section.HotImagePercent, &Section.ShadowTransparency,
        &Section.FadingIterations, &Section.FadingIntervalIn, &Section.FadingIntervalOut, &Section.Color,
        &Section.HotColor, &Section.FontColor[0]})
    *Value = In.ConsumeIntegral<std::int32_t>();
  ClampSection(Section);
  Check(Section.Transparency >= 0 && Section.Transparency <= 100);
  Check(Section.FadingIterations >= 0 && Section.FadingIterations <= 100 && Section.FadingIntervalIn >= 1);
  TPixelBuffer Face(In.ConsumeIntegralInRange(0, 32), In.ConsumeIntegralInRange(0, 32));
  TPixelBuffer Layers(Face.Width(), Face.Height());
  const TRect All{0, 0, Face.Width(), Face.Height()};
  for (const int Percent : {Section.Transparency, Section.ImagePercent, Section.HotTransparency}) {
    const std::uint8_t Weight = PercentWeight(Percent);
    BlendBitmapRect(Face.View(), Layers.View(), {Weight, Weight, Weight}, All, {0, 0});
  }
  const long long Sum = static_cast<long long>(Section.GradientPercent) + Section.ImagePercent;
  if (Sum >= 1 && Sum <= 99)
    BlendRectWithColor(Face.View(), {0, 0, All.Right - 1, All.Bottom - 1}, static_cast<std::uint8_t>(Sum),
                       Section.Color);
  FillRoundRectBlend(Face.View(), All, Section.HotGradientPercent, Section.HotColor,
                     In.ConsumeIntegralInRange(0, 100), In.ConsumeIntegralInRange(0, 100));
  // A fade runs its steps up and back; each factor is a weight.
  if (Section.FadingIterations > 0)
    for (int Step = 0; Step <= Section.FadingIterations; ++Step) {
      const int Factor = FadeFactor(Step, Section.FadingIterations);
      Check(Factor >= 0 && Factor <= 255);
      BlendBitmaps(Face.View(), Layers.View(), static_cast<std::uint8_t>(Factor));
    }
  // Unclamped values, as a caller that skips the loader could give them, must still not overflow.
  PercentWeight(In.ConsumeIntegral<std::int32_t>());
  FadeFactor(In.ConsumeIntegral<std::int32_t>(), In.ConsumeIntegralInRange(1, INT32_MAX));
  const TColor A = In.ConsumeIntegral<TColor>(), B = In.ConsumeIntegral<TColor>();
  InterpolateColors(A, B, In.ConsumeFloatingPointInRange(0.0, 1.0));
  RotateHue(In.ConsumeIntegral<int>(), A);
  ShiftSaturation(B, In.ConsumeIntegral<int>());
  return 0;
}
