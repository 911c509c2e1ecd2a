/*
 * Loads picture files through a replaceable reader and keeps the decoded results in a map. A
 * request first looks in the map; otherwise the bytes are read, the size in the header is checked
 * against the limit, and only then are the pixels decoded and stored. Failures are raised again
 * with the skin's own name for the file.
 */
#include "skin/SkinPictures.h"

#include "skin/sUtils.h"
#include "ui/Exceptions.h"
#include "ui/Files.h"
#include "ui/GraphicErrors.h"
#include "ui/JpegCodec.h"
#include "ui/Strings.h"

#include <filesystem>
#include <fstream>

namespace {

std::wstring Quoted(const std::wstring &Value) { return L"«" + Excerpt(Value) + L"»"; }

EInvalidGraphic NotAPicture(const std::wstring &Value) {
  return EInvalidGraphic(L"файл " + Quoted(Value) + L" не читается как рисунок");
}

} // namespace

TsSkinPictures::TsSkinPictures(std::int64_t MaxPixels, TReadFile Read)
    : FMaxPixels(MaxPixels), FRead(std::move(Read)) {}

std::optional<std::vector<std::uint8_t>> TsSkinPictures::ReadFromDisk(const std::wstring &FileName) {
  if (!FileExists(FileName)) return std::nullopt;
  std::ifstream File(std::filesystem::path(FileName), std::ios::binary);
  std::vector<std::uint8_t> Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit, so a file that exists but does
  // not open raises here instead of passing as empty.
  if (!File.eof() && File.fail()) throw EInOutError(L"I/O error: " + FileName, 0);
  return Bytes;
}

// Reads the whole file and stores nothing; a file that exists but cannot be read raises.
bool TsSkinPictures::Exists(const std::wstring &FileName) const { return FRead(FileName).has_value(); }

const TSkinPicture &TsSkinPictures::Read(const std::wstring &FileName, const std::wstring &Value,
                                         TSkinPictureKind Kind) {
  // Names differing only in ASCII letter case share an entry; the same file asked for as another
  // kind gets its own.
  const auto Key = std::make_pair(AsciiUpperCase(FileName), Kind);
  if (const auto Found = FPictures.find(Key); Found != FPictures.end()) return Found->second;
  std::optional<std::vector<std::uint8_t>> Bytes;
  try {
    Bytes = FRead(FileName);
  } catch (const EInOutError &Error) {
    throw EInOutError(L"не удаётся прочитать файл " + Quoted(Value), Error.ErrorCode);
  }
  if (!Bytes) throw EFOpenError(L"нет файла " + Quoted(Value));
  const bool Jpeg = Kind == TSkinPictureKind::Jpeg;
  TPictureSize Size;
  try {
    Size = Jpeg ? JpegSize(*Bytes) : BmpSize(*Bytes);
  } catch (const EInvalidGraphic &) {
    throw NotAPicture(Value);
  }
  // The header's claim decides before the pixels take any memory.
  if (std::int64_t{Size.Width} * Size.Height > FMaxPixels)
    throw EInvalidGraphic(L"файл " + Quoted(Value) + L" не читается как рисунок: его " +
                          std::to_wstring(Size.Width) + L" × " + std::to_wstring(Size.Height) +
                          L" точек больше, чем скин может показать");
  TSkinPicture Picture;
  try {
    Picture.Image = Jpeg ? DecodeJpeg(*Bytes) : DecodeBmp(*Bytes);
  } catch (const EInvalidGraphic &) {
    throw NotAPicture(Value);
  }
  if (Jpeg) Picture.Bytes = std::move(*Bytes);
  // Only a fully decoded picture is stored, so a failed one is tried again on the next call. Map
  // references stay valid when later pictures are added.
  return FPictures.emplace(Key, std::move(Picture)).first->second;
}
