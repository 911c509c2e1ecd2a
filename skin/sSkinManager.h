// The skin manager: owns the application's skin. It loads a folder skin or one of its internal skins
// into the section, mask and pattern tables, answers the lookups by which controls find their
// section, masks and textures, and tells every window about a new, removed or refreshed skin.
#pragma once

#include "skin/sSkinTables.h"
#include "skin/sStoredSkins.h"
#include "ui/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Exception;
class TIcon;
class TMemIniFile;
class TsSkinableMenus;

// The state of the loaded skin.
struct TsSkinData : TsSkinGlobals {
  std::unique_ptr<TMemIniFile> IniFile; // a folder skin's Options.dat; nil for an internal skin
  std::wstring SkinPath;                // a folder skin's folder with a trailing backslash
  bool Active = false;                  // the tables are complete and were broadcast

  TsSkinData();
  ~TsSkinData();
};

// Entries of TsSkinManager::FixedIndexes: section indexes, or mask indexes of the property named.
enum TsFixedIndex {
  fiGlobalInfo = 0,
  fiTabSections = 1,           // TABTOP, TABBOTTOM, TABLEFT, TABRIGHT
  fiTabBorders = 5,            // their BORDERSMASK
  fiScrollButtons = 9,         // SCROLLBTNTOP, SCROLLBTNBOTTOM, SCROLLBTNLEFT, SCROLLBTNRIGHT
  fiScrollButtonBorders = 13,  // their BORDERSMASK
  fiScrollButtonPatterns = 17, // their PATTERN
  fiScrollButtonHotPatterns = 21,
  fiScrollButtonGlyphs = 25,
  fiSliders = 29, // SCROLLSLIDERV, SCROLLSLIDERH
  fiSliderBorders = 31,
  fiSliderGlyphs = 33,
  fiSliderHPatterns = 35, // PATTERN, HOTPATTERN of SCROLLSLIDERH
  fiSliderVPatterns = 37, // PATTERN, HOTPATTERN of SCROLLSLIDERV
  fiScrollBars = 39,      // SCROLLBAR1H, SCROLLBAR1V, SCROLLBAR2H, SCROLLBAR2V
  fiScrollBarBorders = 43,
  fiScrollBarPatterns = 47,
  fiScrollBarHotPatterns = 51,
  fiCheckMarks = 55, // BOXCHECKED, BOXUNCHECKED, BOXGRAYED, RADIO..., SMALL... of GLOBALINFO
  FixedIndexCount = 64
};

class TsSkinManager : public TComponent, public TsSkinTables {
public:
  explicit TsSkinManager(TComponent *Owner);
  ~TsSkinManager() override;
  std::wstring ClassName() const override { return L"TsSkinManager"; }

  // Properties a layout sets.
  bool IsDefault() const;
  // True makes this manager the default and broadcasts its skin; false only when there is no default.
  void SetIsDefault(bool Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const std::vector<std::wstring> &CommonSections() const { return FCommonSections; }
  // Extra sections for every skin, as ini lines; reloads the skin.
  void SetCommonSections(const std::vector<std::wstring> &Lines);
  int Saturation() const { return FSaturation; }
  void SetSaturation(int Value);
  int HueOffset() const { return FHueOffset; }
  void SetHueOffset(int Value);
  TsStoredSkins &InternalSkins() { return FInternalSkins; }
  const std::wstring &SkinDirectory() const { return FSkinDirectory; }
  void SetSkinDirectory(const std::wstring &Value);
  const std::wstring &SkinName() const { return FSkinName; }
  // Loads the skin of that name (a folder skin, else the internal skin, else the first internal skin)
  // and broadcasts it, also when the name is the current one.
  void SetSkinName(const std::wstring &Value);
  // The loaded skin's version, "N/A" while no skin is active.
  std::wstring SkinInfo() const;
  std::wstring Version() const { return L"4.61"; }
  bool SkinnedPopups() const { return FSkinnedPopups; }
  void SetSkinnedPopups(bool Value);
  TNotifyEvent OnAfterChange;
  TNotifyEvent OnBeforeChange;

  std::unique_ptr<TsSkinData> LoadedSkin;
  std::unique_ptr<TsSkinableMenus> SkinableMenus;
  std::array<std::int16_t, FixedIndexCount> FixedIndexes;

  // Lookups: -1 for none, never raising.
  // The first section whose name matches, Latin letters compared in upper case.
  int GetSkinIndex(const std::wstring &SectionName) const;
  // The section's mask of that property (given upper-cased), else its PARENTCLASS section's, up the
  // chain; a chain that comes back to a section already searched ends there.
  int GetMaskIndex(int SkinIndex, const std::wstring &SectionName, const std::wstring &PropertyName) const;
  // The same over the patterns; -1 while no skin is active.
  int GetPatternIndex(int SkinIndex, const std::wstring &SectionName, const std::wstring &PropertyName) const;
  bool IsValidSkinIndex(int Index) const;
  bool IsValidMaskIndex(int Index) const;
  TPoint MaskSize(int MaskIndex) const;
  // GLOBALINFO's colour, else the system's button face, as RGB.
  TColor GetGlobalColor() const;
  // GLOBALINFO's text colour as RGB, KeyColor without GLOBALINFO.
  TColor GlobalFontColor() const;
  // The internal skins and the folder skins of the skin folder, sorted without regard to case;
  // FirstName is the first internal skin, else the first folder skin found.
  void GetSkinNames(std::vector<std::wstring> &Names, std::wstring &FirstName) const;
  std::wstring GetFullSkinDirectory() const;

  void UpdateFixedIndexes();
  void BroadcastSetSkin();
  void BroadcastRemoveSkin();
  void BroadcastRefresh();
  void ApplyHueOffset(int Degrees);
  void ApplySaturation(int Value);
  void FreeMasks();
  void FreePatterns();

  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

private:
  struct TsSkinOrigin {
    std::unique_ptr<TMemIniFile> IniFile;
    std::wstring SkinPath;
  };

  TsSkinOrigin FolderSkinOrigin() const;
  TsSkinOrigin CurrentOrigin() const;
  bool LoadByName();
  // Reads the whole skin into fresh tables and puts them in place only when all of it was read;
  // otherwise the error is shown and the loaded skin stays.
  bool ReadSkin(TsSkinOrigin Origin);
  void ReportUnreadSkin(const Exception &Error);
  void ChangeColoring(int &Field, int Value);
  void Broadcast(WORD Command);
  template <typename T>
  int FindInChain(const std::vector<T> &Table, int SkinIndex, const std::wstring &SectionName,
                  const std::wstring &PropertyName) const;

  bool FActive = true;
  std::vector<std::wstring> FCommonSections;
  int FSaturation = 0;
  int FHueOffset = 0;
  TsStoredSkins FInternalSkins;
  std::wstring FSkinDirectory;
  std::wstring FSkinName;
  bool FSkinnedPopups = true;
};

// The application's default manager: the first one created.
extern TsSkinManager *DefaultSkinManager;
// True while a skin is loaded or recoloured.
extern bool SkinChanging;
// True while a new skin's set-skin command goes round.
extern bool SkinBroadcasting;
// The shell's icons of the program file for the skinned title bars; nil when the shell gives none.
extern std::unique_ptr<TIcon> AppSmallIcon;
extern std::unique_ptr<TIcon> AppLargeIcon;
void LoadApplicationIcons();

// The skin folder that Directory names, from the program's folder (with its trailing separator):
// "..\x" beside it, ".\x" and "x" inside it, and a path holding ":" as it stands.
std::wstring ResolveSkinDirectory(const std::wstring &ApplicationFolder, const std::wstring &Directory);
