/*
 * Wraps a common-controls image list that is either owned, in FHandle, or borrowed, in FShared; at
 * most one of the two is set. Handle() creates the owned list on first use, so size and background
 * colour can be set before a list exists. Clearing, or changing the size, drops the list, and the
 * next Handle() builds an owned one from the stored fields.
 */
#include "ui/ImageList.h"

#include "ui/Exceptions.h"
#include "ui/LayoutReader.h"

namespace {

// Stands for the transparent pixels of a disabled image while it is greyed.
constexpr TColor kDisabledKey = 0xFF00FF;

COLORREF ListColor(TColor color) { return color == clNone ? CLR_NONE : ColorToRGB(color); }

int Checked(int index) {
  // The image list functions return -1 on failure; here that becomes an exception.
  if (index < 0) throw EInvalidOperation(L"Cannot add the image to the image list");
  return index;
}

} // namespace

HIMAGELIST TCustomImageList::Handle() const {
  if (FShared) return FShared;
  if (!FHandle) {
    FHandle.reset(ImageList_Create(FWidth, FHeight, ILC_COLOR24 | ILC_MASK, 4, 4));
    if (!FHandle) throw EOutOfResources(L"Out of system resources");
    // SetBkColor only stores the colour while there is no list, so it is applied now.
    ImageList_SetBkColor(FHandle.get(), ListColor(FBkColor));
  }
  return FHandle.get();
}

void TCustomImageList::ShareImages(HIMAGELIST list) {
  // An owned list is destroyed with its images before the borrowed one takes its place.
  FHandle.reset();
  FShared = list;
  ImageList_GetIconSize(list, &FWidth, &FHeight);
}

void TCustomImageList::SetImageSize(int width, int height) {
  if (width == FWidth && height == FHeight) return;
  FWidth = width;
  FHeight = height;
  Clear();
}

void TCustomImageList::SetBkColor(TColor color) {
  FBkColor = color;
  if (FShared || FHandle) ImageList_SetBkColor(Handle(), ListColor(color));
}

// Counting does not create a list: without one the answer is 0, and Draw then leaves at once.
int TCustomImageList::Count() const { return FShared || FHandle ? ImageList_GetImageCount(Handle()) : 0; }

// The list is given copies: a copy has no canvas, so it is in no DC (a bitmap
// can be selected into one DC only), and ImageList_AddMasked blackens the
// masked pixels of the bitmap it is given.
int TCustomImageList::Add(const TBitmap &image, const TBitmap *mask) {
  TBitmap picture;
  picture.Assign(image);
  if (!mask) return Checked(ImageList_Add(Handle(), picture.Handle(), nullptr));
  TBitmap monochrome;
  monochrome.Assign(*mask);
  monochrome.SetPixelFormat(pf1bit);
  return Checked(ImageList_Add(Handle(), picture.Handle(), monochrome.Handle()));
}

int TCustomImageList::AddMasked(const TBitmap &image, TColor maskColor) {
  TBitmap picture;
  picture.Assign(image);
  return Checked(ImageList_AddMasked(Handle(), picture.Handle(), ColorToRGB(maskColor)));
}

void TCustomImageList::Clear() {
  // A borrowed list is only forgotten, since it belongs to its owner; the image size taken from it
  // stays.
  if (FShared)
    FShared = nullptr;
  else
    FHandle.reset();
}

void TCustomImageList::Draw(TCanvas &canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  if (!enabled) {
    DrawDisabled(canvas, x, y, index);
    return;
  }
  ImageList_DrawEx(Handle(), index, canvas.Handle(), x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
}

// Each pixel of the image becomes the mean of its three channels.
void TCustomImageList::DrawDisabled(TCanvas &canvas, int x, int y, int index) const {
  TBitmap face(FWidth, FHeight);
  // Where the image's mask lets the background through, the key colour stays and marks the pixel
  // as transparent.
  face.Canvas().Brush.Color = kDisabledKey;
  face.Canvas().FillRect({0, 0, FWidth, FHeight});
  ImageList_DrawEx(Handle(), index, face.Canvas().Handle(), 0, 0, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
  for (int row = 0; row < FHeight; ++row) {
    uint8_t *p = face.ScanLine(row);
    for (int column = 0; column < FWidth; ++column, p += 3) {
      // The key reads the same in either byte order. A grey has equal channels, so no greyed pixel
      // can turn into the key; 30, 60 and 90 give 60.
      const bool key = p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF;
      if (!key) p[0] = p[1] = p[2] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
  }
  face.SetTransparentColor(kDisabledKey);
  face.SetTransparent(true);
  canvas.Draw(x, y, face);
}

bool TImageList::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Width")
    SetWidth(context.Integer(value));
  else if (path == L"Height")
    SetHeight(context.Integer(value));
  else if (path == L"BkColor")
    SetBkColor(context.Color(value));
  else if (path == L"Images") {
    // A changed Width or Height clears the list, so both have to be applied before the images.
    for (const TLayoutItem &item : value.AsCollection())
      for (const TLayoutProperty &property : item.Properties) {
        if (property.Path != L"Bitmap")
          context.Fail(property.Value, L"unknown image property " + property.Path);
        TBitmap image;
        image.LoadFromBytes(context.FileBytes(property.Value));
        AddMasked(image, image.TransparentColor());
      }
  } else
    return TCustomImageList::ApplyProperty(path, value, context);
  return true;
}
