// Image lists: equal-sized images with masks, kept by the common controls.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/Bitmap.h"
#include "ui/Component.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"

namespace ui {

inline void DestroyImageListHandle(HIMAGELIST list) { ImageList_Destroy(list); }
using unique_himagelist = unique_handle<HIMAGELIST, DestroyImageListHandle>;

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner) : TComponent(owner) {}
  std::wstring ClassName() const override { return L"TImageList"; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new image size empties the list.
  void SetWidth(int width) { SetImageSize(width, height_); }
  void SetHeight(int height) { SetImageSize(width_, height); }
  // The colour behind the images; clNone draws them transparent.
  TColor BkColor() const { return bk_color_; }
  void SetBkColor(TColor color);

  int Count() const;
  // A picture wider than the list adds one image per Width() pixels. The
  // mask is white where the image is transparent; without one the image is
  // opaque. Returns the index of the first image added.
  int Add(const TBitmap& image, const TBitmap* mask);
  // Pixels of the mask colour become transparent.
  int AddMasked(const TBitmap& image, TColor maskColor);
  void Clear();
  // A disabled image is drawn in grey.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

  // The list (ILC_COLOR24 | ILC_MASK), made on first use.
  HIMAGELIST Handle() const;
  // Shows the images of a list that stays its owner's (the shell's system
  // list); the image size becomes that list's.
  void ShareImages(HIMAGELIST list);

 private:
  void SetImageSize(int width, int height);
  void DrawDisabled(TCanvas& canvas, int x, int y, int index) const;

  int width_ = 16, height_ = 16;
  TColor bk_color_ = clNone;
  mutable unique_himagelist handle_;
  HIMAGELIST shared_ = nullptr;
};

}  // namespace ui
