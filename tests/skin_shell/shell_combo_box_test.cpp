// The folder box over the real shell in the test's own tree: the chain of folders down to a deep
// Cyrillic folder with its indents and system icons, Path read and written, the error for a folder
// that is not there, the system's image list left as the system keeps it, and nothing leaked.
#include "shell_tree_fixture.h"
#include "skin/shell/qzShellComboBox.h"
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

class FolderBox : public ShellTreeTest {
protected:
  TForm *Form = nullptr;

  void SetUp() override {
    ShellTreeTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
    ShellTreeTest::TearDown();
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
  Cycle();
  const TLeakCounts Before = CountLeaks();
  for (int i = 0; i < 20; ++i)
    Cycle();
  EXPECT_EQ(CountLeaks(), Before);
  EXPECT_EQ(ImageList_GetBkColor(System), Background);
  EXPECT_GE(ImageList_GetImageCount(System), Icons);
}

} // namespace
