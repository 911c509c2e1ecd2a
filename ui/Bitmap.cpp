/*
 * Holds an image in a DIB section, so that code reaches the pixels through FBits while GDI draws
 * on the same memory through a device context made on first need. An operation that changes size,
 * format or content builds a new section and passes it to Adopt, which replaces handle, pixel
 * pointer and format together. Because the new section is created first, a failed allocation
 * leaves the old image in place. GDI batches its drawing, so GdiFlush comes before existing pixels
 * are read directly.
 */
#include "ui/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"

namespace {

// Two formats share 16 bits per pixel, 5-5-5 and 5-6-5; Rgb565 tells them apart.
struct TFormatBits {
  int BitCount;
  bool Rgb565;
};

// Indexed by TPixelFormat.
constexpr TFormatBits kFormatBits[] = {{1, false}, {4, false},  {8, false}, {16, false},
                                       {16, true}, {24, false}, {32, false}};

// 0x00RRGGBB, in the order of the standard 16-colour palette.
constexpr uint32_t kStandardColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// For 8 bits the palette is 16 standard colours, a 6x6x6 cube of 216 and 24 greys from 0x0A0A0A to
// 0xF0F0F0, 256 in all.
std::vector<uint32_t> DefaultPalette(int bitCount) {
  if (bitCount == 1) return {0x000000, 0xFFFFFF};
  std::vector<uint32_t> palette(std::begin(kStandardColors), std::end(kStandardColors));
  if (bitCount == 4) return palette;
  for (uint32_t r = 0; r < 6; ++r)
    for (uint32_t g = 0; g < 6; ++g)
      for (uint32_t b = 0; b < 6; ++b)
        palette.push_back(r * 0x33 << 16 | g * 0x33 << 8 | b * 0x33);
  for (uint32_t i = 1; palette.size() < 256; ++i)
    palette.push_back(i * 10 * 0x010101);
  return palette;
}

// When the depth grows, the old colours keep their indexes: going from 4 to 8 bits replaces the
// first 16 default entries with the old ones. Otherwise an indexed format gets the default
// palette, and one above 8 bits gets none.
std::vector<uint32_t> PaletteFor(int bitCount, const TDibFormat &old) {
  if (bitCount > 8) return {};
  std::vector<uint32_t> palette = DefaultPalette(bitCount);
  if (!old.Palette.empty() && old.BitCount < bitCount)
    std::copy(old.Palette.begin(), old.Palette.end(), palette.begin());
  return palette;
}

size_t ImageBytes(const TDibFormat &format) {
  return DibStride(format.Width, format.BitCount) * format.Height;
}

// Laid out like BITMAPINFO but with room for the largest palette, which is why CreateDib can cast
// it.
struct TBitmapInfo {
  BITMAPINFOHEADER Header;
  RGBQUAD Colors[256];
};

// Palette entries 0x00RRGGBB are RGBQUADs in memory, and so are the masks.
TBitmapInfo MakeBitmapInfo(const TDibFormat &format) {
  TBitmapInfo info{};
  info.Header.biSize = sizeof(BITMAPINFOHEADER);
  info.Header.biWidth = format.Width;
  // A negative height makes the section top-down, so row y starts at y times the stride, as
  // ScanLine and SetSize count on.
  info.Header.biHeight = -format.Height;
  info.Header.biPlanes = 1;
  info.Header.biBitCount = static_cast<WORD>(format.BitCount);
  // Without these masks GDI reads 16-bit pixels as 5-5-5.
  if (format.BitCount == 16 && format.Rgb565) {
    info.Header.biCompression = BI_BITFIELDS;
    const uint32_t masks[3] = {0xF800, 0x7E0, 0x1F};
    std::memcpy(info.Colors, masks, sizeof masks);
  } else {
    info.Header.biCompression = BI_RGB;
    const size_t colors = std::min<size_t>(format.Palette.size(), 256);
    info.Header.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info.Colors, format.Palette.data(), colors * sizeof(uint32_t));
  }
  return info;
}

struct TDibSection {
  unique_hbitmap Handle;
  // Points into memory owned by the section, so it is valid only as long as Handle.
  uint8_t *Bits = nullptr;
};

// Zero pixels; no section at all for an empty format.
TDibSection CreateDib(const TDibFormat &format) {
  TDibSection dib;
  if (format.Width <= 0 || format.Height <= 0) return dib;
  const TBitmapInfo info = MakeBitmapInfo(format);
  void *bits = nullptr;
  dib.Handle.reset(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO *>(&info), DIB_RGB_COLORS,
                                    &bits, nullptr, 0));
  if (!dib.Handle) throw EOutOfResources(L"Out of system resources");
  dib.Bits = static_cast<uint8_t *>(bits);
  return dib;
}

} // namespace

// --- TBitmap ---

TBitmap::TBitmap(int width, int height, TPixelFormat format) {
  // The format is set while the bitmap is still empty, so SetSize creates the section in it
  // directly.
  SetPixelFormat(format);
  SetSize(width, height);
}

TBitmap::~TBitmap() {
  // The canvas goes before the DC it draws on; the DC then takes back its original bitmap, since
  // GDI does not delete a bitmap that is still selected.
  FCanvas.reset();
  if (FDC) SelectObject(FDC.get(), FDCBitmap);
}

TCanvas &TBitmap::MemoryCanvas() const {
  if (!FCanvas) {
    FDC.reset(CreateCompatibleDC(nullptr));
    if (!FDC) throw EOutOfResources(L"Out of system resources");
    // Remembered so that Adopt and the destructor can take the section out of the DC again.
    FDCBitmap = GetCurrentObject(FDC.get(), OBJ_BITMAP);
    if (FDib) SelectObject(FDC.get(), FDib.get());
    FCanvas = std::make_unique<TCanvas>(FDC.get());
  }
  return *FCanvas;
}

// The old section leaves the canvas's DC before it is deleted.
void TBitmap::Adopt(unique_hbitmap dib, uint8_t *bits, const TDibFormat &format) {
  // With an empty image the DC gets its original bitmap back. If there is no DC yet, MemoryCanvas
  // selects the section when it makes one.
  if (FDC) SelectObject(FDC.get(), dib ? dib.get() : FDCBitmap);
  FDib = std::move(dib);
  FBits = bits;
  FFormat = format;
}

// Keeps the top left part common to both sizes and leaves new area at zero pixels. Negative sizes
// count as 0, and an unchanged size returns without calling Changed.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  if (width > 0 && height > 0) CheckImageSize(width, height);
  TDibFormat format = FFormat;
  format.Width = width;
  format.Height = height;
  TDibSection dib = CreateDib(format);
  if (dib.Bits && FBits) {
    GdiFlush();
    const size_t oldStride = DibStride(Width(), FFormat.BitCount), stride = DibStride(width, format.BitCount);
    // Rounded up to whole bytes: 5 pixels of 4 bits are 20 bits, and (20 + 7) / 8 gives 3.
    const size_t rowBytes = (static_cast<size_t>(std::min(width, Width())) * format.BitCount + 7) / 8;
    for (int y = 0; y < std::min(height, Height()); ++y)
      std::memcpy(dib.Bits + y * stride, FBits + y * oldStride, rowBytes);
  }
  Adopt(std::move(dib.Handle), dib.Bits, format);
  Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
  for (int i = pf1bit; i <= pf32bit; ++i) {
    const TFormatBits &bits = kFormatBits[i];
    if (bits.BitCount == FFormat.BitCount && (bits.BitCount != 16 || bits.Rgb565 == FFormat.Rgb565))
      return static_cast<TPixelFormat>(i);
  }
  return pf24bit;
}

// An indexed format without a palette does not count as set, so SetPixelFormat goes on to Convert,
// which supplies the default one.
bool TBitmap::HasFormat(TPixelFormat pixelFormat) const {
  return pixelFormat == PixelFormat() && (FFormat.BitCount > 8 || !FFormat.Palette.empty());
}

// The source may be this bitmap's own format and pixels, so Adopt, which frees the old section,
// must come last. Callers call Changed themselves.
void TBitmap::Convert(const TDibFormat &from, const uint8_t *bits, TPixelFormat pixelFormat) {
  TDibFormat format = from;
  format.BitCount = kFormatBits[pixelFormat].BitCount;
  format.Rgb565 = kFormatBits[pixelFormat].Rgb565;
  format.Palette = PaletteFor(format.BitCount, from);
  TDibSection dib = CreateDib(format);
  if (dib.Bits && bits) {
    GdiFlush();
    ConvertPixels(from, {bits, ImageBytes(from)}, format, {dib.Bits, ImageBytes(format)});
  }
  Adopt(std::move(dib.Handle), dib.Bits, format);
}

void TBitmap::SetPixelFormat(TPixelFormat pixelFormat) {
  if (HasFormat(pixelFormat)) return;
  Convert(FFormat, FBits, pixelFormat);
  Changed();
}

// The pointer lasts until the section is next replaced, as by a new size, format or assignment.
// After further drawing on the canvas, call this again to flush before reading.
const uint8_t *TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= Height() || !FBits) throw EInvalidGraphic(L"Scan line index out of range");
  GdiFlush();
  return FBits + y * DibStride(Width(), FFormat.BitCount);
}

// Writing through the pointer does not call Changed; that is left to the caller.
uint8_t *TBitmap::ScanLine(int y) { return const_cast<uint8_t *>(std::as_const(*this).ScanLine(y)); }

TColor TBitmap::TransparentColor() const {
  // clDefault stands for the colour of the bottom left pixel; an empty bitmap has none and returns
  // the setting itself.
  if (FTransparentColor != clDefault || Empty()) return FTransparentColor;
  const uint32_t rgb = PixelRgb(FFormat, ScanLine(Height() - 1), 0);
  // Swaps red and blue, as TColor keeps red in the low byte: 0xFF8000 becomes 0x0080FF.
  return static_cast<TColor>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

void TBitmap::SetTransparentColor(TColor color) {
  if (color == FTransparentColor) return;
  FTransparentColor = color;
  Changed();
}

void TBitmap::Assign(const TGraphic &source) {
  if (&source == this) return;
  if (const auto *bitmap = dynamic_cast<const TBitmap *>(&source)) {
    TDibSection dib = CreateDib(bitmap->FFormat);
    if (dib.Bits) {
      GdiFlush();
      std::memcpy(dib.Bits, bitmap->FBits, ImageBytes(bitmap->FFormat));
    }
    Adopt(std::move(dib.Handle), dib.Bits, bitmap->FFormat);
    FTransparentColor = bitmap->FTransparentColor;
  } else {
    const TDibFormat format{source.Width(), source.Height(), 24, false, {}};
    TDibSection dib = CreateDib(format);
    // Adopted before drawing, because the source paints through the canvas, whose DC must already
    // hold the new section.
    Adopt(std::move(dib.Handle), dib.Bits, format);
    FTransparentColor = clDefault;
    if (FBits) {
      // White shows wherever the source leaves pixels unpainted.
      std::memset(FBits, 0xFF, ImageBytes(format));
      source.Draw(Canvas(), {0, 0, Width(), Height()});
    }
  }
  FTransparent = source.Transparent();
  Changed();
}

void TBitmap::AssignAs(const TBitmap &source, TPixelFormat pixelFormat) {
  // Assign does nothing for the bitmap itself, leaving SetPixelFormat to convert it in place. For
  // a source already in the format, SetPixelFormat finds nothing to do.
  if (&source == this || source.HasFormat(pixelFormat)) {
    Assign(source);
    SetPixelFormat(pixelFormat);
    return;
  }
  // Converts straight from the source's pixels, without first copying them in their old format.
  Convert(source.FFormat, source.FBits, pixelFormat);
  FTransparentColor = source.FTransparentColor;
  FTransparent = source.Transparent();
  Changed();
}

void TBitmap::SetImage(const TDibImage &image) {
  const TDibFormat &format = image.Format;
  // An indexed image needs a full palette, 16 entries for 4 bits, and a deeper one must have none.
  // The check precedes any change, so a rejected image leaves the bitmap as it was.
  const bool paletteFits =
      format.BitCount > 8 ? format.Palette.empty() : format.Palette.size() == size_t{1} << format.BitCount;
  if (!paletteFits || image.Pixels.size() < ImageBytes(format))
    throw std::invalid_argument("TBitmap::SetImage: pixels or palette do not fit the format");
  TDibSection dib = CreateDib(format);
  if (dib.Bits) std::memcpy(dib.Bits, image.Pixels.data(), ImageBytes(format));
  Adopt(std::move(dib.Handle), dib.Bits, format);
  Changed();
}

void TBitmap::Draw(TCanvas &canvas, const RECT &r) const {
  if (Empty()) return;
  TCanvas &source = MemoryCanvas();
  if (!Transparent()) {
    canvas.CopyRect(r, source, {0, 0, Width(), Height()});
    return;
  }
  // Stretches the image to the rectangle and skips pixels of the transparent colour.
  TransparentBlt(canvas.Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, source.Handle(), 0, 0,
                 Width(), Height(), ColorToRGB(TransparentColor()));
}

// Decoding finishes before SetImage starts, so an exception from it leaves the current image
// untouched.
void TBitmap::LoadFromBytes(std::span<const uint8_t> bytes) { SetImage(DecodeBmp(bytes)); }

std::vector<uint8_t> TBitmap::SaveToBytes() const {
  if (Empty()) throw EInvalidGraphic(L"Cannot save an empty bitmap");
  GdiFlush();
  return EncodeBmp(FFormat, {FBits, ImageBytes(FFormat)});
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  // Assign copies the pixels into a section of the clone's own, along with the transparency
  // settings.
  copy->Assign(*this);
  return copy;
}
