// The picture files of a folder skin, read for one loading of the skin: each file is read and decoded
// once however many keys name it, and a picture whose header claims more pixels than a skin can use
// is refused before any pixel memory is taken. No windowing system here: the whole road from a file
// to its pixels is built natively for fuzzing too.
#pragma once

#include "ui/ImageCodecs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class TSkinPictureKind { Bitmap, Jpeg };

struct TSkinPicture {
  TDibImage Image;                 // a bitmap at its own depth, a JPEG picture at 24 bits
  std::vector<std::uint8_t> Bytes; // a JPEG picture's compressed data, kept with it
};

class TsSkinPictures {
public:
  // The bytes of a file, nothing when there is no such file (a folder counts as none); raises
  // EInOutError when it exists but cannot be read. By default the file system's.
  using TReadFile = std::function<std::optional<std::vector<std::uint8_t>>(const std::wstring &)>;

  explicit TsSkinPictures(std::int64_t MaxPixels, TReadFile Read = ReadFromDisk);

  // The picture of a file, Value being the skin's own name for it, which the errors give: EFOpenError
  // when there is no such file, EInOutError when it cannot be read, EInvalidGraphic when it is no
  // picture of its kind or is larger than MaxPixels.
  const TSkinPicture &Read(const std::wstring &FileName, const std::wstring &Value, TSkinPictureKind Kind);
  bool Exists(const std::wstring &FileName) const;

  static std::optional<std::vector<std::uint8_t>> ReadFromDisk(const std::wstring &FileName);

private:
  std::int64_t FMaxPixels;
  TReadFile FRead;
  std::map<std::pair<std::wstring, TSkinPictureKind>, TSkinPicture> FPictures;
};

// The pixels a skin can use in one picture: the screen's several times over.
constexpr std::int64_t SkinPicturePixels(int ScreenWidth, int ScreenHeight) {
  return std::int64_t{4} * ScreenWidth * ScreenHeight;
}
