// Helpers of the picture tests: an independent reading of scan lines, files in
// a test folder, and builders of bitmap and icon files from their fields.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/picture_samples.h"
#include "ui/Bitmap.h"
#include "ui/GraphicErrors.h"

// The colour 0x00RRGGBB of a pixel, read from the scan line by the layout of
// the pixel format.
inline uint32_t RgbAt(const TBitmap &bitmap, int x, int y) {
  const uint8_t *row = bitmap.ScanLine(y);
  switch (bitmap.PixelFormat()) {
  case pf1bit:
    return bitmap.Palette()[row[x / 8] >> (7 - x % 8) & 1];
  case pf4bit:
    return bitmap.Palette()[row[x / 2] >> (x % 2 ? 0 : 4) & 0xF];
  case pf8bit:
    return bitmap.Palette()[row[x]];
  case pf15bit:
  case pf16bit: {
    const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
    const bool six = bitmap.PixelFormat() == pf16bit;
    const unsigned r = six ? v >> 11 : v >> 10 & 31, g = six ? v >> 5 & 63 : v >> 5 & 31, b = v & 31;
    return (r * 255 / 31) << 16 | (g * 255 / (six ? 63 : 31)) << 8 | b * 255 / 31;
  }
  default: {
    const uint8_t *p = row + x * (bitmap.PixelFormat() == pf32bit ? 4 : 3);
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
  }
}

inline uint32_t PatternAt(int x, int y) { return kPatternColors[(x + 2 * y) % 4]; }

// A 24-bit bitmap showing the pattern of the samples.
inline void PaintPattern(TBitmap &bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    uint8_t *p = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
      const uint32_t rgb = PatternAt(x, y);
      p[0] = rgb & 0xFF;
      p[1] = rgb >> 8 & 0xFF;
      p[2] = rgb >> 16 & 0xFF;
    }
  }
}

// A path in the test folder (made on first use) under the system's temporary folder.
inline std::wstring TestFilePath(const std::wstring &name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"vantrel_picture_tests\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + name;
}

inline void WriteTestFile(const std::wstring &path, const std::vector<uint8_t> &bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

inline void Put16(std::vector<uint8_t> &out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t> &out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fields of a bitmap file with a 40-byte header (padded with zeros when
// HeaderSize says more); Extra holds the masks or palette entries.
struct TBmpFields {
  uint32_t HeaderSize = 40;
  int32_t Width = 2;
  int32_t Height = 2;
  uint16_t BitCount = 24;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  std::vector<uint32_t> Extra;
  std::vector<uint8_t> Pixels = std::vector<uint8_t>(16, 0x80);
  int64_t PixelOffset = -1; // -1: right after Extra
};

inline std::vector<uint8_t> BuildBmp(const TBmpFields &f) {
  const uint32_t offset = f.PixelOffset >= 0 ? static_cast<uint32_t>(f.PixelOffset)
                                             : 14 + std::max<uint32_t>(f.HeaderSize, 40) + 4 * f.Extra.size();
  std::vector<uint8_t> out = {'B', 'M'};
  Put32(out, static_cast<uint32_t>(offset + f.Pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, f.HeaderSize);
  Put32(out, f.Width);
  Put32(out, f.Height);
  Put16(out, 1);
  Put16(out, f.BitCount);
  Put32(out, f.Compression);
  for (uint32_t v : {0u, 0u, 0u, f.ColorsUsed, 0u})
    Put32(out, v);
  out.resize(14 + std::max<uint32_t>(f.HeaderSize, 40));
  for (uint32_t v : f.Extra)
    Put32(out, v);
  out.resize(std::max<size_t>(out.size(), offset));
  out.insert(out.end(), f.Pixels.begin(), f.Pixels.end());
  return out;
}

// One 32-bit image of an icon file: one colour, with its top-left quarter transparent.
struct TIconImage {
  int Side = 16;
  uint32_t Rgb = 0xFF0000;
};

inline bool TransparentCorner(int side, int x, int y) { return x < side / 2 && y < side / 2; }

inline std::vector<uint8_t> BuildIconImage(const TIconImage &image) {
  const int side = image.Side;
  std::vector<uint8_t> out;
  for (uint32_t v : {40u, uint32_t(side), uint32_t(2 * side)})
    Put32(out, v);
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i)
    Put32(out, 0);
  for (int y = side - 1; y >= 0; --y)
    for (int x = 0; x < side; ++x)
      Put32(out, TransparentCorner(side, x, y) ? 0 : 0xFF000000 | image.Rgb);
  const int maskStride = (side + 31) / 32 * 4;
  for (int y = side - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < side; ++x)
      if (TransparentCorner(side, x, y)) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

inline std::vector<uint8_t> BuildIcon(const std::vector<TIconImage> &images) {
  std::vector<uint8_t> out;
  for (uint32_t v : {0u, 1u, uint32_t(images.size())})
    Put16(out, v);
  std::vector<uint8_t> data;
  for (const TIconImage &image : images) {
    const std::vector<uint8_t> bytes = BuildIconImage(image);
    out.push_back(static_cast<uint8_t>(image.Side));
    out.push_back(static_cast<uint8_t>(image.Side));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(bytes.size()));
    Put32(out, static_cast<uint32_t>(6 + 16 * images.size() + data.size()));
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The message of the EInvalidGraphic that loading raises; empty when none.
template <typename TGraphicKind> std::wstring LoadError(const std::vector<uint8_t> &bytes) {
  TGraphicKind graphic;
  try {
    graphic.LoadFromBytes(bytes);
  } catch (const EInvalidGraphic &error) {
    return error.Message();
  }
  return L"";
}
