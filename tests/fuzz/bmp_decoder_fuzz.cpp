// libFuzzer entry: any bytes given as a bitmap or icon file must decode or raise EInvalidGraphic,
// and a decoded picture must convert and write back, without a crash, a hang or undefined
// behaviour.
#include "ui/GraphicErrors.h"
#include "ui/ImageCodecs.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void DecodeBitmap(std::span<const std::uint8_t> bytes) {
  const TDibImage image = DecodeBmp(bytes);
  const TDibFormat rgb{image.Format.Width, image.Format.Height, 24, false, {}};
  std::vector<std::uint8_t> converted(DibStride(rgb.Width, 24) * static_cast<std::size_t>(rgb.Height));
  ConvertPixels(image.Format, image.Pixels, rgb, converted);
  EncodeBmp(image.Format, image.Pixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    DecodeBitmap(bytes);
  } catch (const EInvalidGraphic &) {
  }
  try {
    const std::vector<TIconEntry> entries = ReadIconDirectory(bytes);
    if (!entries.empty()) ChooseIconEntry(entries, 32);
  } catch (const EInvalidGraphic &) {
  }
  return 0;
}
