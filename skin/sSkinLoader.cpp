/*
 * Fills a skin's tables of masks, patterns and sections, either from the ini file of a folder skin
 * or from a stored internal skin, and then adds what the common sections hold. The ini file wins
 * when both are given, and without either the loading functions do nothing. Ini values pass
 * through a filter that recognises master bitmap rectangles and picture names, while stored
 * records are converted directly. The master bitmap has to be loaded before the masks, because
 * rectangles refer to it and each mask is checked against it. LoadPatterns can add masks too,
 * since small textures are kept as such.
 */
#include "skin/sSkinLoader.h"

#include "skin/SkinMaskValues.h"
#include "skin/SkinPictures.h"
#include "skin/SkinSections.h"
#include "skin/sStoredSkins.h"
#include "skin/sUtils.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/Files.h"
#include "ui/GraphicErrors.h"
#include "ui/IniFile.h"
#include "ui/Strings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

namespace {

const std::wstring GlobalInfo = L"GLOBALINFO";
constexpr int SmallTexturePixels = 90000; // smaller JPEG textures become masks

// ----- Values -----------------------------------------------------------------------------------------

bool Holds(const std::wstring &Value, const wchar_t *Extension) {
  return AsciiUpperCase(Value).find(Extension) != std::wstring::npos;
}

bool IsJpegName(const std::wstring &Value) { return Holds(Value, L".JPG") || Holds(Value, L".JPEG"); }

// A colon marks a path with a drive, which is used as it stands. Otherwise the name is appended
// directly, so SkinPath has to end with its separator.
std::wstring SkinFileName(const TsSkinSource &Source, const std::wstring &Value) {
  return Value.find(L':') != std::wstring::npos ? Value : Source.SkinPath + Value;
}

std::unique_ptr<TBitmap> Bitmap24(const TGraphic &Picture) {
  auto Bitmap = std::make_unique<TBitmap>();
  if (const auto *Pixels = dynamic_cast<const TBitmap *>(&Picture)) {
    Bitmap->AssignAs(*Pixels, pf24bit);
  } else {
    Bitmap->Assign(Picture);
    Bitmap->SetPixelFormat(pf24bit);
  }
  return Bitmap;
}

std::unique_ptr<TBitmap> MasterBitmap24(const TBitmap &Picture) {
  auto Bitmap = Bitmap24(Picture);
  // Pixels of KeyColor in the master bitmap count as transparent.
  Bitmap->SetTransparent(true);
  Bitmap->SetTransparentColor(KeyColor);
  return Bitmap;
}

// Why a picture a key names cannot be had is told in the program's language, by the section, the key
// and the skin's own name for the file, in an error of the same kind.
template <typename Read> auto ForKey(const std::wstring &Section, const std::wstring &Key, Read &&Reader) {
  const std::wstring Where = L"в разделе " + Excerpt(Section) + L" значение " + Excerpt(Key) + L": ";
  try {
    return Reader();
  } catch (const EFOpenError &Error) {
    throw EFOpenError(Where + Error.Message());
  } catch (const EInOutError &Error) {
    throw EInOutError(Where + Error.Message(), Error.ErrorCode);
  } catch (const EInvalidGraphic &Error) {
    throw EInvalidGraphic(Where + Error.Message());
  }
}

std::unique_ptr<TBitmap> BitmapFromFile(const TsSkinSource &Source, const std::wstring &Section,
                                        const std::wstring &Key, const std::wstring &Value) {
  // ForKey returns by value, so this is a copy of the picture record, and the reference keeps it
  // alive until the end of the function.
  const TSkinPicture &Picture = ForKey(Section, Key, [&]() -> const TSkinPicture & {
    return Source.Pictures->Read(SkinFileName(Source, Value), Value, TSkinPictureKind::Bitmap);
  });
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetImage(Picture.Image);
  return Bitmap;
}

std::unique_ptr<TJPEGImage> JpegFromFile(const TsSkinSource &Source, const std::wstring &Section,
                                         const std::wstring &Key, const std::wstring &Value) {
  const TSkinPicture &Picture = ForKey(Section, Key, [&]() -> const TSkinPicture & {
    return Source.Pictures->Read(SkinFileName(Source, Value), Value, TSkinPictureKind::Jpeg);
  });
  auto Jpeg = std::make_unique<TJPEGImage>();
  Jpeg->Adopt(Picture.Bytes, Picture.Image);
  return Jpeg;
}

// A value that ends in a picture's extension names a picture the skin needs: a file it names that is
// not there is an error. A longer text that only mentions one is an author's note.
bool NamesPicture(const std::wstring &Value, bool Jpeg) {
  const std::wstring Upper = AsciiUpperCase(Value);
  return Jpeg ? Upper.ends_with(L".JPG") || Upper.ends_with(L".JPEG") : Upper.ends_with(L".BMP");
}

// The common sections' pictures are the program's own, passed over when missing as they always were.
bool PictureToRead(const TsSkinSource &Source, const std::wstring &Value, bool Jpeg, bool Required) {
  // For a value like "see btn.bmp for more" the first test passes, but it does not end in the
  // extension, so it is read only if a file of that very name exists. A required "btn.bmp" skips
  // the existence test and leaves a missing file for the read to report.
  if (!(Jpeg ? IsJpegName(Value) : Holds(Value, L".BMP"))) return false;
  return (Required && NamesPicture(Value, Jpeg)) || Source.Pictures->Exists(SkinFileName(Source, Value));
}

// Both names are stored in capitals. A mask that cannot be drawn is dropped without an error, so a
// caller that wants one has to check beforehand, as AddCheckedMask does.
void AddMask(TsSkinTables &Tables, TsMaskData Mask, const TsSkinSource &Source, const std::wstring &Section,
             const std::wstring &Property) {
  Mask.SectionName = AsciiUpperCase(Section);
  Mask.PropertyName = AsciiUpperCase(Property);
  Mask.Manager = Source.Manager;
  if (IsDrawableMask(Mask, Tables.MasterBitmap.get())) Tables.Masks.push_back(std::move(Mask));
}

TsMaskData OwnPictureMask(std::unique_ptr<TBitmap> Picture, int ImageCount, int MaskType) {
  TsMaskData Mask;
  // The rectangle covers the whole picture and has to be taken before the picture is moved into
  // the mask.
  Mask.R = {0, 0, Picture->Width(), Picture->Height()};
  Mask.ImageCount = ClampToShort(ImageCount);
  Mask.MaskType = ClampToShort(MaskType);
  Mask.Bmp = std::move(Picture);
  return Mask;
}

// A small texture serves as a mask with its picture drawn into a bitmap; its rectangle stays empty.
void AddTexture(TsSkinTables &Tables, std::unique_ptr<TJPEGImage> Picture, bool AlwaysPattern,
                const TsSkinSource &Source, const std::wstring &Section, const std::wstring &Property) {
  if (Picture->Width() == 0) return;
  // A picture of 299 by 300 has 89700 pixels and becomes a mask, while one of 300 by 300 reaches
  // the limit and stays a pattern. AlwaysPattern turns this off for the common sections.
  if (!AlwaysPattern && Picture->Width() * Picture->Height() < SmallTexturePixels) {
    TsMaskData Mask;
    Mask.Bmp = Bitmap24(*Picture);
    AddMask(Tables, std::move(Mask), Source, Section, Property);
    return;
  }
  Tables.Patterns.push_back({std::move(Picture), AsciiUpperCase(Section), AsciiUpperCase(Property)});
}

// ----- Masks and textures of ini texts -------------------------------------------------------------------

// A folder skin's .BMP masks hold three states over two bands; those of common sections carry no counts.
enum class TPictureCounts { States, None };

// A folder skin's masks are checked: one that the painters could not draw is an error naming its
// key; the common sections' and an internal skin's are left out, as before.
enum class TMaskCheck { Strict, Lenient };

void AddCheckedMask(TsSkinTables &Tables, TsMaskData Mask, const TsSkinSource &Source,
                    const std::wstring &Section, const std::wstring &Key, const std::wstring &Value,
                    TMaskCheck Check) {
  // The check comes before AddMask because that would drop the mask silently. In the lenient case
  // it is left to do just that.
  if (Check == TMaskCheck::Strict && !IsDrawableMask(Mask, Tables.MasterBitmap.get()))
    throw EConvertError(L"в разделе " + Excerpt(Section) + L" маска " + Excerpt(Key) + L" «" +
                        Excerpt(Value) + L"» не помещается в рисунок скина или слишком мала");
  AddMask(Tables, std::move(Mask), Source, Section, Key);
}

void AddIniMask(const TsSkinSource &Source, TsSkinTables &Tables, const std::wstring &Section,
                const std::wstring &Key, const std::wstring &Value, TPictureCounts Counts, TMaskCheck Check) {
  // With a master bitmap, a value containing a # is taken as a rectangle in it and never as a file
  // name; if it cannot be read as one, it is passed over without an error. Without a master bitmap
  // it goes through the picture test like other values.
  if (Tables.MasterBitmap && Value.find(L'#') != std::wstring::npos) {
    if (const auto Geometry = MaskRectangle(Value)) {
      TsMaskData Mask;
      Mask.R = Geometry->R;
      Mask.ImageCount = Geometry->ImageCount;
      Mask.MaskType = Geometry->MaskType;
      Mask.BorderWidth = Geometry->BorderWidth;
      Mask.StretchMode = Geometry->StretchMode;
      AddCheckedMask(Tables, std::move(Mask), Source, Section, Key, Value, Check);
    }
    return;
  }
  if (!PictureToRead(Source, Value, false, Check == TMaskCheck::Strict)) return;
  auto Picture = BitmapFromFile(Source, Section, Key, Value);
  if (Picture->Width() == 0) return;
  Picture->SetPixelFormat(pf24bit);
  TsMaskData Mask;
  // A folder skin's picture gets a rectangle covering it and the fixed counts 3 and 1, as the ini
  // value has no place for them.
  if (Counts == TPictureCounts::States)
    Mask = OwnPictureMask(std::move(Picture), 3, 1);
  else
    Mask.Bmp = std::move(Picture); // counts and rectangle stay empty
  AddCheckedMask(Tables, std::move(Mask), Source, Section, Key, Value, Check);
}

void AddIniTexture(const TsSkinSource &Source, TsSkinTables &Tables, const std::wstring &Section,
                   const std::wstring &Key, const std::wstring &Value, bool AlwaysPattern) {
  // AlwaysPattern marks the common sections here, so it also decides that their missing pictures
  // are no error.
  if (!PictureToRead(Source, Value, true, !AlwaysPattern)) return;
  AddTexture(Tables, JpegFromFile(Source, Section, Key, Value), AlwaysPattern, Source, Section, Key);
}

// Visits each key of each section, GLOBALINFO included; callers that must not treat its values as
// masks filter them out themselves.
template <typename Visit> void ForEachValue(const TMemIniFile &Ini, Visit &&Visitor) {
  for (const std::wstring &Section : Ini.ReadSections())
    for (const std::wstring &Key : Ini.ReadSection(Section))
      Visitor(Section, Key, Ini.ReadString(Section, Key, L""));
}

bool IsGlobalInfo(const std::wstring &Section) { return AsciiUpperCase(Section) == GlobalInfo; }

TMemIniFile CommonIni(const TsSkinSource &Source) {
  TMemIniFile Ini;
  Ini.SetStrings(Source.CommonSections);
  return Ini;
}

void LoadCommonMasks(const TsSkinSource &Source, TsSkinTables &Tables) {
  ForEachValue(CommonIni(Source),
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 // The whole GLOBALINFO section of the common texts is left out, not just its
                 // master bitmap key.
                 if (!IsGlobalInfo(Section))
                   AddIniMask(Source, Tables, Section, Key, V, TPictureCounts::None, TMaskCheck::Lenient);
               });
}

void LoadCommonTextures(const TsSkinSource &Source, TsSkinTables &Tables) {
  ForEachValue(CommonIni(Source),
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 AddIniTexture(Source, Tables, Section, Key, V, true);
               });
}

// ----- Internal skin -------------------------------------------------------------------------------------

std::array<std::int32_t, 5> FontColors(const std::wstring &Text) {
  // Five numbers are the text colour and its four contours; "255 -1 -1 -1 0" gives text in 255
  // with a contour in 0 below. Any other number of words means black text without contours and is
  // no error, but a word that is not a number makes StrToInt throw.
  if (WordCount(Text, L" ") != 5) return {0, -1, -1, -1, -1};
  std::array<std::int32_t, 5> Colors{};
  for (int i = 0; i < 5; ++i)
    Colors[i] = StrToInt(ExtractWord(i + 1, Text, L" "));
  return Colors;
}

// Copies in the stored order, so that a malformed number ends the copy with the fields before it set.
void CopyStoredSection(const TsSkinGeneral &Stored, TsGeneralData &Data) {
  Data.Name = Stored.SectionName;
  Data.ParentClass = Stored.ParentClass;
  Data.Color = Stored.Color;
  Data.Bevel = Stored.Bevel;
  Data.ShadowBlur = Stored.ShadowBlur;
  Data.ShadowOffset = Stored.ShadowOffset;
  Data.ShadowColor = Stored.ShadowColor;
  Data.ShadowTransparency = Stored.ShadowTransparency;
  Data.ShadowEnabled = Stored.ShadowEnabled;
  Data.ReservedBoolean = Stored.ReservedBoolean;
  Data.Transparency = Stored.Transparency;
  Data.GradientPercent = Stored.GradientPercent;
  Data.ImagePercent = Stored.ImagePercent;
  Data.GradientData = Stored.GradientData;
  ParseGradientString(Data.GradientData, Data.GradientArray);
  Data.ShowFocus = Stored.ShowFocus;
  Data.FadingEnabled = Stored.FadingEnabled;
  Data.FadingIntervalIn = Stored.FadingIntervalIn;
  Data.FadingIntervalOut = Stored.FadingIntervalOut;
  Data.FadingIterations = Stored.FadingIterations;
  Data.HotColor = Stored.HotColor;
  Data.HotTransparency = Stored.HotTransparency;
  Data.HotBevel = Stored.HotBevel;
  Data.HotGradientPercent = Stored.HotGradientPercent;
  Data.HotGradientData = Stored.HotGradientData;
  ParseGradientString(Data.HotGradientData, Data.HotGradientArray);
  Data.HotImagePercent = Stored.HotImagePercent;
  // If this text holds a malformed number, both font colours and both border colours keep their
  // defaults, while everything copied above stays.
  Data.HotFontColor = FontColors(Stored.HotFontColor);
  Data.FontColor = FontColors(Stored.FontColor);
  Data.BorderColor1 = Stored.BorderColor1;
  Data.BorderColor2 = Stored.BorderColor2;
}

void LoadStoredSections(const TsStoredSkin &Skin, TsSkinTables &Tables, TsSkinGlobals &Globals) {
  // The globals are replaced as a whole before the sections are read, so a malformed section does
  // not affect them.
  Globals = {Skin.Version,       Skin.Author,      Skin.Description,        Skin.Shadow1Color,
             Skin.Shadow1Offset, Skin.Shadow1Blur, Skin.Shadow1Transparency};
  for (int i = 0; i < Skin.GeneralData.Count(); ++i) {
    // The record is added before the copy starts, so a malformed section still takes its place in
    // the table. The reference holds for this pass only, since the next addition may move the
    // records.
    TsGeneralData &Data = Tables.Sections.emplace_back();
    try {
      CopyStoredSection(Skin.GeneralData.Items(i), Data);
    } catch (const EConvertError &) {
      // The record keeps what was copied before the malformed number.
    }
    // Runs after a broken copy as well, so that partly filled records are clamped too.
    ClampSection(Data);
  }
}

void LoadStoredMasks(const TsSkinSource &Source, const TsStoredSkin &Skin, TsSkinTables &Tables) {
  // Has to come before the loop, because AddMask checks each mask against this bitmap.
  Tables.MasterBitmap = MasterBitmap24(Skin.MasterBitmap());
  for (int i = 0; i < Skin.Images.Count(); ++i) {
    const TsSkinImage &Image = Skin.Images.Items(i);
    TsMaskData Mask;
    // A count of 0 marks an image with a picture of its own, which gets the same 3 and 1 as a
    // folder skin's. Other records give a rectangle in the master bitmap with their own counts.
    // Border width and stretch mode are taken from the record either way.
    if (Image.ImageCount == 0) {
      Mask = OwnPictureMask(Bitmap24(Image.Image()), 3, 1);
    } else {
      Mask.R = {Image.Left, Image.Top, Image.Right, Image.Bottom};
      Mask.ImageCount = ClampToShort(Image.ImageCount);
      Mask.MaskType = ClampToShort(Image.MaskType);
    }
    Mask.BorderWidth = ClampToShort(Image.BorderWidth);
    Mask.StretchMode = ClampToShort(Image.StretchMode);
    AddMask(Tables, std::move(Mask), Source, Image.SectionName, Image.PropertyName);
  }
}

void LoadStoredTextures(const TsSkinSource &Source, const TsStoredSkin &Skin, TsSkinTables &Tables) {
  for (int i = 0; i < Skin.Patterns.Count(); ++i) {
    const TsSkinPattern &Pattern = Skin.Patterns.Items(i);
    auto Picture = std::make_unique<TJPEGImage>();
    Picture->Assign(Pattern.Image());
    // The false lets small pictures become masks, so this loop can extend both tables.
    AddTexture(Tables, std::move(Picture), false, Source, Pattern.SectionName, Pattern.PropertyName);
  }
}

// ----- Folder skin masks and textures --------------------------------------------------------------------

void LoadFolderMasks(const TsSkinSource &Source, TsSkinTables &Tables) {
  const std::wstring Master = Source.IniFile->ReadString(GlobalInfo, L"MASTERBITMAP", L"");
  // The master bitmap is read without asking whether its file exists, so a wrong name is an error.
  // It has to be loaded before the loop below, where values with a # need it.
  if (!Master.empty())
    Tables.MasterBitmap = MasterBitmap24(*BitmapFromFile(Source, GlobalInfo, L"MASTERBITMAP", Master));
  ForEachValue(*Source.IniFile,
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 // Skipped because it is already loaded; otherwise its file would be added once
                 // more as a mask of three states.
                 if (!(IsGlobalInfo(Section) && AsciiUpperCase(Key) == L"MASTERBITMAP"))
                   AddIniMask(Source, Tables, Section, Key, V, TPictureCounts::States, TMaskCheck::Strict);
               });
}

void LoadFolderTextures(const TsSkinSource &Source, TsSkinTables &Tables) {
  ForEachValue(*Source.IniFile,
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 AddIniTexture(Source, Tables, Section, Key, V, false);
               });
}

// The loading functions ask this first, since without an ini file they dereference StoredSkin.
bool HasSkin(const TsSkinSource &Source) { return Source.IniFile || Source.StoredSkin; }

} // namespace

void LoadMasks(const TsSkinSource &Source, TsSkinTables &Tables) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile)
    LoadFolderMasks(Source, Tables);
  else
    LoadStoredMasks(Source, *Source.StoredSkin, Tables);
  // The skin's own masks thus stand before the common ones in the table.
  LoadCommonMasks(Source, Tables);
}

void LoadPatterns(const TsSkinSource &Source, TsSkinTables &Tables) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile)
    LoadFolderTextures(Source, Tables);
  else
    LoadStoredTextures(Source, *Source.StoredSkin, Tables);
  // An error thrown while the skin's textures are read ends the call before this point, and what
  // was added until then stays in the tables.
  LoadCommonTextures(Source, Tables);
}

void LoadSections(const TsSkinSource &Source, TsSkinTables &Tables, TsSkinGlobals &Globals) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile) {
    ReadFolderGlobals(*Source.IniFile, Globals);
    ReadFolderSections(*Source.IniFile, Tables.Sections);
  } else {
    LoadStoredSections(*Source.StoredSkin, Tables, Globals);
  }
  // Runs for both kinds of skin, after their own sections are in the table.
  ReadCommonSections(Source.CommonSections, Tables.Sections);
}
