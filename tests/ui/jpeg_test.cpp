// JPEG pictures: baseline, progressive, CMYK and grey files decode into 24-bit
// bitmaps; library errors become "JPEG error #<code>"; damaged files never do
// worse than raise EInvalidGraphic.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/ui/picture_test_support.h"
#include "ui/GraphicErrors.h"
#include "ui/Jpeg.h"

#include <jpeglib.h>
// jerror.h lists the message codes.
#include <jerror.h>

namespace {

// JPEG is lossy: a colour is right when each channel is within this of it.
constexpr int kTolerance = 12;

// Compares the three low bytes one by one and ignores the top byte. The casts to int come before
// the subtraction, since an unsigned difference would wrap when actual is the smaller. With a
// tolerance of 12, 0x80 against 0x8C passes and 0x80 against 0x8D does not.
bool Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) >
        kTolerance)
      return false;
  return true;
}

// Bytes only points at the shared sample data, which must outlive the table.
struct TQuadrantSample {
  const char *Name;
  const std::vector<uint8_t> *Bytes;
};

TEST(JpegImage, DecodesQuadrantsIntoA24BitBitmap) {
  const TQuadrantSample samples[] = {{"baseline", &kJpegQuadrants},
                                     {"progressive", &kJpegQuadrantsProgressive},
                                     {"Adobe CMYK", &kJpegQuadrantsCmyk}};
  for (const TQuadrantSample &sample : samples) {
    SCOPED_TRACE(sample.Name);
    TJPEGImage image;
    image.LoadFromBytes(*sample.Bytes);
    ASSERT_EQ(image.Width(), 16);
    ASSERT_EQ(image.Height(), 16);
    EXPECT_EQ(image.Bitmap().PixelFormat(), pf24bit);
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      // Samples the middle of each 8 by 8 quadrant, away from the edges where lossy coding may
      // blend neighbouring colours. Quadrant 1 gives (12, 4) and quadrant 2 gives (4, 12).
      const int x = quadrant % 2 * 8 + 4, y = quadrant / 2 * 8 + 4;
      const uint32_t rgb = RgbAt(image.Bitmap(), x, y);
      EXPECT_TRUE(Near(rgb, kPatternColors[quadrant])) << quadrant << ": " << std::hex << rgb;
    }
  }
}

TEST(JpegImage, DecodesGreyPictures) {
  TJPEGImage image;
  image.LoadFromBytes(kJpegGray);
  ASSERT_EQ(image.Width(), 8);
  EXPECT_TRUE(Near(RgbAt(image.Bitmap(), 3, 3), 0x808080)) << std::hex << RgbAt(image.Bitmap(), 3, 3);
}

TEST(JpegImage, DrawsTheDecodedPictureAndSavesTheOriginalData) {
  TJPEGImage image;
  image.LoadFromBytes(kJpegQuadrants);
  TBitmap target(16, 16);
  target.Canvas().Draw(0, 0, image);
  EXPECT_TRUE(Near(RgbAt(target, 12, 12), kPatternColors[3]));
  // The bytes match exactly, which encoding the lossy picture again could not promise. An image
  // that never loaded anything has no data to save and throws.
  EXPECT_EQ(image.SaveToBytes(), kJpegQuadrants);
  EXPECT_THROW(TJPEGImage().SaveToBytes(), EInvalidGraphic);
}

// Copies the baseline sample and rewrites its frame header. After the marker FF C0 come two length
// bytes, then the precision, the height and the width, the last two with the high byte first:
// 60000 is 0xEA60, stored as EA 60. The scan data stays that of the 16 by 16 picture. If no marker
// is found, the copy comes back unchanged.
std::vector<uint8_t> WithFrameHeader(int precision, int height, int width) {
  std::vector<uint8_t> bytes = kJpegQuadrants;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 4] = static_cast<uint8_t>(precision);
      bytes[i + 5] = static_cast<uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<uint8_t>(height);
      bytes[i + 7] = static_cast<uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<uint8_t>(width);
      break;
    }
  }
  return bytes;
}

struct TJpegFailure {
  const char *Name;
  std::vector<uint8_t> Bytes;
  int Code;
};

TEST(JpegImage, LibraryErrorsBecomeJpegErrorWithTheMessageCode) {
  const TJpegFailure cases[] = {
      {"empty", {}, JERR_INPUT_EMPTY},
      {"a bitmap file", kBmpRgb24, JERR_NO_SOI},
      {"start marker only", {0xFF, 0xD8}, JERR_NO_IMAGE},
      {"two start markers", {0xFF, 0xD8, 0xFF, 0xD8}, JERR_SOI_DUPLICATE},
      {"12-bit samples", WithFrameHeader(12, 16, 16), JERR_BAD_PRECISION},
      {"width 0", WithFrameHeader(8, 16, 0), JERR_EMPTY_IMAGE},
  };
  // Only EJPEG is caught, so an exception of an unrelated type escapes and fails the test.
  for (const TJpegFailure &c : cases) {
    SCOPED_TRACE(c.Name);
    TJPEGImage image;
    try {
      image.LoadFromBytes(c.Bytes);
      ADD_FAILURE() << "no error";
    } catch (const EJPEG &error) {
      EXPECT_EQ(error.Message(), L"JPEG error #" + std::to_wstring(c.Code));
    }
  }
}

TEST(JpegImage, HugePicturesAreRefusedBeforeDecoding) {
  // At three bytes a pixel this size would need about 10.8 billion bytes, while the file itself
  // stays as small as the sample.
  EXPECT_EQ(LoadError<TJPEGImage>(WithFrameHeader(8, 60000, 60000)),
            L"Picture size 60000 x 60000 is not supported");
}

TEST(JpegImage, AFailedLoadKeepsThePicture) {
  TJPEGImage image;
  image.LoadFromBytes(kJpegQuadrants);
  // The second load fails after the first succeeded; both the size and the saved bytes must still
  // be those of the first.
  EXPECT_THROW(image.LoadFromBytes(kBmpRgb24), EJPEG);
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.SaveToBytes(), kJpegQuadrants);
}

// A scan cut short is a library warning, not an error: the picture keeps its size.
TEST(JpegImage, TruncatedScanStillDecodes) {
  TJPEGImage image;
  image.LoadFromBytes(std::vector<uint8_t>(kJpegQuadrants.begin(), kJpegQuadrants.end() - 20));
  EXPECT_EQ(image.Width(), 16);
}

TEST(JpegImage, DamagedFilesLoadOrRaiseInvalidGraphic) {
  for (const std::vector<uint8_t> *sample : {&kJpegQuadrants, &kJpegQuadrantsProgressive}) {
    // Tries each shorter length, from no bytes up to one byte less than the whole file. Loading
    // and raising EInvalidGraphic both count as a pass.
    for (size_t size = 0; size < sample->size(); ++size) {
      TJPEGImage image;
      try {
        image.LoadFromBytes(std::vector<uint8_t>(sample->begin(), sample->begin() + size));
      } catch (const EInvalidGraphic &) {
      }
    }
    for (size_t at = 0; at < sample->size(); at += 3) {
      std::vector<uint8_t> damaged = *sample;
      // The mask is not zero, so the byte always changes. Each round damages a fresh copy in one
      // place, and the step of 3 keeps the number of decodes down.
      damaged[at] ^= 0x5A;
      TJPEGImage image;
      try {
        image.LoadFromBytes(damaged);
      } catch (const EInvalidGraphic &) {
      }
    }
  }
}

} // namespace
