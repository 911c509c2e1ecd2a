/*
 * Holds one graphic of a kind picked from a table that maps lower-case extensions to factories.
 * Loading makes a graphic, fills it and hands it to SetGraphic, the single place where the held
 * graphic is replaced, its change callback is hooked up and OnChange is raised.
 */
#include "ui/Picture.h"

#include <map>

#include "ui/GraphicErrors.h"
#include "ui/Icon.h"
#include "ui/Jpeg.h"
#include "ui/Strings.h"

namespace {

template <typename T> std::unique_ptr<TGraphic> Make() { return std::make_unique<T>(); }

// Built on first use, so a registration made during another file's static initialisation finds the
// table ready.
std::map<std::wstring, TGraphicFactory> &FileFormats() {
  static std::map<std::wstring, TGraphicFactory> formats = {{L"bmp", Make<TBitmap>},
                                                            {L"jpg", Make<TJPEGImage>},
                                                            {L"jpeg", Make<TJPEGImage>},
                                                            {L"ico", Make<TIcon>}};
  return formats;
}

// The text after the last dot of the file's own name, lower-cased.
std::wstring ExtensionOf(const std::wstring &fileName) {
  const size_t nameStart = fileName.find_last_of(L"\\/:");
  const size_t dot = fileName.rfind(L'.');
  // A dot before the last separator belongs to a folder: "C:\a.b\file" has no extension,
  // "C:\a.b\file.BMP" gives "bmp".
  if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) return {};
  return AsciiLowerCase(fileName.substr(dot + 1));
}

std::unique_ptr<TGraphic> NewGraphicFor(const std::wstring &extension) {
  const auto format = FileFormats().find(AsciiLowerCase(extension));
  if (format == FileFormats().end())
    throw EInvalidGraphic(L"Unknown picture file extension (." + AsciiLowerCase(extension) + L")");
  return format->second();
}

} // namespace

void RegisterFileFormat(const std::wstring &extension, TGraphicFactory factory) {
  // Registering an extension again replaces its factory.
  FileFormats()[AsciiLowerCase(extension)] = std::move(factory);
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
  Changed();
}

void TPicture::LoadFromFile(const std::wstring &fileName) {
  std::unique_ptr<TGraphic> graphic = NewGraphicFor(ExtensionOf(fileName));
  // Loads before SetGraphic, so an exception here leaves the old graphic in place.
  graphic->LoadFromFile(fileName);
  SetGraphic(std::move(graphic));
}

void TPicture::LoadFromBytes(std::span<const uint8_t> bytes, const std::wstring &extension) {
  std::unique_ptr<TGraphic> graphic = NewGraphicFor(extension);
  graphic->LoadFromBytes(bytes);
  SetGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const std::wstring &fileName) const {
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

TBitmap &TPicture::Bitmap() {
  if (auto *bitmap = dynamic_cast<TBitmap *>(FGraphic.get())) return *bitmap;
  auto bitmap = std::make_unique<TBitmap>();
  // Copies while the old graphic is still alive; SetGraphic below destroys it. An empty picture
  // gets a new bitmap too. The returned reference lasts until the graphic is replaced.
  if (FGraphic) bitmap->Assign(*FGraphic);
  TBitmap &result = *bitmap;
  SetGraphic(std::move(bitmap));
  return result;
}

void TPicture::Assign(const TPicture &source) {
  if (&source == this) return;
  // Each picture owns its own clone; an empty source empties this one.
  SetGraphic(source.FGraphic ? source.FGraphic->Clone() : nullptr);
}
