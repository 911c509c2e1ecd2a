#include "skin/sSkinLoader.h"

#include "skin/sStoredSkins.h"
#include "skin/sUtils.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/Files.h"
#include "ui/GraphicErrors.h"
#include "ui/IniFile.h"

#include <algorithm>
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

std::wstring SkinFileName(const TsSkinSource &Source, const std::wstring &Value) {
  return Value.find(L':') != std::wstring::npos ? Value : Source.SkinPath + Value;
}

std::int16_t Short(int Value) { return static_cast<std::int16_t>(Value); }

// "# (l,t,r,b) (images,masktype[,borderwidth[,stretchmode]])"; nothing for a value of another form.
std::optional<TsMaskData> MaskRectangle(const std::wstring &Value) {
  if (Value == L"#") return std::nullopt;
  const std::wstring Rect = ExtractWord(2, Value, L" ()");
  const std::wstring Counts = ExtractWord(3, Value, L" ()");
  const auto Number = [](const std::wstring &Words, int N) { return StrToInt(ExtractWord(N, Words, L" ,")); };
  const auto Optional = [&](int N, int Default) {
    return WordCount(Counts, L" ,") >= N ? Number(Counts, N) : Default;
  };
  try {
    TsMaskData Mask;
    Mask.R = {Number(Rect, 1), Number(Rect, 2), Number(Rect, 3), Number(Rect, 4)};
    Mask.ImageCount = Short(std::max(Number(Counts, 1), 1));
    Mask.MaskType = Short(std::max(Number(Counts, 2), 0));
    Mask.BorderWidth = Short(std::max(Optional(3, 0), 0));
    Mask.StretchMode = Short(Optional(4, 1));
    return Mask;
  } catch (const EConvertError &) {
    return std::nullopt; // an author's text that happens to hold "#"
  }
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
  Bitmap->SetTransparent(true);
  Bitmap->SetTransparentColor(KeyColor);
  return Bitmap;
}

// A picture the skin names, read from the skin's folder. Why it cannot be read is told in the program's
// language, by the skin's own name for the file, in an error of the same kind.
template <typename Picture>
std::unique_ptr<Picture> PictureFromFile(const TsSkinSource &Source, const std::wstring &Value) {
  auto Result = std::make_unique<Picture>();
  try {
    Result->LoadFromFile(SkinFileName(Source, Value));
  } catch (const EFOpenError &) {
    throw EFOpenError(L"не удаётся открыть файл «" + Value + L"»");
  } catch (const EInOutError &Error) {
    throw EInOutError(L"не удаётся прочитать файл «" + Value + L"»", Error.ErrorCode);
  } catch (const EInvalidGraphic &) {
    throw EInvalidGraphic(L"файл «" + Value + L"» не читается как рисунок");
  }
  return Result;
}

void AddMask(TsSkinTables &Tables, TsMaskData Mask, const TsSkinSource &Source, const std::wstring &Section,
             const std::wstring &Property) {
  Mask.SectionName = AsciiUpperCase(Section);
  Mask.PropertyName = AsciiUpperCase(Property);
  Mask.Manager = Source.Manager;
  if (IsDrawableMask(Mask, Tables.MasterBitmap.get())) Tables.Masks.push_back(std::move(Mask));
}

TsMaskData OwnPictureMask(std::unique_ptr<TBitmap> Picture, int ImageCount, int MaskType) {
  TsMaskData Mask;
  Mask.R = {0, 0, Picture->Width(), Picture->Height()};
  Mask.ImageCount = Short(ImageCount);
  Mask.MaskType = Short(MaskType);
  Mask.Bmp = std::move(Picture);
  return Mask;
}

// A small texture serves as a mask with its picture drawn into a bitmap; its rectangle stays empty.
void AddTexture(TsSkinTables &Tables, std::unique_ptr<TJPEGImage> Picture, bool AlwaysPattern,
                const TsSkinSource &Source, const std::wstring &Section, const std::wstring &Property) {
  if (Picture->Width() == 0) return;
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

void AddIniMask(const TsSkinSource &Source, TsSkinTables &Tables, const std::wstring &Section,
                const std::wstring &Key, const std::wstring &Value, TPictureCounts Counts) {
  if (Tables.MasterBitmap && Value.find(L'#') != std::wstring::npos) {
    if (auto Mask = MaskRectangle(Value)) AddMask(Tables, std::move(*Mask), Source, Section, Key);
    return;
  }
  if (!Holds(Value, L".BMP") || !FileExists(SkinFileName(Source, Value))) return;
  auto Picture = PictureFromFile<TBitmap>(Source, Value);
  if (Picture->Width() == 0) return;
  Picture->SetPixelFormat(pf24bit);
  TsMaskData Mask;
  if (Counts == TPictureCounts::States)
    Mask = OwnPictureMask(std::move(Picture), 3, 1);
  else
    Mask.Bmp = std::move(Picture); // counts and rectangle stay empty
  AddMask(Tables, std::move(Mask), Source, Section, Key);
}

void AddIniTexture(const TsSkinSource &Source, TsSkinTables &Tables, const std::wstring &Section,
                   const std::wstring &Key, const std::wstring &Value, bool AlwaysPattern) {
  if (!IsJpegName(Value) || !FileExists(SkinFileName(Source, Value))) return;
  AddTexture(Tables, PictureFromFile<TJPEGImage>(Source, Value), AlwaysPattern, Source, Section, Key);
}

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
                 if (!IsGlobalInfo(Section))
                   AddIniMask(Source, Tables, Section, Key, V, TPictureCounts::None);
               });
}

void LoadCommonTextures(const TsSkinSource &Source, TsSkinTables &Tables) {
  ForEachValue(CommonIni(Source),
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 AddIniTexture(Source, Tables, Section, Key, V, true);
               });
}

// ----- Section keys --------------------------------------------------------------------------------------

using TNumberField = std::int32_t &(*)(TsGeneralData &);
using TBevelField = TsControlBevel &(*)(TsGeneralData &);
using TFlagField = bool &(*)(TsGeneralData &);
using TTextField = std::wstring &(*)(TsGeneralData &);

struct TSectionKey {
  const wchar_t *Key;
  std::variant<TNumberField, TBevelField, TFlagField, TTextField> Field;
  std::int32_t DefaultNumber = 0;   // numbers, colours and bevels
  const wchar_t *DefaultText = L""; // flags and texts
  bool Inherited = true;            // from PARENTCLASS, in a folder skin
};

// The field of a section record that a key fills.
#define SECTION_FIELD(Member)                                                                                \
  [](TsGeneralData & D) -> auto & { return D.Member; }

const std::vector<TSectionKey> &SectionKeys() {
  static const std::vector<TSectionKey> Keys{
      {L"COLOR", SECTION_FIELD(Color), 0xFFFFFF},
      {L"BEVEL", SECTION_FIELD(Bevel)},
      {L"SHADOWBLUR", SECTION_FIELD(ShadowBlur), 6},
      {L"SHADOWOFFSET", SECTION_FIELD(ShadowOffset), 3},
      {L"SHADOWCOLOR", SECTION_FIELD(ShadowColor), 0, L"", false},
      {L"SHADOWTRANSPARENCY", SECTION_FIELD(ShadowTransparency), 50},
      {L"SHADOWENABLED", SECTION_FIELD(ShadowEnabled)},
      {L"RESERVEDBOOLEAN", SECTION_FIELD(ReservedBoolean)},
      {L"FONTCOLOR", SECTION_FIELD(FontColor[0])},
      {L"TCLEFT", SECTION_FIELD(FontColor[1]), -1},
      {L"TCTOP", SECTION_FIELD(FontColor[2]), -1},
      {L"TCRIGHT", SECTION_FIELD(FontColor[3]), -1},
      {L"TCBOTTOM", SECTION_FIELD(FontColor[4]), -1},
      {L"HOTFONTCOLOR", SECTION_FIELD(HotFontColor[0])},
      {L"HOTTCLEFT", SECTION_FIELD(HotFontColor[1]), -1},
      {L"HOTTCTOP", SECTION_FIELD(HotFontColor[2]), -1},
      {L"HOTTCRIGHT", SECTION_FIELD(HotFontColor[3]), -1},
      {L"HOTTCBOTTOM", SECTION_FIELD(HotFontColor[4]), -1},
      {L"TRANSPARENCY", SECTION_FIELD(Transparency)},
      {L"GRADIENTPERCENT", SECTION_FIELD(GradientPercent)},
      {L"IMAGEPERCENT", SECTION_FIELD(ImagePercent)},
      {L"GRADIENTDATA", SECTION_FIELD(GradientData), 0, L" "},
      {L"SHOWFOCUS", SECTION_FIELD(ShowFocus)},
      {L"FADINGENABLED", SECTION_FIELD(FadingEnabled)},
      {L"FADINGINTERVALIN", SECTION_FIELD(FadingIntervalIn), 5},
      {L"FADINGINTERVALOUT", SECTION_FIELD(FadingIntervalOut), 5},
      {L"FADINGITERATIONS", SECTION_FIELD(FadingIterations), 5},
      {L"HOTCOLOR", SECTION_FIELD(HotColor), 0xFFFFFF},
      {L"HOTTRANSPARENCY", SECTION_FIELD(HotTransparency)},
      {L"HOTBEVEL", SECTION_FIELD(HotBevel)},
      {L"HOTGRADIENTPERCENT", SECTION_FIELD(HotGradientPercent)},
      {L"HOTGRADIENTDATA", SECTION_FIELD(HotGradientData)},
      {L"HOTIMAGEPERCENT", SECTION_FIELD(HotImagePercent)},
      {L"BORDERCOLOR1", SECTION_FIELD(BorderColor1)},
      {L"BORDERCOLOR2", SECTION_FIELD(BorderColor2)},
  };
  return Keys;
}

#undef SECTION_FIELD

// Out of the five bevels a number gives cbNone.
TsControlBevel BevelOf(int Value) {
  return IsBetween(Value, cbNone, cbLoweredHard) ? static_cast<TsControlBevel>(Value) : cbNone;
}

bool FlagOf(const std::wstring &Text) { return AsciiUpperCase(Text) == L"TRUE"; }

// How one key of a section is found: the section's own value, else (nullopt) the fallback.
struct TKeyValues {
  std::function<std::optional<int>(const TSectionKey &)> Number;
  std::function<std::optional<std::wstring>(const TSectionKey &)> Text;
};

// Each field takes its key's value, or the fallback's when the key counts as missing.
void FillSection(TsGeneralData &Data, const TKeyValues &Values, TsGeneralData From) {
  for (const TSectionKey &Key : SectionKeys()) {
    std::visit(
        [&](auto Field) {
          using TField = decltype(Field);
          if constexpr (std::is_same_v<TField, TNumberField>)
            Field(Data) = Values.Number(Key).value_or(Field(From));
          else if constexpr (std::is_same_v<TField, TBevelField>) {
            const auto Number = Values.Number(Key);
            Field(Data) = Number ? BevelOf(*Number) : Field(From);
          } else if constexpr (std::is_same_v<TField, TFlagField>) {
            const auto Text = Values.Text(Key);
            Field(Data) = Text ? FlagOf(*Text) : Field(From);
          } else
            Field(Data) = Values.Text(Key).value_or(Field(From));
        },
        Key.Field);
  }
}

// The record of a section that gives no key at all.
const TsGeneralData &SectionDefaults() {
  static const TsGeneralData Defaults = [] {
    TsGeneralData Data;
    const TKeyValues Nothing{
        [](const TSectionKey &Key) -> std::optional<int> { return Key.DefaultNumber; },
        [](const TSectionKey &Key) -> std::optional<std::wstring> { return std::wstring(Key.DefaultText); }};
    FillSection(Data, Nothing, Data);
    return Data;
  }();
  return Defaults;
}

void ParseGradient(const TsGeneralData &Data, const wchar_t *Key, const std::wstring &Text,
                   TsGradArray &Grad) {
  if (Text == L" ") return;
  try {
    ParseGradientString(Text, Grad);
  } catch (const EConvertError &) {
    throw EConvertError(L"в разделе " + Data.Name + L" градиент " + Key + L" записан с ошибкой");
  }
}

void ParseGradients(TsGeneralData &Data) {
  ParseGradient(Data, L"GRADIENTDATA", Data.GradientData, Data.GradientArray);
  ParseGradient(Data, L"HOTGRADIENTDATA", Data.HotGradientData, Data.HotGradientArray);
}

// ----- Folder skin sections ----------------------------------------------------------------------------

// The section's own value, else its parent's, up the PARENTCLASS chain; a chain that comes back to a
// section already visited ends there.
template <typename T>
std::optional<T> InheritedValue(const TMemIniFile &Ini, const std::wstring &Section,
                                const std::function<std::optional<T>(const std::wstring &)> &Own) {
  std::vector<std::wstring> Visited;
  for (std::wstring Current = Section;;) {
    if (auto Value = Own(Current)) return Value;
    Visited.push_back(Current);
    Current = Ini.ReadString(Current, L"PARENTCLASS", L"?");
    if (Current.empty() || Current == L"?" || std::count(Visited.begin(), Visited.end(), Current)) return {};
  }
}

TKeyValues FolderKeyValues(const TMemIniFile &Ini, const std::wstring &Section) {
  const auto OwnNumber = [&Ini](const std::wstring &Key) {
    return [&Ini, Key](const std::wstring &In) -> std::optional<int> {
      const auto Number = TryStrToInt(Ini.ReadString(In, Key, L""));
      return Number && *Number != -1 ? Number : std::nullopt;
    };
  };
  const auto OwnText = [&Ini](const std::wstring &Key) {
    return [&Ini, Key](const std::wstring &In) -> std::optional<std::wstring> {
      std::wstring Text = Ini.ReadString(In, Key, L"?");
      return Text == L"?" ? std::nullopt : std::optional(Text);
    };
  };
  return {[&Ini, Section, OwnNumber](const TSectionKey &Key) {
            const std::function<std::optional<int>(const std::wstring &)> Own = OwnNumber(Key.Key);
            return Key.Inherited ? InheritedValue(Ini, Section, Own) : Own(Section);
          },
          [&Ini, Section, OwnText](const TSectionKey &Key) {
            const std::function<std::optional<std::wstring>(const std::wstring &)> Own = OwnText(Key.Key);
            return Key.Inherited ? InheritedValue(Ini, Section, Own) : Own(Section);
          }};
}

// Reading the version, "." is the decimal separator whatever the user's settings say.
double VersionNumber(const std::wstring &Text) {
  const wchar_t Saved = DecimalSeparator();
  SetDecimalSeparator(L'.');
  const auto Version = TryStrToFloat(Text);
  SetDecimalSeparator(Saved);
  return Version.value_or(0);
}

int GlobalNumber(const TMemIniFile &Ini, const wchar_t *Key, const wchar_t *Default) {
  const std::wstring Text = Ini.ReadString(GlobalInfo, Key, Default);
  if (const auto Number = TryStrToInt(Text)) return *Number;
  throw EConvertError(L"в разделе GLOBALINFO значение " + std::wstring(Key) + L" «" + Text +
                      L"» не целое число");
}

void LoadFolderGlobals(const TMemIniFile &Ini, TsSkinGlobals &Globals) {
  Globals.Version = VersionNumber(Ini.ReadString(GlobalInfo, L"VERSION", L"0"));
  Globals.Author = Ini.ReadString(GlobalInfo, L"AUTHOR", L"");
  Globals.Description = Ini.ReadString(GlobalInfo, L"DESCRIPTION", L"");
  Globals.Shadow1Color = GlobalNumber(Ini, L"SHADOW1COLOR", L"0");
  Globals.Shadow1Offset = GlobalNumber(Ini, L"SHADOW1OFFSET", L"0");
  Globals.Shadow1Blur = GlobalNumber(Ini, L"SHADOW1BLUR", L"-1");
  Globals.Shadow1Transparency = GlobalNumber(Ini, L"SHADOW1TRANSPARENCY", L"0");
}

void LoadFolderSections(const TMemIniFile &Ini, TsSkinTables &Tables) {
  for (const std::wstring &Section : Ini.ReadSections()) {
    TsGeneralData &Data = Tables.Sections.emplace_back();
    Data.Name = Section;
    Data.ParentClass = Ini.ReadString(Section, L"PARENTCLASS", L"");
    FillSection(Data, FolderKeyValues(Ini, Section), SectionDefaults());
    Data.Color = static_cast<TColor>(ColorToRGB(Data.Color));
    ParseGradients(Data);
  }
}

// ----- Common sections -----------------------------------------------------------------------------------

TKeyValues CommonKeyValues(const TSectionList &Sections, const std::wstring &Section) {
  return {[&Sections, Section](const TSectionKey &Key) -> std::optional<int> {
            const int Number = ReadSectionInteger(Sections, Section, Key.Key, -1);
            return Number == -1 ? std::nullopt : std::optional(Number);
          },
          [&Sections, Section](const TSectionKey &Key) -> std::optional<std::wstring> {
            std::wstring Text = ReadSectionString(Sections, Section, Key.Key, L"?");
            return AsciiUpperCase(Text) == L"?" ? std::nullopt : std::optional(Text);
          }};
}

// A common section falls back on the first record named like its PARENTCLASS, itself included.
void LoadCommonSections(const TsSkinSource &Source, TsSkinTables &Tables) {
  TSectionList Sections;
  LoadSectionList(Source.CommonSections, Sections);
  for (const TSectionLines &Section : Sections) {
    TsGeneralData &Data = Tables.Sections.emplace_back();
    Data.Name = Section.Name;
    Data.ParentClass = AsciiUpperCase(ReadSectionString(Sections, Section.Name, L"PARENTCLASS", L"-1"));
    auto Parent = std::find_if(Tables.Sections.begin(), Tables.Sections.end(), [&](const TsGeneralData &D) {
      return AsciiUpperCase(D.Name) == Data.ParentClass;
    });
    FillSection(Data, CommonKeyValues(Sections, Section.Name),
                Parent == Tables.Sections.end() ? SectionDefaults() : *Parent);
    ParseGradients(Data);
  }
}

// ----- Internal skin -------------------------------------------------------------------------------------

std::array<std::int32_t, 5> FontColors(const std::wstring &Text) {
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
  Data.HotFontColor = FontColors(Stored.HotFontColor);
  Data.FontColor = FontColors(Stored.FontColor);
  Data.BorderColor1 = Stored.BorderColor1;
  Data.BorderColor2 = Stored.BorderColor2;
}

void LoadStoredSections(const TsStoredSkin &Skin, TsSkinTables &Tables, TsSkinGlobals &Globals) {
  Globals = {Skin.Version,       Skin.Author,      Skin.Description,        Skin.Shadow1Color,
             Skin.Shadow1Offset, Skin.Shadow1Blur, Skin.Shadow1Transparency};
  for (int i = 0; i < Skin.GeneralData.Count(); ++i) {
    try {
      CopyStoredSection(Skin.GeneralData.Items(i), Tables.Sections.emplace_back());
    } catch (const EConvertError &) {
      // The record keeps what was copied before the malformed number.
    }
  }
}

void LoadStoredMasks(const TsSkinSource &Source, const TsStoredSkin &Skin, TsSkinTables &Tables) {
  Tables.MasterBitmap = MasterBitmap24(Skin.MasterBitmap());
  for (int i = 0; i < Skin.Images.Count(); ++i) {
    const TsSkinImage &Image = Skin.Images.Items(i);
    TsMaskData Mask;
    if (Image.ImageCount == 0) {
      Mask = OwnPictureMask(Bitmap24(Image.Image()), 3, 1);
    } else {
      Mask.R = {Image.Left, Image.Top, Image.Right, Image.Bottom};
      Mask.ImageCount = Short(Image.ImageCount);
      Mask.MaskType = Short(Image.MaskType);
    }
    Mask.BorderWidth = Short(Image.BorderWidth);
    Mask.StretchMode = Short(Image.StretchMode);
    AddMask(Tables, std::move(Mask), Source, Image.SectionName, Image.PropertyName);
  }
}

void LoadStoredTextures(const TsSkinSource &Source, const TsStoredSkin &Skin, TsSkinTables &Tables) {
  for (int i = 0; i < Skin.Patterns.Count(); ++i) {
    const TsSkinPattern &Pattern = Skin.Patterns.Items(i);
    auto Picture = std::make_unique<TJPEGImage>();
    Picture->Assign(Pattern.Image());
    AddTexture(Tables, std::move(Picture), false, Source, Pattern.SectionName, Pattern.PropertyName);
  }
}

// ----- Folder skin masks and textures --------------------------------------------------------------------

void LoadFolderMasks(const TsSkinSource &Source, TsSkinTables &Tables) {
  const std::wstring Master = Source.IniFile->ReadString(GlobalInfo, L"MASTERBITMAP", L"");
  if (!Master.empty() && FileExists(SkinFileName(Source, Master)))
    Tables.MasterBitmap = MasterBitmap24(*PictureFromFile<TBitmap>(Source, Master));
  ForEachValue(*Source.IniFile,
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 if (!(IsGlobalInfo(Section) && AsciiUpperCase(Key) == L"MASTERBITMAP"))
                   AddIniMask(Source, Tables, Section, Key, V, TPictureCounts::States);
               });
}

void LoadFolderTextures(const TsSkinSource &Source, TsSkinTables &Tables) {
  ForEachValue(*Source.IniFile,
               [&](const std::wstring &Section, const std::wstring &Key, const std::wstring &V) {
                 AddIniTexture(Source, Tables, Section, Key, V, false);
               });
}

bool HasSkin(const TsSkinSource &Source) { return Source.IniFile || Source.StoredSkin; }

} // namespace

void LoadMasks(const TsSkinSource &Source, TsSkinTables &Tables) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile)
    LoadFolderMasks(Source, Tables);
  else
    LoadStoredMasks(Source, *Source.StoredSkin, Tables);
  LoadCommonMasks(Source, Tables);
}

void LoadPatterns(const TsSkinSource &Source, TsSkinTables &Tables) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile)
    LoadFolderTextures(Source, Tables);
  else
    LoadStoredTextures(Source, *Source.StoredSkin, Tables);
  LoadCommonTextures(Source, Tables);
}

void LoadSections(const TsSkinSource &Source, TsSkinTables &Tables, TsSkinGlobals &Globals) {
  if (!HasSkin(Source)) return;
  if (Source.IniFile) {
    LoadFolderGlobals(*Source.IniFile, Globals);
    LoadFolderSections(*Source.IniFile, Tables);
  } else {
    LoadStoredSections(*Source.StoredSkin, Tables, Globals);
  }
  LoadCommonSections(Source, Tables);
}
