// A shown form skinned by its provider with the program's own skin, read from the skin tests' folder
// twin of the internal skin.
#pragma once

#include "skin/forms/sSkinProvider.h"
#include "skin/sSkinManager.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The test skin with some of its options changed, as a folder skin of its own: in Section, each line
// that starts with a key of Drop is left out and each line equal to the first of a pair of Change
// becomes the second.
struct TSkinVariant {
  std::string Section;
  std::vector<std::string> Drop;
  std::vector<std::pair<std::string, std::string>> Change;
};

inline void UseSkinVariant(TsSkinManager &Manager, const TSkinFolder &Folder, const std::wstring &Name,
                           const TSkinVariant &Variant) {
  const std::string Options = RepoFile(L"tests/skin/data/Emberline/Options.dat");
  std::string Edited, Section;
  for (std::size_t At = 0; At < Options.size();) {
    const std::size_t End = std::min(Options.find('\n', At), Options.size() - 1) + 1;
    std::string Line = Options.substr(At, End - At);
    At = End;
    const std::string Bare = Line.substr(0, Line.find_first_of("\r\n"));
    if (Bare.starts_with("[")) Section = Bare;
    bool Dropped = false;
    if (Section == "[" + Variant.Section + "]") {
      for (const std::string &Key : Variant.Drop)
        Dropped = Dropped || Bare.starts_with(Key + "=");
      for (const auto &[From, To] : Variant.Change)
        if (Bare == From) Line = To + "\r\n";
    }
    if (!Dropped) Edited += Line;
  }
  Folder.AddFile(Name + L"/Options.dat", Edited);
  Folder.AddFile(Name + L"/Emberline.bmp", RepoFile(L"tests/skin/data/Emberline/Emberline.bmp"));
  Manager.SetSkinDirectory(Folder.Path());
  Manager.SetSkinName(Name);
}

struct SkinnedForm : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsSkinProvider *Provider = nullptr;

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Form = new TForm(Application());
    Form->SetCaption(L"Окно");
    Form->SetBounds(40, 40, 320, 200);
    Provider = Create<TsSkinProvider>(Form);
    Form->Show();
  }
  void TearDown() override {
    Free(Form);
    EXPECT_TRUE(Errors.Messages.empty());
  }

  HWND Wnd() const { return Form->WindowHandle(); }
  LRESULT Command(WORD Command, WORD Parameter = 0, const TsSkinManager *From = nullptr) {
    return Form->Perform(SkinCommandMessage, SkinCommandWParam(Command, Parameter),
                         reinterpret_cast<LPARAM>(From ? From : &Manager));
  }
  // The system's own buttons that the window's style asks for.
  DWORD OwnButtons() const {
    return GetWindowLongW(Wnd(), GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  }
};
