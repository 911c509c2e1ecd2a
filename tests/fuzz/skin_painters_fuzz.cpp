// libFuzzer entry: a mask value as a skin writes it, its acceptance against a master bitmap of any
// size, and the frame, glyph and tile painters with that mask (or an own picture) on a target of any
// size, parent face included, as the controls and frames paint them. No crash, no undefined
// behaviour, and no run slower than a second: a painter's work must follow the pixels it can reach.
#include "skin/NineSlice.h"
#include "skin/SkinMaskValues.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

TPixelBuffer Picture(FuzzedDataProvider &In, int MaxSide) {
  TPixelBuffer Buffer(In.ConsumeIntegralInRange(0, MaxSide), In.ConsumeIntegralInRange(0, MaxSide));
  const TPixelView View = Buffer.View();
  const TColor Colors[] = {KeyColor, In.ConsumeIntegral<TColor>() & 0xFFFFFF, 0, 0xFFFFFF};
  for (int Y = 0; Y < View.Height; ++Y)
    for (int X = 0; X < View.Width; ++X)
      SetPixelColor(View.Pixel(X, Y), Colors[(X * 7 + Y * 3) % 4]);
  return Buffer;
}

// The painters draw on a control's face: the target rectangle lies on the picture, or reaches past
// its edges by up to its size, empty and turned-round rectangles included.
TRect AnyRect(FuzzedDataProvider &In, const TPixelBuffer &Face) {
  const auto Along = [&](int Extent) { return In.ConsumeIntegralInRange(-Extent - 2, 2 * Extent + 2); };
  return {Along(Face.Width()), Along(Face.Height()), Along(Face.Width()), Along(Face.Height())};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider In(data, size);
  const bool Own = In.ConsumeBool();
  TPixelBuffer Source = Picture(In, 160);
  TPixelBuffer Target = Picture(In, 240);
  const TPoint SourceSize{Source.Width(), Source.Height()};
  const std::string Text = In.ConsumeRandomLengthString(200);
  const auto Geometry = MaskRectangle(std::wstring(Text.begin(), Text.end()));
  const bool Drawable = Own ? IsDrawableGeometry({}, SourceSize, std::nullopt)
                            : Geometry && IsDrawableGeometry(*Geometry, std::nullopt, SourceSize);
  const int State = In.ConsumeIntegralInRange(-2, 5);
  const TParentFace Parent{Target.View(), In.ConsumeIntegralInRange(-50, 50),
                           In.ConsumeIntegralInRange(-50, 50), In.ConsumeBool()};
  const TRect Frame = AnyRect(In, Target);
  TMaskPicture Mask{Source.View(), {0, 0, Source.Width(), Source.Height()}, true};
  if (!Own && Geometry)
    Mask = {Source.View(),         Geometry->R,          false, Geometry->ImageCount, Geometry->MaskType,
            Geometry->BorderWidth, Geometry->StretchMode};
  // The tile painter takes any rectangle of a texture, accepted or not.
  TileOpaque(Target.View(), Frame, Source.View(), Mask.R);
  if (!Drawable) return 0;
  const TPixelView Dst = Target.View();
  PaintFrame(Dst, Frame, In.ConsumeBool(), Parent, In.ConsumeBool() ? KeyColor : 0x336699, Mask, State);
  std::vector<TRect> Cut;
  PaintFrameCuttingRuns(Dst, In.ConsumeBool(), Mask, State, Cut);
  FillKeyCorners(Dst, Mask, State, In.ConsumeIntegralInRange(0u, 15u), KeyColor, Parent);
  AppendMaskCornerRects(Cut, Dst.Width, Mask, In.ConsumeBool(), In.ConsumeIntegralInRange(-10, 500));
  PaintGlyph(Dst, {In.ConsumeIntegralInRange(-500, 500), In.ConsumeIntegralInRange(-500, 500)}, State,
             In.ConsumeIntegralInRange(0, 2), Mask);
  return 0;
}
