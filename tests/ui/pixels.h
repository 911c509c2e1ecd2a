// A 32-bit picture in a memory DC, for tests that read back what controls paint.
#pragma once
#include <windows.h>

#include <cstdint>

#include "ui/Handles.h"

// A 32-bit picture in a memory DC that controls paint into.
class TPixels {
public:
  TPixels(int width, int height) : FWidth(width), FDc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    FBitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    FBits = static_cast<const uint32_t *>(bits);
    FOld = SelectObject(FDc.get(), FBitmap.get());
  }
  ~TPixels() { SelectObject(FDc.get(), FOld); }
  HDC Dc() const { return FDc.get(); }
  COLORREF At(int x, int y) const {
    GdiFlush();
    uint32_t p = FBits[y * FWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

private:
  int FWidth;
  unique_hdc FDc;
  unique_hbitmap FBitmap;
  const uint32_t *FBits = nullptr;
  HGDIOBJ FOld;
};
