// A picture of any registered kind, chosen by the file extension.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "ui/Bitmap.h"

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

// Makes files with the extension (without the dot, any case) load as the
// factory's graphic. "bmp", "jpg", "jpeg" and "ico" are registered from the start.
void RegisterFileFormat(const std::wstring &extension, TGraphicFactory factory);

class TPicture : public TObject {
public:
  TPicture() = default;
  TPicture(const TPicture &) = delete;
  TPicture &operator=(const TPicture &) = delete;
  std::wstring ClassName() const override { return L"TPicture"; }

  TGraphic *Graphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);

  // Raises EInvalidGraphic "Unknown picture file extension (.ext)" for an
  // extension without a format, EFOpenError when the file cannot be opened.
  // On failure the picture stays as it was.
  void LoadFromFile(const std::wstring &fileName);
  // Picture data of the format registered for the extension.
  void LoadFromBytes(std::span<const uint8_t> bytes, const std::wstring &extension);
  // Nothing is written for an empty picture.
  void SaveToFile(const std::wstring &fileName) const;

  // The picture as a bitmap; any other graphic is replaced by its bitmap copy.
  TBitmap &Bitmap();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Copies the other picture's graphic.
  void Assign(const TPicture &source);

  std::function<void()> OnChange;

private:
  void Changed();
  std::unique_ptr<TGraphic> FGraphic;
};
