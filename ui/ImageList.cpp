#include "ui/ImageList.h"

#include "ui/Exceptions.h"

namespace ui {

namespace {

// Stands for the transparent pixels of a disabled image while it is greyed.
constexpr TColor kDisabledKey = 0xFF00FF;

COLORREF ListColor(TColor color) { return color == clNone ? CLR_NONE : ColorToRGB(color); }

int Checked(int index) {
  if (index < 0) throw EInvalidOperation(L"Cannot add the image to the image list");
  return index;
}

}  // namespace

HIMAGELIST TImageList::Handle() const {
  if (shared_) return shared_;
  if (!handle_) {
    handle_.reset(ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 4, 4));
    if (!handle_) throw EOutOfResources(L"Out of system resources");
    ImageList_SetBkColor(handle_.get(), ListColor(bk_color_));
  }
  return handle_.get();
}

void TImageList::ShareImages(HIMAGELIST list) {
  handle_.reset();
  shared_ = list;
  ImageList_GetIconSize(list, &width_, &height_);
}

void TImageList::SetImageSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Clear();
}

void TImageList::SetBkColor(TColor color) {
  bk_color_ = color;
  if (shared_ || handle_) ImageList_SetBkColor(Handle(), ListColor(color));
}

int TImageList::Count() const { return shared_ || handle_ ? ImageList_GetImageCount(Handle()) : 0; }

// The list is given copies: a copy has no canvas, so it is in no DC (a bitmap
// can be selected into one DC only), and ImageList_AddMasked blackens the
// masked pixels of the bitmap it is given.
int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
  TBitmap picture;
  picture.Assign(image);
  if (!mask) return Checked(ImageList_Add(Handle(), picture.Handle(), nullptr));
  TBitmap monochrome;
  monochrome.Assign(*mask);
  monochrome.SetPixelFormat(pf1bit);
  return Checked(ImageList_Add(Handle(), picture.Handle(), monochrome.Handle()));
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  TBitmap picture;
  picture.Assign(image);
  return Checked(ImageList_AddMasked(Handle(), picture.Handle(), ColorToRGB(maskColor)));
}

void TImageList::Clear() {
  if (shared_)
    shared_ = nullptr;
  else
    handle_.reset();
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  if (!enabled) {
    DrawDisabled(canvas, x, y, index);
    return;
  }
  ImageList_DrawEx(Handle(), index, canvas.Handle(), x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
}

// Each pixel of the image becomes the mean of its three channels.
void TImageList::DrawDisabled(TCanvas& canvas, int x, int y, int index) const {
  TBitmap face(width_, height_);
  face.Canvas().Brush.Color = kDisabledKey;
  face.Canvas().FillRect({0, 0, width_, height_});
  ImageList_DrawEx(Handle(), index, face.Canvas().Handle(), 0, 0, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
  for (int row = 0; row < height_; ++row) {
    uint8_t* p = face.ScanLine(row);
    for (int column = 0; column < width_; ++column, p += 3) {
      const bool key = p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF;
      if (!key) p[0] = p[1] = p[2] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
  }
  face.SetTransparentColor(kDisabledKey);
  face.SetTransparent(true);
  canvas.Draw(x, y, face);
}

}  // namespace ui
