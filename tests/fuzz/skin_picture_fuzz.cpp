// libFuzzer entry: any bytes given as a skin's picture file, on the road the skin loader takes at a
// skin's sizes: the header's claimed size is checked before the pixels are decoded, a bitmap is
// converted to 24 bits, and a JPEG texture becomes a small mask's pixels or stays a pattern. Refusal
// only with the loader's picture errors; no run slower than a second or above the memory bound.
#include "skin/SkinPictures.h"
#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"

namespace {

constexpr int SmallTexturePixels = 90000;

void ReadAs(const std::vector<std::uint8_t> &Bytes, TSkinPictureKind Kind) {
  TsSkinPictures Pictures(SkinPicturePixels(1024, 768),
                          [&Bytes](const std::wstring &) { return std::optional(Bytes); });
  try {
    const TDibImage &Image = Pictures.Read(L"p", L"p", Kind).Image;
    const bool Small = Image.Format.Width * Image.Format.Height < SmallTexturePixels;
    if (Kind == TSkinPictureKind::Jpeg && !Small) return;
    const TDibFormat Rgb{Image.Format.Width, Image.Format.Height, 24, false, {}};
    std::vector<std::uint8_t> Pixels(DibStride(Rgb.Width, 24) * static_cast<std::size_t>(Rgb.Height));
    ConvertPixels(Image.Format, Image.Pixels, Rgb, Pixels);
    // The same file named again is not decoded again.
    if (&Pictures.Read(L"p", L"p", Kind).Image != &Image) __builtin_trap();
  } catch (const EInvalidGraphic &) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::uint8_t> Bytes(data, data + size);
  ReadAs(Bytes, TSkinPictureKind::Bitmap);
  ReadAs(Bytes, TSkinPictureKind::Jpeg);
  return 0;
}
