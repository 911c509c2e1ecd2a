// The abstract picture that canvases draw and pictures hold: bitmaps, JPEG images and icons derive from it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/Component.h"

class TCanvas;

// A picture of some kind (bitmap, JPEG, icon) that can be drawn, loaded and
// saved. Files are read whole and handed to LoadFromBytes.
class TGraphic : public TObject {
public:
  TGraphic() = default;
  TGraphic(const TGraphic &) = delete;
  TGraphic &operator=(const TGraphic &) = delete;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // Draws the whole picture stretched over r.
  virtual void Draw(TCanvas &canvas, const RECT &r) const = 0;

  // Raises EFOpenError when the file cannot be opened, EInvalidGraphic when
  // its data is not a picture of this kind.
  void LoadFromFile(const std::wstring &fileName);
  virtual void LoadFromBytes(std::span<const uint8_t> bytes) = 0;
  // Raises EFCreateError when the file cannot be written.
  void SaveToFile(const std::wstring &fileName) const;
  virtual std::vector<uint8_t> SaveToBytes() const = 0;
  // A copy of the same kind.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);

  std::function<void()> OnChange;

protected:
  void Changed();
  bool FTransparent = false;
};
