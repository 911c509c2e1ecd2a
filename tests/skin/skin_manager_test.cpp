// The skin manager: lookups with parent fallback, the fixed index table, the skin folder and the skin
// list, choosing a skin by name, keeping the loaded skin when a load fails, recolouring, and the
// default manager.
#include <gtest/gtest.h>

#include "skin/ColorMath.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/IniFile.h"

#include <tuple>

namespace {

// Drives a real TsSkinManager through its public tables and setters and compares the results with
// hand-counted positions. The lookup tests fill Sections, Masks and Patterns directly, so an
// expected index is simply the order of insertion. The skin-choice tests write skins into a
// temporary folder, set a name, and then read back the tables, the error log and the commands a
// probe control received. Skin state also shows in the globals SkinChanging and SkinBroadcasting,
// which is why tests check that SkinChanging is cleared after a change. A name or directory must
// be set before anything is expected in the tables.
TsGeneralData Section(const wchar_t *Name, const wchar_t *Parent = L"") {
  TsGeneralData Data;
  Data.Name = Name;
  Data.ParentClass = Parent;
  return Data;
}

TsMaskData Mask(const wchar_t *SectionName, const wchar_t *Property) {
  TsMaskData Data;
  Data.SectionName = SectionName;
  Data.PropertyName = Property;
  return Data;
}

// Sections get the indexes FORM 0, Edit 1, COMBOBOX 2, VELOCOMBOBOX 3, SELF 4, A 5 and B 6. New
// entries belong at the end, since the tests compare with these numbers.
struct SkinLookups : ::testing::Test {
  TsSkinManager Manager{nullptr};
  void SetUp() override {
    // Mixed case in names and parents shows that links are followed whatever the case. SELF names
    // itself as parent and A and B name each other, so a parent walk without a guard would never
    // end.
    for (auto [Name, Parent] : {std::pair{L"FORM", L""},
                                {L"Edit", L""},
                                {L"COMBOBOX", L"edit"},
                                {L"VELOCOMBOBOX", L"ComboBox"},
                                {L"SELF", L"self"},
                                {L"A", L"B"},
                                {L"B", L"A"}})
      Manager.Sections.push_back(Section(Name, Parent));
    // Masks 0 to 3, in this order. COMBOBOX has a glyph of its own (2) beside its parent's (3) but
    // no border, so both the override and the fallback can be told apart.
    for (auto [Name, Property] : {std::pair{L"FORM", L"BORDERSMASK"},
                                  {L"EDIT", L"BORDERSMASK"},
                                  {L"COMBOBOX", L"GLYPHMASK"},
                                  {L"EDIT", L"GLYPHMASK"}})
      Manager.Masks.push_back(Mask(Name, Property));
    Manager.Patterns.push_back({nullptr, L"EDIT", L"PATTERN"});
  }
  // A missing section gives index -1, which is passed on unchanged, so the mask lookup has to cope
  // with it.
  int Lookup(const wchar_t *Name, const wchar_t *Property) {
    return Manager.GetMaskIndex(Manager.GetSkinIndex(Name), Name, Property);
  }
};

TEST_F(SkinLookups, MasksAreFoundInTheSectionAndUpItsParents) {
  struct TCase {
    const wchar_t *Section, *Property;
    int Mask;
  };
  // The section name is matched in any case but the property name exactly, so "form" finds mask 0
  // and "bordersmask" finds nothing. VELOCOMBOBOX climbs two steps, through COMBOBOX to EDIT, to
  // reach mask 1. The loops SELF and A/B must end with -1.
  const TCase Cases[] = {
      {L"form", L"BORDERSMASK", 0},   {L"FORM", L"bordersmask", -1},        {L"COMBOBOX", L"BORDERSMASK", 1},
      {L"COMBOBOX", L"GLYPHMASK", 2}, {L"VELOCOMBOBOX", L"BORDERSMASK", 1}, {L"SELF", L"BORDERSMASK", -1},
      {L"A", L"BORDERSMASK", -1},     {L"MISSING", L"BORDERSMASK", -1},     {L"", L"BORDERSMASK", -1},
  };
  for (const TCase &Case : Cases)
    EXPECT_EQ(Lookup(Case.Section, Case.Property), Case.Mask) << Case.Section;
  // The index decides, not the name: FORM has this mask, yet index -1 still finds nothing.
  EXPECT_EQ(Manager.GetMaskIndex(-1, L"FORM", L"BORDERSMASK"), -1);
  EXPECT_EQ(Manager.GetSkinIndex(L"edit"), 1);
}

TEST_F(SkinLookups, PatternsAnswerOnlyWhileTheSkinIsActive) {
  // COMBOBOX has no pattern, so the answer 0 can only come from its parent EDIT. The same call
  // gives -1 before Active is set.
  const int Combo = Manager.GetSkinIndex(L"COMBOBOX");
  EXPECT_EQ(Manager.GetPatternIndex(Combo, L"COMBOBOX", L"PATTERN"), -1);
  Manager.LoadedSkin->Active = true;
  EXPECT_EQ(Manager.GetPatternIndex(Combo, L"COMBOBOX", L"PATTERN"), 0);
  Manager.LoadedSkin->Active = false;
}

TEST_F(SkinLookups, FixedIndexesAndGlobalColours) {
  // With no GLOBALINFO section the index is -1, and the colours fall back to the system's button
  // face and to KeyColor.
  Manager.UpdateFixedIndexes();
  EXPECT_EQ(Manager.FixedIndexes[fiGlobalInfo], -1);
  EXPECT_EQ(Manager.GetGlobalColor(), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(Manager.GlobalFontColor(), KeyColor);

  // These become sections 7, 8 and 9. The colours are set through back(), so they must be assigned
  // before the next section is pushed.
  Manager.Sections.push_back(Section(L"GlobalInfo"));
  Manager.Sections.back().Color = 0x102030;
  Manager.Sections.back().FontColor[0] = 0x405060;
  Manager.Sections.push_back(Section(L"SCROLLBTNTOP", L"FORM"));
  Manager.Sections.push_back(Section(L"SCROLLSLIDERH"));
  // Masks 4, 5 and 6, continuing after the four of the fixture.
  for (auto [Name, Property] : {std::pair{L"GLOBALINFO", L"BOXGRAYED"},
                                {L"SCROLLBTNTOP", L"GLYPHMASK"},
                                {L"SCROLLSLIDERH", L"HOTPATTERN"}})
    Manager.Masks.push_back(Mask(Name, Property));
  // The table holds indexes worked out at the time of the call, so it is filled again after
  // sections and masks were added.
  Manager.UpdateFixedIndexes();
  const int Global = Manager.GetSkinIndex(L"GLOBALINFO"), Top = Manager.GetSkinIndex(L"SCROLLBTNTOP");
  EXPECT_EQ(Manager.FixedIndexes[fiGlobalInfo], Global);
  EXPECT_EQ(Manager.FixedIndexes[fiCheckMarks + 2], 4); // BOXGRAYED
  EXPECT_EQ(Manager.FixedIndexes[fiCheckMarks], -1);    // BOXCHECKED
  EXPECT_EQ(Manager.FixedIndexes[fiScrollButtons], Top);
  EXPECT_EQ(Manager.FixedIndexes[fiScrollButtonBorders], 0); // FORM's, through the parent
  EXPECT_EQ(Manager.FixedIndexes[fiScrollButtonGlyphs], 5);
  EXPECT_EQ(Manager.FixedIndexes[fiScrollButtonGlyphs + 1], -1); // SCROLLBTNBOTTOM is missing
  EXPECT_EQ(Manager.FixedIndexes[fiSliderHPatterns + 1], 6);
  EXPECT_EQ(Manager.FixedIndexes[fiSliderVPatterns + 1], -1);
  EXPECT_EQ(Manager.GetGlobalColor(), 0x102030);
  EXPECT_EQ(Manager.GlobalFontColor(), 0x405060);
}

TEST(SkinFolder, SkinDirectoryIsMadeAbsoluteFromTheProgramFolder) {
  const std::pair<const wchar_t *, const wchar_t *> Cases[] = {{L"..\\Skins", L"C:\\Prog\\Skins"},
                                                               {L".\\Skins", L"C:\\Prog\\App\\Skins"},
                                                               {L"./Skins", L"C:\\Prog\\App\\Skins"},
                                                               {L"Skins", L"C:\\Prog\\App\\Skins"},
                                                               {L"d:\\Skins", L"d:\\Skins"}};
  for (const auto &[Directory, Expected] : Cases)
    EXPECT_EQ(ResolveSkinDirectory(L"C:\\Prog\\App\\", Directory), Expected) << Directory;
  // At the root of a drive there is nothing to climb to, so ".." is dropped.
  EXPECT_EQ(ResolveSkinDirectory(L"C:\\", L"..\\Skins"), L"C:\\Skins");
}

// The single section carries the skin's name, so the section list tells which stored skin was
// loaded. The returned reference belongs to the manager's own collection.
TsStoredSkin &AddStoredSkin(TsSkinManager &Manager, const std::wstring &Name) {
  TsStoredSkin &Skin = Manager.InternalSkins().Add();
  Skin.Name = Name;
  Skin.Version = 1.25;
  Skin.GeneralData.Add().SectionName = Name + L" SECTION";
  return Skin;
}

TEST(SkinFolder, SkinListHoldsInternalAndFolderSkinsSorted) {
  TSkinFolder Folder;
  for (const wchar_t *Name : {L"Gamma", L"beta", L".hidden"})
    Folder.AddSkin(Name, {L"[GLOBALINFO]"});
  // A folder without a skin in it must not be listed.
  Folder.AddFile(L"empty/readme.txt", "no skin here");
  TsSkinManager Manager(nullptr);
  Manager.SetActive(false);
  AddStoredSkin(Manager, L"Zeta (internal)");
  Manager.SetSkinDirectory(Folder.Path());
  std::vector<std::wstring> Names;
  std::wstring First;
  Manager.GetSkinNames(Names, First);
  // The order ignores case: by character code "Gamma" would come before "beta". The folder whose
  // name starts with a dot is left out.
  EXPECT_EQ(Names, (std::vector<std::wstring>{L"beta", L"Gamma", L"Zeta (internal)"}));
  // The first internal skin is reported apart from the sorting, here the last name in the list.
  EXPECT_EQ(First, L"Zeta (internal)");
}

// A manager over a skin folder, with a probe that counts the skin commands broadcast to the windows.
struct SkinChoice : ::testing::Test {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  // Deleted in TearDown, which runs before the fixture's members are destroyed, so the window and
  // the probe it owns are gone before the manager is.
  TForm *Window = new TForm(Application());
  TSkinnedProbe *Probe = new TSkinnedProbe(Window);
  TsSkinManager Manager{nullptr};
  int AfterChange = 0;

  void SetUp() override {
    Probe->SetParent(Window);
    Manager.SetSkinDirectory(Folder.Path());
    Manager.OnAfterChange = [this](TObject *) { ++AfterChange; };
    Folder.AddFile(L"Sample/master.bmp", BitmapFile(90, 45, pf24bit, 0x0064C8));
    Folder.AddSkin(L"Sample", {L"[GLOBALINFO]", L"VERSION=2.5", L"MASTERBITMAP=master.bmp", L"COLOR=$0064C8",
                               L"BOXCHECKED=# (0,0,45,15) (3,0)", L"[FORM]", L"FONTCOLOR=255", L"TCLEFT=-1"});
    // "soft" is not a number, so loading this skin fails. It has no FORM section, which lets a
    // test tell its tables from those of Sample.
    Folder.AddSkin(L"Broken", {L"[GLOBALINFO]", L"SHADOW1BLUR=soft", L"[OTHER]"});
  }
  void TearDown() override { delete Window; }
  // Counts only the set-skin command; refresh and remove commands in the log are ignored.
  int SetSkinCommands() const {
    return static_cast<int>(
        std::count(Probe->Log.Commands.begin(), Probe->Log.Commands.end(), SkinCommandSetSkin));
  }
  std::vector<std::wstring> SectionNames() const {
    std::vector<std::wstring> Names;
    for (const TsGeneralData &Data : Manager.Sections)
      Names.push_back(Data.Name);
    return Names;
  }
};

TEST_F(SkinChoice, FolderSkinIsLoadedAndBroadcastEachTimeItsNameIsSet) {
  EXPECT_EQ(Manager.SkinInfo(), L"N/A");
  Manager.SetSkinName(L"Sample");
  EXPECT_EQ(SectionNames(), (std::vector<std::wstring>{L"GLOBALINFO", L"FORM"}));
  EXPECT_EQ(Manager.LoadedSkin->SkinPath, Folder.Path() + L"\\Sample\\");
  EXPECT_TRUE(Manager.LoadedSkin->Active);
  EXPECT_EQ(Manager.SkinInfo(), L"2.5");
  EXPECT_EQ(Manager.Version(), L"4.61");
  EXPECT_EQ(SetSkinCommands(), 1);
  // Setting the same name is not skipped: the skin is broadcast again and OnAfterChange fires a
  // second time.
  Manager.SetSkinName(L"Sample");
  EXPECT_EQ(SetSkinCommands(), 2);
  EXPECT_EQ(AfterChange, 2);
  EXPECT_TRUE(Errors.Messages.empty());
}

TEST_F(SkinChoice, SkinIsInactiveUntilTheSetSkinCommandHasGoneRound) {
  std::vector<std::tuple<WORD, bool, bool, bool>> Seen; // command, active, broadcasting, changing
  // The state is sampled while the command is being delivered, since the flags have changed again
  // by the time SetSkinName returns.
  Probe->OnCommand = [&](WORD Command) {
    Seen.emplace_back(Command, Manager.LoadedSkin->Active, SkinBroadcasting, SkinChanging);
  };
  Manager.SetSkinName(L"Sample");
  // The set-skin command arrives while the skin is still inactive. The skin is then activated, and
  // the refresh that follows finds it active, with broadcasting over but the change still under
  // way.
  EXPECT_EQ(Seen, (std::vector<std::tuple<WORD, bool, bool, bool>>{{SkinCommandSetSkin, false, true, true},
                                                                   {SkinCommandRefresh, true, false, true}}));
  EXPECT_FALSE(SkinChanging);
  EXPECT_EQ(Manager.FixedIndexes[fiCheckMarks], 0);

  // Forgets the loading commands, so that only the removal is compared below.
  Seen.clear();
  Manager.SetActive(false);
  EXPECT_EQ(Seen,
            (std::vector<std::tuple<WORD, bool, bool, bool>>{{SkinCommandRemoveSkin, false, false, false}}));
  EXPECT_TRUE(Manager.Sections.empty() && Manager.Masks.empty() && !Manager.MasterBitmap);
  EXPECT_EQ(Manager.FixedIndexes[fiGlobalInfo], -1);
  EXPECT_EQ(Manager.FixedIndexes[fiCheckMarks], -1);
  EXPECT_EQ(Manager.SkinInfo(), L"N/A");

  // The name survives deactivation, so switching on loads Sample again and sends a second set-skin
  // command.
  Manager.SetActive(true);
  EXPECT_EQ(SectionNames(), (std::vector<std::wstring>{L"GLOBALINFO", L"FORM"}));
  EXPECT_EQ(SetSkinCommands(), 2);
}

TEST_F(SkinChoice, UnknownNameTakesTheFirstInternalSkin) {
  AddStoredSkin(Manager, L"Alpha");
  AddStoredSkin(Manager, L"Beta");
  Manager.SetSkinName(L"Beta");
  EXPECT_EQ(SectionNames(), (std::vector<std::wstring>{L"Beta SECTION"}));
  // Stored names are matched exactly: "beta" is not "Beta" and no such folder exists, so the first
  // stored skin is taken and the manager's name changes to Alpha.
  Manager.SetSkinName(L"beta");
  EXPECT_EQ(Manager.SkinName(), L"Alpha");
  EXPECT_EQ(SectionNames(), (std::vector<std::wstring>{L"Alpha SECTION"}));
  EXPECT_EQ(Manager.SkinInfo(), L"1.25");
}

TEST_F(SkinChoice, WithoutAnySkinTheManagerGivesUp) {
  // With no stored skin to fall back on, the manager switches itself off and sends neither command
  // nor event.
  Manager.SetSkinName(L"Nowhere");
  EXPECT_FALSE(Manager.Active());
  EXPECT_FALSE(Manager.LoadedSkin->Active);
  EXPECT_EQ(AfterChange, 0);
  EXPECT_EQ(SetSkinCommands(), 0);
}

TEST_F(SkinChoice, FailedLoadKeepsThePreviousSkinAndReportsTheError) {
  Manager.SetSkinName(L"Sample");
  const std::size_t MaskCount = Manager.Masks.size();
  Manager.SetSkinName(L"Broken");
  ASSERT_EQ(Errors.Messages.size(), 1u);
  EXPECT_EQ(
      Errors.Messages[0],
      L"Не удалось загрузить скин «Broken»: в разделе GLOBALINFO значение SHADOW1BLUR «soft» не целое число");
  EXPECT_EQ(Manager.SkinName(), L"Sample");
  EXPECT_EQ(SectionNames(), (std::vector<std::wstring>{L"GLOBALINFO", L"FORM"}));
  EXPECT_EQ(Manager.Masks.size(), MaskCount);
  EXPECT_EQ(Manager.LoadedSkin->SkinPath, Folder.Path() + L"\\Sample\\");
  EXPECT_TRUE(Manager.LoadedSkin->Active);
  EXPECT_FALSE(SkinChanging);
  // Still the one command and one event from Sample: a failed load announces nothing to the
  // windows.
  EXPECT_EQ(SetSkinCommands(), 1);
  EXPECT_EQ(AfterChange, 1);
}

// The windows paint while the error is shown: they must still find the skin they had.
TEST_F(SkinChoice, TheErrorOfAFailedLoadIsShownWhileThePreviousSkinIsActive) {
  Manager.SetSkinName(L"Sample");
  bool ShownOverSample = false;
  Application()->OnException = [&](TObject *, const std::exception_ptr &) {
    // Evaluated at the moment the error is reported. FORM exists in Sample but not in Broken, so
    // finding it proves that the old tables are in place.
    ShownOverSample = Manager.LoadedSkin->Active && Manager.GetSkinIndex(L"FORM") >= 0;
  };
  Manager.SetSkinName(L"Broken");
  EXPECT_TRUE(ShownOverSample);
}

TEST_F(SkinChoice, NewSkinFolderLeavesTheLoadedSkinsOwnFolder) {
  Manager.SetSkinName(L"Sample");
  Manager.SetSkinDirectory(L"d:\\Elsewhere");
  EXPECT_EQ(Manager.LoadedSkin->SkinPath, Folder.Path() + L"\\Sample\\");
  Manager.SetSaturation(10); // a reload reads the loaded skin's own folder
  EXPECT_EQ(Manager.Sections.size(), 2u);
  EXPECT_TRUE(Errors.Messages.empty());
}

// Needs a loaded 24-bit master bitmap, as it steps three bytes per pixel.
TColor MasterPixel(const TsSkinManager &Manager, int X, int Y) {
  return PixelColor(Manager.MasterBitmap->ScanLine(Y) + 3 * X);
}

TEST_F(SkinChoice, HueAndSaturationRecolourFreshTablesButKeyAndGreyPixels) {
  TBitmap Master(6, 3, pf24bit);
  // Pixel 0 is the key colour, pixel 1 a pure grey and the rest the skin's colour, one sample for
  // each way a pixel can be treated.
  for (int X = 0; X < 6; ++X)
    SetPixelColor(Master.ScanLine(0) + 3 * X, X == 0 ? KeyColor : X == 1 ? 0x808080 : 0x0064C8);
  // Replaces the master bitmap that SetUp wrote, and must be done before the skin is loaded.
  Folder.AddFile(L"Sample/master.bmp", [&] {
    const std::vector<uint8_t> Bytes = Master.SaveToBytes();
    return std::string(Bytes.begin(), Bytes.end());
  }());
  Folder.AddSkin(L"Sample", {L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"COLOR=$0064C8", L"FONTCOLOR=255",
                             L"GRADIENTDATA=255;65280;100;0;0"});
  Manager.SetSkinName(L"Sample");
  Manager.SetHueOffset(60);
  // Refers into the tables of this recolouring, so it is not used after the next hue or saturation
  // change; later checks index Sections again.
  const TsGeneralData &Global = Manager.Sections[0];
  EXPECT_EQ(Global.Color, RotateHue(60, 0x0064C8));
  EXPECT_EQ(Global.FontColor[0], RotateHue(60, 255));
  // -1 stands for a colour that is not set, and must not be rotated as if it were one.
  EXPECT_EQ(Global.FontColor[1], -1);
  EXPECT_EQ(Global.GradientArray[0].Color2, RotateHue(60, 65280));
  EXPECT_EQ(MasterPixel(Manager, 0, 0), KeyColor);
  EXPECT_EQ(MasterPixel(Manager, 1, 0), 0x808080);
  EXPECT_EQ(MasterPixel(Manager, 2, 0), RotateHue(60, 0x0064C8));
  EXPECT_FALSE(SkinChanging);

  // Hue goes back to zero first, so that the saturation results can be compared with the skin's
  // original colour.
  Manager.SetHueOffset(0);
  Manager.SetSaturation(150); // ShiftSaturation by (-150) rem 101 = -49
  EXPECT_EQ(Manager.Sections[0].Color, ShiftSaturation(0x0064C8, -49));
  EXPECT_EQ(MasterPixel(Manager, 2, 0), ShiftSaturation(0x0064C8, -49));
  // The exact original returns because each change starts from the skin's own colours. Shifting
  // the already shifted ones would add up rounding losses.
  Manager.SetSaturation(0);
  EXPECT_EQ(Manager.Sections[0].Color, 0x0064C8);
  EXPECT_EQ(SetSkinCommands(), 1); // recolouring refreshes, it does not set the skin again
}

TEST(SkinDefault, FirstManagerIsTheDefaultUntilAnotherIsMadeIt) {
  // First is constructed before Second, which makes it the default.
  TsSkinManager First(nullptr), Second(nullptr);
  First.SetActive(false);
  Second.SetActive(false);
  EXPECT_TRUE(First.IsDefault());
  // Passing false changes nothing, either for a manager that is not the default or, on the next
  // line, for the one that is. The role moves only when another manager claims it with true.
  Second.SetIsDefault(false);
  First.SetIsDefault(false);
  EXPECT_TRUE(First.IsDefault());
  Second.SetIsDefault(true);
  EXPECT_TRUE(Second.IsDefault());
  EXPECT_FALSE(First.IsDefault());
}

} // namespace
