// The program's internal skin as the main window's layout stores it: read and loaded into complete
// tables, loaded twice and broadcast when a layout is read, and identical to its folder twin.
#include <gtest/gtest.h>

#include "skin/SkinClasses.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Form.h"
#include "ui/LayoutReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

namespace {

const std::wstring SkinName = L"Emberline (internal)";

// Binary mode keeps line ends and control bytes as they are in pictures. A file that cannot be
// opened gives an empty string and no error here.
std::string FileBytes(const std::wstring &Path) {
  std::ifstream File(std::filesystem::path(Path), std::ios::binary);
  return {std::istreambuf_iterator<char>(File), {}};
}

// The main window's InternalSkins, read from the repository's layout file with its pictures.
void ReadProgramSkins(TsStoredSkins &Skins) {
  // Finds the child named sSkinManager1 and passes its InternalSkins value to the reader. If
  // either name is absent, Skins is left as it was, which the count check in the first test would
  // reveal.
  const TLayoutNode Root = ParseLayout(FileBytes(RepoPath(L"layouts/MainForm.layout")));
  TLayoutContext Context(nullptr);
  for (const TLayoutEntry &Entry : Root.Entries)
    if (const TLayoutNode *Child = Entry.Child(); Child && Child->Name == L"sSkinManager1")
      for (const TLayoutEntry &Property : Child->Entries)
        if (Property.Property() && Property.Property()->Path == L"InternalSkins")
          ReadStoredSkins(Skins, Property.Property()->Value, Context, [](const TLayoutValue &File) {
            // Picture names in the layout are relative to the layouts folder.
            const std::string Bytes = FileBytes(RepoPath(L"layouts/" + File.AsFileName()));
            return std::vector<unsigned char>(Bytes.begin(), Bytes.end());
          });
}

// The identity of a mask apart from its place in the table.
using TMaskKey = std::tuple<std::wstring, std::wstring, int, int, int, int, int, int, int, int, bool>;
// The own picture counts only as present or absent, since two managers hold different bitmap
// objects for the same mask.
TMaskKey KeyOf(const TsMaskData &Mask) {
  return {Mask.SectionName, Mask.PropertyName, Mask.R.Left,        Mask.R.Top,
          Mask.R.Right,     Mask.R.Bottom,     Mask.ImageCount,    Mask.MaskType,
          Mask.BorderWidth, Mask.StretchMode,  Mask.Bmp != nullptr};
}

// A multiset ignores the order in the table but still counts duplicates, so a mask loaded twice is
// noticed.
std::multiset<TMaskKey> MaskKeys(const TsSkinManager &Manager) {
  std::multiset<TMaskKey> Keys;
  for (const TsMaskData &Mask : Manager.Masks)
    Keys.insert(KeyOf(Mask));
  return Keys;
}

bool SameStops(const TsGradArray &A, const TsGradArray &B) {
  // The form of std::equal with both ends also rejects arrays of different lengths, where one is a
  // prefix of the other.
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TsGradStop &X, const TsGradStop &Y) {
    return X.Color1 == Y.Color1 && X.Color2 == Y.Color2 && X.Percent == Y.Percent && X.Mode == Y.Mode;
  });
}

// Ties references for one comparison, so D must outlive the result. The two gradient arrays are
// absent because they are compared by SameStops.
auto Fields(const TsGeneralData &D) {
  return std::tie(D.ParentClass, D.Name, D.Color, D.Bevel, D.FontColor, D.HotFontColor, D.ReservedBoolean,
                  D.ShadowBlur, D.ShadowColor, D.ShadowEnabled, D.ShadowOffset, D.ShadowTransparency,
                  D.Transparency, D.GradientPercent, D.ImagePercent, D.ShowFocus, D.FadingEnabled,
                  D.FadingIntervalIn, D.FadingIntervalOut, D.FadingIterations, D.HotColor, D.HotTransparency,
                  D.HotBevel, D.HotGradientPercent, D.HotImagePercent, D.BorderColor1, D.BorderColor2);
}

// Needs two 24-bit bitmaps, as it counts three bytes per pixel. Only those bytes are compared: a
// row of 806 pixels has 2418, and the padding up to the next multiple of four may differ.
bool SameMasterPixels(const TBitmap &A, const TBitmap &B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int Y = 0; Y < A.Height(); ++Y)
    if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), 3 * std::size_t(A.Width())) != 0) return false;
  return true;
}

// Fixed entries that the skin has no image for: the scroll parts' textures and two grayed marks.
std::set<int> MissingFixedEntries(const TsSkinManager &Manager) {
  std::set<int> Missing;
  // A negative index marks an entry for which no mask was found.
  for (int i = 0; i < FixedIndexCount; ++i)
    if (Manager.FixedIndexes[i] < 0) Missing.insert(i);
  return Missing;
}

// Loads one skin by two routes: Internal from the stored data, Twin from a folder. Errors and
// Folder are declared before the managers, so they are destroyed after them.
struct ProgramSkin : ::testing::Test {
  TErrorCatcher Errors;
  TSkinFolder Folder;
  TsSkinManager Internal{nullptr};
  TsSkinManager Twin{nullptr};

  void SetUp() override {
    for (TsSkinManager *Manager : {&Internal, &Twin}) {
      ReadProgramSkins(Manager->InternalSkins());
      Manager->SetSkinDirectory(Folder.Path());
    }
    // The folder twin under the internal skin's own name: a folder skin of that name wins.
    for (const wchar_t *File : {L"Options.dat", L"Emberline.bmp"})
      Folder.AddFile(SkinName + L"/" + File, FileBytes(RepoPath(L"tests/skin/data/Emberline/") + File));
    // Internal knows the same stored skin but looks in a folder that does not exist, so nothing
    // can take precedence over it. Both names are set last, when the directories and files are in
    // place.
    Internal.SetSkinDirectory(Folder.Path() + L"\\none");
    Internal.SetSkinName(SkinName);
    Twin.SetSkinName(SkinName);
  }
};

TEST_F(ProgramSkin, LoadsIntoCompleteTables) {
  ASSERT_EQ(Internal.InternalSkins().Count(), 1);
  // The stored picture is 8-bit, while the loaded master bitmap checked below has been converted
  // to 24-bit.
  EXPECT_EQ(Internal.InternalSkins().Items(0).MasterBitmap().PixelFormat(), pf8bit);
  EXPECT_FALSE(Internal.LoadedSkin->IniFile);
  EXPECT_TRUE(Internal.LoadedSkin->Active);
  EXPECT_EQ(Internal.SkinInfo(), L"4.5");
  EXPECT_EQ(Internal.Sections.size(), 57u);
  EXPECT_EQ(Internal.Masks.size(), 120u); // none was left out
  EXPECT_TRUE(Internal.Patterns.empty());
  ASSERT_TRUE(Internal.MasterBitmap);
  EXPECT_EQ(Internal.MasterBitmap->Width(), 806);
  EXPECT_EQ(Internal.MasterBitmap->Height(), 207);
  EXPECT_EQ(Internal.MasterBitmap->PixelFormat(), pf24bit);
  // An empty name finds the last of the 57 sections, index 56. The lower-case lookup after it
  // shows that case does not matter.
  EXPECT_EQ(Internal.GetSkinIndex(L""), 56);
  EXPECT_EQ(Internal.GetSkinIndex(L"globalinfo"), 0);
  EXPECT_EQ(Internal.GetGlobalColor(), 8701156);
  EXPECT_EQ(Internal.GlobalFontColor(), 0);

  const int Form = Internal.GetSkinIndex(L"FORM");
  const TsMaskData &Frame = Internal.Masks[Internal.GetMaskIndex(Form, L"FORM", L"BORDERSMASK")];
  // After the names come the rectangle, two images, mask type 0, border width 5 and stretch mode
  // 1; false means that the mask has no picture of its own.
  EXPECT_EQ(KeyOf(Frame), TMaskKey(L"FORM", L"BORDERSMASK", 0, 102, 90, 147, 2, 0, 5, 1, false));
  const int Dialog = Internal.GetSkinIndex(L"DIALOG"); // through its parent FORM
  // DIALOG has no close icon of its own, so the lookup climbs to its parent and returns the very
  // same table index.
  EXPECT_EQ(Internal.GetMaskIndex(Dialog, L"DIALOG", L"BICONCLOSE"),
            Internal.GetMaskIndex(Form, L"FORM", L"BICONCLOSE"));
  const TPoint Cell =
      Internal.MaskSize(Internal.GetMaskIndex(Internal.GetSkinIndex(L"BUTTON"), L"BUTTON", L"BORDERSMASK"));
  EXPECT_EQ((std::pair{Cell.X, Cell.Y}), (std::pair{21, 24}));

  std::set<int> Expected{60, 63};
  for (int Entry : {17, 18, 19, 20, 21, 22, 23, 24, 35, 36, 37, 38, 47, 48, 49, 50, 51, 52, 53, 54})
    Expected.insert(Entry);
  EXPECT_EQ(MissingFixedEntries(Internal), Expected);
  EXPECT_TRUE(Errors.Messages.empty());
}

TEST_F(ProgramSkin, FolderTwinLoadsTheSameTables) {
  // Without this the comparison could pass emptily: Twin holds the internal skin too and might
  // have loaded that one instead of the folder.
  ASSERT_TRUE(Twin.LoadedSkin->IniFile);
  EXPECT_EQ(Twin.LoadedSkin->SkinPath, Folder.Path() + L"\\" + SkinName + L"\\");
  ASSERT_EQ(Twin.Sections.size(), Internal.Sections.size());
  for (std::size_t i = 0; i < Twin.Sections.size(); ++i) {
    // Sections must agree in order as well as in content, unlike the masks, which are compared as
    // sets.
    const TsGeneralData &A = Internal.Sections[i], &B = Twin.Sections[i];
    EXPECT_TRUE(Fields(A) == Fields(B)) << "section " << i;
    EXPECT_TRUE(SameStops(A.GradientArray, B.GradientArray)) << "section " << i;
    EXPECT_TRUE(SameStops(A.HotGradientArray, B.HotGradientArray)) << "section " << i;
  }
  // The internal skin alone keeps its master bitmap as a mask of its own picture.
  std::multiset<TMaskKey> InternalMasks = MaskKeys(Internal);
  const auto Master = std::find_if(InternalMasks.begin(), InternalMasks.end(),
                                   [](const TMaskKey &Key) { return std::get<1>(Key) == L"MASTERBITMAP"; });
  ASSERT_NE(Master, InternalMasks.end());
  // Erasing by iterator removes this one entry; erasing by value would remove every equal one.
  InternalMasks.erase(Master);
  EXPECT_EQ(MaskKeys(Twin), InternalMasks);
  EXPECT_TRUE(SameMasterPixels(*Internal.MasterBitmap, *Twin.MasterBitmap));
  EXPECT_EQ(std::tie(Twin.LoadedSkin->Version, Twin.LoadedSkin->Author, Twin.LoadedSkin->Description,
                     Twin.LoadedSkin->Shadow1Color, Twin.LoadedSkin->Shadow1Offset,
                     Twin.LoadedSkin->Shadow1Blur, Twin.LoadedSkin->Shadow1Transparency),
            std::tie(Internal.LoadedSkin->Version, Internal.LoadedSkin->Author,
                     Internal.LoadedSkin->Description, Internal.LoadedSkin->Shadow1Color,
                     Internal.LoadedSkin->Shadow1Offset, Internal.LoadedSkin->Shadow1Blur,
                     Internal.LoadedSkin->Shadow1Transparency));
  EXPECT_EQ(MissingFixedEntries(Twin), MissingFixedEntries(Internal));
  EXPECT_TRUE(Errors.Messages.empty());
}

TEST(SkinLayout, ManagerOfALayoutLoadsAndBroadcastsItsSkinTwice) {
  // The layout names TsSkinManager as a class, so it has to be registered before the text is read.
  RegisterSkinClasses();
  TForm *Window = new TForm(Application());
  // The probe sits on a separate window and logs the commands it receives, so it sees only what
  // the manager sends beyond its own form.
  auto *Probe = new TSkinnedProbe(Window);
  Probe->SetParent(Window);
  TForm Root(nullptr);
  ReadComponentLayoutText(&Root, R"(Root: TForm {
    sSkinManager1: TsSkinManager {
      InternalSkins = < item { Name = "Tiny" GeneralData = < item { SectionName = "GLOBALINFO" } > Version = 1.5 } >
      SkinDirectory = "NoSkinsHere"
      SkinName = "Other"
      SkinInfo = "9.9"
    }
  })");
  auto *Manager = dynamic_cast<TsSkinManager *>(Root.FindComponent(L"sSkinManager1"));
  ASSERT_TRUE(Manager);
  // "Other" matches no stored skin and the directory offers none, so the manager falls back to its
  // only internal skin. The stored "9.9" likewise gives way to that skin's version.
  EXPECT_EQ(Manager->SkinName(), L"Tiny");
  EXPECT_EQ(Manager->SkinInfo(), L"1.5");
  EXPECT_EQ(Manager->Sections.size(), 1u);
  // Reading the layout must send the command exactly twice, once for each load.
  EXPECT_EQ(std::count(Probe->Log.Commands.begin(), Probe->Log.Commands.end(), SkinCommandSetSkin), 2);
  // Also frees the probe, which the window owns, so its log has to be read before this.
  delete Window;
}

} // namespace
