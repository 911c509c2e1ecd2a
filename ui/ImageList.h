// Image lists: equal-sized images with masks, kept by the common controls.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/Bitmap.h"
#include "ui/Component.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"

class TCustomImageList : public TComponent {
public:
  explicit TCustomImageList(TComponent *owner) : TComponent(owner) {}
  std::wstring ClassName() const override { return L"TCustomImageList"; }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new image size empties the list.
  void SetWidth(int width) { SetImageSize(width, FHeight); }
  void SetHeight(int height) { SetImageSize(FWidth, height); }
  // The colour behind the images; clNone draws them transparent.
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor color);

  int Count() const;
  // A picture wider than the list adds one image per Width() pixels. The
  // mask is white where the image is transparent; without one the image is
  // opaque. Returns the index of the first image added.
  int Add(const TBitmap &image, const TBitmap *mask);
  // Pixels of the mask colour become transparent.
  int AddMasked(const TBitmap &image, TColor maskColor);
  void Clear();
  // A disabled image is drawn in grey.
  void Draw(TCanvas &canvas, int x, int y, int index, bool enabled = true) const;

  // The list (ILC_COLOR24 | ILC_MASK), made on first use.
  HIMAGELIST Handle() const;
  // Shows the images of a list that stays its owner's (the shell's system
  // list); the image size becomes that list's.
  void ShareImages(HIMAGELIST list);

private:
  void SetImageSize(int width, int height);
  void DrawDisabled(TCanvas &canvas, int x, int y, int index) const;

  int FWidth = 16, FHeight = 16;
  TColor FBkColor = clNone;
  mutable unique_himagelist FHandle;
  HIMAGELIST FShared = nullptr;
};

// The image list that layouts hold.
class TImageList : public TCustomImageList {
public:
  using TCustomImageList::TCustomImageList;
  std::wstring ClassName() const override { return L"TImageList"; }
  // Width, Height, BkColor, and Images: a collection of items whose Bitmap file is added with
  // its bottom-left pixel's colour as the transparent one.
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
};
