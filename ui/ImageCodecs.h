// Reading and writing of bitmap files and icon directories on plain byte
// buffers. Free of windows.h: these readers face untrusted files and are built
// natively for sanitizers and fuzzing too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Larger pictures are refused before any pixel memory is taken.
constexpr int kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

// The layout of device-independent pixel rows: BitCount 1, 4, 8, 16, 24 or 32.
struct TDibFormat {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;
  bool Rgb565 = false;           // 16 bits: 5-6-5 colour fields; otherwise 5-5-5
  std::vector<uint32_t> Palette; // 1 to 8 bits: 2^BitCount entries 0x00RRGGBB (RGBQUAD order)
};

struct TDibImage {
  TDibFormat Format;
  std::vector<uint8_t> Pixels; // top-down rows of DibStride(Width, BitCount) bytes
};

// Bytes of one pixel row, padded to a multiple of four.
size_t DibStride(int width, int bitCount);

// Raises EInvalidGraphic for a size that is not positive or above the limits.
void CheckImageSize(int64_t width, int64_t height);

// Reads a bitmap file (1 to 32 bits per pixel, bottom-up or top-down, with
// palette, RLE8/RLE4, bit fields), keeping its depth where one of the formats
// above holds it. Raises EInvalidGraphic for anything it cannot read safely.
TDibImage DecodeBmp(std::span<const uint8_t> bytes);

// The size a bitmap file claims, read from its header alone, before any pixel memory is taken.
// Raises EInvalidGraphic as DecodeBmp does for a header it cannot read.
struct TPictureSize {
  int Width = 0;
  int Height = 0;
};
TPictureSize BmpSize(std::span<const uint8_t> bytes);

// A bitmap file at the format's depth; rows are given top-down.
std::vector<uint8_t> EncodeBmp(const TDibFormat &format, std::span<const uint8_t> topDownRows);

// The colour 0x00RRGGBB of pixel x of a row in the format.
uint32_t PixelRgb(const TDibFormat &format, const uint8_t *row, int x);

// Converts pixels between formats of the same size; a palette format takes
// the nearest entry of its palette.
void ConvertPixels(const TDibFormat &from, std::span<const uint8_t> source, const TDibFormat &to,
                   std::span<uint8_t> target);

// One image of an icon file.
struct TIconEntry {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  size_t Offset = 0;
  size_t Size = 0;
};

// The images listed by an icon file, each checked to lie inside the file.
std::vector<TIconEntry> ReadIconDirectory(std::span<const uint8_t> bytes);

// The image of the wanted side with the most colours, else the largest one.
const TIconEntry &ChooseIconEntry(const std::vector<TIconEntry> &entries, int wantedSide);
