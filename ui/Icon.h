// Icons: an owned HICON drawn with its mask.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/Handles.h"

class TIcon : public TGraphic {
public:
  TIcon() { FTransparent = true; }
  // Takes ownership of the handle.
  explicit TIcon(HICON icon) : TIcon() { SetHandle(icon); }
  std::wstring ClassName() const override { return L"TIcon"; }

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  HICON Handle() const { return FHandle.get(); }
  // Takes ownership of the handle; the icon file data is dropped.
  void SetHandle(HICON icon);
  // Gives the handle up to the caller; the icon becomes empty.
  HICON ReleaseHandle();

  void Draw(TCanvas &canvas, const RECT &r) const override;
  // An icon file: the image of the system's icon size with the most colours,
  // else the largest.
  void LoadFromBytes(std::span<const uint8_t> bytes) override;
  // The icon file it was loaded from; an icon made from a handle has none.
  std::vector<uint8_t> SaveToBytes() const override;
  std::unique_ptr<TGraphic> Clone() const override;

private:
  void Adopt(HICON icon);

  unique_hicon FHandle;
  int FWidth = 0, FHeight = 0;
  std::vector<uint8_t> FData;
};
