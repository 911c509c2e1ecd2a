// JPEG pictures, decoded through libjpeg into a 24-bit bitmap.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/Bitmap.h"

// Keeps the compressed data it was loaded from (saved back unchanged) and the
// decoded picture, which it draws.
class TJPEGImage : public TGraphic {
public:
  std::wstring ClassName() const override { return L"TJPEGImage"; }
  int Width() const override { return FBitmap.Width(); }
  int Height() const override { return FBitmap.Height(); }
  void Draw(TCanvas &canvas, const RECT &r) const override { FBitmap.Draw(canvas, r); }
  // A library error raises EJPEG ("JPEG error #<code>"); the picture is then
  // left as it was.
  void LoadFromBytes(std::span<const uint8_t> bytes) override;
  std::vector<uint8_t> SaveToBytes() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Assign(const TJPEGImage &source);
  // Takes a picture decoded elsewhere, with the compressed data it was decoded from.
  void Adopt(std::vector<uint8_t> bytes, const TDibImage &image);
  // The decoded picture (24 bits per pixel).
  const TBitmap &Bitmap() const { return FBitmap; }

private:
  std::vector<uint8_t> FData;
  TBitmap FBitmap;
};
