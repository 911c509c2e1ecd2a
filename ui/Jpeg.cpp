/*
 * Pairs the compressed bytes with the bitmap decoded from them, replacing both together before
 * reporting the change, so that drawing uses the bitmap while saving returns the bytes.
 */
#include "ui/Jpeg.h"

#include "ui/GraphicErrors.h"
#include "ui/JpegCodec.h"

void TJPEGImage::LoadFromBytes(std::span<const uint8_t> bytes) {
  // Decoding comes first, since it may throw and must do so before either member changes.
  const TDibImage image = DecodeJpeg(bytes);
  FBitmap.SetImage(image);
  FData.assign(bytes.begin(), bytes.end());
  Changed();
}

void TJPEGImage::Adopt(std::vector<uint8_t> bytes, const TDibImage &image) {
  FBitmap.SetImage(image);
  FData = std::move(bytes);
  Changed();
}

std::vector<uint8_t> TJPEGImage::SaveToBytes() const {
  if (FData.empty()) throw EInvalidGraphic(L"Cannot save an empty JPEG image");
  return FData;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->Assign(*this);
  return copy;
}

void TJPEGImage::Assign(const TJPEGImage &source) {
  if (&source == this) return;
  FData = source.FData;
  FBitmap.Assign(source.FBitmap);
  FTransparent = source.FTransparent;
  Changed();
}
