// The shell tree over the test's own folder tree on a shown form: nodes filled only at their first
// expansion, Cyrillic names, files without expand buttons, Path down to a deep folder, the folder box
// and the list following the tree and steering it, renaming in place by typing, the context menu's
// verbs through a fake menu, a folder made from outside showing by itself, the skinned tree under
// "Lagoon", and trees made and freed without leaks.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell_fakes.h"
#include "shell_tree_fixture.h"
#include "skin/controls/sScrollBar.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellTreeView.h"
#include "tests/pump_until.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Handles.h"

namespace {
namespace tree = shell_tree;
namespace fs = std::filesystem;

class ShellTreeView : public ShellFormTest {
protected:
  TsShellTreeView *View = nullptr;

  void SetUp() override {
    ShellFormTest::SetUp();
    Form = NewShownForm(760, 480, [this](TForm *Made) { View = NewTree(Tree->Root(), nullptr, Made); });
  }
  TsShellTreeView *NewTree(const std::wstring &Root, TsSkinManager *Manager = nullptr,
                           TForm *Owner = nullptr) {
    if (!Owner) Owner = Form;
    auto *Made = NewComponent<TsShellTreeView>(Owner);
    if (Manager) Made->SkinData->SetSkinManager(Manager);
    Made->SetParent(Owner);
    Made->SetBounds(10, 10, 240, 420);
    Made->SetRoot(Root);
    Made->Loaded();
    Made->HandleNeeded();
    return Made;
  }
  struct TLinkedViews {
    TsShellListView *List;
    TsShellComboBox *Box;
  };
  // A list and a folder box beside the tree on its form, over the same root, linked to it.
  TLinkedViews LinkViews(TsShellTreeView *To) {
    auto *Owner = static_cast<TForm *>(To->Owner());
    auto *List = NewComponent<TsShellListView>(Owner);
    List->SetParent(Owner);
    List->SetBounds(260, 40, 480, 400);
    List->SetRoot(Tree->Root());
    List->Loaded();
    auto *Box = NewComponent<TsShellComboBox>(Owner);
    Box->SetRoot(Tree->Root());
    Box->Loaded();
    Box->SetBounds(260, 10, 480, 22);
    Box->SetParent(Owner);
    Box->HandleNeeded();
    Application()->ProcessMessages();
    To->SetShellListView(List);
    To->SetShellComboBox(Box);
    return {List, Box};
  }
  HWND Wnd() const { return View->WindowHandle(); }
  TTreeNode *RootNode() const { return View->FirstNode(); }
  static std::vector<std::wstring> Texts(const TTreeNode *Node) {
    std::vector<std::wstring> Names;
    for (const auto &Child : Node->Children())
      Names.push_back(Child->Text());
    return Names;
  }
  static TTreeNode *Child(const TTreeNode *Node, const std::wstring &Name) {
    for (const auto &Child : Node->Children())
      if (Child->Text() == Name) return Child.get();
    return nullptr;
  }
  // Whether the window shows the node's expand button.
  bool ShowsButton(const TTreeNode &Node) const {
    TVITEMW Item{TVIF_CHILDREN | TVIF_HANDLE, Node.ItemId()};
    TreeView_GetItem(Wnd(), &Item);
    return Item.cChildren != 0;
  }
  // Whether the window shows the node open.
  bool ShowsOpen(const TTreeNode &Node) const {
    return TreeView_GetItemState(Wnd(), Node.ItemId(), TVIS_EXPANDED) & TVIS_EXPANDED;
  }
  // Renames as a user does: the edit begun on the selected node, the new name typed over the old one
  // (which the edit starts selected), Enter pressed.
  void RenameByTyping(TTreeNode &Node, const std::wstring &Name) {
    Node.Select();
    ASSERT_TRUE(Node.EditText());
    const HWND Edit = TreeView_GetEditControl(Wnd());
    ASSERT_TRUE(Edit);
    for (const wchar_t Letter : Name)
      PostMessageW(Edit, WM_CHAR, Letter, 1);
    PostMessageW(Edit, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(PumpUntil([this] { return !View->IsEditing(); }));
    ASSERT_TRUE(PumpUntilIdle());
  }
  std::wstring SelectedText() const { return View->Selected() ? View->Selected()->Text() : L"(none)"; }
};

TEST_F(ShellTreeView, TheRootShowsItsFoldersAndEachIsFilledOnlyWhenFirstExpanded) {
  TTreeNode *Root = RootNode();
  ASSERT_TRUE(Root);
  EXPECT_EQ(Root->Text(), fs::path(Tree->Root()).filename().wstring());
  EXPECT_TRUE(Root->Expanded());
  EXPECT_TRUE(Root->Selected());
  EXPECT_EQ(Texts(Root), (std::vector<std::wstring>{tree::DeepFolder, tree::CyrillicFolder}));

  TTreeNode *Deep = Child(Root, tree::DeepFolder);
  TTreeNode *Plain = Child(Root, tree::CyrillicFolder);
  EXPECT_TRUE(ShowsButton(*Deep));
  EXPECT_EQ(Deep->Count(), 0);
  EXPECT_EQ(TreeView_GetChild(Wnd(), Deep->ItemId()), nullptr);
  EXPECT_FALSE(ShowsButton(*Plain)) << "a folder without sub-folders";

  Deep->Expand();
  EXPECT_EQ(Texts(Deep), std::vector<std::wstring>{L"Второй уровень"});
  EXPECT_NE(TreeView_GetChild(Wnd(), Deep->ItemId()), nullptr);
  EXPECT_EQ(Deep->Item(0)->Count(), 0);
  EXPECT_TRUE(ShowsButton(*Deep->Item(0)));

  // The system's small icons, closed and open.
  EXPECT_EQ(TreeView_GetImageList(Wnd(), TVSIL_NORMAL), SystemImageList(false));
  const TqzShellFolder &Item = *TqzCustomShellTreeView::FolderOf(Plain);
  EXPECT_EQ(Plain->ImageIndex(), ItemIconIndex(Item.AbsoluteID(), false, false));
  EXPECT_EQ(Plain->SelectedIndex(), ItemIconIndex(Item.AbsoluteID(), false, true));
  // Another list given to the window is replaced by the tree's choice.
  TCustomImageList Other(nullptr);
  SendMessageW(Wnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Other.Handle()));
  EXPECT_EQ(TreeView_GetImageList(Wnd(), TVSIL_NORMAL), SystemImageList(false));
  View->SetUseShellImages(false);
  EXPECT_EQ(TreeView_GetImageList(Wnd(), TVSIL_NORMAL), nullptr);
}

// Files are never given an expand button (never expanded, as that would run them), and the add event
// has the last word on every item.
TEST_F(ShellTreeView, ListedFilesHaveNoExpandButtonAndTheAddEventMayRefuseAnItem) {
  View->OnAddFolder = [](TObject *, TqzShellFolder &Item, bool &CanAdd) {
    CanAdd = Item.DisplayName() != tree::CyrillicFile;
  };
  View->SetObjectTypes(otFolders | otNonFolders);
  const std::vector<std::wstring> Shown = Texts(RootNode());
  std::set<std::wstring> Expected(std::begin(tree::VisibleFolders), std::end(tree::VisibleFolders));
  Expected.insert(std::begin(tree::VisibleFiles), std::end(tree::VisibleFiles));
  Expected.erase(tree::CyrillicFile);
  EXPECT_EQ(std::set<std::wstring>(Shown.begin(), Shown.end()), Expected);
  for (const std::wstring &File : tree::VisibleFiles) {
    if (File == tree::CyrillicFile) continue;
    TTreeNode *Node = Child(RootNode(), File);
    ASSERT_TRUE(Node) << WideToUtf8(File);
    EXPECT_FALSE(Node->HasChildren()) << WideToUtf8(File);
    EXPECT_FALSE(ShowsButton(*Node)) << WideToUtf8(File);
  }
  EXPECT_TRUE(ShowsButton(*Child(RootNode(), tree::DeepFolder)));
}

TEST_F(ShellTreeView, PathToADeepFolderExpandsTheChainAndIsReadBack) {
  View->SetPath(Tree->Path(tree::DeepChain));
  EXPECT_EQ(View->Path(), Tree->Path(tree::DeepChain));
  EXPECT_EQ(SelectedText(), L"Четвёртый");
  EXPECT_EQ(TreeView_GetSelection(Wnd()), View->Selected()->ItemId());
  for (TTreeNode *Up = View->Selected()->Parent(); Up; Up = Up->Parent())
    EXPECT_TRUE(Up->Expanded()) << WideToUtf8(Up->Text());

  // A folder that is not there is an error; one outside the root is not shown: the selection stays.
  const std::wstring Missing = Tree->Path(L"Нет такой папки");
  EXPECT_EQ(ErrorText([&] { View->SetPath(Missing); }), L"Error setting path: \"" + Missing + L"\"");
  View->SetPath(L"C:\\windows");
  EXPECT_EQ(View->Path(), Tree->Path(tree::DeepChain));
}

TEST_F(ShellTreeView, TheListAndTheFolderBoxFollowTheTreeAndTheListSteersIt) {
  const auto [List, Box] = LinkViews(View);
  EXPECT_EQ(List->ShellTreeView(), View) << "the list is linked back";
  EXPECT_EQ(Box->ShellTreeView(), View) << "the box is linked back";

  Child(RootNode(), tree::CyrillicFolder)->Select();
  EXPECT_EQ(List->CurrentFolder()->PathName(), Tree->Path(tree::CyrillicFolder));
  EXPECT_EQ(Box->Path(), Tree->Path(tree::CyrillicFolder) + L"\\");

  const unique_pidl Deep = ParsePath(Tree->Path(tree::DeepChain));
  List->BrowseTo(Deep.get());
  EXPECT_EQ(View->Path(), Tree->Path(tree::DeepChain));
  EXPECT_EQ(SelectedText(), L"Четвёртый");
  EXPECT_EQ(Box->Path(), Tree->Path(tree::DeepChain) + L"\\");
  List->GoUp();
  EXPECT_EQ(SelectedText(), L"Третий уровень");
  EXPECT_EQ(List->CurrentFolder()->PathName(), View->Path());
}

// Renaming in place, a node below the root and the root node itself, each with the chain below it
// open: the folder is renamed on disk with all it holds, the node shows the new name, and what was
// open below it stays open and opens the renamed folder's contents.
struct TRenameCase {
  const wchar_t *Root;    // the tree's root, in the test's tree
  const wchar_t *Renamed; // the folder of the node renamed, in the test's tree
  const wchar_t *NewName;
};

void PrintTo(const TRenameCase &Case, std::ostream *Out) {
  *Out << WideToUtf8(Case.Renamed) << " to " << WideToUtf8(Case.NewName);
}

class ShellTreeRename : public ShellTreeView, public ::testing::WithParamInterface<TRenameCase> {};

TEST_P(ShellTreeRename, RenamesTheFolderOnDiskAndKeepsWhatWasOpenBelowTheNode) {
  const TRenameCase &Case = GetParam();
  Free(View);
  View = NewTree(*Case.Root ? Tree->Path(Case.Root) : Tree->Root());
  View->SetPath(Tree->Path(tree::DeepChain));
  TTreeNode *Node = RootNode();
  if (std::wstring(Case.Renamed) != Case.Root) Node = Child(Node, Case.Renamed);
  ASSERT_TRUE(Node);
  const fs::path Renamed = fs::path(Tree->Path(Case.Renamed)).parent_path() / Case.NewName;

  RenameByTyping(*Node, Case.NewName);

  EXPECT_TRUE(fs::is_directory(Renamed / L"Второй уровень" / L"Третий уровень" / L"Четвёртый"));
  EXPECT_FALSE(fs::exists(Tree->Path(Case.Renamed)));
  Node = View->Selected();
  ASSERT_TRUE(Node);
  EXPECT_EQ(Node->Text(), Case.NewName);
  EXPECT_EQ(View->Path(), Renamed.wstring());
  EXPECT_TRUE(!Node->Parent() || Node->Parent() == RootNode());
  if (Node->Parent()) {
    EXPECT_EQ(Texts(RootNode()), (std::vector<std::wstring>{Case.NewName, tree::CyrillicFolder}));
  }
  // What was open below stays open, its folders the renamed folder's own.
  TTreeNode *Second = Child(Node, L"Второй уровень");
  ASSERT_TRUE(Second);
  EXPECT_TRUE(ShowsOpen(*Node));
  EXPECT_TRUE(ShowsOpen(*Second));
  TTreeNode *Third = Child(Second, L"Третий уровень");
  ASSERT_TRUE(Third);
  EXPECT_TRUE(ShowsOpen(*Third));
  ASSERT_EQ(Texts(Third), std::vector<std::wstring>{L"Четвёртый"});
  EXPECT_EQ(TqzCustomShellTreeView::FolderOf(Third->Item(0))->PathName(),
            (Renamed / L"Второй уровень" / L"Третий уровень" / L"Четвёртый").wstring());
}

INSTANTIATE_TEST_SUITE_P(, ShellTreeRename,
                         ::testing::Values(TRenameCase{L"", L"Глубина", L"Новое имя"},
                                           TRenameCase{L"Глубина", L"Глубина", L"Корень дерева"}),
                         [](const auto &Info) { return Info.index ? "RootNode" : "NodeBelowTheRoot"; });

// A name the file system refuses is reported; the folder and its node keep the old name.
TEST_F(ShellTreeView, ARefusedNameIsReportedAndRenamesNothing) {
  std::vector<std::wstring> Reported;
  Application()->OnException = [&](TObject *, const std::exception_ptr &Error) {
    try {
      std::rethrow_exception(Error);
    } catch (const Exception &E) {
      Reported.push_back(E.Message());
    }
  };
  TTreeNode *Node = Child(RootNode(), tree::CyrillicFolder);
  RenameByTyping(*Node, L"плохое<имя>");
  Application()->OnException = nullptr;
  EXPECT_EQ(Reported, std::vector<std::wstring>{L"Rename to плохое<имя> failed"});
  EXPECT_TRUE(fs::is_directory(Tree->Path(tree::CyrillicFolder)));
  EXPECT_EQ(Texts(RootNode()), (std::vector<std::wstring>{tree::DeepFolder, tree::CyrillicFolder}));
  EXPECT_EQ(View->Path(), Tree->Path(tree::CyrillicFolder));
}

// Verbs of the context menu through a fake menu: the shell's own would act on real items.
TEST_F(ShellTreeView, TheContextMenusVerbsActOnTheSelectedNode) {
  auto Menu = com_ptr<TFakeContextMenu>(new TFakeContextMenu);
  Menu->Verbs = {"Rename", "open", "delete", "paste"};
  const auto Run = [&](const std::string &Verb) {
    RunContextMenuCommand(Menu.get(), Wnd(), View, CommandOf(*Menu.get(), Verb));
    Application()->ProcessMessages();
  };
  View->SetPath(Tree->Path(tree::CyrillicFolder));

  TTreeNode *EditBegun = nullptr;
  View->OnEditing = [&](TObject *, TTreeNode *Node, bool &) { EditBegun = Node; };
  Run("Rename");
  EXPECT_TRUE(Menu->Invoked.empty()) << "the tree renames itself";
  EXPECT_EQ(EditBegun, View->Selected());
  View->EndEditing(true);

  // "open" runs in the folder the item lies in; the kept directory comes back even when it fails.
  const fs::path Kept = fs::current_path();
  fs::path During;
  Menu->OnInvoke = [&](const CMINVOKECOMMANDINFO &) { During = fs::current_path(); };
  Menu->InvokeResult = E_FAIL;
  Run("open");
  EXPECT_EQ(During.wstring(), Tree->Root());
  EXPECT_EQ(fs::current_path(), Kept);

  // "paste" fills the node again, showing what the verb made.
  Menu->InvokeResult = S_OK;
  Menu->OnInvoke = [&](const CMINVOKECOMMANDINFO &) {
    fs::create_directory(Tree->Path(tree::CyrillicFolder + L"\\Вставленная"));
  };
  Run("paste");
  EXPECT_TRUE(ShowsButton(*View->Selected()));
  View->Selected()->Expand();
  EXPECT_EQ(Texts(View->Selected()), std::vector<std::wstring>{L"Вставленная"});

  // "delete" takes the node away only when its folder is really gone.
  Menu->OnInvoke = nullptr;
  Run("delete");
  EXPECT_EQ(SelectedText(), tree::CyrillicFolder);
  Menu->OnInvoke = [&](const CMINVOKECOMMANDINFO &) { fs::remove_all(Tree->Path(tree::CyrillicFolder)); };
  Run("delete");
  EXPECT_FALSE(Child(RootNode(), tree::CyrillicFolder));
  EXPECT_EQ(Texts(RootNode()), std::vector<std::wstring>{tree::DeepFolder});
}

// The watcher arms on its own thread a moment after it is switched on: a folder made before that is
// not reported, so another one is made while none has shown.
TEST_F(ShellTreeView, AutoRefreshShowsAFolderMadeFromOutside) {
  View->SetAutoRefresh(true);
  bool Shown = false;
  int Made = 0;
  while (!Shown && Made < 30) {
    const std::wstring Name = L"снаружи " + std::to_wstring(++Made);
    fs::create_directory(Tree->Path(Name));
    Shown = PumpUntil([&] { return Child(RootNode(), Name) != nullptr; }, std::chrono::seconds(3));
  }
  EXPECT_TRUE(Shown);
  EXPECT_EQ(RootNode()->Count(), 2 + Made);
  EXPECT_TRUE(RootNode()->Selected());
  View->SetAutoRefresh(false);
}

// Under the program's own skin (its folder twin here) and under "Lagoon" a tree longer than its
// window shows a skinned bar and the skin's colour; the system's icons are drawn on the tree's own
// background, the system's list left as the whole process shares it; without the skin the tree is
// plain again, its nodes kept.
TEST_F(ShellTreeView, UnderEachSkinTheTreeIsSkinnedAndPlainAgainWithoutTheSkin) {
  const struct {
    std::wstring Directory, Name;
  } Skins[] = {{RepoPath(L"tests\\skin\\data"), L"Emberline"}, {L"Skins", L"Lagoon"}};
  for (const auto &Skin : Skins) {
    SCOPED_TRACE(WideToUtf8(Skin.Name));
    TsSkinManager Manager(nullptr);
    Manager.SetSkinDirectory(Skin.Directory);
    Manager.SetSkinName(Skin.Name);
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    const HIMAGELIST System = SystemImageList(false);
    const COLORREF Background = ImageList_GetBkColor(System);
    Free(View);
    View = NewTree(Tree->Root(), &Manager);
    View->SetBounds(10, 10, 200, 90);
    View->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRefresh),
                  reinterpret_cast<LPARAM>(&Manager));
    View->SetPath(Tree->Path(tree::DeepChain));
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Application()->ProcessMessages();

    ASSERT_TRUE(View->VerticalBar());
    EXPECT_TRUE(View->VerticalBar()->Visible());
    EXPECT_TRUE(View->VerticalBar()->SkinActive());
    EXPECT_EQ(View->Color(), Manager.Sections[View->SkinData->SkinIndex].Color);
    EXPECT_EQ(TColor(TreeView_GetBkColor(Wnd())), TColor(ColorToRGB(View->Color())));
    // Around the selected node's icon, left of its text, the tree's own background shows.
    RECT Text{};
    const HTREEITEM Item = View->Selected()->ItemId();
    std::memcpy(&Text, &Item, sizeof Item);
    ASSERT_TRUE(SendMessageW(Wnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&Text)));
    {
      const window_dc DC(Wnd());
      int OwnBackground = 0;
      for (int Y = Text.top; Y < Text.bottom; ++Y)
        for (int X = std::max(0, static_cast<int>(Text.left) - 20); X < Text.left; ++X)
          OwnBackground += GetPixel(DC.get(), X, Y) == ColorToRGB(View->Color());
      EXPECT_GT(OwnBackground, 0);
    }
    EXPECT_EQ(ImageList_GetBkColor(System), Background);

    const int Nodes = RootNode()->Count();
    View->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                  reinterpret_cast<LPARAM>(&Manager));
    Application()->ProcessMessages();
    EXPECT_FALSE(View->VerticalBar() && View->VerticalBar()->Visible());
    EXPECT_TRUE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(RootNode()->Count(), Nodes);
    EXPECT_EQ(View->Path(), Tree->Path(tree::DeepChain));
    // The tree goes before its manager does.
    Free(View);
    View = nullptr;
    Application()->ProcessMessages();
  }
}

TEST_F(ShellTreeView, TreesMadeAndFreedGiveEverythingBack) {
  const auto Cycle = [this] {
    TsShellTreeView *Other = NewTree(Tree->Root());
    Other->SetPath(Tree->Path(tree::DeepChain));
    RedrawWindow(Other->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Free(Other);
    Application()->ProcessMessages();
  };
  const TLeaksAround Counts = LeaksAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

// The whole test window: a form with the tree, the folder box and the list linked, a folder chosen
// in the tree, the form closed.
TEST_F(ShellTreeView, WindowsWithLinkedViewsOpenedAndClosedGiveEverythingBack) {
  const auto Cycle = [this] {
    auto *Window = new TForm(nullptr);
    Window->SetBounds(20, 20, 760, 480);
    TsShellTreeView *Other = NewTree(Tree->Root(), nullptr, Window);
    LinkViews(Other);
    Window->Show();
    Other->SetPath(Tree->Path(tree::CyrillicFolder));
    Application()->ProcessMessages();
    delete Window;
    Application()->ProcessMessages();
  };
  const TLeaksAround Counts = LeaksAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
