// The sections of a skin and its own global values, as a folder skin's Options.dat and the manager's
// common sections give them: every key of a section read by its form, a key a section lacks taken
// from its PARENTCLASS chain (a chain is followed once per section, ends where it comes back to a
// section already on it, and may not be deeper than any skin needs), and the values that the
// painters compute with kept in their ranges. No windowing system here: fuzzed natively too.
#pragma once

#include "skin/Gradient.h"
#include "skin/sConst.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMemIniFile;

// One skin section: how one kind of element looks.
struct TsGeneralData {
  std::wstring ParentClass;
  std::wstring Name; // as the skin writes it
  TColor Color = 0;
  TsControlBevel Bevel = cbNone;
  // [0] text colour; [1]..[4] the left, top, right and bottom contour colours, -1 for none.
  std::array<std::int32_t, 5> FontColor{};
  std::array<std::int32_t, 5> HotFontColor{};
  bool ReservedBoolean = false;
  std::int32_t ShadowBlur = 0;
  TColor ShadowColor = 0;
  bool ShadowEnabled = false;
  std::int32_t ShadowOffset = 0;
  std::int32_t ShadowTransparency = 0;
  std::int32_t Transparency = 0; // percent of the parent's face that shows through
  std::int32_t GradientPercent = 0;
  std::wstring GradientData;
  TsGradArray GradientArray;
  std::int32_t ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  std::int32_t FadingIntervalIn = 0;
  std::int32_t FadingIntervalOut = 0;
  std::int32_t FadingIterations = 0;
  TColor HotColor = 0;
  std::int32_t HotTransparency = 0;
  TsControlBevel HotBevel = cbNone;
  std::int32_t HotGradientPercent = 0;
  std::wstring HotGradientData;
  TsGradArray HotGradientArray;
  std::int32_t HotImagePercent = 0;
  TColor BorderColor1 = 0;
  TColor BorderColor2 = 0;
};
using TsGeneralDataArray = std::vector<TsGeneralData>;

// The skin's own values beside its sections.
struct TsSkinGlobals {
  double Version = 0;
  std::wstring Author;
  std::wstring Description;
  std::int32_t Shadow1Color = 0;
  std::int32_t Shadow1Offset = 0;
  std::int32_t Shadow1Blur = -1;
  std::int32_t Shadow1Transparency = 0;
};

// GLOBALINFO's VERSION, AUTHOR, DESCRIPTION and SHADOW1 values; a SHADOW1 value that is no whole number
// raises EConvertError.
void ReadFolderGlobals(const TMemIniFile &Ini, TsSkinGlobals &Globals);
// Appends a record per section of the file, in file order. A gradient written wrong and a PARENTCLASS
// chain deeper than 32 sections raise EConvertError, with a reason in Russian naming the section.
void ReadFolderSections(const TMemIniFile &Ini, TsGeneralDataArray &Sections);
// Appends a record per common section (ini lines); each falls back on the first record, its own
// included, named like its PARENTCLASS.
void ReadCommonSections(const std::vector<std::wstring> &Lines, TsGeneralDataArray &Sections);
// Percentages to 0-100, a fade to at most 100 steps of 1 ms to 1 s, colours to RGB or a system colour.
void ClampSection(TsGeneralData &Data);
