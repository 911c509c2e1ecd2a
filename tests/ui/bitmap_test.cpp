// Bitmaps: files of every depth and layout read into scan lines and written
// back at their depth, malformed files refused with EInvalidGraphic, pixel
// format conversions, resizing, the canvas and drawing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/ui/picture_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"

namespace {

// One bitmap file held in memory with the pixel format that loading it must give. Bytes points to
// the shared sample instead of copying it, so a test that wants to damage a sample copies it
// first.
struct TSample {
  const char *Name;
  const std::vector<uint8_t> *Bytes;
  TPixelFormat Format;
};

// Files that differ in depth, palette, compression and header size but hold the same 5 x 3
// picture, so a single loop can check them all against PatternAt. The black and white sample is
// absent because one bit per pixel cannot hold the pattern's colours.
const TSample kPatternSamples[] = {
    {"24 bits", &kBmpRgb24, pf24bit},
    {"4-bit palette", &kBmpPalette4, pf4bit},
    {"8-bit palette", &kBmpPalette8, pf8bit},
    {"RLE8", &kBmpRle8, pf8bit},
    {"5-5-5 bit fields", &kBmpRgb555, pf15bit},
    {"5-6-5 bit fields", &kBmpRgb565, pf16bit},
    {"32 bits with an alpha mask", &kBmpArgb32, pf32bit},
    {"32 bits", &kBmpRgb32, pf32bit},
    {"12-byte core header", &kBmpCore4, pf4bit},
};

// BitCount is the storage a pixel takes, not the number of colour bits: a pf15bit pixel still
// fills 16 bits.
struct TFormatCase {
  TPixelFormat Format;
  int BitCount;
};

// Two formats share 16 bits, so a check of BitCount alone cannot tell pf15bit from pf16bit. Where
// that matters the tests compare the pixel format as well.
const TFormatCase kFormats[] = {{pf1bit, 1},   {pf4bit, 4},   {pf8bit, 8},  {pf15bit, 16},
                                {pf16bit, 16}, {pf24bit, 24}, {pf32bit, 32}};

// The loops run over the bitmap's own size. That lets a picture cut down to 3 x 2 still match,
// since PatternAt depends only on the position, but it also means that an empty bitmap passes with
// no comparison made. Check the size first where it is part of the result.
void ExpectPattern(const TBitmap &bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      EXPECT_EQ(RgbAt(bitmap, x, y), PatternAt(x, y)) << x << ", " << y;
}

// Paints into the caller's bitmap and hands back its address so that a call can be chained;
// nothing is allocated and the caller keeps ownership.
TBitmap *NewPattern(TBitmap &bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  PaintPattern(bitmap);
  return &bitmap;
}

// The bytes of a row that carry pixels, rounded up to a whole byte and without the padding behind
// them. Seven pixels take 1 byte at 1 bit, (28 + 7) / 8 = 4 bytes at 4 bits and 21 bytes at 24
// bits. Unused bits in the last byte are included.
std::vector<uint8_t> RowBytes(const TBitmap &bitmap, int y, int bitCount) {
  const uint8_t *row = bitmap.ScanLine(y);
  return {row, row + (bitmap.Width() * bitCount + 7) / 8};
}

TEST(BitmapFile, ReadsEveryDepthAndLayoutIntoScanLines) {
  for (const TSample &sample : kPatternSamples) {
    SCOPED_TRACE(sample.Name);
    TBitmap bitmap;
    bitmap.LoadFromBytes(*sample.Bytes);
    // The size is asserted, not just expected: ExpectPattern follows the bitmap's own size and
    // would accept a picture that came out too small.
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.PixelFormat(), sample.Format);
    ExpectPattern(bitmap);
  }
}

TEST(BitmapFile, ReadsOneBitPictures) {
  TBitmap bitmap;
  bitmap.LoadFromBytes(kBmpBlackWhite1);
  EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(RgbAt(bitmap, x, y), (x + y) % 2 ? 0xFFFFFFu : 0u) << x << ", " << y;
}

// A negative height marks rows stored from the top down. Each row is one pixel in blue, green, red
// order plus a byte of padding to reach four, so 00 00 FF is red and belongs to row 0. Reading the
// rows bottom-up would swap the two colours.
TEST(BitmapFile, ReadsTopDownRowsInOrder) {
  TBmpFields f;
  f.Width = 1;
  f.Height = -2;
  f.Pixels = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};
  TBitmap bitmap;
  bitmap.LoadFromBytes(BuildBmp(f));
  EXPECT_EQ(RgbAt(bitmap, 0, 0), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 0, 1), 0x0000FFu);
}

// Gives palette entry i the value i in all three channels, 5 becoming 0x050505, so that a decoded
// colour tells which index it came from. The count must not exceed 256, or the channels would
// carry into each other.
std::vector<uint32_t> Greys(int count) {
  std::vector<uint32_t> palette;
  for (int i = 0; i < count; ++i)
    palette.push_back(static_cast<uint32_t>(i) * 0x010101);
  return palette;
}

// Recovers the palette indexes from the blue channel, top row first. It works only for pictures
// whose palette came from Greys.
std::vector<int> IndexesOf(const TBitmap &bitmap) {
  std::vector<int> indexes;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      indexes.push_back(static_cast<int>(RgbAt(bitmap, x, y) & 0xFF));
  return indexes;
}

// The rows of a run-length file start at the bottom, so the first run ends up in the last three
// expected values: 1, 2, 1, with its other two pixels dropped and not carried into the next row.
// The literal row 3, 4, 5 lies above it. Three literal pixels fill two bytes, already an even
// count, so no padding byte follows.
TEST(BitmapFile, ReadsRle4AndDropsPixelsPastTheRowEnd) {
  TBmpFields f;
  f.Width = 3;
  f.BitCount = 4;
  f.Compression = 2;
  f.Extra = Greys(16);
  f.Pixels = {0x05, 0x12,             // a run of five (1, 2, 1, 2, 1) across a row of three
              0x00, 0x00,             // end of line
              0x00, 0x03, 0x34, 0x50, // three literal pixels 3, 4, 5
              0x00, 0x01};            // end of picture
  TBitmap bitmap;
  bitmap.LoadFromBytes(BuildBmp(f));
  EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
  EXPECT_EQ(IndexesOf(bitmap), (std::vector<int>{3, 4, 5, 1, 2, 1}));
}

// The position starts at the bottom left. Two pixels move it to x = 2, the jump takes it to x = 3
// one row up, and the 9 lands at (3, 1). Pixels that are jumped over or never reached are expected
// to read as index 0.
TEST(BitmapFile, ReadsRle8WithDeltaJumps) {
  TBmpFields f;
  f.Width = 4;
  f.Height = 3;
  f.BitCount = 8;
  f.Compression = 1;
  f.Extra = Greys(256);
  f.Pixels = {0x02, 0x07,             // two pixels 7
              0x00, 0x02, 0x01, 0x01, // one right, one up
              0x01, 0x09,             // one pixel 9
              0x00, 0x01};
  TBitmap bitmap;
  bitmap.LoadFromBytes(BuildBmp(f));
  EXPECT_EQ(IndexesOf(bitmap), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 9, 7, 7, 0, 0}));
}

// The file declares two colours, yet an 8-bit pixel can name any of 256. The palette is filled up
// to its full size so that index 5 has an entry to read, which is black. The two zero bytes after
// the pixels pad the row to four bytes.
TEST(BitmapFile, PaletteEntriesMissingFromTheFileAreBlack) {
  TBmpFields f;
  f.Width = 2;
  f.Height = 1;
  f.BitCount = 8;
  f.ColorsUsed = 2;
  f.Extra = {0xFF0000, 0x00FF00};
  f.Pixels = {1, 5, 0, 0};
  TBitmap bitmap;
  bitmap.LoadFromBytes(BuildBmp(f));
  EXPECT_EQ(bitmap.Palette().size(), 256u);
  EXPECT_EQ(RgbAt(bitmap, 0, 0), 0x00FF00u);
  EXPECT_EQ(RgbAt(bitmap, 1, 0), 0u);
}

// These masks match neither 5-5-5 nor 5-6-5, so the pixels are widened to 24 bits. The first is
// 0xFF00, with red F becoming FF; the second is 0x008F, with green 8 becoming 0x88 and blue F
// becoming FF. The alpha nibble, F in one and 0 in the other, must not affect the colour.
TEST(BitmapFile, OtherBitFieldsBecomeStandardPixels) {
  TBmpFields f; // 4-4-4 colour with alpha in the top nibble
  f.Width = 2;
  f.Height = 1;
  f.BitCount = 16;
  f.Compression = 3;
  f.Extra = {0x0F00, 0x00F0, 0x000F};
  f.Pixels = {0x00, 0xFF, 0x8F, 0x00};
  TBitmap bitmap;
  bitmap.LoadFromBytes(BuildBmp(f));
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(RgbAt(bitmap, 0, 0), 0xFF0000u);
  EXPECT_EQ(RgbAt(bitmap, 1, 0), 0x0088FFu);
}

TEST(BitmapFile, SavesAtItsDepthAndReadsBack) {
  for (const TFormatCase &c : kFormats) {
    SCOPED_TRACE(c.BitCount);
    // With seven pixels a row ends inside a byte at 1 and 4 bits and needs padding at 24 bits, so
    // the row length has to be rounded correctly on both the way out and the way back.
    TBitmap original(7, 3, c.Format);
    // Any byte is a valid pixel value in every layout.
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < original.ScanLineSize(); ++i)
        original.ScanLine(y)[i] = static_cast<uint8_t>(i * 37 + y * 11);
    TBitmap copy;
    copy.LoadFromBytes(original.SaveToBytes());
    EXPECT_EQ(copy.PixelFormat(), c.Format);
    // Equal row bytes mean equal colours only if the indexes still point into the same palette.
    EXPECT_EQ(copy.Palette(), original.Palette());
    for (int y = 0; y < 3; ++y)
      EXPECT_EQ(RowBytes(copy, y, c.BitCount), RowBytes(original, y, c.BitCount));
  }
}

// The system's own bitmap reader sees the same depth and colours.
TEST(BitmapFile, SavedFilesLoadWithTheSystemReader) {
  for (const TFormatCase &c : kFormats) {
    SCOPED_TRACE(c.BitCount);
    TBitmap bitmap;
    // The pattern is painted first and converted afterwards, so the file holds what SetPixelFormat
    // made of it.
    NewPattern(bitmap, 5, 3)->SetPixelFormat(c.Format);
    // The name is built from the format and not from the bit count, because the two 16-bit formats
    // would otherwise share one file.
    const std::wstring path = TestFilePath(L"system" + std::to_wstring(c.Format) + L".bmp");
    bitmap.SaveToFile(path);
    // LR_CREATEDIBSECTION keeps the depth of the file. Without it the system would convert the
    // picture to suit the screen, and bmBitsPixel would say nothing about what was saved.
    const unique_hbitmap loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    ASSERT_TRUE(loaded);
    DIBSECTION section{};
    GetObjectW(loaded.get(), sizeof section, &section);
    EXPECT_EQ(section.dsBm.bmBitsPixel, c.BitCount);
    const unique_hdc dc(CreateCompatibleDC(nullptr));
    // Declared after dc and loaded, so it is destroyed before either of them. GDI does not delete
    // a bitmap that is still selected into a device context.
    const select_object keep(dc.get(), loaded.get());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        // The expected colour is read from the bitmap, not from PatternAt, because the 1-bit
        // picture has already lost the pattern's colours. RgbAt keeps red in the top byte while a
        // COLORREF keeps it in the lowest, hence the channel by channel rebuild.
        const uint32_t rgb = RgbAt(bitmap, x, y);
        EXPECT_EQ(GetPixel(dc.get(), x, y), RGB(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF)) << x << ", " << y;
      }
  }
}

// Loading and saving are tested with separate names: the first file is written by the test helper,
// so a failure to read it cannot be blamed on SaveToFile.
TEST(BitmapFile, LoadsAndSavesFilesWithCyrillicNames) {
  const std::wstring path = TestFilePath(L"Ба-Гуа.bmp");
  WriteTestFile(path, kBmpRgb24);
  TBitmap bitmap;
  bitmap.LoadFromFile(path);
  ExpectPattern(bitmap);
  const std::wstring copyPath = TestFilePath(L"копия.bmp");
  bitmap.SaveToFile(copyPath);
  TBitmap copy;
  copy.LoadFromFile(copyPath);
  ExpectPattern(copy);
}

// The message must begin with the fixed text and the path. What follows is only required to be
// there, since its wording is not settled by this test. FAIL leaves the test at once if no
// exception came.
TEST(BitmapFile, MissingFileRaisesOpenErrorNamingIt) {
  const std::wstring path = TestFilePath(L"нет такого.bmp");
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile(path);
    FAIL() << "no error";
  } catch (const EFOpenError &error) {
    const std::wstring prefix = L"Cannot open file \"" + path + L"\". ";
    EXPECT_EQ(error.Message().substr(0, prefix.size()), prefix);
    EXPECT_GT(error.Message().size(), prefix.size());
  }
}

// The folder in the path does not exist, so the file cannot be created. Searching backwards from
// position 0 can match only at the very start, which makes the rfind a test for a prefix.
TEST(BitmapFile, UnwritableFileRaisesCreateError) {
  TBitmap bitmap(2, 2);
  const std::wstring path = TestFilePath(L"no folder\\picture.bmp");
  try {
    bitmap.SaveToFile(path);
    FAIL() << "no error";
  } catch (const EFCreateError &error) {
    EXPECT_EQ(error.Message().rfind(L"Cannot create file \"" + path + L"\". ", 0), 0u);
  }
}

// A default-constructed bitmap has no pixels, and a file of size 0 x 0 would be refused on loading
// too.
TEST(BitmapFile, EmptyBitmapCannotBeSaved) { EXPECT_THROW(TBitmap().SaveToBytes(), EInvalidGraphic); }

// Message is looked for anywhere in the error text, so a case can give the whole text or only the
// part that does not depend on its numbers.
struct TMalformed {
  const char *Name;
  std::vector<uint8_t> Bytes;
  std::wstring Message; // a part of the error text
};

// Builds a file from the default fields, a 2 x 2 picture at 24 bits without compression, after one
// change to them. Everything else stays sound, so the error can be traced to that change. The
// parameter is a plain function pointer, which only lambdas without captures convert to.
std::vector<uint8_t> Bmp(void (*change)(TBmpFields &)) {
  TBmpFields f;
  change(f);
  return BuildBmp(f);
}

// Takes the bytes by value, so the shared samples stay whole. A size above the present one would
// append zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Overwrites the pixel data offset, four little-endian bytes at position 10 of the file header, in
// a finished file. For 5000, which is 0x1388, they become 88 13 00 00.
std::vector<uint8_t> WithPixelOffset(uint32_t offset) {
  std::vector<uint8_t> bytes = BuildBmp({});
  for (int i = 0; i < 4; ++i)
    bytes[10 + i] = static_cast<uint8_t>(offset >> 8 * i);
  return bytes;
}

TEST(BitmapFile, RefusesMalformedFiles) {
  // The lowest height is a case of its own because its magnitude does not fit an int, so it cannot
  // simply be negated. In the short pixel data a row of two 24-bit pixels takes 6 bytes padded to
  // 8; 13 bytes leave 5 for the second row, less than its pixels alone need.
  const TMalformed cases[] = {
      {"empty", {}, L"Bitmap image is not valid"},
      {"signature only", {'B', 'M'}, L"Bitmap image is not valid"},
      {"other signature", std::vector<uint8_t>(60, 'X'), L"Bitmap image is not valid"},
      {"header cut short", Cut(Bmp([](TBmpFields &) {}), 30), L"Bitmap image is truncated"},
      {"header size 64", Bmp([](TBmpFields &f) { f.HeaderSize = 64; }),
       L"Unsupported bitmap header size (64)"},
      {"header size 0", Bmp([](TBmpFields &f) { f.HeaderSize = 0; }), L"Unsupported bitmap header size (0)"},
      {"width 0", Bmp([](TBmpFields &f) { f.Width = 0; }), L"Picture size 0 x 2 is not supported"},
      {"negative width", Bmp([](TBmpFields &f) { f.Width = -5; }), L"Picture size -5 x 2 is not supported"},
      {"height 0", Bmp([](TBmpFields &f) { f.Height = 0; }), L"Picture size 2 x 0 is not supported"},
      {"lowest height", Bmp([](TBmpFields &f) { f.Height = INT_MIN; }), L"is not supported"},
      {"too wide", Bmp([](TBmpFields &f) { f.Width = 40000; }), L"is not supported"},
      {"too many pixels", Bmp([](TBmpFields &f) { f.Width = f.Height = 20000; }), L"is not supported"},
      {"7 bits", Bmp([](TBmpFields &f) { f.BitCount = 7; }),
       L"Unsupported bitmap format (7 bits per pixel, compression 0)"},
      {"embedded JPEG", Bmp([](TBmpFields &f) { f.Compression = 4; }),
       L"Unsupported bitmap format (24 bits per pixel, compression 4)"},
      {"RLE8 at 24 bits", Bmp([](TBmpFields &f) { f.Compression = 1; }), L"Unsupported bitmap format"},
      {"top-down RLE8", Bmp([](TBmpFields &f) {
         // The negative height asks for top-down rows, which the format does not allow together
         // with run-length compression.
         f.BitCount = 8;
         f.Compression = 1;
         f.Height = -2;
       }),
       L"cannot be stored top-down"},
      {"pixels past the end", WithPixelOffset(5000), L"offset is not valid"},
      {"pixels inside the header", Bmp([](TBmpFields &f) { f.PixelOffset = 20; }), L"offset is not valid"},
      {"pixel rows cut short", Bmp([](TBmpFields &f) { f.Pixels.resize(13); }), L"Bitmap image is truncated"},
      {"RLE8 without its end", Bmp([](TBmpFields &f) {
         // A run of two pixels and an end of line, after which the data stops without the 00 01
         // that ends a picture.
         f.BitCount = 8;
         f.Compression = 1;
         f.Pixels = {0x02, 0x01, 0x00, 0x00};
       }),
       L"Bitmap image is truncated"},
      {"RLE8 literal run past the data", Bmp([](TBmpFields &f) {
         // The literal run announces 0x20, or 32, pixels while only two bytes follow.
         f.BitCount = 8;
         f.Compression = 1;
         f.Pixels = {0x00, 0x20, 0x01, 0x02};
       }),
       L"Bitmap image is truncated"},
      {"scattered colour mask", Bmp([](TBmpFields &f) {
         // The red mask has a gap between its two groups of bits. The masks do not overlap and the
         // other two are unbroken, so the gap is the only reason for the refusal.
         f.BitCount = 16;
         f.Compression = 3;
         f.Extra = {0xF0F0, 0x0F00, 0x000F};
       }),
       L"Bitmap colour masks are not valid"},
  };
  for (const TMalformed &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::wstring message = LoadError<TBitmap>(c.Bytes);
    EXPECT_NE(message.find(c.Message), std::wstring::npos) << std::string(message.begin(), message.end());
  }
}

// Adds the black and white sample, which the pattern table leaves out, so that the damage test
// covers 1-bit files too.
std::vector<const std::vector<uint8_t> *> AllSamples() {
  std::vector<const std::vector<uint8_t> *> samples = {&kBmpBlackWhite1};
  for (const TSample &sample : kPatternSamples)
    samples.push_back(sample.Bytes);
  return samples;
}

// Every cut and every damaged byte either still loads or raises EInvalidGraphic.
TEST(BitmapFile, DamagedFilesLoadOrRaiseInvalidGraphic) {
  for (const std::vector<uint8_t> *sample : AllSamples()) {
    // Starts with no bytes at all and stops one short of the whole file. The empty handler accepts
    // a refusal; an exception of another type leaves the loop and fails the test.
    for (size_t size = 0; size < sample->size(); ++size) {
      TBitmap bitmap;
      try {
        bitmap.LoadFromBytes(Cut(*sample, size));
      } catch (const EInvalidGraphic &) {
      }
    }
    // The limit bounds the number of loads for large samples and still takes in the file header
    // and a 40-byte info header, which end at byte 54. The min keeps the index inside shorter
    // samples.
    for (size_t at = 0; at < std::min<size_t>(sample->size(), 160); ++at) {
      // In the top byte of a signed little-endian field these values reach the extremes: 0x7F
      // makes it huge, while 0x80 and 0xFF make it negative.
      for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
        std::vector<uint8_t> damaged = *sample;
        damaged[at] = value;
        TBitmap bitmap;
        try {
          bitmap.LoadFromBytes(damaged);
        } catch (const EInvalidGraphic &) {
        }
      }
    }
  }
}

// One bit is left out because it cannot hold the pattern. The exact comparison works only while
// each colour of PatternAt survives a 16-colour palette and 5-bit channels, which a new pattern
// colour would have to do as well. Going back to 24 bits must not shift the colours either.
TEST(BitmapFormat, ConversionsKeepTheColoursTheFormatHolds) {
  for (TPixelFormat format : {pf4bit, pf8bit, pf15bit, pf16bit, pf32bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap;
    NewPattern(bitmap, 5, 3)->SetPixelFormat(format);
    EXPECT_EQ(bitmap.PixelFormat(), format);
    ExpectPattern(bitmap);
    bitmap.SetPixelFormat(pf24bit);
    ExpectPattern(bitmap);
  }
}

// Of the pattern's colours only pure white may become white. Red, for example, lies nearer to
// black.
TEST(BitmapFormat, OneBitTakesTheNearerOfBlackAndWhite) {
  TBitmap bitmap;
  NewPattern(bitmap, 5, 3)->SetPixelFormat(pf1bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(RgbAt(bitmap, x, y), PatternAt(x, y) == 0xFFFFFF ? 0xFFFFFFu : 0u) << x << ", " << y;
}

// The old palette is copied before the conversion replaces it. Its entries must open the new
// palette in the same order, so that an index means the same colour at both depths.
TEST(BitmapFormat, ASmallerPaletteLeadsTheLargerOne) {
  TBitmap bitmap;
  bitmap.LoadFromBytes(kBmpPalette4);
  const std::vector<uint32_t> small = bitmap.Palette();
  bitmap.SetPixelFormat(pf8bit);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), bitmap.Palette().begin()));
  ExpectPattern(bitmap);
}

// Shrinking must really discard pixels: after growing again, (3, 0) is black although the first
// picture had a pattern pixel there.
TEST(BitmapSize, ResizingKeepsTheTopLeftPartAndAddsBlack) {
  TBitmap bitmap;
  NewPattern(bitmap, 5, 3)->SetSize(3, 2);
  ExpectPattern(bitmap);
  bitmap.SetSize(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(RgbAt(bitmap, x, y), x < 3 && y < 2 ? PatternAt(x, y) : 0u);
}

// Valid rows run from 0 to the height less one, so an empty bitmap has none. The difference of +8
// shows that row 1 follows row 0 in memory; rows kept bottom-up would give a negative one.
TEST(BitmapSize, ScanLinesOutsideThePictureAreRefused) {
  TBitmap bitmap(2, 2);
  EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphic);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
  EXPECT_THROW(TBitmap().ScanLine(0), EInvalidGraphic);
  EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), 8);
}

// The four changes are the first resize, the new format, the load and the transparency. Setting
// the same size again reports nothing, and the load reports once although it changes size, format
// and pixels together.
TEST(BitmapSize, ChangesAreAnnounced) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&] { ++changes; };
  bitmap.SetSize(2, 2);
  bitmap.SetSize(2, 2);
  bitmap.SetPixelFormat(pf8bit);
  bitmap.LoadFromBytes(kBmpRgb24);
  bitmap.SetTransparent(true);
  EXPECT_EQ(changes, 4);
}

TEST(BitmapCopy, AssignCopiesPixelsFormatAndTransparency) {
  TBitmap original;
  NewPattern(original, 5, 3)->SetPixelFormat(pf8bit);
  original.SetTransparent(true);
  original.SetTransparentColor(clBlue);
  TBitmap copy;
  copy.Assign(original);
  EXPECT_EQ(copy.PixelFormat(), pf8bit);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(copy.TransparentColor(), clBlue);
  ExpectPattern(copy);
  // Changes a pixel of the copy to prove that the two bitmaps do not share their pixel memory.
  copy.ScanLine(0)[0] ^= 1;
  ExpectPattern(original);
}

// The skin loader copies its pictures to 24 bits this way: the copy must equal Assign then
// SetPixelFormat, from a palette, from another depth and from the same one, and leave the source as it was.
TEST(BitmapCopy, AssignAsConvertsStraightIntoTheCopy) {
  for (TPixelFormat from : {pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(from);
    TBitmap original;
    NewPattern(original, 5, 3)->SetPixelFormat(from);
    original.SetTransparent(true);
    original.SetTransparentColor(clFuchsia);
    TBitmap copy;
    copy.AssignAs(original, pf24bit);
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clFuchsia);
    ExpectPattern(copy);
    copy.ScanLine(0)[0] ^= 1;
    EXPECT_EQ(original.PixelFormat(), from);
    ExpectPattern(original);
  }
  // Here the source is also the target, so the conversion must not destroy the old pixels or
  // palette before it has read them.
  TBitmap self;
  NewPattern(self, 5, 3)->SetPixelFormat(pf8bit);
  self.AssignAs(self, pf24bit);
  EXPECT_EQ(self.PixelFormat(), pf24bit);
  ExpectPattern(self);
}

// The colour follows the bottom left pixel until one is set, and clDefault restores that
// behaviour. An empty bitmap has no such pixel and answers clDefault itself.
TEST(BitmapTransparency, TransparentColourIsTheBottomLeftPixelUnlessSet) {
  TBitmap bitmap;
  NewPattern(bitmap, 5, 3);
  EXPECT_EQ(bitmap.TransparentColor(), clRed); // pixel (0, 2)
  bitmap.SetTransparentColor(clLime);
  EXPECT_EQ(bitmap.TransparentColor(), clLime);
  bitmap.SetTransparentColor(clDefault);
  EXPECT_EQ(bitmap.TransparentColor(), clRed);
  EXPECT_EQ(TBitmap().TransparentColor(), clDefault);
}

// Fills the caller's bitmap and returns it for chaining. The right and bottom edges of the
// rectangle are exclusive, so width and height cover the whole picture. The brush keeps the colour
// afterwards.
TBitmap *Filled(TBitmap &bitmap, int width, int height, TColor color) {
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush.Color = color;
  bitmap.Canvas().FillRect({0, 0, width, height});
  return &bitmap;
}

// No transparent colour is set, so red, the bottom left pixel, is the key. Where the picture is
// red the black of the target must remain.
TEST(BitmapDraw, TransparentDrawingLeavesTheKeyColourOut) {
  TBitmap picture;
  NewPattern(picture, 5, 3);
  picture.SetTransparent(true);
  TBitmap target;
  Filled(target, 5, 3, clBlack)->Canvas().Draw(0, 0, picture);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(RgbAt(target, x, y), PatternAt(x, y) == 0xFF0000 ? 0u : PatternAt(x, y)) << x << ", " << y;
}

// Each source pixel becomes a 2 x 2 block with no blending: target pixel (3, 1) comes from source
// pixel (1, 0).
TEST(BitmapDraw, StretchDrawScalesWholePixels) {
  TBitmap picture;
  NewPattern(picture, 2, 2);
  TBitmap target;
  Filled(target, 4, 4, clBlack)->Canvas().StretchDraw({0, 0, 4, 4}, picture);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(RgbAt(target, x, y), PatternAt(x / 2, y / 2)) << x << ", " << y;
}

TEST(BitmapDraw, CanvasDrawingReachesTheScanLinesOfEveryFormat) {
  for (TPixelFormat format : {pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap(4, 4, format);
    bitmap.Canvas().Brush.Color = clBlue;
    bitmap.Canvas().FillRect({1, 1, 3, 3});
    EXPECT_EQ(RgbAt(bitmap, 1, 1), 0x0000FFu);
    EXPECT_EQ(RgbAt(bitmap, 2, 2), 0x0000FFu);
    // The rectangle ends before column and row 3, so this pixel keeps the black of a new bitmap.
    EXPECT_EQ(RgbAt(bitmap, 3, 3), 0u);
    // The canvas follows the bitmap through a change of size.
    bitmap.SetSize(8, 8);
    // The brush is not set again, so its colour must outlast the change of size along with the
    // canvas.
    bitmap.Canvas().FillRect({6, 6, 8, 8});
    EXPECT_EQ(RgbAt(bitmap, 7, 7), 0x0000FFu);
  }
}

} // namespace
