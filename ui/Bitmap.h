// The device-independent bitmap.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/Graphic.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"
#include "ui/ImageCodecs.h"

enum TPixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// A top-down DIB section. Scan lines hold the pixels in the DIB layout of the
// pixel format (24 bits: blue, green, red). Bitmap files load at their own
// depth and save at the bitmap's.
class TBitmap : public TGraphic {
public:
  TBitmap() = default;
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  ~TBitmap() override;
  std::wstring ClassName() const override { return L"TBitmap"; }

  int Width() const override { return FFormat.Width; }
  int Height() const override { return FFormat.Height; }
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  // Keeps the top-left part of the picture; new pixels are black.
  void SetSize(int width, int height);

  TPixelFormat PixelFormat() const;
  // Converts the pixels. A palette format gets a fixed palette (black and
  // white; the 16 standard colours; those, a colour cube and greys), after
  // the colours of a smaller palette the picture had.
  void SetPixelFormat(TPixelFormat format);
  // Palette formats: 2^bits entries 0x00RRGGBB.
  const std::vector<uint32_t> &Palette() const { return FFormat.Palette; }

  uint8_t *ScanLine(int y);
  const uint8_t *ScanLine(int y) const;
  int ScanLineSize() const { return static_cast<int>(DibStride(Width(), FFormat.BitCount)); }

  // A canvas on a memory DC holding the bitmap, made on first use.
  TCanvas &Canvas() { return MemoryCanvas(); }
  // The DIB section. Once the canvas exists the bitmap stays selected into
  // its DC, so give the handle only to calls that do not select it themselves.
  HBITMAP Handle() const { return FDib.get(); }

  // The colour that Transparent drawing leaves out: the one set, or else the
  // bottom-left pixel (clDefault for an empty bitmap).
  TColor TransparentColor() const;
  // clDefault goes back to the bottom-left pixel.
  void SetTransparentColor(TColor color);

  // Copies a bitmap, or draws another graphic onto a 24-bit white bitmap.
  void Assign(const TGraphic &source);
  // Assign and SetPixelFormat in one step: the pixels are converted straight into the new bitmap.
  void AssignAs(const TBitmap &source, TPixelFormat format);
  // Takes pixels decoded elsewhere.
  void SetImage(const TDibImage &image);

  void Draw(TCanvas &canvas, const RECT &r) const override;
  void LoadFromBytes(std::span<const uint8_t> bytes) override;
  std::vector<uint8_t> SaveToBytes() const override;
  std::unique_ptr<TGraphic> Clone() const override;

private:
  // Puts a DIB section of the format in place of the old one.
  void Adopt(unique_hbitmap dib, uint8_t *bits, const TDibFormat &format);
  bool HasFormat(TPixelFormat format) const;
  // Puts the source's pixels, converted to the format, in a new DIB section.
  void Convert(const TDibFormat &from, const uint8_t *bits, TPixelFormat format);
  TCanvas &MemoryCanvas() const;

  TDibFormat FFormat;
  unique_hbitmap FDib;
  uint8_t *FBits = nullptr;
  TColor FTransparentColor = clDefault;
  mutable unique_hdc FDC;
  mutable HGDIOBJ FDCBitmap = nullptr; // the DC's own bitmap, put back before the DC goes
  mutable std::unique_ptr<TCanvas> FCanvas;
};
