/*
 * Reads and writes BMP images, converts pixel rows between depths and reads icon directories.
 * Decoded pixels are top-down rows padded to 4 bytes, whatever the order in the file, and the
 * encoder and converter take the same layout. DecodeBmp reads the header, then the palette, then
 * the pixels, and applies colour masks last; the later steps rely on the size, format and offsets
 * that the header step has checked. Bad file data throws EInvalidGraphic, while buffers too short
 * for a caller's format throw std::invalid_argument.
 */
#include "ui/ImageCodecs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>

#include "ui/GraphicErrors.h"

namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
// Byte 54 serves both layouts: masks placed after a 40-byte header and masks that are fields of a
// larger one.
constexpr size_t kMasksAt = kFileHeaderSize + kInfoHeaderSize;

[[noreturn]] void Invalid(const std::wstring &why) { throw EInvalidGraphic(why); }
[[noreturn]] void Truncated() { Invalid(L"Bitmap image is truncated"); }

// Little-endian fields read at checked positions.
class TBytes {
public:
  explicit TBytes(std::span<const uint8_t> bytes) : FBytes(bytes) {}
  size_t Size() const { return FBytes.size(); }
  std::span<const uint8_t> From(size_t at) const {
    // A position equal to the size passes and gives an empty span.
    Need(at, 0);
    return FBytes.subspan(at);
  }
  uint8_t U8(size_t at) const {
    Need(at, 1);
    return FBytes[at];
  }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(FBytes[at] | FBytes[at + 1] << 8);
  }
  uint32_t U32(size_t at) const {
    Need(at, 4);
    // Each byte is widened to unsigned first, since a byte promoted to int and shifted by 24 could
    // reach the sign bit.
    return uint32_t{FBytes[at]} | uint32_t{FBytes[at + 1]} << 8 | uint32_t{FBytes[at + 2]} << 16 |
           uint32_t{FBytes[at + 3]} << 24;
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }

private:
  void Need(size_t at, size_t count) const {
    // The first test keeps the subtraction from wrapping, and at + count is not formed because it
    // could overflow.
    if (at > FBytes.size() || FBytes.size() - at < count) Truncated();
  }
  std::span<const uint8_t> FBytes;
};

// After ReadHeader, Width and Height are positive, the row order is in TopDown, and PixelsAt lies
// between PaletteAt and the end of the file.
struct TBmpHeader {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = kBiRgb;
  uint32_t ColorsUsed = 0;
  std::array<uint32_t, 4> Masks{}; // red, green, blue, alpha
  size_t PaletteAt = 0;
  size_t PaletteEntrySize = 4;
  size_t PixelsAt = 0;
};

bool IsInfoHeaderSize(uint32_t size) {
  return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsBitfields(uint32_t compression) {
  return compression == kBiBitfields || compression == kBiAlphaBitfields;
}

// Later code leans on these pairs: palettes are sized by 1 << bitCount, the run-length decoder
// knows two depths, and masked pixels are read as 2 or 4 bytes.
bool IsSupportedFormat(int bitCount, uint32_t compression) {
  switch (compression) {
  case kBiRgb:
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
  case kBiRle8:
    return bitCount == 8;
  case kBiRle4:
    return bitCount == 4;
  case kBiBitfields:
  case kBiAlphaBitfields:
    return bitCount == 16 || bitCount == 32;
  default:
    return false;
  }
}

// Masks follow a 40-byte header; larger headers hold them in place.
size_t ReadMasks(const TBytes &file, uint32_t headerSize, TBmpHeader &h) {
  // A 52-byte header has room for three masks only, so the fourth is read for headers of 56 bytes
  // or more, or when the compression itself calls for alpha.
  const size_t count = h.Compression == kBiAlphaBitfields || headerSize >= 56 ? 4 : 3;
  for (size_t i = 0; i < count; ++i)
    h.Masks[i] = file.U32(kMasksAt + 4 * i);
  // The bytes that the masks add between header and palette: 12 or 16 after a 40-byte header,
  // otherwise none.
  return headerSize == kInfoHeaderSize ? 4 * count : 0;
}

TBmpHeader ReadHeader(const TBytes &file) {
  if (file.Size() < kFileHeaderSize + 4 || file.U8(0) != 'B' || file.U8(1) != 'M')
    Invalid(L"Bitmap image is not valid");
  TBmpHeader h;
  const uint32_t headerSize = file.U32(kFileHeaderSize);
  // Held in 64 bits because negating a stored height of -2147483648 would overflow an int.
  int64_t height = 0;
  if (headerSize == kCoreHeaderSize) {
    h.Width = file.U16(18);
    height = file.U16(20);
    h.BitCount = file.U16(24);
    h.PaletteEntrySize = 3;
  } else if (IsInfoHeaderSize(headerSize)) {
    h.Width = file.I32(18);
    height = file.I32(22);
    h.BitCount = file.U16(28);
    h.Compression = file.U32(30);
    h.ColorsUsed = file.U32(46);
  } else {
    Invalid(L"Unsupported bitmap header size (" + std::to_wstring(headerSize) + L")");
  }
  h.TopDown = height < 0;
  // Must come before the height is narrowed to int and before any buffer is sized from these
  // numbers. It also refuses a negative width.
  CheckImageSize(h.Width, height < 0 ? -height : height);
  h.Height = static_cast<int>(height < 0 ? -height : height);
  if (!IsSupportedFormat(h.BitCount, h.Compression))
    Invalid(L"Unsupported bitmap format (" + std::to_wstring(h.BitCount) + L" bits per pixel, compression " +
            std::to_wstring(h.Compression) + L")");
  if (h.TopDown && (h.Compression == kBiRle8 || h.Compression == kBiRle4))
    Invalid(L"A compressed bitmap cannot be stored top-down");
  h.PaletteAt = kFileHeaderSize + headerSize;
  if (IsBitfields(h.Compression)) h.PaletteAt += ReadMasks(file, headerSize, h);
  h.PixelsAt = file.U32(10);
  // ReadPalette subtracts these two offsets, so pixels placed before the palette would wrap the
  // result. An offset at the very end of the file passes here and fails when pixels are read.
  if (h.PixelsAt < h.PaletteAt || h.PixelsAt > file.Size()) Invalid(L"Bitmap pixel data offset is not valid");
  return h;
}

// Writers may leave out palette entries; the pixel offset tells how many are
// there. Missing entries are black, so every index stays inside the palette.
std::vector<uint32_t> ReadPalette(const TBytes &file, const TBmpHeader &h) {
  const size_t full = size_t{1} << h.BitCount;
  size_t count = h.ColorsUsed == 0 || h.ColorsUsed > full ? full : h.ColorsUsed;
  // A 4-bit file with its palette at 54 and pixels at 86 has room for (86 - 54) / 4 = 8 entries;
  // the other 8 of 16 stay black.
  count = std::min(count, (h.PixelsAt - h.PaletteAt) / h.PaletteEntrySize);
  std::vector<uint32_t> palette(full, 0);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = h.PaletteAt + i * h.PaletteEntrySize;
    // Entries are stored blue, green, red, which makes 0x00RRGGBB. A fourth byte is skipped.
    palette[i] = file.U8(at) | file.U8(at + 1) << 8 | file.U8(at + 2) << 16;
  }
  return palette;
}

// The last row may lack its padding.
std::vector<uint8_t> ReadRows(std::span<const uint8_t> data, const TBmpHeader &h) {
  const size_t stride = DibStride(h.Width, h.BitCount);
  const size_t rowBytes = (static_cast<size_t>(h.Width) * h.BitCount + 7) / 8;
  // Two rows of three 24-bit pixels have a stride of 12 but 9 bytes of pixels each, so 12 + 9 = 21
  // bytes are enough.
  if (data.size() < stride * (h.Height - 1) + rowBytes) Truncated();
  std::vector<uint8_t> pixels(stride * h.Height);
  for (int y = 0; y < h.Height; ++y) {
    // In a bottom-up file of 3 rows, row 0 comes from stored row 2. Only rowBytes are copied, so
    // the padding stays zero.
    const size_t source = static_cast<size_t>(h.TopDown ? y : h.Height - 1 - y) * stride;
    std::memcpy(&pixels[y * stride], &data[source], rowBytes);
  }
  return pixels;
}

// Run-length data, rows from the bottom. Pixels that runs or deltas put
// outside the image are dropped.
class TRleDecoder {
public:
  TRleDecoder(std::span<const uint8_t> data, const TBmpHeader &h)
      : FData(data), FWidth(h.Width), FHeight(h.Height), FFour(h.BitCount == 4),
        FStride(DibStride(h.Width, h.BitCount)), FPixels(FStride * h.Height) {}

  std::vector<uint8_t> Decode() {
    // A count of 0 introduces an escape: 0 ends the row, 1 ends the image, 2 moves the position,
    // and 3 or more starts that many literal pixels. Moving past the top row also ends the loop,
    // so an end code is not required there. Pixels that were not written keep index 0.
    while (FY < FHeight) {
      const uint8_t count = Next(), value = Next();
      if (count > 0)
        Run(count, value);
      else if (value == 0)
        NewLine();
      else if (value == 1)
        break;
      else if (value == 2)
        Delta();
      else
        Absolute(value);
    }
    // The buffer is moved out, so a decoder can be used once.
    return std::move(FPixels);
  }

private:
  uint8_t Next() {
    if (FAt >= FData.size()) Truncated();
    return FData[FAt++];
  }
  void Put(uint8_t index) {
    // A run that is too long stops at the right edge and does not wrap to the next row. FY needs
    // no test: only NewLine and Delta change it, and the loop in Decode checks it before the next
    // code.
    if (FX >= FWidth) return;
    uint8_t *row = &FPixels[static_cast<size_t>(FHeight - 1 - FY) * FStride];
    if (FFour) {
      // The left pixel of a pair is the high half: x = 3 goes to the low half of byte 1.
      const int shift = FX % 2 ? 0 : 4;
      row[FX / 2] = static_cast<uint8_t>((row[FX / 2] & ~(0xF << shift)) | (index & 0xF) << shift);
    } else {
      row[FX] = index;
    }
    ++FX;
  }
  uint8_t Nibble(uint8_t pair, int i) const { return i % 2 ? pair & 0xF : pair >> 4; }
  void Run(int count, uint8_t value) {
    // A 4-bit run alternates two colours: count 5 with value 0x12 gives 1, 2, 1, 2, 1.
    for (int i = 0; i < count; ++i)
      Put(FFour ? Nibble(value, i) : value);
  }
  void NewLine() {
    FX = 0;
    ++FY;
  }
  void Delta() {
    const int dx = Next(), dy = Next();
    // Clamped to the width, so repeated moves cannot make FX grow without limit.
    FX = std::min(FWidth, FX + dx);
    FY += dy;
  }
  // Literal pixels, padded to a 16-bit boundary.
  void Absolute(int count) {
    // Five 4-bit pixels take 3 bytes and one of padding, so FAt advances by 4. The clamp at the
    // end accepts data that stops before the padding.
    const size_t bytes = FFour ? (count + 1) / 2 : count;
    if (FData.size() - FAt < bytes) Truncated();
    for (int i = 0; i < count; ++i)
      Put(FFour ? Nibble(FData[FAt + i / 2], i) : FData[FAt + i]);
    FAt = std::min(FData.size(), FAt + bytes + bytes % 2);
  }

  std::span<const uint8_t> FData;
  int FWidth, FHeight;
  bool FFour;
  size_t FStride;
  std::vector<uint8_t> FPixels;
  size_t FAt = 0;
  int FX = 0, FY = 0;
};

struct TField {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
};

TField MakeField(uint32_t mask) {
  // An absent channel returns early; its shift would be 32, which is undefined for a 32-bit value.
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // The set bits must be one unbroken run. 0x7E0 gives shift 5 and 6 bits, while 0x5 has two set
  // bits but only one at the bottom and is refused.
  if (std::countr_one(mask >> shift) != bits) Invalid(L"Bitmap colour masks are not valid");
  return {mask, shift, bits};
}

uint8_t Extract(uint32_t pixel, const TField &f) {
  if (f.Bits == 0) return 0;
  const uint32_t value = (pixel & f.Mask) >> f.Shift;
  // Wide channels keep their top 8 bits: 1023 in 10 bits gives 1023 >> 2 = 255.
  if (f.Bits >= 8) return static_cast<uint8_t>(value >> (f.Bits - 8));
  const uint32_t max = (1u << f.Bits) - 1;
  // Scales to 0..255 with rounding: 16 in 5 bits gives (16 * 255 + 15) / 31 = 132.
  return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

bool HasMasks(const TBmpHeader &h, uint32_t red, uint32_t green, uint32_t blue) {
  return h.Masks[0] == red && h.Masks[1] == green && h.Masks[2] == blue;
}

// Bit fields other than 5-5-5, 5-6-5 and 8-8-8 become 24 bits (from 16) or
// standard 32 bits with alpha.
void NormalizeBitfields(const TBmpHeader &h, TDibImage &image) {
  const bool sixteen = h.BitCount == 16;
  // PixelRgb can read the three layouts that return early, so their pixels stay as they are.
  if (sixteen && HasMasks(h, 0x7C00, 0x3E0, 0x1F)) return;
  if (sixteen && HasMasks(h, 0xF800, 0x7E0, 0x1F)) {
    image.Format.Rgb565 = true;
    return;
  }
  if (!sixteen && HasMasks(h, 0xFF0000, 0xFF00, 0xFF)) return;
  const std::array<TField, 4> fields = {MakeField(h.Masks[0]), MakeField(h.Masks[1]), MakeField(h.Masks[2]),
                                        MakeField(h.Masks[3])};
  const int bitCount = sixteen ? 24 : 32;
  const size_t sourceStride = DibStride(h.Width, h.BitCount), stride = DibStride(h.Width, bitCount);
  std::vector<uint8_t> pixels(stride * h.Height);
  for (int y = 0; y < h.Height; ++y) {
    const uint8_t *source = &image.Pixels[y * sourceStride];
    uint8_t *target = &pixels[y * stride];
    for (int x = 0; x < h.Width; ++x) {
      uint32_t pixel = source[0] | source[1] << 8;
      if (!sixteen) pixel |= uint32_t{source[2]} << 16 | uint32_t{source[3]} << 24;
      source += h.BitCount / 8;
      // Bytes go out as blue, green, red and, in 32 bits, alpha: c = 0 takes field 2 and c = 2
      // takes field 0. Without an alpha mask that byte is 0.
      for (int c = 0; c < bitCount / 8; ++c)
        *target++ = Extract(pixel, fields[c < 3 ? 2 - c : 3]);
    }
  }
  // Depth and pixels change together, because readers work out the stride from the depth.
  image.Format.BitCount = bitCount;
  image.Pixels = std::move(pixels);
}

void Put16(std::vector<uint8_t> &out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t> &out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

[[noreturn]] void InvalidIcon() { Invalid(L"Icon image is not valid"); }

// The image of an icon: a PNG, left to the system, or a DIB whose colour
// rows and mask rows (twice the icon's height together) lie inside it.
void CheckIconImage(std::span<const uint8_t> image) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  // Four signature bytes are enough to pass a PNG; nothing else in it is checked here.
  if (image.size() >= 4 && std::equal(std::begin(kPng), std::end(kPng), image.begin())) return;
  if (image.size() < kInfoHeaderSize) InvalidIcon();
  const TBytes dib(image);
  const int width = dib.I32(4), height = dib.I32(8), bitCount = dib.U16(14);
  // Bounding the sides here keeps the size sum below small. Height counts colour and mask rows
  // together, so it must be even and may reach 512 for a 256-pixel icon.
  if (dib.U32(0) != kInfoHeaderSize || width <= 0 || width > 256 || height <= 0 || height > 512 ||
      height % 2 || dib.U32(16) != kBiRgb || !IsSupportedFormat(bitCount, kBiRgb))
    InvalidIcon();
  const uint32_t colorsUsed = dib.U32(32);
  // A stored count of 0 means a full palette up to 8 bits and none above.
  const size_t colors = colorsUsed ? std::min<uint32_t>(colorsUsed, 256) : bitCount <= 8 ? 1u << bitCount : 0;
  const size_t rows = height / 2;
  // A 32 x 32 icon of 4 bits needs 40 + 4 * 16 + (16 + 4) * 32 = 744 bytes.
  const size_t need =
      kInfoHeaderSize + 4 * colors + (DibStride(width, bitCount) + DibStride(width, 1)) * rows;
  if (image.size() < need) InvalidIcon();
}

// Copying the top bits into the empty low ones makes the range reach both ends: 31 gives 248 | 7 =
// 255. The masking lets callers pass a value with higher channels still in it.
uint8_t Expand5(uint32_t v) { return static_cast<uint8_t>((v & 31) << 3 | (v & 31) >> 2); }
uint8_t Expand6(uint32_t v) { return static_cast<uint8_t>((v & 63) << 2 | (v & 63) >> 4); }

uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// Nearest palette entry by squared distance; pictures repeat colours, so the
// last answer is kept.
class TNearestEntry {
public:
  // Keeps a reference, so the palette must outlive this object and stay unchanged while answers
  // are remembered.
  explicit TNearestEntry(const std::vector<uint32_t> &palette) : FPalette(palette) {}
  uint8_t Find(uint32_t rgb) {
    if (rgb == FLastRgb) return FLastIndex;
    int best = 0;
    // An exact match ends the search, and on a tie the lower index wins. An empty palette gives 0.
    for (size_t i = 0, bestDistance = SIZE_MAX; i < FPalette.size() && bestDistance > 0; ++i) {
      const size_t distance = Distance(FPalette[i], rgb);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
      }
    }
    FLastRgb = rgb;
    FLastIndex = static_cast<uint8_t>(best);
    return FLastIndex;
  }

private:
  static size_t Distance(uint32_t a, uint32_t b) {
    size_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
      sum += static_cast<size_t>(d * d);
    }
    return sum;
  }
  const std::vector<uint32_t> &FPalette;
  // No 0x00RRGGBB colour has this value, so the first lookup does a real search.
  uint32_t FLastRgb = UINT32_MAX;
  uint8_t FLastIndex = 0;
};

// Packed pixels are cleared before they are set, so the old contents of the row do not matter. The
// index is not masked: the palette must have at most 2 entries for 1 bit and 16 for 4 bits.
void PutPixel(const TDibFormat &f, uint8_t *row, int x, uint32_t rgb, TNearestEntry &nearest) {
  const uint32_t red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
  switch (f.BitCount) {
  case 1: {
    // The leftmost pixel is the top bit: x = 10 is bit 5 of byte 1.
    const int bit = 7 - x % 8;
    row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << bit)) | nearest.Find(rgb) << bit);
    break;
  }
  case 4: {
    const int shift = x % 2 ? 0 : 4;
    row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0xF << shift)) | nearest.Find(rgb) << shift);
    break;
  }
  case 8:
    row[x] = nearest.Find(rgb);
    break;
  case 16: {
    const uint32_t value = f.Rgb565 ? (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3
                                    : (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
    row[2 * x] = static_cast<uint8_t>(value);
    row[2 * x + 1] = static_cast<uint8_t>(value >> 8);
    break;
  }
  default: {
    // Handles 24 and 32 bits; the fourth byte of a 32-bit pixel is left as it was.
    uint8_t *p = row + x * (f.BitCount / 8);
    p[0] = static_cast<uint8_t>(blue);
    p[1] = static_cast<uint8_t>(green);
    p[2] = static_cast<uint8_t>(red);
  }
  }
}

} // namespace

// Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12 bytes.
// The width must not be negative, since it is converted to an unsigned type.
size_t DibStride(int width, int bitCount) { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }

void CheckImageSize(int64_t width, int64_t height) {
  // The sides are tested first, so the product is formed only from values within kMaxImageSide.
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      width * height > kMaxImagePixels)
    Invalid(L"Picture size " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
            L" is not supported");
}

TDibImage DecodeBmp(std::span<const uint8_t> bytes) {
  const TBytes file(bytes);
  const TBmpHeader h = ReadHeader(file);
  TDibImage image;
  image.Format.Width = h.Width;
  image.Format.Height = h.Height;
  image.Format.BitCount = h.BitCount;
  if (h.BitCount <= 8) image.Format.Palette = ReadPalette(file, h);
  const std::span<const uint8_t> data = file.From(h.PixelsAt);
  if (h.Compression == kBiRle8 || h.Compression == kBiRle4)
    image.Pixels = TRleDecoder(data, h).Decode();
  else
    image.Pixels = ReadRows(data, h);
  // Has to follow the row reading, as it works on the top-down pixels already in the image.
  if (IsBitfields(h.Compression)) NormalizeBitfields(h, image);
  return image;
}

TPictureSize BmpSize(std::span<const uint8_t> bytes) {
  // Only the header is read, so a file with cut-off pixels still gives its size, while a bad
  // header throws.
  const TBmpHeader h = ReadHeader(TBytes(bytes));
  return {h.Width, h.Height};
}

std::vector<uint8_t> EncodeBmp(const TDibFormat &format, std::span<const uint8_t> topDownRows) {
  const size_t stride = DibStride(format.Width, format.BitCount);
  const size_t imageBytes = stride * format.Height;
  if (topDownRows.size() < imageBytes) throw std::invalid_argument("EncodeBmp: rows shorter than the format");
  const bool fields = format.BitCount == 16 && format.Rgb565;
  const size_t colors = format.BitCount <= 8 ? format.Palette.size() : 0;
  // An 8-bit image with 256 colours has its pixels at 14 + 40 + 4 * 256 = 1078.
  const size_t offset = kFileHeaderSize + kInfoHeaderSize + (fields ? 12 : 0) + 4 * colors;
  std::vector<uint8_t> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(offset + imageBytes));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, kInfoHeaderSize);
  Put32(out, format.Width);
  // A positive height declares the rows bottom-up, which the loop at the end must match.
  Put32(out, format.Height);
  Put16(out, 1);
  Put16(out, format.BitCount);
  Put32(out, fields ? kBiBitfields : kBiRgb);
  Put32(out, static_cast<uint32_t>(imageBytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(colors));
  Put32(out, 0);
  // Plain 16-bit data is read as 5-5-5, so 5-6-5 has to state its masks, between header and
  // palette.
  if (fields)
    for (uint32_t mask : {0xF800u, 0x7E0u, 0x1Fu})
      Put32(out, mask);
  for (size_t i = 0; i < colors; ++i)
    Put32(out, format.Palette[i]);
  for (int y = format.Height - 1; y >= 0; --y) {
    // Memory and file share the same stride, so each row is copied with its padding.
    const auto row = topDownRows.subspan(y * stride, stride);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Undoes the packing of PutPixel. Indexes are not checked, so the palette must cover each index
// found in the row.
uint32_t PixelRgb(const TDibFormat &f, const uint8_t *row, int x) {
  switch (f.BitCount) {
  case 1:
    return f.Palette[row[x / 8] >> (7 - x % 8) & 1];
  case 4:
    return f.Palette[x % 2 ? row[x / 2] & 0xF : row[x / 2] >> 4];
  case 8:
    return f.Palette[row[x]];
  case 16: {
    const uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
    return f.Rgb565 ? Rgb(Expand5(v >> 11), Expand6(v >> 5), Expand5(v))
                    : Rgb(Expand5(v >> 10), Expand5(v >> 5), Expand5(v));
  }
  default: {
    const uint8_t *p = row + x * (f.BitCount / 8);
    return Rgb(p[2], p[1], p[0]);
  }
  }
}

void ConvertPixels(const TDibFormat &from, std::span<const uint8_t> source, const TDibFormat &to,
                   std::span<uint8_t> target) {
  const size_t fromStride = DibStride(from.Width, from.BitCount), toStride = DibStride(to.Width, to.BitCount);
  if (from.Width != to.Width || from.Height != to.Height || source.size() < fromStride * from.Height ||
      target.size() < toStride * to.Height)
    throw std::invalid_argument("ConvertPixels: sizes do not match");
  // One finder serves the whole image, so a colour repeated across a row end is not searched
  // again.
  TNearestEntry nearest(to.Palette);
  for (int y = 0; y < from.Height; ++y) {
    const uint8_t *in = &source[y * fromStride];
    uint8_t *out = &target[y * toStride];
    for (int x = 0; x < from.Width; ++x)
      PutPixel(to, out, x, PixelRgb(from, in, x), nearest);
  }
}

std::vector<TIconEntry> ReadIconDirectory(std::span<const uint8_t> bytes) {
  const TBytes file(bytes);
  if (file.Size() < 6 || file.U16(0) != 0 || file.U16(2) != 1 || file.U16(4) == 0) InvalidIcon();
  std::vector<TIconEntry> entries;
  for (size_t i = 0, count = file.U16(4); i < count; ++i) {
    // Entries of 16 bytes follow a 6-byte head, so the second starts at 22.
    const size_t at = 6 + 16 * i;
    if (file.Size() < at + 16) InvalidIcon();
    TIconEntry entry;
    // A byte cannot hold 256, so 0 stands for it.
    entry.Width = file.U8(at) ? file.U8(at) : 256;
    entry.Height = file.U8(at + 1) ? file.U8(at + 1) : 256;
    entry.BitCount = file.U16(at + 6);
    entry.Size = file.U32(at + 8);
    entry.Offset = file.U32(at + 12);
    if (entry.Offset > file.Size() || file.Size() - entry.Offset < entry.Size) InvalidIcon();
    // Each image is checked, not just the one later chosen, so a single bad one refuses the file.
    CheckIconImage(bytes.subspan(entry.Offset, entry.Size));
    entries.push_back(entry);
  }
  return entries;
}

const TIconEntry &ChooseIconEntry(const std::vector<TIconEntry> &entries, int wantedSide) {
  auto rank = [wantedSide](const TIconEntry &e) {
    const bool wanted = e.Width == wantedSide && e.Height == wantedSide;
    // Tuples compare from the left: the wanted size first, then area, then depth. With 32 wanted,
    // a 32 x 32 image of 8 bits beats 256 x 256 of 32 bits. Area is 0 for wanted images, which
    // leaves depth to decide among them.
    return std::tuple(wanted, wanted ? 0 : e.Width * e.Height, e.BitCount);
  };
  // The list must not be empty, which ReadIconDirectory ensures by refusing a count of 0. The
  // result refers into the list and lives no longer than it.
  return *std::max_element(entries.begin(), entries.end(),
                           [&](const TIconEntry &a, const TIconEntry &b) { return rank(a) < rank(b); });
}
