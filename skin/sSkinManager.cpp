/*
 * Keeps one skin's sections, masks and patterns in memory and tells the program's windows when
 * they change. A new name, hue, saturation or set of common sections goes through ReadSkin, which
 * fills fresh tables and swaps them in only when the whole read succeeded. A broadcast then makes
 * the windows take up the result. Controls look up sections and masks by name along a chain of
 * parent classes, while much-used entries are cached in FixedIndexes, which must be recomputed
 * whenever the tables are replaced. LoadedSkin->Active says whether the tables may be painted
 * from, and is separate from FActive, the setting the owner asked for.
 */
#include "skin/sSkinManager.h"

#include "skin/ColorMath.h"
#include "skin/sControlUtils.h"
#include "skin/sMessages.h"
#include "skin/sSkinLoader.h"
#include "skin/sSkinMenus.h"
#include "skin/sUtils.h"
#include "ui/Application.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/Files.h"
#include "ui/Handles.h"
#include "ui/Icon.h"
#include "ui/IniFile.h"
#include "ui/LayoutReader.h"

#include <algorithm>

// Points to a manager without owning it: the first one constructed puts itself here, and its
// destructor clears the pointer again.
TsSkinManager *DefaultSkinManager = nullptr;
// True while a skin is being read, and also through the refresh that follows a change of hue or
// saturation.
bool SkinChanging = false;
// True only during the set-skin command of BroadcastSetSkin, not during the remove or refresh
// commands.
bool SkinBroadcasting = false;
std::unique_ptr<TIcon> AppSmallIcon;
std::unique_ptr<TIcon> AppLargeIcon;

namespace {

// The colour arithmetic resolves system colours through the windowing system.
[[maybe_unused]] const bool SystemColorsResolved = [] {
  // Runs while the program's statics are initialised. The bool exists only to give that call a
  // place to run, hence maybe_unused.
  SetSystemColorSource([](int Index) { return static_cast<TColor>(GetSysColor(Index)); });
  return true;
}();

// Sets a flag for a scope.
class TFlagScope {
public:
  // The destructor writes false rather than the former value, so two scopes on the same flag must
  // not nest: the inner one would clear it early.
  explicit TFlagScope(bool &Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  bool &FFlag;
};

// Ties a slot of FixedIndexes to the section whose index UpdateFixedIndexes stores there.
struct TFixedSection {
  int Entry;
  const wchar_t *Name;
};

// Ties a slot of FixedIndexes to a mask: the mask is the one Property names in the section already
// resolved in slot SectionEntry.
struct TFixedMask {
  int Entry;
  int SectionEntry;
  const wchar_t *Property;
};

// The order inside each group matters, because FixedMasks pairs a mask slot with a section slot by
// the same offset. Sliders run vertical then horizontal, while scroll bars alternate horizontal
// and vertical.
constexpr TFixedSection FixedSections[] = {
    {fiTabSections + 0, L"TABTOP"},          {fiTabSections + 1, L"TABBOTTOM"},
    {fiTabSections + 2, L"TABLEFT"},         {fiTabSections + 3, L"TABRIGHT"},
    {fiScrollButtons + 0, L"SCROLLBTNTOP"},  {fiScrollButtons + 1, L"SCROLLBTNBOTTOM"},
    {fiScrollButtons + 2, L"SCROLLBTNLEFT"}, {fiScrollButtons + 3, L"SCROLLBTNRIGHT"},
    {fiSliders + 0, L"SCROLLSLIDERV"},       {fiSliders + 1, L"SCROLLSLIDERH"},
    {fiScrollBars + 0, L"SCROLLBAR1H"},      {fiScrollBars + 1, L"SCROLLBAR1V"},
    {fiScrollBars + 2, L"SCROLLBAR2H"},      {fiScrollBars + 3, L"SCROLLBAR2V"},
};

std::vector<TFixedMask> FixedMasks() {
  std::vector<TFixedMask> Masks;
  // Fills four neighbouring slots from four neighbouring sections. With fiTabBorders and
  // fiTabSections, i = 2 makes slot fiTabBorders + 2 take BORDERSMASK of fiTabSections + 2, which
  // is TABLEFT.
  const auto AddFour = [&](int Entry, int SectionEntry, const wchar_t *Property) {
    for (int i = 0; i < 4; ++i)
      Masks.push_back({Entry + i, SectionEntry + i, Property});
  };
  AddFour(fiTabBorders, fiTabSections, L"BORDERSMASK");
  AddFour(fiScrollButtonBorders, fiScrollButtons, L"BORDERSMASK");
  AddFour(fiScrollButtonPatterns, fiScrollButtons, L"PATTERN");
  AddFour(fiScrollButtonHotPatterns, fiScrollButtons, L"HOTPATTERN");
  AddFour(fiScrollButtonGlyphs, fiScrollButtons, L"GLYPHMASK");
  for (int i = 0; i < 2; ++i) {
    Masks.push_back({fiSliderBorders + i, fiSliders + i, L"BORDERSMASK"});
    Masks.push_back({fiSliderGlyphs + i, fiSliders + i, L"GLYPHMASK"});
  }
  // The slider patterns are grouped by direction, the plain one first and the hot one after it, so
  // both slots of a pair read the same section: fiSliders + 1 is SCROLLSLIDERH and fiSliders is
  // SCROLLSLIDERV.
  Masks.push_back({fiSliderHPatterns, fiSliders + 1, L"PATTERN"});
  Masks.push_back({fiSliderHPatterns + 1, fiSliders + 1, L"HOTPATTERN"});
  Masks.push_back({fiSliderVPatterns, fiSliders, L"PATTERN"});
  Masks.push_back({fiSliderVPatterns + 1, fiSliders, L"HOTPATTERN"});
  AddFour(fiScrollBarBorders, fiScrollBars, L"BORDERSMASK");
  AddFour(fiScrollBarPatterns, fiScrollBars, L"PATTERN");
  AddFour(fiScrollBarHotPatterns, fiScrollBars, L"HOTPATTERN");
  return Masks;
}

// UpdateFixedIndexes stores these at fiCheckMarks + 0 to + 8 in this order, so a change of order
// or number must be matched there and by whoever reads the slots.
constexpr const wchar_t *CheckMarkMasks[] = {L"BOXCHECKED",   L"BOXUNCHECKED",   L"BOXGRAYED",
                                             L"RADIOCHECKED", L"RADIOUNCHECKED", L"RADIOGRAYED",
                                             L"SMALLCHECKED", L"SMALLUNCHECKED", L"SMALLGRAYED"};

// Goes back from a slot to its section name, because a TFixedMask holds only the slot while
// GetMaskIndex needs the name as well.
const wchar_t *FixedSectionName(int Entry) {
  for (const TFixedSection &Section : FixedSections)
    if (Section.Entry == Entry) return Section.Name;
  return L"";
}

bool DirectoryExists(const std::wstring &Path) {
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a directory.
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The result also holds the entries "." and ".." that Windows lists; GetSkinNames drops them. A
// folder that cannot be searched gives an empty list.
std::vector<std::wstring> SubFolders(const std::wstring &Folder) {
  std::vector<std::wstring> Names;
  WIN32_FIND_DATAW Found{};
  const unique_hfind Search(FindFirstFileW((Folder + L"\\*").c_str(), &Found));
  if (!Search) return Names;
  // FindFirstFileW has already delivered the first entry, so it is handled before FindNextFileW is
  // asked for another.
  do {
    if (Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Names.push_back(Found.cFileName);
  } while (FindNextFileW(Search.get(), &Found));
  return Names;
}

bool LessIgnoringCase(const std::wstring &A, const std::wstring &B) {
  // Uses the user's locale, so names outside ASCII sort as the user expects. A failed comparison
  // returns 0 and counts as not less.
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.c_str(), -1, B.c_str(), -1) == CSTR_LESS_THAN;
}

// Takes the spaces out of an ini line, so "Color = 5" becomes "Color=5". Comment lines starting
// with ";" and empty lines stay as they are.
std::wstring WithoutBlanks(const std::wstring &Line) {
  return Line.empty() || Line.front() == L';' ? Line : DeleteChars(Line, L' ');
}

} // namespace

TsSkinData::TsSkinData() = default;
TsSkinData::~TsSkinData() = default;

// ApplicationFolder must not be empty and must end with a separator. A path starting with ".\" or
// "./", or one without a colon, is taken from that folder; one with a colon is returned unchanged.
std::wstring ResolveSkinDirectory(const std::wstring &ApplicationFolder, const std::wstring &Directory) {
  if (Directory.starts_with(L"..")) {
    // The trailing separator is cut first, so that the search finds the one before the last
    // folder. For "C:\Apps\Tool\" and "..\Skins" the parent is "C:\Apps\" and the result
    // "C:\Apps\Skins".
    const std::wstring Folder = ApplicationFolder.substr(0, ApplicationFolder.size() - 1);
    const std::size_t Separator = Folder.find_last_of(L"\\/");
    // At the root of a drive there is no parent: the program's folder stands for it.
    const std::wstring Parent =
        Separator == std::wstring::npos ? ApplicationFolder : Folder.substr(0, Separator + 1);
    // Skips the two dots and the separator. For a bare ".." the minimum is 2, which keeps substr
    // within the string and gives the parent itself.
    return Parent + Directory.substr(std::min<std::size_t>(3, Directory.size()));
  }
  if (Directory.starts_with(L".\\") || Directory.starts_with(L"./"))
    return ApplicationFolder + Directory.substr(2);
  if (Directory.find(L':') != std::wstring::npos) return Directory;
  return ApplicationFolder + Directory;
}

namespace {

// The program's icon from its own resources (the one the shell shows for its file) in the size
// given, taken without starting the shell at each start: nil when the program has none.
std::unique_ptr<TIcon> LoadOwnIcon(int SizeMetric) {
  // One metric serves for both width and height, so the icon is loaded square.
  const int Size = GetSystemMetrics(SizeMetric);
  const HANDLE Icon =
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR);
  if (!Icon) return nullptr;
  return std::make_unique<TIcon>(static_cast<HICON>(Icon));
}

} // namespace

// Either pointer is null afterwards when the program has no icon resource of that name, so users
// of the two icons must test them.
void LoadApplicationIcons() {
  AppSmallIcon = LoadOwnIcon(SM_CXSMICON);
  AppLargeIcon = LoadOwnIcon(SM_CXICON);
}

TsSkinManager::TsSkinManager(TComponent *Owner)
    : TComponent(Owner), LoadedSkin(std::make_unique<TsSkinData>()),
      SkinableMenus(std::make_unique<TsSkinableMenus>(this)), FSkinDirectory(L"c:\\Skins") {
  // -1 means "not found" in each slot, so lookups made before any skin is read fall back instead
  // of using entry 0.
  FixedIndexes.fill(-1);
  if (!DefaultSkinManager) DefaultSkinManager = this;
}

TsSkinManager::~TsSkinManager() {
  // Comes first, while the tables and the default pointer are still in place, because switching
  // off an active manager normally broadcasts the removal of the skin.
  SetActive(false);
  if (DefaultSkinManager == this) DefaultSkinManager = nullptr;
}

// ----- Properties ------------------------------------------------------------------------------------------

bool TsSkinManager::IsDefault() const { return DefaultSkinManager == this; }

void TsSkinManager::SetIsDefault(bool Value) {
  // False does not take the role away while some manager holds it; another manager has to claim it
  // with true. When there is no default, this manager becomes it even for false.
  if (!Value && DefaultSkinManager) return;
  DefaultSkinManager = this;
  if (FActive)
    BroadcastSetSkin();
  else
    BroadcastRemoveSkin();
}

void TsSkinManager::SetActive(bool Value) {
  if (Value == FActive) return;
  // Must be set before SetSkinName, which only stores the name while the manager is inactive. If
  // the skin cannot be read, FActive stays true; it falls back to false when there is no skin to
  // choose at all.
  FActive = Value;
  if (Value) {
    SetSkinName(FSkinName);
    return;
  }
  if (!IsLoading()) BroadcastRemoveSkin();
  // After the removal broadcast the sections are gone, so this sets every slot back to -1.
  UpdateFixedIndexes();
}

void TsSkinManager::SetCommonSections(const std::vector<std::wstring> &Lines) {
  FCommonSections.clear();
  std::transform(Lines.begin(), Lines.end(), std::back_inserter(FCommonSections), WithoutBlanks);
  // Setting the same name again makes an active manager read its skin with the new sections; an
  // inactive one uses them at its next read.
  SetSkinName(FSkinName);
}

void TsSkinManager::SetSaturation(int Value) { ChangeColoring(FSaturation, Value); }

void TsSkinManager::SetHueOffset(int Value) { ChangeColoring(FHueOffset, Value); }

// The skin is read again from its source, so that the new value applies to fresh colours.
void TsSkinManager::ChangeColoring(int &Field, int Value) {
  if (Value == Field) return;
  TFlagScope Changing(SkinChanging);
  // Field refers to FHueOffset or FSaturation, which ReadSkin reads itself. The new value must
  // therefore be in place before the read, and the old one is put back if the read fails.
  const int Previous = Field;
  Field = Value;
  // Without a shown skin the value is just kept and takes effect at the next read.
  if (!LoadedSkin->Active) return;
  if (!ReadSkin(CurrentOrigin()))
    Field = Previous;
  else if (!IsLoading())
    BroadcastRefresh();
}

// The loaded folder skin keeps its own folder: the next skin name reads from the new one.
void TsSkinManager::SetSkinDirectory(const std::wstring &Value) { FSkinDirectory = Value; }

void TsSkinManager::SetSkinName(const std::wstring &Value) {
  // Copied before the assignment, because callers also pass FSkinName itself as Value.
  const std::wstring Previous = FSkinName;
  FSkinName = Value;
  if (!FActive) return;
  // Fires before each attempt, even one that fails, while OnAfterChange fires only after a skin
  // was loaded. Both run outside the SkinChanging scope.
  if (OnBeforeChange) OnBeforeChange(this);
  bool Loaded;
  {
    TFlagScope Changing(SkinChanging);
    // The skin shown stays active while the new one is read into tables of their own: the windows
    // that paint while a reading error is shown paint in it, and it stays when the reading fails.
    Loaded = LoadByName();
    // The old name returns only if the manager is still active. When LoadByName gave up for want
    // of any skin, it cleared FActive and the requested name is kept.
    if (!Loaded && FActive) FSkinName = Previous;
  }
  if (Loaded && OnAfterChange) OnAfterChange(this);
}

// A folder skin of the name wins over an internal skin; a name that neither has takes the first
// internal skin. Without any internal skin the manager gives up its skin.
bool TsSkinManager::LoadByName() {
  TsSkinOrigin Origin = FolderSkinOrigin();
  if (!Origin.IniFile) {
    if (FInternalSkins.Count() == 0) {
      FActive = false;
      LoadedSkin->Active = false;
      LoadedSkin->IniFile.reset();
      LoadedSkin->SkinPath.clear();
      return false;
    }
    // The name has to be replaced before ReadSkin, which finds the internal skin by FSkinName.
    if (FInternalSkins.IndexOf(FSkinName) < 0) FSkinName = FInternalSkins.Items(0).Name;
  }
  if (!ReadSkin(std::move(Origin))) return false;
  BroadcastSetSkin();
  return true;
}

std::wstring TsSkinManager::SkinInfo() const {
  return LoadedSkin->Active ? FloatToStr(LoadedSkin->Version, L'.') : L"N/A";
}

void TsSkinManager::SetSkinnedPopups(bool Value) {
  if (Value == FSkinnedPopups) return;
  FSkinnedPopups = Value;
  SkinableMenus->UpdateActive();
}

// ----- Loading ---------------------------------------------------------------------------------------------

TsSkinManager::TsSkinOrigin TsSkinManager::FolderSkinOrigin() const {
  const std::wstring Folder = GetFullSkinDirectory() + L"\\" + FSkinName;
  // An empty name would point at the skin directory itself, so it is refused. The empty origin,
  // with no ini file, tells LoadByName to turn to the internal skins.
  if (FSkinName.empty() || !FileExists(Folder + L"\\Options.dat")) return {};
  return {std::make_unique<TMemIniFile>(Folder + L"\\Options.dat"), Folder + L"\\"};
}

TsSkinManager::TsSkinOrigin TsSkinManager::CurrentOrigin() const {
  // The ini text is copied from memory, so Options.dat is not opened again. A null ini makes
  // ReadSkin take the internal skin named by FSkinName.
  const TMemIniFile *Ini = LoadedSkin->IniFile.get();
  return {Ini ? std::make_unique<TMemIniFile>(*Ini) : nullptr, LoadedSkin->SkinPath};
}

// Returns false with the shown skin untouched if anything fails. It neither changes
// LoadedSkin->Active nor notifies windows; that is left to the callers.
bool TsSkinManager::ReadSkin(TsSkinOrigin Origin) {
  TsSkinSource Source{Origin.IniFile.get(), Origin.SkinPath, nullptr, FCommonSections, this};
  // Replaces the default picture bound with one for the virtual screen, which spans all monitors.
  Source.Pictures = std::make_shared<TsSkinPictures>(
      SkinPicturePixels(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));
  if (!Source.IniFile) {
    const int Index = FInternalSkins.IndexOf(FSkinName);
    // An unknown internal name fails without a message, unlike an error raised while reading.
    if (Index < 0) return false;
    Source.StoredSkin = &FInternalSkins.Items(Index);
  }
  try {
    TsSkinTables Fresh;
    TsSkinGlobals Globals;
    // The loaders share Source.Pictures, so a picture file is read once. Hue and saturation follow
    // last, since they work on the colours and pictures the loaders have filled in.
    LoadMasks(Source, Fresh);
    LoadPatterns(Source, Fresh);
    LoadSections(Source, Fresh, Globals);
    ::ApplyHueOffset(Fresh, Globals, FHueOffset);
    ::ApplySaturation(Fresh, Globals, FSaturation);
    // The replacement starts only here, after the steps that can raise a reading error. The casts
    // assign just the table and global parts, so the manager's other fields and LoadedSkin->Active
    // keep their values.
    static_cast<TsSkinTables &>(*this) = std::move(Fresh);
    static_cast<TsSkinGlobals &>(*LoadedSkin) = Globals;
    // Kept so that CurrentOrigin can repeat the read later. For an internal skin this stores null,
    // which also drops the ini of an earlier folder skin.
    LoadedSkin->IniFile = std::move(Origin.IniFile);
    LoadedSkin->SkinPath = Origin.SkinPath;
    return true;
  } catch (const Exception &Error) {
    ReportUnreadSkin(Error);
    return false;
  } catch (...) {
    // HandleException is given only the sender, so it has to be called inside the handler, while
    // the exception is still current.
    Application()->HandleException(this);
    return false;
  }
}

// The user chose the skin: the message says which one failed, and why, in the program's language.
void TsSkinManager::ReportUnreadSkin(const Exception &Error) {
  try {
    // Thrown and caught on the spot to make the longer message the current exception when
    // HandleException runs.
    throw Exception(L"Не удалось загрузить скин «" + FSkinName + L"»: " + Error.Message());
  } catch (...) {
    Application()->HandleException(this);
  }
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  if (FSkinDirectory.empty()) FSkinDirectory = L"c:\\Skins";
  // Setters that ran during loading could hold back their broadcasts, so the skin is read once
  // more here and announced to the windows.
  if (FActive && !FSkinName.empty() && ReadSkin(CurrentOrigin())) BroadcastSetSkin();
}

void TsSkinManager::FreeMasks() {
  Masks.clear();
  MasterBitmap.reset();
}

void TsSkinManager::FreePatterns() { Patterns.clear(); }

void TsSkinManager::ApplyHueOffset(int Degrees) { ::ApplyHueOffset(*this, *LoadedSkin, Degrees); }

void TsSkinManager::ApplySaturation(int Value) { ::ApplySaturation(*this, *LoadedSkin, Value); }

// ----- Broadcasts
// --------------------------------------------------------------------------------------------

void TsSkinManager::Broadcast(WORD Command) {
  // The manager travels in LPARAM, so a receiver can tell which one sent the command.
  TMessage Message = MakeSkinCommand(Command, 0, reinterpret_cast<LPARAM>(this));
  BroadcastToAppWindows(Message);
}

void TsSkinManager::BroadcastSetSkin() {
  const app_paint_pause Pause;
  // Switched off while the windows take up the new tables, and on again only before the refresh.
  // GetPatternIndex finds nothing in between, but GetMaskIndex still works, which
  // UpdateFixedIndexes relies on.
  LoadedSkin->Active = false;
  {
    TFlagScope Broadcasting(SkinBroadcasting);
    UpdateFixedIndexes();
    Broadcast(SkinCommandSetSkin);
  }
  LoadedSkin->Active = true;
  BroadcastRefresh();
}

void TsSkinManager::BroadcastRemoveSkin() {
  const app_paint_pause Pause;
  LoadedSkin->Active = false;
  Broadcast(SkinCommandRemoveSkin);
  // The tables are emptied only after the broadcast has returned, so they still exist while it is
  // being delivered.
  FreeMasks();
  FreePatterns();
  Sections.clear();
}

void TsSkinManager::BroadcastRefresh() {
  const app_paint_pause Pause;
  Broadcast(SkinCommandRefresh);
}

// ----- Lookups
// -----------------------------------------------------------------------------------------------

// Compared in place: a skin may hold tens of thousands of sections, looked up by every control.
int TsSkinManager::GetSkinIndex(const std::wstring &SectionName) const {
  // Folds only a to z, in step with AsciiUpperCase; other letters must match exactly. If a name
  // occurs twice, the first section wins.
  const auto Upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; };
  const auto Same = [&](const std::wstring &Name) {
    return Name.size() == SectionName.size() &&
           std::equal(Name.begin(), Name.end(), SectionName.begin(),
                      [&](wchar_t a, wchar_t b) { return Upper(a) == Upper(b); });
  };
  for (std::size_t i = 0; i < Sections.size(); ++i)
    if (Same(Sections[i].Name)) return static_cast<int>(i);
  return -1;
}

template <typename T>
int TsSkinManager::FindInChain(const std::vector<T> &Table, int SkinIndex, const std::wstring &SectionName,
                               const std::wstring &PropertyName) const {
  // Remembers the classes already tried. If BUTTON names PANEL as its parent and PANEL names
  // BUTTON, the third step meets BUTTON again and the search ends with -1 instead of running
  // forever.
  std::vector<std::wstring> Searched;
  std::wstring Section = AsciiUpperCase(SectionName);
  while (!Section.empty() && IsValidSkinIndex(SkinIndex)) {
    // The property name is compared exactly, so callers must pass it in the case the table stores.
    // The nearest class wins, as parents are tried only after the whole table was searched.
    for (std::size_t i = 0; i < Table.size(); ++i)
      if (Table[i].PropertyName == PropertyName && Table[i].SectionName == Section)
        return static_cast<int>(i);
    Searched.push_back(Section);
    Section = AsciiUpperCase(Sections[SkinIndex].ParentClass);
    if (std::find(Searched.begin(), Searched.end(), Section) != Searched.end()) return -1;
    // A parent that is no section of the skin gives -1 here, which ends the loop, as an empty
    // parent name does.
    SkinIndex = GetSkinIndex(Section);
  }
  return -1;
}

int TsSkinManager::GetMaskIndex(int SkinIndex, const std::wstring &SectionName,
                                const std::wstring &PropertyName) const {
  return FindInChain(Masks, SkinIndex, SectionName, PropertyName);
}

int TsSkinManager::GetPatternIndex(int SkinIndex, const std::wstring &SectionName,
                                   const std::wstring &PropertyName) const {
  return LoadedSkin->Active ? FindInChain(Patterns, SkinIndex, SectionName, PropertyName) : -1;
}

bool TsSkinManager::IsValidSkinIndex(int Index) const {
  return LoadedSkin && Index >= 0 && Index < static_cast<int>(Sections.size());
}

bool TsSkinManager::IsValidMaskIndex(int Index) const {
  return Index >= 0 && Index < static_cast<int>(Masks.size());
}

TPoint TsSkinManager::MaskSize(int MaskIndex) const {
  // An unknown mask has size 0 by 0, so callers can use the result without testing the index.
  return IsValidMaskIndex(MaskIndex) ? ::MaskSize(Masks[MaskIndex]) : TPoint{};
}

TColor TsSkinManager::GetGlobalColor() const {
  const int Index = FixedIndexes[fiGlobalInfo];
  // ColorToRGB turns system colours into plain ones, both for the skin's colour and for the button
  // face used when there is no GLOBALINFO.
  return static_cast<TColor>(ColorToRGB(IsValidSkinIndex(Index) ? Sections[Index].Color : clBtnFace));
}

TColor TsSkinManager::GlobalFontColor() const {
  const int Index = FixedIndexes[fiGlobalInfo];
  // Without GLOBALINFO the answer is KeyColor, not a system text colour, so callers have to handle
  // that value.
  return IsValidSkinIndex(Index) ? static_cast<TColor>(ColorToRGB(Sections[Index].FontColor[0])) : KeyColor;
}

void TsSkinManager::UpdateFixedIndexes() {
  const int Global = GetSkinIndex(L"GLOBALINFO");
  FixedIndexes[fiGlobalInfo] = static_cast<std::int16_t>(Global);
  for (int i = 0; i < 9; ++i)
    FixedIndexes[fiCheckMarks + i] =
        static_cast<std::int16_t>(Global >= 0 ? GetMaskIndex(Global, L"GLOBALINFO", CheckMarkMasks[i]) : -1);
  // The section slots must be filled before the masks below, which read them as their starting
  // point.
  for (const TFixedSection &Section : FixedSections)
    FixedIndexes[Section.Entry] = static_cast<std::int16_t>(GetSkinIndex(Section.Name));
  // A missing section (-1) finds no mask.
  for (const TFixedMask &Mask : FixedMasks())
    FixedIndexes[Mask.Entry] = static_cast<std::int16_t>(
        GetMaskIndex(FixedIndexes[Mask.SectionEntry], FixedSectionName(Mask.SectionEntry), Mask.Property));
}

std::wstring TsSkinManager::GetFullSkinDirectory() const {
  return ResolveSkinDirectory(Application()->ProgramFolder(), FSkinDirectory);
}

void TsSkinManager::GetSkinNames(std::vector<std::wstring> &Names, std::wstring &FirstName) const {
  FirstName.clear();
  Names.clear();
  std::vector<std::wstring> Found;
  for (int i = 0; i < FInternalSkins.Count(); ++i)
    Found.push_back(FInternalSkins.Items(i).Name);
  // Taken before sorting: it is the first internal skin in stored order, or else the first folder
  // found, and need not be the first name in the sorted list.
  if (!Found.empty()) FirstName = Found.front();
  const std::wstring Folder = GetFullSkinDirectory();
  if (DirectoryExists(Folder))
    for (const std::wstring &Name : SubFolders(Folder)) {
      // The dot test drops "." and ".." together with any folder whose name starts with a dot; a
      // folder without Options.dat is no skin.
      if (Name.starts_with(L".") || !FileExists(Folder + L"\\" + Name + L"\\Options.dat")) continue;
      Found.push_back(Name);
      if (FirstName.empty()) FirstName = Name;
    }
  // A stable sort keeps an internal skin ahead of a folder skin whose name compares equal.
  std::stable_sort(Found.begin(), Found.end(), LessIgnoringCase);
  Names = std::move(Found);
}

// ----- Layout
// ------------------------------------------------------------------------------------------------

bool TsSkinManager::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                  TLayoutContext &Context) {
  // The setters act at once, so while the manager is active a stored SkinName or CommonSections
  // already starts a read. Names not handled here go to TComponent, whose answer is returned.
  if (Path == L"IsDefault")
    SetIsDefault(Context.Boolean(Value));
  else if (Path == L"Active")
    SetActive(Context.Boolean(Value));
  else if (Path == L"CommonSections")
    SetCommonSections(Value.AsStringList());
  else if (Path == L"Saturation")
    SetSaturation(Context.Integer(Value));
  else if (Path == L"HueOffset")
    SetHueOffset(Context.Integer(Value));
  else if (Path == L"InternalSkins") {
    // Cleared first so that the stored list replaces the present one instead of adding to it. The
    // skin already loaded is not read again here.
    FInternalSkins.Clear();
    ReadStoredSkins(FInternalSkins, Value, Context,
                    [&Context](const TLayoutValue &File) { return Context.FileBytes(File); });
  } else if (Path == L"SkinDirectory")
    SetSkinDirectory(Context.String(Value));
  else if (Path == L"SkinName")
    SetSkinName(Context.String(Value));
  else if (Path == L"SkinInfo" || Path == L"Version") {
    // Read-only: a stored text is not taken.
  } else if (Path == L"SkinnedPopups")
    SetSkinnedPopups(Context.Boolean(Value));
  else if (Path == L"OnAfterChange")
    OnAfterChange = Context.Handler<TNotifyEvent>(Value);
  else if (Path == L"OnBeforeChange")
    OnBeforeChange = Context.Handler<TNotifyEvent>(Value);
  else
    return TComponent::ApplyProperty(Path, Value, Context);
  return true;
}
