// libFuzzer entry: the whole road of a folder skin, from its Options.dat and the picture files it
// names to the values, masks and pictures the skin loader puts in its tables. The input is a small
// virtual skin folder: Options.dat, then any number of files, each after a line "@@ NAME". A damaged
// skin may be refused only with the errors the loader reports to the user, and no input may take more
// than a second or more memory than the bound (run.sh gives libFuzzer both), so that freezes and
// picture bombs are found as well as crashes.
#include "fuzz_file.h"
#include "skin/SkinMaskValues.h"
#include "skin/SkinPictures.h"
#include "skin/SkinSections.h"
#include "skin/sUtils.h"
#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"
#include "ui/IniFile.h"

#include <map>
#include <string_view>

namespace {

using TFolder = std::map<std::wstring, std::vector<std::uint8_t>>;

// Options.dat's text and the folder's files, named in upper case as the file system finds them.
std::string SplitFolder(std::string_view Input, TFolder &Files) {
  constexpr std::string_view Marker = "\n@@ ";
  std::size_t End = Input.find(Marker);
  const std::string Options(Input.substr(0, End));
  while (End != std::string_view::npos) {
    const std::size_t NameAt = End + Marker.size();
    const std::size_t NameEnd = std::min(Input.find('\n', NameAt), Input.size());
    End = Input.find(Marker, NameEnd);
    const std::string_view Body = NameEnd < Input.size() ? Input.substr(NameEnd + 1, End - NameEnd - 1) : "";
    const std::string Name(Input.substr(NameAt, NameEnd - NameAt));
    Files[AsciiUpperCase(std::wstring(Name.begin(), Name.end()))].assign(Body.begin(), Body.end());
  }
  return Options;
}

// As the loader converts a bitmap to 24 bits.
void To24Bits(const TDibImage &Image) {
  const TDibFormat Rgb{Image.Format.Width, Image.Format.Height, 24, false, {}};
  std::vector<std::uint8_t> Pixels(DibStride(Rgb.Width, 24) * static_cast<std::size_t>(Rgb.Height));
  ConvertPixels(Image.Format, Image.Pixels, Rgb, Pixels);
}

bool EndsWith(const std::wstring &Value, const wchar_t *Extension) {
  return AsciiUpperCase(Value).ends_with(Extension);
}

// The loader's readings of one key: a mask rectangle in the master bitmap, else a picture.
void ReadKey(TsSkinPictures &Pictures, std::optional<TPoint> Master, const std::wstring &Value) {
  if (Master && Value.find(L'#') != std::wstring::npos) {
    if (const auto Mask = MaskRectangle(Value)) IsDrawableGeometry(*Mask, std::nullopt, Master);
    return;
  }
  const bool Jpeg = EndsWith(Value, L".JPG") || EndsWith(Value, L".JPEG");
  if (!Jpeg && !EndsWith(Value, L".BMP")) return;
  const TSkinPicture &Picture =
      Pictures.Read(Value, Value, Jpeg ? TSkinPictureKind::Jpeg : TSkinPictureKind::Bitmap);
  if (!Jpeg) {
    To24Bits(Picture.Image);
    const TPoint Size{Picture.Image.Format.Width, Picture.Image.Format.Height};
    IsDrawableGeometry({}, Size, Master);
  }
}

void LoadSkin(const TMemIniFile &Ini, TsSkinPictures &Pictures) {
  std::optional<TPoint> Master;
  const std::wstring MasterName = Ini.ReadString(L"GLOBALINFO", L"MASTERBITMAP", L"");
  if (!MasterName.empty()) {
    const TSkinPicture &Picture = Pictures.Read(MasterName, MasterName, TSkinPictureKind::Bitmap);
    To24Bits(Picture.Image);
    Master = TPoint{Picture.Image.Format.Width, Picture.Image.Format.Height};
  }
  for (const std::wstring &Section : Ini.ReadSections())
    for (const std::wstring &Key : Ini.ReadSection(Section))
      ReadKey(Pictures, Master, Ini.ReadString(Section, Key, L""));
  TsSkinGlobals Globals;
  ReadFolderGlobals(Ini, Globals);
  TsGeneralDataArray Sections;
  ReadFolderSections(Ini, Sections);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static TFuzzFile file;
  TFolder Files;
  const std::string Options = SplitFolder({reinterpret_cast<const char *>(data), size}, Files);
  const TMemIniFile Ini(file.Write(reinterpret_cast<const std::uint8_t *>(Options.data()), Options.size()));
  TsSkinPictures Pictures(SkinPicturePixels(1024, 768), [&Files](const std::wstring &Name) {
    const auto Found = Files.find(AsciiUpperCase(Name));
    return Found == Files.end() ? std::nullopt : std::optional(Found->second);
  });
  try {
    LoadSkin(Ini, Pictures);
  } catch (const EConvertError &) {
  } catch (const EFOpenError &) {
  } catch (const EInOutError &) {
  } catch (const EInvalidGraphic &) {
  }
  return 0;
}
