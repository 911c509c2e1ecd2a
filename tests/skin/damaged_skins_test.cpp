// Folder skins damaged the ways a user's copy of a skin gets damaged, each made from the program's own
// skin "Lagoon" copied into a folder of the test's own: each either loads, with its values kept in
// their ranges, or is refused with a Russian message that names the key or the file, the skin shown
// before staying; and none takes more memory than a user would accept.
#include <gtest/gtest.h>

#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Application.h"
#include "ui/Files.h"
#include "ui/Strings.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A copy of Lagoon to damage: its Options.dat as lines, its folder for the pictures.
class TSkinCopy {
public:
  // Only Options.dat is held in memory, decoded from Windows-1251; pictures are changed directly
  // on disk.
  TSkinCopy(const std::wstring &Folder)
      : FFolder(Folder), FLines(ReadCp1251Lines(Folder + L"\\Options.dat")) {}
  // Edited lines reach the disk only here, so the copy has to go out of scope before the skin is
  // loaded. Without an edit nothing is written, which preserves an Options.dat that a row wrote as
  // raw bytes.
  ~TSkinCopy() {
    if (FChanged) Write(L"Options.dat", Cp1251Text(FLines));
  }

  // The key's value in the section, replaced where the section has the key, else added to it.
  void Set(const std::wstring &Section, const std::wstring &Key, const std::wstring &Value) {
    // The section must already be in the file. The key is compared together with its "=", so COLOR
    // matches neither HOTCOLOR nor a longer key that begins with COLOR.
    FChanged = true;
    auto At = SectionEnd(Section);
    for (auto Line = SectionStart(Section); Line != At; ++Line)
      if (Line->starts_with(Key + L"=")) {
        *Line = Key + L"=" + Value;
        return;
      }
    // At is the next section's header or the end of the file, so the new line becomes the last one
    // of its own section.
    FLines.insert(At, Key + L"=" + Value);
  }
  // Every line of that key, in every section.
  void RemoveKey(const std::wstring &Key) {
    // Only lines that begin with the key go: removing COLOR leaves HOTCOLOR in place.
    FChanged = true;
    std::erase_if(FLines, [&](const std::wstring &Line) { return Line.starts_with(Key + L"="); });
  }
  // The lines land after the last section, so they need to begin with a header of their own or
  // they would extend that section.
  void Append(const std::vector<std::wstring> &Lines) {
    FChanged = true;
    FLines.insert(FLines.end(), Lines.begin(), Lines.end());
  }
  // Goes to disk at once and leaves FChanged alone. Binary mode keeps the bytes exactly as given,
  // with no line-end conversion.
  void Write(const std::wstring &Name, const std::string &Bytes) const {
    std::ofstream(fs::path(FFolder + L"\\" + Name), std::ios::binary | std::ios::trunc) << Bytes;
  }
  // Reads what is on disk, so edits still waiting in FLines are not in the result.
  std::string Read(const std::wstring &Name) const { return RepoBytes(FFolder + L"\\" + Name); }
  void Remove(const std::wstring &Name) const { fs::remove(fs::path(FFolder + L"\\" + Name)); }
  void MakeFolder(const std::wstring &Name) const { fs::create_directory(fs::path(FFolder + L"\\" + Name)); }

private:
  static std::string RepoBytes(const std::wstring &Path) {
    std::ifstream In(fs::path(Path), std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  std::vector<std::wstring>::iterator SectionStart(const std::wstring &Section) {
    return std::find(FLines.begin(), FLines.end(), L"[" + Section + L"]") + 1;
  }
  // A section runs up to the next line that starts with "[", or to the end of the file for the
  // last one.
  std::vector<std::wstring>::iterator SectionEnd(const std::wstring &Section) {
    return std::find_if(SectionStart(Section), FLines.end(),
                        [](const std::wstring &Line) { return Line.starts_with(L"["); });
  }

  std::wstring FFolder;
  std::vector<std::wstring> FLines;
  bool FChanged = false;
};

// Refusal decides which half of the test a row goes through. Check is consulted only for a skin
// that loads, and may be left empty when loading at all is the whole point.
struct TDamage {
  const char *Kind;
  std::function<void(TSkinCopy &)> Make;
  // What the load reports after the skin's name; empty for a skin that loads.
  std::wstring Refusal;
  // For a skin that loads: what its sections must hold.
  std::function<void(const TsSkinManager &)> Check;
};

// at() checks the index, so a section that was not found ends the test with an exception instead
// of reading outside the list.
const TsGeneralData &SectionOf(const TsSkinManager &Manager, const wchar_t *Name) {
  return Manager.Sections.at(Manager.GetSkinIndex(Name));
}

// Each section names the one before it as its parent and only LINK0 has a colour. LINK31 reaches
// LINK0 through 32 sections and LINK32 through 33, so with a limit of 32 the refusal names LINK32.
std::vector<std::wstring> DeepChain(int Depth) {
  std::vector<std::wstring> Lines{L"[LINK0]", L"COLOR=255"};
  for (int i = 1; i <= Depth; ++i)
    Lines.insert(Lines.end(),
                 {L"[LINK" + std::to_wstring(i) + L"]", L"PARENTCLASS=LINK" + std::to_wstring(i - 1)});
  return Lines;
}

// Both statics are built once and live to the end of the program, which lets the lambdas use
// LongName without capturing it.
const std::vector<TDamage> &Damages() {
  static const std::wstring LongName(40000, L'x');
  static const std::vector<TDamage> List{
      {"negative percentages and fading",
       [](TSkinCopy &S) {
         S.Set(L"BUTTON", L"TRANSPARENCY", L"-40");
         S.Set(L"BUTTON", L"FADINGITERATIONS", L"-5");
       },
       L"",
       [](const TsSkinManager &M) {
         // Negative values are raised to 0, the bottom of the range, and the skin still loads.
         EXPECT_EQ(SectionOf(M, L"BUTTON").Transparency, 0);
         EXPECT_EQ(SectionOf(M, L"BUTTON").FadingIterations, 0);
       }},
      {"zero fading interval", [](TSkinCopy &S) { S.Set(L"BUTTON", L"FADINGINTERVALIN", L"0"); }, L"",
       [](const TsSkinManager &M) { EXPECT_EQ(SectionOf(M, L"BUTTON").FadingIntervalIn, 1); }},
      {"huge values",
       [](TSkinCopy &S) {
         for (const wchar_t *Key :
              {L"TRANSPARENCY", L"GRADIENTPERCENT", L"IMAGEPERCENT", L"FADINGITERATIONS"})
           S.Set(L"BUTTON", Key, L"2147483647");
         S.Set(L"BUTTON", L"FADINGINTERVALIN", L"0");
         S.Set(L"BUTTON", L"HOTCOLOR", L"2147483647");
       },
       L"",
       [](const TsSkinManager &M) {
         const TsGeneralData &Button = SectionOf(M, L"BUTTON");
         EXPECT_EQ(Button.Transparency, 100);
         // Each percentage is held to 100, giving 200; left at 2147483647 each, their sum would
         // not fit in an int. HOTCOLOR is 0x7FFFFFFF in the file and keeps only the 24 bits of a
         // colour.
         EXPECT_EQ(Button.GradientPercent + Button.ImagePercent, 200);
         EXPECT_EQ(Button.FadingIterations, 100);
         EXPECT_EQ(Button.HotColor, 0xFFFFFF);
       }},
      {"a value that is no number", [](TSkinCopy &S) { S.Set(L"GLOBALINFO", L"SHADOW1OFFSET", L"far"); },
       L"в разделе GLOBALINFO значение SHADOW1OFFSET «far» не целое число"},
      {"missing colour keys", [](TSkinCopy &S) { S.RemoveKey(L"COLOR"); }, L"",
       [](const TsSkinManager &M) { EXPECT_EQ(SectionOf(M, L"PANEL").Color, 0xFFFFFF); }},
      {"the master picture missing", [](TSkinCopy &S) { S.Remove(L"Lagoon.bmp"); },
       L"в разделе GLOBALINFO значение MASTERBITMAP: нет файла «Lagoon.bmp»"},
      {"a picture that is a folder",
       [](TSkinCopy &S) {
         // The file has to go first, because a folder cannot be created under a name that a file
         // already has.
         S.Remove(L"Lagoon.bmp");
         S.MakeFolder(L"Lagoon.bmp");
       },
       L"в разделе GLOBALINFO значение MASTERBITMAP: нет файла «Lagoon.bmp»"},
      {"a mask picture missing", [](TSkinCopy &S) { S.Set(L"BUTTON", L"GLYPHMASK", L"Glyphs.bmp"); },
       L"в разделе BUTTON значение GLYPHMASK: нет файла «Glyphs.bmp»"},
      {"a truncated picture",
       [](TSkinCopy &S) { S.Write(L"Lagoon.bmp", S.Read(L"Lagoon.bmp").substr(0, 3000)); },
       L"в разделе GLOBALINFO значение MASTERBITMAP: файл «Lagoon.bmp» не читается как рисунок"},
      {"a run-length picture claiming 8192 x 8192 under six keys",
       [](TSkinCopy &S) {
         // At four bytes a pixel, 8192 x 8192 takes 256 MiB, so decoding it for each of the six
         // keys would go far past the memory limit. The size has to be judged from the header.
         S.Write(L"Big.bmp", RunLengthBitmapClaiming(8192, 8192));
         for (const wchar_t *Section : {L"BUTTON", L"PANEL", L"EDIT", L"FORM", L"CHECKBOX", L"TOOLBAR"})
           S.Set(Section, L"GLYPHMASK", L"Big.bmp");
       },
       L"в разделе TOOLBAR значение GLYPHMASK: файл «Big.bmp» не читается как рисунок: его 8192 × 8192 точек "
       L"больше, чем скин может показать"},
      {"a JPEG texture claiming 8192 x 8192",
       [](TSkinCopy &S) {
         // A real 32 x 32 JPEG whose header is made to claim more, so the refusal must come from
         // the claimed size and not from the small amount of data.
         S.Write(L"Sea.jpg", JpegClaiming(JpegFile(32, 32), 8192, 8192));
         S.Set(L"PANEL", L"PATTERN", L"Sea.jpg");
       },
       L"в разделе PANEL значение PATTERN: файл «Sea.jpg» не читается как рисунок: его 8192 × 8192 точек "
       L"больше, "
       L"чем скин может показать"},
      {"a mask outside the master picture",
       [](TSkinCopy &S) { S.Set(L"BUTTON", L"BORDERSMASK", L"# (0,54,9999,102) (3,1)"); },
       L"в разделе BUTTON маска BORDERSMASK «# (0,54,9999,102) (3,1)» не помещается в рисунок скина или "
       L"слишком "
       L"мала"},
      {"bytes outside Windows-1251",
       [](TSkinCopy &S) {
         // Byte 0x98 has no character in Windows-1251, so the text is added as raw bytes and not
         // through Append. As no line was edited, the destructor does not write over it.
         S.Write(L"Options.dat",
                 S.Read(L"Options.dat") + "[ODD\x98]\r\nCOLOR=\x98\xFF\x80\r\nNOTE=\x98\x98\r\n");
       },
       L""},
      {"a 40,000-character value", [](TSkinCopy &S) { S.Set(L"GLOBALINFO", L"DESCRIPTION", LongName); }, L"",
       [](const TsSkinManager &M) { EXPECT_EQ(M.LoadedSkin->Description.size(), 40000u); }},
      {"a 40,000-character picture name",
       [](TSkinCopy &S) { S.Set(L"GLOBALINFO", L"MASTERBITMAP", LongName + L".bmp"); },
       L"в разделе GLOBALINFO значение MASTERBITMAP: нет файла «" + std::wstring(57, L'x') + L"...»"},
      {"a parent chain 800 sections deep", [](TSkinCopy &S) { S.Append(DeepChain(800)); },
       L"в разделе LINK32 цепочка PARENTCLASS длиннее 32 разделов"},
      {"a parent chain that loops",
       [](TSkinCopy &S) {
         // LOOPB has no colour of its own and must get 7 from LOOPA, although LOOPA names LOOPB as
         // its parent in turn. Following the parents has to stop instead of going round for ever.
         S.Append({L"[LOOPA]", L"PARENTCLASS=LOOPB", L"COLOR=7", L"[LOOPB]", L"PARENTCLASS=LOOPA"});
       },
       L"", [](const TsSkinManager &M) { EXPECT_EQ(SectionOf(M, L"LOOPB").Color, 7); }},
      {"60,000 keys",
       [](TSkinCopy &S) {
         std::vector<std::wstring> Lines{L"[CROWDED]"};
         for (int i = 0; i < 60000; ++i)
           Lines.push_back(L"KEY" + std::to_wstring(i) + L"=" + std::to_wstring(i));
         S.Append(Lines);
       },
       L"", [](const TsSkinManager &M) { EXPECT_GE(M.GetSkinIndex(L"CROWDED"), 0); }},
  };
  return List;
}

// The most private memory the process has had.
SIZE_T PeakPrivateBytes() {
  // The structure's first field is its own size, which Windows expects to be filled in before the
  // call.
  PROCESS_MEMORY_COUNTERS Counters{sizeof Counters};
  GetProcessMemoryInfo(GetCurrentProcess(), &Counters, sizeof Counters);
  return std::max(Counters.PeakPagefileUsage, Counters.PagefileUsage);
}

// Members are destroyed in reverse order, so the manager goes first, while the folder and the
// error catcher still exist.
struct DamagedSkins : ::testing::Test {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};

  // Lagoon as the program installs it, copied under the name given.
  std::wstring CopyLagoon(const std::wstring &Name) {
    const std::wstring Copy = Folder.Path() + L"\\" + Name;
    // Without options, fs::copy takes the files directly inside the folder but not its subfolders,
    // and throws if it fails.
    fs::copy(fs::path(Application()->ProgramFolder() + L"Skins\\Lagoon"), fs::path(Copy));
    return Copy;
  }
};

TEST_F(DamagedSkins, EachLoadsInRangeOrIsRefusedByNameKeepingTheSkinShown) {
  Manager.SetSkinDirectory(Folder.Path());
  CopyLagoon(L"Lagoon");
  Manager.SetSkinName(L"Lagoon");
  // Each row compares with this state, so there is no point in going on if the undamaged copy does
  // not load.
  ASSERT_TRUE(Manager.LoadedSkin->Active && Errors.Messages.empty());
  const std::size_t LagoonSections = Manager.Sections.size(), LagoonMasks = Manager.Masks.size();
  int Number = 0;
  for (const TDamage &Damage : Damages()) {
    SCOPED_TRACE(Damage.Kind);
    // A number per row gives each damage a fresh folder, and a name that differs from the skin
    // being shown.
    const std::wstring Name = L"Damaged " + std::to_wstring(++Number);
    {
      // The inner block ends the copy's life before the load, and that is when the edited
      // Options.dat is written.
      TSkinCopy Copy(CopyLagoon(Name));
      Damage.Make(Copy);
    }
    Errors.Messages.clear();
    // Taken after the damage is made, so building big files is not charged to the load. The peak
    // never falls, so the difference is how far this load raised it; the limit is 300 MiB, or
    // 314,572,800 bytes.
    const SIZE_T Before = PeakPrivateBytes();
    Manager.SetSkinName(Name);
    EXPECT_LT(PeakPrivateBytes(), Before + (300u << 20)) << "memory the load took at its peak";
    if (Damage.Refusal.empty()) {
      EXPECT_TRUE(Errors.Messages.empty()) << WideToUtf8(Errors.Messages.empty() ? L"" : Errors.Messages[0]);
      EXPECT_EQ(Manager.SkinName(), Name);
      if (Damage.Check) Damage.Check(Manager);
      Manager.SetSkinName(L"Lagoon"); // the next row starts from Lagoon again
      continue;
    }
    // The whole list is compared, so a refusal must give exactly one message; a second one for the
    // same skin fails too.
    EXPECT_EQ(Errors.Messages,
              std::vector<std::wstring>{L"Не удалось загрузить скин «" + Name + L"»: " + Damage.Refusal});
    EXPECT_EQ(Manager.SkinName(), L"Lagoon") << "the skin shown stays";
    EXPECT_TRUE(Manager.LoadedSkin->Active);
    // Equal counts show that a refused load left none of its own sections or masks behind and took
    // none of Lagoon's away.
    EXPECT_EQ(Manager.Sections.size(), LagoonSections);
    EXPECT_EQ(Manager.Masks.size(), LagoonMasks);
  }
}

} // namespace
