// The folder box over the real shell in the test's own tree: the chain of folders down to a deep
// Cyrillic folder with its indents and system icons, Path read and written, the error for a folder
// that is not there, the system's image list left as the system keeps it, nothing leaked, and the box
// linked to a shell list: a folder chosen in the box opens in the list, and the list's browsing shows
// in the box.
#include "shell_tree_fixture.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellListView.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"

#include <vector>

namespace {
namespace tree = shell_tree;

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW Info{};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &Info, sizeof Info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

class FolderBox : public ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Form->Show();
  }
  // A box on the form; rooted at the test's tree unless another root is given.
  TsShellComboBox &Box(const TqzRoot &Root = {}) {
    auto *Box = NewComponent<TsShellComboBox>(Form);
    Box->SetRoot(Root.empty() ? Tree->Root() : Root);
    Box->Loaded();
    Box->SetBounds(10, 10, 300, 22);
    Box->SetParent(Form);
    Box->HandleNeeded();
    return *Box;
  }
  struct TShownItem {
    std::wstring Caption;
    int Indent;
    bool operator==(const TShownItem &) const = default;
  };
  static std::vector<TShownItem> Shown(TsShellComboBox &Box) {
    std::vector<TShownItem> Items;
    for (int i = 0; i < Box.ItemsEx().Count(); ++i)
      Items.push_back({Box.ItemsEx().GetItem(i)->Caption(), Box.ItemsEx().GetItem(i)->Indend});
    return Items;
  }
};

TEST_F(FolderBox, ShowsTheChainDownToADeepFolderIndentedByDepthWithSystemIcons) {
  TsShellComboBox &Folders = Box();
  const std::wstring Deep = Tree->Path(tree::DeepChain);
  Folders.SetPath(Deep);
  const std::wstring RootName = std::filesystem::path(Tree->Root()).filename().wstring();
  const std::vector<TShownItem> Expected{{RootName, 0},          {L"Глубина", 1},   {L"Второй уровень", 2},
                                         {L"Третий уровень", 3}, {L"Четвёртый", 4}, {L"Папка", 1}};
  const std::vector<TShownItem> Items = Shown(Folders);
  ASSERT_EQ(Items.size(), Expected.size());
  for (size_t i = 0; i < Items.size(); ++i) {
    EXPECT_EQ(WideToUtf8(Items[i].Caption), WideToUtf8(Expected[i].Caption)) << i;
    EXPECT_EQ(Items[i].Indent, Expected[i].Indent) << i;
  }
  // The captions are the window's strings too, and the deepest folder is chosen.
  ASSERT_EQ(Folders.Items().Count(), 6);
  EXPECT_EQ(Folders.Items().Strings(4), L"Четвёртый");
  EXPECT_EQ(Folders.ItemIndex(), 4);
  EXPECT_EQ(Folders.Path(), Deep + L"\\");
  for (int i = 0; i < Folders.ItemsEx().Count(); ++i) {
    SCOPED_TRACE(i);
    const int Icon = Folders.ItemsEx().GetItem(i)->ImageIndex;
    EXPECT_GE(Icon, 0);
    EXPECT_EQ(Icon, ItemIconIndex(Folders.Folders(i)->AbsoluteID(), false, false));
  }
  ASSERT_TRUE(Folders.Images());
  EXPECT_EQ(Folders.Images()->Handle(), SystemSmallImages());
}

TEST_F(FolderBox, UnderTheDesktopTheChainEndsInTheTreeWithEachFolderOneLevelDeeper) {
  TsShellComboBox &Folders = Box(L"rfDesktop");
  EXPECT_EQ(Folders.ItemsEx().GetItem(0)->Indend, 0);
  Folders.SetPath(Tree->Path(tree::DeepChain));
  const int Deepest = Folders.ItemIndex();
  ASSERT_GE(Deepest, 4);
  const wchar_t *Chain[] = {L"Глубина", L"Второй уровень", L"Третий уровень", L"Четвёртый"};
  for (int k = 0; k < 4; ++k) {
    const TsComboItem *Item = Folders.ItemsEx().GetItem(Deepest - 3 + k);
    EXPECT_EQ(Item->Caption(), Chain[k]);
    EXPECT_EQ(Item->Indend, Folders.ItemsEx().GetItem(Deepest - 4)->Indend + 1 + k);
  }
}

TEST_F(FolderBox, PathIsReadBackAsWrittenAndADotIsTheProgramsFolder) {
  TsShellComboBox &Folders = Box();
  for (const std::wstring &Path :
       {Tree->Path(tree::CyrillicFolder), Tree->Root(), Application()->ProgramFolder()}) {
    SCOPED_TRACE(WideToUtf8(Path));
    Folders.SetPath(Path == Application()->ProgramFolder() ? L"." : Path);
    std::wstring Expected = Path;
    if (Expected.back() != L'\\') Expected += L'\\';
    // The program's folder lies outside the tree: the root stays chosen.
    EXPECT_EQ(Folders.Path(), Path == Application()->ProgramFolder() ? Tree->Root() + L"\\" : Expected);
  }
}

TEST_F(FolderBox, AMissingFolderIsAnErrorThatLeavesTheBoxAsItWas) {
  TsShellComboBox &Folders = Box();
  Folders.SetPath(Tree->Path(tree::CyrillicFolder));
  const std::wstring Missing = Tree->Path(L"Нет такой папки");
  try {
    Folders.SetPath(Missing);
    ADD_FAILURE() << "no error";
  } catch (const EShellError &Error) {
    EXPECT_EQ(Error.Message(), L"Error setting path: \"" + Missing + L"\"");
  }
  EXPECT_EQ(Folders.Path(), Tree->Path(tree::CyrillicFolder) + L"\\");
}

// The system's list is the whole process's: boxes never destroy it nor change its background.
TEST_F(FolderBox, BoxesComeAndGoWithoutLeaksAndLeaveTheSystemsImageListAsItWas) {
  const HIMAGELIST System = SystemSmallImages();
  // A colour of the test's own, so that a box setting any background would show; given back after.
  const COLORREF Own = ImageList_SetBkColor(System, RGB(1, 2, 3));
  const scope_exit Restore([System, Own] { ImageList_SetBkColor(System, Own); });
  const COLORREF Background = ImageList_GetBkColor(System);
  const int Icons = ImageList_GetImageCount(System);
  const auto Cycle = [this] {
    TsShellComboBox &Folders = Box();
    Folders.SetPath(Tree->Path(tree::DeepChain));
    Folders.Repaint();
    delete &Folders;
  };
  const TLeaksAround Counts = LeaksAround(Cycle, 20);
  EXPECT_EQ(Counts.After, Counts.Before);
  EXPECT_EQ(ImageList_GetBkColor(System), Background);
  EXPECT_GE(ImageList_GetImageCount(System), Icons);
}

// A box above a shell list, linked as the open/save window links them, both rooted at the test's tree.
class LinkedFolderBox : public FolderBox {
protected:
  TsShellComboBox *Folders = nullptr;
  TsShellListView *List = nullptr;
  int Changes = 0;

  void SetUp() override {
    FolderBox::SetUp();
    Form->SetBounds(0, 0, 500, 400);
    Link();
  }
  void Link() {
    Folders = &Box();
    Folders->OnChange = [this](TObject *) { ++Changes; };
    List = NewComponent<TsShellListView>(Form);
    List->SetParent(Form);
    List->SetBounds(10, 40, 460, 300);
    List->SetViewStyle(vsList);
    List->Loaded();
    Folders->SetShellListView(List);
    Application()->ProcessMessages();
  }
  // The key as the focused box gets it: the system's box moves its selection and reports it.
  void Press(WORD Key) {
    SendMessageW(Folders->Handle(), WM_KEYDOWN, Key, 0);
    SendMessageW(Folders->Handle(), WM_KEYUP, Key, 0);
    Application()->ProcessMessages();
  }
  std::wstring ListFolder() const { return List->CurrentFolder()->PathName(); }
  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> Names;
    for (int Row = 0; Row < List->RowCount(); ++Row)
      Names.push_back(List->Folders(Row)->DisplayName());
    return Names;
  }
};

TEST_F(LinkedFolderBox, LinkingGivesTheListTheBoxsRootAndLinksItBack) {
  EXPECT_EQ(List->Root(), Tree->Root());
  EXPECT_EQ(List->ShellComboBox(), Folders);
  EXPECT_EQ(ListFolder(), Tree->Root());
}

TEST_F(LinkedFolderBox, AFolderChosenWithTheKeysOpensInTheList) {
  Folders->SetFocus();
  // The first level under the root, in the shell's order of names.
  struct Step {
    WORD Key;
    std::wstring Folder;
    std::vector<std::wstring> Rows;
  } Steps[] = {
      {VK_DOWN, Tree->Path(tree::DeepFolder), {L"Второй уровень"}},
      {VK_DOWN, Tree->Path(tree::CyrillicFolder), {}},
      {VK_HOME, Tree->Root(), {}},
  };
  for (const Step &S : Steps) {
    SCOPED_TRACE(WideToUtf8(S.Folder));
    const int Before = Changes;
    Press(S.Key);
    EXPECT_EQ(ListFolder(), S.Folder);
    EXPECT_EQ(Folders->Path(), S.Folder + L"\\");
    if (S.Folder != Tree->Root()) {
      EXPECT_EQ(Rows(), S.Rows);
    }
    EXPECT_EQ(Changes, Before + 1);
  }
  // Back at the root the list shows the whole top of the tree again, folders first.
  ASSERT_GE(List->RowCount(), 2);
  EXPECT_EQ(List->Folders(0)->DisplayName(), tree::DeepFolder);
  EXPECT_EQ(List->Folders(1)->DisplayName(), tree::CyrillicFolder);
}

TEST_F(LinkedFolderBox, TheBoxShowsTheChainDownToWhereTheListBrowsedAndBackUp) {
  const std::wstring Second = tree::DeepFolder + L"\\Второй уровень";
  struct Step {
    std::function<void()> Browse;
    std::wstring Folder;
    std::vector<std::wstring> Chain;
  } Steps[] = {
      {[&] { List->BrowseTo(ParsePath(Tree->Path(Second)).get()); },
       Second,
       {L"Глубина", L"Второй уровень", L"Папка"}},
      {[&] { List->GoUp(); }, tree::DeepFolder, {L"Глубина", L"Папка"}},
      {[&] { List->GoUp(); }, L"", {L"Глубина", L"Папка"}},
  };
  for (const Step &S : Steps) {
    SCOPED_TRACE(WideToUtf8(S.Folder));
    const int Before = Changes;
    S.Browse();
    Application()->ProcessMessages();
    const std::wstring Folder = S.Folder.empty() ? Tree->Root() : Tree->Path(S.Folder);
    EXPECT_EQ(ListFolder(), Folder);
    EXPECT_EQ(Folders->Path(), Folder + L"\\");
    std::vector<std::wstring> Chain;
    for (int i = 1; i < Folders->ItemsEx().Count(); ++i)
      Chain.push_back(Folders->ItemsEx().GetItem(i)->Caption());
    EXPECT_EQ(Chain, S.Chain);
    EXPECT_EQ(Changes, Before + 1);
  }
}

// The folder chosen in the dropped list opens when Enter closes it.
TEST_F(LinkedFolderBox, WhileTheDropDownIsOpenTheSelectionMovesAndTheFolderOpensWhenItCloses) {
  Folders->SetFocus();
  Folders->SetDroppedDown(true);
  Application()->ProcessMessages();
  Press(VK_DOWN);
  EXPECT_EQ(Folders->ItemIndex(), 1);
  EXPECT_EQ(ListFolder(), Tree->Root());
  Press(VK_RETURN);
  EXPECT_FALSE(Folders->DroppedDown());
  EXPECT_EQ(ListFolder(), Tree->Path(tree::DeepFolder));
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Второй уровень"});
}

// A list freed first is forgotten by the box: choosing a folder afterwards opens nothing and crashes
// nothing. Linked pairs come and go without leaks.
TEST_F(LinkedFolderBox, AListFreedFirstIsForgottenAndLinkedPairsLeakNothing) {
  delete List;
  EXPECT_EQ(Folders->ShellListView(), nullptr);
  Folders->SetFocus();
  Press(VK_DOWN);
  EXPECT_EQ(Folders->Path(), Tree->Path(tree::DeepFolder) + L"\\");
  delete Folders;
  const auto Cycle = [this] {
    Link();
    Folders->SetFocus();
    Press(VK_DOWN);
    List->GoUp();
    delete Folders;
    delete List;
    Application()->ProcessMessages();
  };
  const TLeaksAround Counts = LeaksAround(Cycle, 10);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
