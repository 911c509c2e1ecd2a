/*
 * Fills section records from a folder skin's ini file or from common section lines, both driven by
 * one table of keys. For each key a TKeyValues source gives the section's value or reports it
 * missing, and FillSection then takes the fallback record's field. Folder sections inherit key
 * texts along their PARENTCLASS links before any record is filled; common sections inherit from
 * records already finished. Either way the record is then clamped and its gradient texts are
 * parsed last.
 */
#include "skin/SkinSections.h"

#include "skin/ColorMath.h"
#include "skin/sUtils.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/IniFile.h"
#include "ui/Strings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace {

const std::wstring GlobalInfo = L"GLOBALINFO";

// ----- Section keys --------------------------------------------------------------------------------------

using TNumberField = std::int32_t &(*)(TsGeneralData &);
using TBevelField = TsControlBevel &(*)(TsGeneralData &);
using TFlagField = bool &(*)(TsGeneralData &);
using TTextField = std::wstring &(*)(TsGeneralData &);

// The field's type in the variant decides how the key is read: as a number, a bevel, a flag or
// plain text.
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

// A row's position here is also its column in TResolvedKeys, so rows can be added or moved without
// touching the resolving code.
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

// Any text other than TRUE, in whatever letter case, is false, "1" and "YES" included.
bool FlagOf(const std::wstring &Text) { return AsciiUpperCase(Text) == L"TRUE"; }

// How one key of a section is found: the section's own value, else (nullopt) the fallback.
struct TKeyValues {
  std::function<std::optional<int>(const TSectionKey &)> Number;
  std::function<std::optional<std::wstring>(const TSectionKey &)> Text;
};

// Each field takes its key's value, or the fallback's when the key counts as missing.
void FillSection(TsGeneralData &Data, const TKeyValues &Values, TsGeneralData From) {
  // From is a copy, so the record being filled may serve as its own fallback, as in
  // SectionDefaults and for a common section that names itself as parent.
  for (const TSectionKey &Key : SectionKeys()) {
    std::visit(
        [&](auto Field) {
          using TField = decltype(Field);
          if constexpr (std::is_same_v<TField, TNumberField>)
            Field(Data) = Values.Number(Key).value_or(Field(From));
          else if constexpr (std::is_same_v<TField, TBevelField>) {
            const auto Number = Values.Number(Key);
            // Only a missing key falls back. A number outside the bevels, such as 99, counts as
            // given and becomes cbNone even when the fallback has a bevel.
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
  // Built once, on first use, by running FillSection with a source that answers every key from the
  // table, so the fallback passed there contributes nothing.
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
  // A single space, the table's default for GRADIENTDATA, stands for no gradient and leaves the
  // array as it is.
  if (Text == L" ") return;
  try {
    ParseGradientString(Text, Grad);
  } catch (const EConvertError &) {
    // Raised again to name the section and the key, which the parser is not given.
    throw EConvertError(L"в разделе " + Data.Name + L" градиент " + Key + L" записан с ошибкой");
  }
}

// FillSection hands down only the gradient texts, not the arrays, so each record parses its own
// once its texts are settled.
void ParseGradients(TsGeneralData &Data) {
  ParseGradient(Data, L"GRADIENTDATA", Data.GradientData, Data.GradientArray);
  ParseGradient(Data, L"HOTGRADIENTDATA", Data.HotGradientData, Data.HotGradientArray);
}

// ----- Folder skin sections ----------------------------------------------------------------------------

// Longer PARENTCLASS chains than this are no skin's design but a damaged file: reading one would
// only cost time.
constexpr int MaxParentDepth = 32;

// The PARENTCLASS links of a folder skin's sections, followed once: each section's parent, whether
// it lies on a loop of parents, and an order that puts every section after its parent (a loop as a
// whole). A chain ends where it comes back to a section already on it.
struct TParentLinks {
  std::vector<int> Parent; // -1 for none
  std::vector<bool> OnLoop;
  std::vector<int> Order;
};

// Gives -1 when the key is absent, empty, "?" or the section's own name. The result is used as an
// index into the list from ReadSections, so both must number the sections alike.
int ParentIndex(const TMemIniFile &Ini, const std::wstring &Section) {
  const std::wstring Parent = Ini.ReadString(Section, L"PARENTCLASS", L"?");
  if (Parent.empty() || Parent == L"?" || Parent == Section) return -1;
  return Ini.SectionIndex(Parent);
}

TParentLinks LinkParents(const TMemIniFile &Ini, const std::vector<std::wstring> &Names) {
  const int Count = static_cast<int>(Names.size());
  TParentLinks Links{std::vector<int>(Count), std::vector<bool>(Count), {}};
  // ParentIndex compares the names exactly; a differently written name that still leads back to
  // the section itself is dropped here, or it would count as a loop of one.
  for (int i = 0; i < Count; ++i)
    if ((Links.Parent[i] = ParentIndex(Ini, Names[i])) == i) Links.Parent[i] = -1;
  // New is not yet visited, OnPath lies on the chain being walked, Placed is already in Order with
  // its depth known.
  enum : std::uint8_t { New, OnPath, Placed };
  std::vector<std::uint8_t> State(Count, New);
  std::vector<int> Depth(Count), Path;
  for (int First = 0; First < Count; ++First) {
    Path.clear();
    int At = First;
    // Climbs until the chain ends, meets a section placed by an earlier walk, or returns to one on
    // this path. Every section is entered once, so the work grows with their number and not with
    // the length of the chains.
    for (; At >= 0 && State[At] == New; At = Links.Parent[At]) {
      State[At] = OnPath;
      Path.push_back(At);
    }
    // Only a section of this walk can still be OnPath, so the chain has closed on itself and the
    // loop runs from At to the end of Path. With A -> B -> C -> B, Path is A, B, C and the loop is
    // B, C.
    if (At >= 0 && State[At] == OnPath) {
      const auto Loop = std::find(Path.begin(), Path.end(), At);
      for (auto Member = Loop; Member != Path.end(); ++Member) {
        Links.OnLoop[*Member] = true;
        // Each member of a loop gets the loop's size as its depth: B and C get 2 in that example,
        // and A, which leads into them, gets 3.
        Depth[*Member] = static_cast<int>(Path.end() - Loop);
        State[*Member] = Placed;
        Links.Order.push_back(*Member);
      }
      // What remains of Path leads into the loop and is placed below like any other chain.
      Path.erase(Loop, Path.end());
    }
    // Path runs from child to parent, so it is taken backwards: the parent's depth must be known,
    // and its place in Order taken, before the child's.
    for (auto Member = Path.rbegin(); Member != Path.rend(); ++Member) {
      const int Parent = Links.Parent[*Member];
      Depth[*Member] = 1 + (Parent < 0 ? 0 : Depth[Parent]);
      State[*Member] = Placed;
      Links.Order.push_back(*Member);
    }
  }
  // A section without a parent has depth 1, so 32 sections in a chain pass and 33 raise. The same
  // limit holds for the size of a loop.
  for (int i = 0; i < Count; ++i)
    if (Depth[i] > MaxParentDepth)
      throw EConvertError(L"в разделе " + Excerpt(Names[i]) + L" цепочка PARENTCLASS длиннее " +
                          std::to_wstring(MaxParentDepth) + L" разделов");
  return Links;
}

// A key's own text in a section, or nothing where it counts as missing: "?" for every key, and for
// numbers -1 or a text that is not a number.
std::optional<std::wstring> OwnText(const TMemIniFile &Ini, const std::wstring &Section,
                                    const TSectionKey &Key) {
  std::wstring Text = Ini.ReadString(Section, Key.Key, L"?");
  if (Text == L"?") return std::nullopt;
  if (!std::holds_alternative<TFlagField>(Key.Field) && !std::holds_alternative<TTextField>(Key.Field)) {
    const auto Number = TryStrToInt(Text);
    // A section therefore cannot set a number to -1 over its parent: TCLEFT=-1 takes the parent's
    // TCLEFT.
    if (!Number || *Number == -1) return std::nullopt;
  }
  return Text;
}

// The text each key takes in each section: its own, else the nearest one up its chain of parents.
// Each section is resolved once, from its parent's result; a section on a loop walks the loop.
using TResolvedKeys = std::vector<std::vector<std::optional<std::wstring>>>;

TResolvedKeys ResolveKeys(const TMemIniFile &Ini, const std::vector<std::wstring> &Names) {
  const TParentLinks Links = LinkParents(Ini, Names);
  const std::vector<TSectionKey> &Keys = SectionKeys();
  TResolvedKeys Resolved(Names.size(), std::vector<std::optional<std::wstring>>(Keys.size()));
  // In this order a parent outside a loop is resolved before its children read its row.
  for (const int Section : Links.Order)
    for (std::size_t k = 0; k < Keys.size(); ++k) {
      std::optional<std::wstring> &Value = Resolved[Section][k];
      Value = OwnText(Ini, Names[Section], Keys[k]);
      // SHADOWCOLOR, the one key marked as not inherited, stops at the section's own text; if that
      // is missing, FillSection later gives it the default.
      if (Value || !Keys[k].Inherited) continue;
      if (!Links.OnLoop[Section]) {
        // One step is enough, because the parent's entry already holds whatever it took from its
        // own ancestors.
        if (Links.Parent[Section] >= 0) Value = Resolved[Links.Parent[Section]][k];
        continue;
      }
      // On a loop no parent can be finished first, so the members' own texts are read once round,
      // nearest first, until one is found or the walk is back at Section. A loop member's parent
      // lies on the loop too, so At does not become -1.
      for (int At = Links.Parent[Section]; !Value && At != Section; At = Links.Parent[At])
        Value = OwnText(Ini, Names[At], Keys[k]);
    }
  return Resolved;
}

// The returned functions keep a reference to Values, which must outlive them.
TKeyValues ResolvedKeyValues(const std::vector<std::optional<std::wstring>> &Values) {
  // The index is the distance from the table's first row, so Key must be a reference into
  // SectionKeys() and not a copy of a row.
  const auto Index = [](const TSectionKey &Key) { return &Key - SectionKeys().data(); };
  return {[&Values, Index](const TSectionKey &Key) -> std::optional<int> {
            const auto &Text = Values[Index(Key)];
            return Text ? TryStrToInt(*Text) : std::nullopt;
          },
          [&Values, Index](const TSectionKey &Key) { return Values[Index(Key)]; }};
}

// Reading the version, "." is the decimal separator whatever the user's settings say.
double VersionNumber(const std::wstring &Text) {
  // The separator is changed for this one parse and put back before the result is used. A text
  // that is no number gives version 0.
  const wchar_t Saved = DecimalSeparator();
  SetDecimalSeparator(L'.');
  const auto Version = TryStrToFloat(Text);
  SetDecimalSeparator(Saved);
  return Version.value_or(0);
}

// A missing key takes Default, but a text that is not a whole number raises, whereas in a
// section's number key it would just count as missing.
int GlobalNumber(const TMemIniFile &Ini, const wchar_t *Key, const wchar_t *Default) {
  const std::wstring Text = Ini.ReadString(GlobalInfo, Key, Default);
  if (const auto Number = TryStrToInt(Text)) return *Number;
  throw EConvertError(L"в разделе GLOBALINFO значение " + std::wstring(Key) + L" «" + Text +
                      L"» не целое число");
}

// ----- Common sections -----------------------------------------------------------------------------------

TKeyValues CommonKeyValues(const TSectionList &Sections, const std::wstring &Section) {
  // Sections is held by reference and must outlive the result; the section name is copied. A
  // number of -1 counts as missing, as in folder skins, but the Inherited mark is not looked at,
  // so SHADOWCOLOR falls back on the parent here.
  return {[&Sections, Section](const TSectionKey &Key) -> std::optional<int> {
            const int Number = ReadSectionInteger(Sections, Section, Key.Key, -1);
            return Number == -1 ? std::nullopt : std::optional(Number);
          },
          [&Sections, Section](const TSectionKey &Key) -> std::optional<std::wstring> {
            std::wstring Text = ReadSectionString(Sections, Section, Key.Key, L"?");
            return AsciiUpperCase(Text) == L"?" ? std::nullopt : std::optional(Text);
          }};
}

constexpr int MaxFadeSteps = 100, MaxFadeInterval = 1000;

// A colour that is not a system colour keeps its low 24 bits.
TColor ColorInRange(TColor Color) { return IsSystemColor(Color) ? Color : Color & 0xFFFFFF; }

} // namespace

// Brings percentages, fade settings and colours into range in place: a Transparency of 150 becomes
// 100 and one of -5 becomes 0. ShadowBlur, ShadowOffset and the bevels are left as read.
void ClampSection(TsGeneralData &Data) {
  for (std::int32_t *Percent :
       {&Data.Transparency, &Data.GradientPercent, &Data.ImagePercent, &Data.HotTransparency,
        &Data.HotGradientPercent, &Data.HotImagePercent, &Data.ShadowTransparency})
    *Percent = std::clamp(*Percent, 0, 100);
  Data.FadingIterations = std::clamp(Data.FadingIterations, 0, MaxFadeSteps);
  // Intervals have a least value of 1, while the number of iterations may be 0.
  Data.FadingIntervalIn = std::clamp(Data.FadingIntervalIn, 1, MaxFadeInterval);
  Data.FadingIntervalOut = std::clamp(Data.FadingIntervalOut, 1, MaxFadeInterval);
  for (TColor *Color :
       {&Data.Color, &Data.HotColor, &Data.ShadowColor, &Data.BorderColor1, &Data.BorderColor2})
    *Color = ColorInRange(*Color);
  for (auto *Colors : {&Data.FontColor, &Data.HotFontColor})
    for (std::int32_t &Color : *Colors)
      Color = ColorInRange(Color);
}

// The version and texts are stored before the shadow numbers are read, so a bad shadow number
// raises with Globals partly filled.
void ReadFolderGlobals(const TMemIniFile &Ini, TsSkinGlobals &Globals) {
  Globals.Version = VersionNumber(Ini.ReadString(GlobalInfo, L"VERSION", L"0"));
  Globals.Author = Ini.ReadString(GlobalInfo, L"AUTHOR", L"");
  Globals.Description = Ini.ReadString(GlobalInfo, L"DESCRIPTION", L"");
  Globals.Shadow1Color = GlobalNumber(Ini, L"SHADOW1COLOR", L"0");
  Globals.Shadow1Offset = GlobalNumber(Ini, L"SHADOW1OFFSET", L"0");
  Globals.Shadow1Blur = GlobalNumber(Ini, L"SHADOW1BLUR", L"-1");
  Globals.Shadow1Transparency = GlobalNumber(Ini, L"SHADOW1TRANSPARENCY", L"0");
}

void ReadFolderSections(const TMemIniFile &Ini, TsGeneralDataArray &Sections) {
  const std::vector<std::wstring> Names = Ini.ReadSections();
  // All sections are resolved before the first record is added, so a PARENTCLASS chain that is too
  // long raises with Sections unchanged. A gradient error comes later, when its record is already
  // in the array.
  const TResolvedKeys Resolved = ResolveKeys(Ini, Names);
  for (std::size_t i = 0; i < Names.size(); ++i) {
    TsGeneralData &Data = Sections.emplace_back();
    Data.Name = Names[i];
    Data.ParentClass = Ini.ReadString(Names[i], L"PARENTCLASS", L"");
    FillSection(Data, ResolvedKeyValues(Resolved[i]), SectionDefaults());
    // Must come before ClampSection, which then limits the resolved colour. Children are not
    // affected, since they inherit the key's text and not this result.
    Data.Color = ResolveColor(Data.Color);
    ClampSection(Data);
    ParseGradients(Data);
  }
}

// A common section falls back on the first record named like its PARENTCLASS, itself included.
void ReadCommonSections(const std::vector<std::wstring> &Lines, TsGeneralDataArray &Records) {
  TSectionList Sections;
  LoadSectionList(Lines, Sections);
  for (const TSectionLines &Section : Sections) {
    // Added before the search for a parent, which is how a section can find itself. Nothing more
    // is appended during this pass, so the reference holds until its end.
    TsGeneralData &Data = Records.emplace_back();
    Data.Name = Section.Name;
    Data.ParentClass = AsciiUpperCase(ReadSectionString(Sections, Section.Name, L"PARENTCLASS", L"-1"));
    // Only records already present can match, so a parent listed further down is not found and the
    // defaults apply. Both names are compared in upper case.
    auto Parent = std::find_if(Records.begin(), Records.end(), [&](const TsGeneralData &D) {
      return AsciiUpperCase(D.Name) == Data.ParentClass;
    });
    // An earlier parent has already been filled and clamped, so its fields include what it took
    // from its own parent and no chain needs walking.
    FillSection(Data, CommonKeyValues(Sections, Section.Name),
                Parent == Records.end() ? SectionDefaults() : *Parent);
    ClampSection(Data);
    ParseGradients(Data);
  }
}
