// The save dialog's Execute: the skinned window shown modally on the test's own folder tree and
// answered by keys, the dialog's events that the window fires, several files chosen together, the
// system's dialog without a skin, and the handles it gives back.
#include "tests/skin_dialogs/open_dialog_fixture.h"

#include <commctrl.h>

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
  static TsOpenDialogForm *FormOf(HWND Wnd) {
    return dynamic_cast<TsOpenDialogForm *>(TWinControl::FromHandle(Wnd));
  }
  // The list's row of a name in the shown window's folder.
  static int RowIn(TsOpenDialogForm *Shown, const std::wstring &Name) {
    for (int Row = 0; Row < Shown->FileListView->RowCount(); ++Row)
      if (NamePart(Shown->FileListView->Folders(Row)->PathName()) == Name) return Row;
    return -1;
  }
  // Adds a row to the selection, as a click with Ctrl held does.
  static void AddToSelection(TsOpenDialogForm *Shown, const std::wstring &Name) {
    ListView_SetItemState(Shown->FileListView->Handle(), RowIn(Shown, Name), LVIS_SELECTED, LVIS_SELECTED);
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

// What the dialog hears while the user works in its window, and from whom: the window itself, except
// for the selection, which the dialog reports as its own; a refused close keeps the window open.
TEST_F(SaveDialogExecute, TheWindowTellsTheDialogItsEventsInOrder) {
  Save.FileName = Folder() + L"звёзды";
  Save.Filter = L"Рисунки|*.bmp|Все файлы|*.*";
  std::vector<std::pair<std::string, std::string>> Heard;
  TsOpenDialogForm *Shown = nullptr;
  const auto Record = [&](const char *Event) {
    return [&, Event](TObject *Sender) {
      Heard.emplace_back(Event, Sender == &Save                            ? "dialog"
                                : dynamic_cast<TsOpenDialogForm *>(Sender) ? "window"
                                                                           : "other");
    };
  };
  const auto Remember = [&](TObject *Sender) {
    Shown = dynamic_cast<TsOpenDialogForm *>(Sender);
    Record("show")(Sender);
  };
  Save.OnShow = Remember;
  Save.OnClose = Record("close");
  Save.OnFolderChange = Record("folder");
  Save.OnTypeChange = Record("type");
  Save.OnSelectionChange = Record("selection");
  bool StillShownAfterRefusal = false;
  Save.OnCanClose = [&](TObject *Sender, bool &CanClose) {
    const bool First =
        std::ranges::count(Heard, std::string("can close"), &decltype(Heard)::value_type::first) == 0;
    Record("can close")(Sender);
    if (!First) return;
    CanClose = false;
    PressWhenShown(Save.Title, VK_ESCAPE, [&](HWND Wnd) { StillShownAfterRefusal = FormOf(Wnd) == Shown; });
  };
  EXPECT_FALSE(ExecuteAndPress(VK_ESCAPE, [&](HWND Wnd) {
    TsOpenDialogForm *Form = FormOf(Wnd);
    Heard.emplace_back("-- user", "");
    // From the pictures to every file, then a file among them.
    Form->FileTypeBox->SetFocus();
    SendMessageW(Form->FileTypeBox->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    Form->FileListView->SetItemIndex(RowIn(Form, shell_tree::CyrillicFile));
    Form->FileListView->SetItemIndex(RowIn(Form, shell_tree::DeepFolder));
    Form->FileListView->OnDblClick(Form->FileListView);
    Form->FileNameEdit->SetFocus();
  }));
  EXPECT_TRUE(StillShownAfterRefusal);
  const std::vector<std::pair<std::string, std::string>> Expected = {
      // Setting the dialog's filter on the file-type box is a change of type.
      {"type", "window"},      {"show", "window"},      {"folder", "window"}, {"-- user", ""},
      {"type", "window"},      {"selection", "dialog"}, {"folder", "window"}, {"can close", "window"},
      {"can close", "window"}, {"close", "window"},
  };
  EXPECT_EQ(Heard, Expected);
  EXPECT_EQ(Save.FilterIndex, 2);
}

// Several files chosen in the list: the name edit shows them all, the dialog's FileName follows the
// first while they are chosen and Save gives the last, with Files holding every file's name and no
// folder's.
TEST_F(SaveDialogExecute, SeveralFilesChosenTogetherFillTheDialogsFiles) {
  Save.FileName = Folder() + L"звёзды";
  Save.Options |= ofAllowMultiSelect;
  bool MultiSelect = false;
  std::vector<std::wstring> InOrder;
  std::wstring Edit, FileNameWhileChosen;
  EXPECT_TRUE(ExecuteAndPress(VK_RETURN, [&](HWND Wnd) {
    TsOpenDialogForm *Form = FormOf(Wnd);
    MultiSelect = Form->FileListView->MultiSelect();
    for (const std::wstring &Name :
         {shell_tree::CyrillicFolder, shell_tree::AmpersandFile, shell_tree::CyrillicFile})
      AddToSelection(Form, Name);
    for (const std::wstring &Name : {shell_tree::CyrillicFile, shell_tree::AmpersandFile})
      InOrder.push_back(Name);
    if (RowIn(Form, InOrder[0]) > RowIn(Form, InOrder[1])) std::swap(InOrder[0], InOrder[1]);
    Edit = Form->FileNameEdit->Text();
    FileNameWhileChosen = Save.FileName;
  }));
  EXPECT_TRUE(MultiSelect);
  EXPECT_EQ(Edit, L"\"" + InOrder[0] + L"\" \"" + InOrder[1] + L"\"");
  EXPECT_EQ(FileNameWhileChosen, Folder() + InOrder[0]);
  EXPECT_EQ(Save.Files, InOrder);
  EXPECT_EQ(Save.FileName, Folder() + InOrder[1]);

  // One file chosen in a list that allows several: that file alone.
  EXPECT_TRUE(
      ExecuteAndPress(VK_RETURN, [&](HWND Wnd) { AddToSelection(FormOf(Wnd), shell_tree::ZipFile); }));
  EXPECT_EQ(Save.Files, std::vector{shell_tree::ZipFile});
  EXPECT_EQ(Save.FileName, Folder() + shell_tree::ZipFile);

  // A later Execute that allows one name starts with no files from the last one.
  Save.Options &= ~ofAllowMultiSelect;
  EXPECT_TRUE(
      ExecuteAndPress(VK_RETURN, [&](HWND Wnd) { MultiSelect = FormOf(Wnd)->FileListView->MultiSelect(); }));
  EXPECT_FALSE(MultiSelect);
  EXPECT_TRUE(Save.Files.empty());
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
