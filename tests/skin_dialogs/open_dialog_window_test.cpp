// The open/save window itself, shown on a folder tree of the suite's own prefix: the folder it opens
// on, a file picked in the list or typed, moving into a folder, up and back through the history, the
// file-type box's mask on the list and the view styles.
#include "tests/skin_dialogs/open_dialog_fixture.h"

TEST_F(OpenDialogWindow, OpensOnTheFileNamesFolderWithFoldersFirstAndNoHiddenFile) {
  Open(Folder() + L"звёзды");
  EXPECT_EQ(Form->DriveComboBox->Path(), Folder());
  EXPECT_EQ(ListedFolder(), Folder());
  EXPECT_EQ(Form->FileNameEdit->Text(), L"звёзды");
  const int Folders = std::size(shell_tree::VisibleFolders), Files = std::size(shell_tree::VisibleFiles);
  ASSERT_EQ(Form->FileListView->RowCount(), Folders + Files);
  for (int Row = 0; Row < Folders + Files; ++Row) {
    TqzShellFolder *Item = Form->FileListView->Folders(Row);
    EXPECT_EQ(Item->IsFolder(Item->PathName()), Row < Folders) << Row;
  }
  EXPECT_EQ(RowOf(shell_tree::HiddenFile), -1);
  EXPECT_TRUE(Form->UpBtn->Enabled());
  EXPECT_TRUE(Form->BackBtn->Enabled());
}

TEST_F(OpenDialogWindow, AFilePickedInTheListOrANameTypedIsWhatOkAccepts) {
  Open(Folder());
  const std::wstring File = shell_tree::AmpersandFile;
  Form->FileListView->SetItemIndex(RowOf(File));
  EXPECT_EQ(Form->FileNameEdit->Text(), File);
  EXPECT_EQ(Dialog.FileName, Folder() + File);
  // A folder selected leaves the name as it was.
  Form->FileListView->SetItemIndex(RowOf(shell_tree::CyrillicFolder));
  EXPECT_EQ(Form->FileNameEdit->Text(), File);
  ClickOk();
  EXPECT_EQ(Form->ModalResult, mrOk);
  EXPECT_EQ(Form->ResultFileName, Folder() + File);

  Form->FileNameEdit->SetText(L"звёзды");
  ClickOk();
  EXPECT_EQ(Form->ResultFileName, Folder() + L"звёзды");
  // Double-clicking a file accepts it as OK does.
  Form->ModalResult = mrNone;
  DoubleClick(shell_tree::CyrillicFile);
  EXPECT_EQ(Form->ModalResult, mrOk);
  EXPECT_EQ(Form->ResultFileName, Folder() + shell_tree::CyrillicFile);
}

TEST_F(OpenDialogWindow, IntoAFolderUpAndBackWithTheFolderBoxFollowing) {
  Open(Folder());
  DoubleClick(shell_tree::DeepFolder);
  EXPECT_EQ(ListedFolder(), Sub(shell_tree::DeepFolder));
  EXPECT_EQ(Form->DriveComboBox->Path(), Sub(shell_tree::DeepFolder));
  // With the list focused, OK (and Enter, its default button) opens the selected folder and stays.
  Form->FileListView->SetFocus();
  Form->FileListView->SetItemIndex(0);
  ClickOk();
  EXPECT_EQ(Form->ModalResult, mrNone);
  const std::wstring Second = Sub(L"Глубина\\Второй уровень");
  EXPECT_EQ(Form->DriveComboBox->Path(), Second);
  EXPECT_EQ(Form->History->Entries(), (std::vector{Folder(), Sub(shell_tree::DeepFolder), Second}));

  Form->UpBtn->Click();
  EXPECT_EQ(Form->DriveComboBox->Path(), Sub(shell_tree::DeepFolder));
  EXPECT_EQ(ListedFolder(), Sub(shell_tree::DeepFolder));
  Form->BackBtn->Click();
  EXPECT_EQ(Form->DriveComboBox->Path(), Second);
  EXPECT_EQ(ListedFolder(), Second);
  Form->BackBtn->Click();
  Form->BackBtn->Click();
  EXPECT_EQ(ListedFolder(), Folder());
  EXPECT_EQ(Form->History->Entries(), std::vector{Folder()});
}

// The drop-down of Back goes to a folder named with "&" as typed, and shows the name as it is.
TEST_F(OpenDialogWindow, BackMenuGoesToAFolderNamedWithAnAmpersand) {
  const std::wstring Named = L"Том & Джерри";
  std::filesystem::create_directory(Tree->Path(Named));
  Open(Folder());
  DoubleClick(Named);
  Form->UpBtn->Click();
  ASSERT_EQ(Form->History->Entries(), (std::vector{Folder(), Sub(Named), Folder()}));
  // The drop-down part of Back opens this menu.
  EXPECT_EQ(Form->BackBtn->DropdownMenu(), Form->HistMenu);
  TMenuItem *Item = Form->HistMenu->Items()->Items()[1];
  EXPECT_EQ(Item->Caption(), Sub(L"Том && Джерри"));
  EXPECT_TRUE(Item->Visible());
  Item->Click();
  EXPECT_EQ(Form->DriveComboBox->Path(), Sub(Named));
  EXPECT_EQ(ListedFolder(), Sub(Named));
}

TEST_F(OpenDialogWindow, FileTypeBoxMasksTheListAndViewStylesCycle) {
  Open(Folder());
  Form->FileTypeBox->SetFilter(L"Архивы|*.zip|Все файлы|*.*");
  Form->FileTypeBox->SetItemIndex(0);
  Form->FileTypeBox->OnChange(Form->FileTypeBox);
  EXPECT_EQ(Form->FileListView->Mask(), L"*.zip");
  const int Folders = std::size(shell_tree::VisibleFolders), Files = std::size(shell_tree::VisibleFiles);
  EXPECT_EQ(Form->FileListView->RowCount(), Folders + 1);
  EXPECT_NE(RowOf(shell_tree::ZipFile), -1);
  Form->FileTypeBox->SetItemIndex(1);
  Form->FileTypeBox->OnChange(Form->FileTypeBox);
  EXPECT_EQ(Form->FileListView->RowCount(), Folders + Files);

  // The view-style button and its menu: the style shown and the one checked item agree.
  const auto Checked = [&] {
    std::vector<std::wstring> Names;
    for (TMenuItem *Item : Form->PopupMenu1->Items()->Items())
      if (Item->Checked()) Names.push_back(Item->Name());
    return Names;
  };
  EXPECT_EQ(Form->KindBtn->DropdownMenu(), Form->PopupMenu1);
  EXPECT_EQ(Form->FileListView->ViewStyle(), vsList);
  Form->KindBtn->Click();
  EXPECT_EQ(Form->FileListView->ViewStyle(), vsIcon);
  EXPECT_EQ(Checked(), std::vector<std::wstring>{L"Icons2"});
  static_cast<TMenuItem *>(Form->FindComponent(L"Icons1"))->Click();
  EXPECT_EQ(Form->FileListView->ViewStyle(), vsReport);
  EXPECT_GT(Form->FileListView->ColumnCount(), 1);
  Form->KindBtn->Click();
  EXPECT_EQ(Form->FileListView->ViewStyle(), vsReport);
  EXPECT_EQ(Checked(), std::vector<std::wstring>{L"Icons1"});
}

// A folder long enough to scroll shows substitute bars beside the list; closing the window takes
// them down with the list, in either view, without touching a bar already gone.
TEST_F(OpenDialogWindow, ClosesWithItsListScrollingInEitherView) {
  const std::wstring Long = L"Длинная";
  std::filesystem::create_directory(Tree->Path(Long));
  for (int File = 0; File < 60; ++File)
    std::ofstream(std::filesystem::path(Tree->Path(Long + L"\\карта " + std::to_wstring(File) + L".bmp"))) << "BM";
  for (const wchar_t *Style : {L"List1", L"Icons1"}) {
    SCOPED_TRACE(testing::Message() << std::string(Style, Style + wcslen(Style)));
    Open(Sub(Long));
    static_cast<TMenuItem *>(Form->FindComponent(Style))->Click();
    TsDlgShellListView *List = Form->FileListView;
    ASSERT_TRUE(List->VerticalBar() || List->HorizontalBar());
    Free(Form);
    Form = nullptr;
  }
}
