// The save dialog's Execute: the skinned window shown modally on the test's own folder tree and
// answered by keys, the system's dialog without a skin, and the handles it gives back.
#include "tests/skin_dialogs/open_dialog_fixture.h"

namespace {

// The save dialog's Execute: the skinned window shown modally and answered by a key, as the user does.
struct SaveDialogExecute : OpenDialogWindow {
  TsSaveDialog Save{nullptr};
  void SetUp() override {
    OpenDialogWindow::SetUp();
    Save.Title = L"Сохранить карту";
  }
  // Runs Execute, pressing the key in the window once it is shown; Inspect sees the window first.
  bool ExecuteAndPress(WPARAM Key, std::function<void(HWND)> Inspect = nullptr) {
    PressWhenShown(Save.Title, Key, std::move(Inspect));
    return Save.Execute();
  }
};

} // namespace

TEST_F(SaveDialogExecute, EnterAcceptsTheNameAndEscapeWritesNothing) {
  std::filesystem::create_directory(Tree->Path(L"Удалённая"));
  std::filesystem::remove(Tree->Path(L"Удалённая"));
  const struct {
    const char *What;
    std::wstring FileName, InitialDir;
    WPARAM Key;
    bool Accepted;
    std::wstring Result;
  } Cases[] = {
      {"name kept in its folder", Folder() + L"звёзды", L"", VK_RETURN, true, Folder() + L"звёзды"},
      {"Cyrillic initial folder", L"звёзды", Sub(shell_tree::CyrillicFolder), VK_RETURN, true,
       Sub(shell_tree::CyrillicFolder) + L"звёзды"},
      // The folder of the last save was deleted since: the window still opens, with the name.
      {"deleted folder", Tree->Path(L"Удалённая") + L"\\звёзды", Folder(), VK_RETURN, true,
       Folder() + L"звёзды"},
      {"escape", Folder() + L"звёзды", L"", VK_ESCAPE, false, Folder() + L"звёзды"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    Save.FileName = Case.FileName;
    Save.InitialDir = Case.InitialDir;
    EXPECT_EQ(ExecuteAndPress(Case.Key), Case.Accepted);
    EXPECT_EQ(Save.FileName, Case.Result);
  }
  EXPECT_FALSE(std::filesystem::exists(Tree->Path(L"звёзды")));
}

TEST_F(SaveDialogExecute, ShowsTheSkinnedWindowConfiguredForSavingAndReturnsTheFilter) {
  Save.Filter = L"Рисунки|*.bmp|Все файлы|*.*";
  const struct {
    int FilterIndex, Returned;
    std::wstring Mask;
  } Cases[] = {{2, 2, L"*.*"}, {0, 1, L"*.bmp"}, {-3, 1, L"*.bmp"}};
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.FilterIndex);
    Save.FilterIndex = Case.FilterIndex;
    std::wstring Mask, Class, Button;
    bool HelpShown = true;
    ExecuteAndPress(VK_ESCAPE, [&](HWND Wnd) {
      auto *Form = dynamic_cast<TsOpenDialogForm *>(TWinControl::FromHandle(Wnd));
      ASSERT_TRUE(Form);
      Mask = Form->FileListView->Mask();
      Button = Form->sButton1->Caption();
      HelpShown = Form->BtnHelp->Visible() || Form->CheckBoxReadOnly->Visible();
    });
    EXPECT_EQ(Mask, Case.Mask);
    EXPECT_EQ(Button, L"Save");
    EXPECT_FALSE(HelpShown);
    EXPECT_EQ(Save.FilterIndex, Case.Returned);
  }
}

TEST_F(SaveDialogExecute, WithoutAnActiveSkinTheSystemDialogShows) {
  Manager.SetActive(false);
  std::wstring Class;
  EXPECT_FALSE(ExecuteAndPress(VK_ESCAPE, [&](HWND Wnd) {
    wchar_t Name[64] = L"";
    GetClassNameW(Wnd, Name, 64);
    Class = Name;
  }));
  EXPECT_EQ(Class, L"#32770");
}

TEST_F(SaveDialogExecute, FiftyOpeningsAndClosingsGiveEveryHandleBack) {
  Save.FileName = Folder() + L"звёзды";
  ExecuteAndPress(VK_ESCAPE);
  const TLeakCounts Before = CountLeaks();
  for (int Round = 0; Round < 50; ++Round)
    ExecuteAndPress(Round % 2 ? VK_ESCAPE : VK_RETURN);
  EXPECT_EQ(CountLeaks(), Before);
}
