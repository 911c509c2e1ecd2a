// Pictures, icons and image lists: the file extension picks the picture kind,
// unknown kinds and missing files raise the library's errors, any picture
// turns into a bitmap; icon files pick their best image; image lists draw
// their images masked, on their background and greyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/picture_test_support.h"
#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"
#include "ui/Icon.h"
#include "ui/ImageList.h"
#include "ui/Jpeg.h"
#include "ui/Picture.h"

namespace {

// Pictures and icons are loaded from byte arrays held in memory, which are written to a test file
// first where the name or the file itself matters. The results are read back as sizes, formats and
// single pixels in red, green, blue order. For masking, the tests draw onto a lime bitmap, so a
// pixel that is still lime was transparent. This icon holds a red image of 16 pixels and a blue
// one of 32, so the colour drawn reveals which image was chosen.
const std::vector<uint8_t> kIcon = BuildIcon({{16, 0xFF0000}, {32, 0x0000FF}});

// The cast gives null for another kind of graphic and also when the picture has none, so both
// count as not held. Each instantiation is a plain function and fits the Kind column of the case
// table.
template <typename T> bool Holds(const TPicture &picture) {
  return dynamic_cast<T *>(picture.Graphic()) != nullptr;
}

TEST(Picture, TheExtensionPicksTheKind) {
  struct TCase {
    const wchar_t *Name;
    const std::vector<uint8_t> *Bytes;
    bool (*Kind)(const TPicture &);
  };
  // The cases include an upper-case extension, two spellings for one kind and a name with a
  // Cyrillic letter, so matching ignores case and paths must stay wide.
  const TCase cases[] = {{L"a.bmp", &kBmpRgb24, Holds<TBitmap>},
                         {L"b.JPG", &kJpegQuadrants, Holds<TJPEGImage>},
                         {L"c.jpeg", &kJpegQuadrants, Holds<TJPEGImage>},
                         {L"d.ico", &kIcon, Holds<TIcon>},
                         {L"5ж.jpg", &kJpegQuadrants, Holds<TJPEGImage>}};
  for (const TCase &c : cases) {
    const std::wstring path = TestFilePath(c.Name);
    WriteTestFile(path, *c.Bytes);
    TPicture picture;
    picture.LoadFromFile(path);
    // The path is narrowed character by character for the failure text alone.
    EXPECT_TRUE(c.Kind(picture)) << std::string(path.begin(), path.end());
    EXPECT_GT(picture.Width(), 0);
  }
}

// Returns the message of the refusal, or an empty text when the load succeeds. An exception of
// another type passes through and fails the calling test.
std::wstring InvalidGraphicText(const std::wstring &path) {
  TPicture picture;
  try {
    picture.LoadFromFile(path);
  } catch (const EInvalidGraphic &error) {
    return error.Message();
  }
  return L"";
}

TEST(Picture, UnknownExtensionsRaiseInvalidGraphic) {
  // This test writes neither file, so the error shows that the extension is judged before the file
  // is opened. The message gives it in lower case.
  EXPECT_EQ(InvalidGraphicText(TestFilePath(L"a.GIF")), L"Unknown picture file extension (.gif)");
  // The dot belongs to the folder. Only the last part of the path counts, and it has no extension.
  EXPECT_EQ(InvalidGraphicText(TestFilePath(L"folder.d\\noextension")),
            L"Unknown picture file extension (.)");
}

TEST(Picture, MissingFileRaisesOpenError) {
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile(TestFilePath(L"missing.jpg")), EFOpenError);
}

TEST(Picture, AFailedLoadKeepsThePicture) {
  const std::wstring broken = TestFilePath(L"broken.bmp");
  // Just the bitmap signature and one more byte, too short to hold a header.
  WriteTestFile(broken, {'B', 'M', 0});
  TPicture picture;
  picture.LoadFromBytes(kBmpRgb24, L"bmp");
  EXPECT_THROW(picture.LoadFromFile(broken), EInvalidGraphic);
  // Five is the width of the picture loaded first: a new graphic may replace the old one only once
  // it has loaded completely.
  EXPECT_EQ(picture.Width(), 5);
}

TEST(Picture, RegisteredFormatsLoadByTheirExtension) {
  // Registered in upper case and used below with a lower-case file name. The function must return
  // a fresh graphic, since the picture takes ownership of it.
  RegisterFileFormat(L"DIB", [] { return std::make_unique<TBitmap>(); });
  const std::wstring path = TestFilePath(L"picture.dib");
  WriteTestFile(path, kBmpRgb24);
  TPicture picture;
  picture.LoadFromFile(path);
  EXPECT_TRUE(Holds<TBitmap>(picture));
}

TEST(Picture, BitmapTurnsAnyPictureIntoA24BitBitmap) {
  TPicture picture;
  picture.LoadFromBytes(kJpegQuadrants, L"jpg");
  // This call changes the picture: the JPEG is replaced by a bitmap made from it, and the
  // reference points to that bitmap.
  TBitmap &bitmap = picture.Bitmap();
  EXPECT_TRUE(Holds<TBitmap>(picture));
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(bitmap.Width(), 16);
  // JPEG is lossy, so only the high four bits of each channel are compared; a nearly white pixel
  // such as 0xFDFEFC still passes.
  EXPECT_EQ(RgbAt(bitmap, 12, 12) & 0xF0F0F0, 0xF0F0F0u);
  TPicture empty;
  // A picture without a graphic gives an empty bitmap rather than an error.
  EXPECT_TRUE(empty.Bitmap().Empty());
}

TEST(Picture, AssignCopiesTheGraphic) {
  TPicture original;
  original.LoadFromBytes(kBmpRgb24, L"bmp");
  TPicture copy;
  copy.Assign(original);
  ASSERT_TRUE(Holds<TBitmap>(copy));
  // Resizing the copy must leave the original at width 5, which would fail if both shared one
  // graphic.
  copy.Bitmap().SetSize(1, 1);
  EXPECT_EQ(original.Width(), 5);
}

TEST(Picture, ChangesOfTheGraphicAreAnnounced) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  picture.LoadFromBytes(kBmpRgb24, L"bmp");
  picture.Bitmap().SetSize(2, 2);
  // One change comes from the load and one from resizing the held bitmap. Fetching the bitmap adds
  // none, as the picture already holds one.
  EXPECT_EQ(changes, 2);
}

TEST(Picture, SavesItsGraphic) {
  TPicture picture;
  picture.LoadFromBytes(kBmpPalette4, L"bmp");
  const std::wstring path = TestFilePath(L"saved.bmp");
  picture.SaveToFile(path);
  TPicture loaded;
  loaded.LoadFromFile(path);
  // Asking for the bitmap converts other kinds only. A graphic that is already a bitmap keeps its
  // own format, here four bits per pixel.
  EXPECT_EQ(loaded.Bitmap().PixelFormat(), pf4bit);
  EXPECT_EQ(RgbAt(loaded.Bitmap(), 4, 2), PatternAt(4, 2));
}

// --- Icons ---

TBitmap *Filled(TBitmap &bitmap, int side, TColor color) {
  bitmap.SetSize(side, side);
  bitmap.Canvas().Brush.Color = color;
  bitmap.Canvas().FillRect({0, 0, side, side});
  // Returns the caller's own bitmap so that calls can be chained; no ownership changes hands.
  return &bitmap;
}

TEST(Icon, LoadsTheImageOfTheSystemIconSizeAndDrawsItMasked) {
  TIcon icon;
  icon.LoadFromBytes(kIcon);
  ASSERT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
  // The colours checked below belong to the image of 32 pixels, so the test stops here if the
  // system icon size is different.
  ASSERT_EQ(icon.Width(), 32);
  TBitmap target;
  Filled(target, 32, clLime)->Canvas().Draw(0, 0, icon);
  EXPECT_EQ(RgbAt(target, 20, 20), 0x0000FFu);
  // The icon is transparent at this point, so the lime background shows through.
  EXPECT_EQ(RgbAt(target, 3, 3), 0x00FF00u);
  // Saving returns the complete file, including the image that was not chosen.
  EXPECT_EQ(icon.SaveToBytes(), kIcon);
}

TEST(Icon, TakesTheLargestImageWhenNoneHasTheSystemSize) {
  TIcon icon;
  // No image has 32 pixels, and the largest stands in the middle, so neither the first nor the
  // last is simply taken.
  icon.LoadFromBytes(BuildIcon({{16, 0xFF0000}, {48, 0x00FF00}, {24, 0x0000FF}}));
  EXPECT_EQ(icon.Width(), 48);
}

TEST(Icon, OwnsAHandleItIsGiven) {
  TIcon source;
  source.LoadFromBytes(kIcon);
  // CopyIcon makes a separate handle, which the new icon owns; the source keeps its own.
  TIcon icon(CopyIcon(source.Handle()));
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Height(), 32);
  // An icon made from a bare handle has no file bytes to write back.
  EXPECT_THROW(icon.SaveToBytes(), EInvalidGraphic);
  const std::unique_ptr<TGraphic> clone = icon.Clone();
  EXPECT_NE(static_cast<TIcon &>(*clone).Handle(), icon.Handle());
  EXPECT_EQ(clone->Width(), 32);
  // After the release the caller must destroy the handle, and this wrapper does so.
  unique_hicon released(icon.ReleaseHandle());
  EXPECT_TRUE(icon.Empty());
}

// Starts from a valid icon with one image and lets the caller damage it, so each case differs from
// a good file in one respect.
std::vector<uint8_t> IconWith(void (*change)(std::vector<uint8_t> &)) {
  std::vector<uint8_t> bytes = BuildIcon({{16, 0xFF0000}});
  change(bytes);
  return bytes;
}

TEST(Icon, RefusesMalformedFiles) {
  // The offsets follow the icon format: the image count is at byte 4, the only entry starts at 6
  // with its data size at 14 and its data offset at 18, and the image header begins at 22 with the
  // width at 26.
  const std::pair<const char *, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"a bitmap file", kBmpRgb24},
      {"no images", IconWith([](std::vector<uint8_t> &b) { b[4] = 0; })},
      {"more images than entries", IconWith([](std::vector<uint8_t> &b) { b[4] = 9; })},
      {"image past the end", IconWith([](std::vector<uint8_t> &b) { b[18] = 0xF0; })},
      {"image larger than the file", IconWith([](std::vector<uint8_t> &b) { b[15] = 0x10; })},
      {"image header of 12 bytes", IconWith([](std::vector<uint8_t> &b) { b[22] = 12; })},
      {"image rows cut short", IconWith([](std::vector<uint8_t> &b) {
         // The file and the size in its entry shrink together, so the entry still fits the file
         // and only the pixel rows are too short.
         b.resize(b.size() - 40);
         b[14] -= 40;
       })},
      {"image wider than its data", IconWith([](std::vector<uint8_t> &b) { b[26] = 200; })},
  };
  for (const auto &[name, bytes] : cases) {
    EXPECT_EQ(LoadError<TIcon>(bytes), L"Icon image is not valid") << name;
  }
}

// --- Image lists ---

// Red with a black corner pixel at (0, 0).
TBitmap *RedWithBlackCorner(TBitmap &bitmap, int width) {
  // Filled makes a square of 16, which is then widened; the area is painted again because the
  // added columns have no colour yet.
  Filled(bitmap, 16, clRed)->SetWidth(width);
  bitmap.Canvas().Brush.Color = clRed;
  bitmap.Canvas().FillRect({0, 0, width, 16});
  bitmap.Canvas().SetPixel(0, 0, clBlack);
  return &bitmap;
}

TEST(ImageList, AddMaskedDrawsTheMaskColourTransparent) {
  TImageList list(nullptr);
  TBitmap image;
  RedWithBlackCorner(image, 16);
  // The result is the index of the first image added. Black occurs only in the corner, so that
  // pixel alone becomes transparent.
  EXPECT_EQ(list.AddMasked(image, clBlack), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(RgbAt(image, 0, 0), 0u) << "the caller's bitmap is left alone";
  TBitmap target;
  Filled(target, 16, clLime);
  list.Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(RgbAt(target, 0, 0), 0x00FF00u);
  EXPECT_EQ(RgbAt(target, 5, 5), 0xFF0000u);
}

TEST(ImageList, AStripAddsOneImagePerWidth) {
  TImageList list(nullptr);
  TBitmap strip;
  RedWithBlackCorner(strip, 48);
  EXPECT_EQ(list.AddMasked(strip, clBlack), 0);
  // A strip of 48 pixels holds three images of the list's width of 16. The second strip therefore
  // starts at index 3 and brings the count to 6.
  EXPECT_EQ(list.AddMasked(strip, clBlack), 3);
  EXPECT_EQ(list.Count(), 6);
}

TEST(ImageList, AMaskBitmapMarksTransparentPixelsWhite) {
  TImageList list(nullptr);
  TBitmap image, mask;
  Filled(image, 16, clBlue);
  // A single white pixel in a black mask makes one transparent point, and its neighbour at (4, 4)
  // stays opaque.
  Filled(mask, 16, clBlack)->Canvas().SetPixel(3, 3, clWhite);
  list.Add(image, &mask);
  TBitmap target;
  Filled(target, 16, clLime);
  list.Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(RgbAt(target, 3, 3), 0x00FF00u);
  EXPECT_EQ(RgbAt(target, 4, 4), 0x0000FFu);
}

TEST(ImageList, BackgroundColourFillsTheTransparentPixels) {
  TImageList list(nullptr);
  TBitmap image;
  list.AddMasked(*RedWithBlackCorner(image, 16), clBlack);
  list.SetBkColor(clYellow);
  TBitmap target;
  Filled(target, 16, clLime);
  list.Draw(target.Canvas(), 0, 0, 0);
  // With a background colour set, the masked corner is painted yellow instead of letting the lime
  // target through.
  EXPECT_EQ(RgbAt(target, 0, 0), 0xFFFF00u);
}

TEST(ImageList, DisabledImagesAreGreyAndStillMasked) {
  TImageList list(nullptr);
  TBitmap image;
  list.AddMasked(*RedWithBlackCorner(image, 16), clBlack);
  TBitmap target;
  Filled(target, 16, clLime);
  // The last argument asks for the disabled look.
  list.Draw(target.Canvas(), 0, 0, 0, false);
  EXPECT_EQ(RgbAt(target, 0, 0), 0x00FF00u);
  // 0x55 is 85, the mean of 255, 0 and 0, so pure red turns into that grey.
  EXPECT_EQ(RgbAt(target, 5, 5), 0x555555u);
}

TEST(ImageList, IndexesOutsideTheListDrawNothing) {
  TImageList list(nullptr);
  TBitmap target;
  Filled(target, 16, clLime);
  // The list is empty, so index 0 is already past its end; the next call tries the other side.
  list.Draw(target.Canvas(), 0, 0, 0);
  list.Draw(target.Canvas(), 0, 0, -1);
  EXPECT_EQ(RgbAt(target, 5, 5), 0x00FF00u);
}

TEST(ImageList, ANewImageSizeEmptiesTheList) {
  TImageList list(nullptr);
  TBitmap image;
  list.AddMasked(*RedWithBlackCorner(image, 16), clBlack);
  // Images of the old size cannot stay in a list of another size, so they are dropped and have to
  // be added again.
  list.SetWidth(32);
  list.SetHeight(32);
  EXPECT_EQ(list.Count(), 0);
  int width = 0, height = 0;
  // Asks the native list, since the new size must have reached the handle and not only the
  // wrapper.
  ImageList_GetIconSize(list.Handle(), &width, &height);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(list.ClassName(), L"TImageList");
}

} // namespace
