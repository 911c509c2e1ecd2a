// libFuzzer entry: any gradient text of a skin section, painted into any rectangle of a bitmap of
// any size (none included), must paint inside the bitmap only, without a crash or undefined
// behaviour. The first bytes choose the bitmap and the rectangle; the rest is the text.
#include "skin/Gradient.h"
#include "ui/Exceptions.h"
#include "ui/Strings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  constexpr std::size_t Geometry = 6;
  if (size < Geometry) return 0;
  const auto signedByte = [data](std::size_t i) {
    return static_cast<int>(static_cast<std::int8_t>(data[i]));
  };
  TPixelBuffer bitmap(data[0] % 40, data[1] % 40);
  const TRect rect{signedByte(2), signedByte(3), signedByte(4), signedByte(5)};
  TsGradArray gradient;
  try {
    ParseGradientString(Cp1251ToWide({reinterpret_cast<const char *>(data + Geometry), size - Geometry}),
                        gradient);
  } catch (const EConvertError &) {
  }
  PaintGradient(bitmap.View(), rect, gradient, [](const TGradientMesh &) {});
  return 0;
}
