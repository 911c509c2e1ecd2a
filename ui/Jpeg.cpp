#include "ui/Jpeg.h"

#include "ui/GraphicErrors.h"
#include "ui/JpegCodec.h"

namespace ui {

void TJPEGImage::LoadFromBytes(std::span<const uint8_t> bytes) {
  const TDibImage image = DecodeJpeg(bytes);
  bitmap_.SetImage(image);
  data_.assign(bytes.begin(), bytes.end());
  Changed();
}

std::vector<uint8_t> TJPEGImage::SaveToBytes() const {
  if (data_.empty()) throw EInvalidGraphic(L"Cannot save an empty JPEG image");
  return data_;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->Assign(*this);
  return copy;
}

void TJPEGImage::Assign(const TJPEGImage& source) {
  if (&source == this) return;
  data_ = source.data_;
  bitmap_.Assign(source.bitmap_);
  transparent_ = source.transparent_;
  Changed();
}

}  // namespace ui
