// The tree view over the system's: nodes under their parents in the window, filled on demand as they
// are first expanded, selection and in-place editing with their events, images from a shared list,
// and nodes that outlive their window when it is made again.
#include <gtest/gtest.h>

#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/TreeView.h"

#include <string>
#include <vector>

namespace {

struct TreeViews : ::testing::Test {
  TForm *Form = nullptr;
  TTreeView *Tree = nullptr;

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 300, 300);
    Tree = NewComponent<TTreeView>(Form);
    Tree->SetParent(Form);
    Tree->SetBounds(10, 10, 200, 200);
    Form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
  }
  HWND Wnd() const { return Tree->WindowHandle(); }
  // The texts of the window's items under a parent item (the top level for none), in their order.
  std::vector<std::wstring> ItemTexts(HTREEITEM parent = nullptr) const {
    std::vector<std::wstring> texts;
    HTREEITEM item = parent ? TreeView_GetChild(Wnd(), parent) : TreeView_GetRoot(Wnd());
    for (; item; item = TreeView_GetNextSibling(Wnd(), item)) {
      wchar_t text[64] = {};
      TVITEMW data{TVIF_TEXT | TVIF_HANDLE, item};
      data.pszText = text;
      data.cchTextMax = 64;
      TreeView_GetItem(Wnd(), &data);
      texts.push_back(text);
    }
    return texts;
  }
  bool ShowsExpanded(const TTreeNode &node) const {
    return TreeView_GetItemState(Wnd(), node.ItemId(), TVIS_EXPANDED) & TVIS_EXPANDED;
  }
};

TEST_F(TreeViews, NodesShowUnderTheirParentsInTheirOrder) {
  TTreeNode *Root = Tree->AddChild(nullptr, L"Корень");
  Tree->AddChild(Root, L"Б");
  TTreeNode *A = Tree->AddChild(Root, L"А");
  Tree->AddChild(A, L"А1");
  Tree->AddChild(nullptr, L"Второй");
  EXPECT_EQ(ItemTexts(), (std::vector<std::wstring>{L"Корень", L"Второй"}));
  EXPECT_EQ(ItemTexts(Root->ItemId()), (std::vector<std::wstring>{L"Б", L"А"}));
  EXPECT_EQ(A->Level(), 1);
  EXPECT_EQ(A->Parent(), Root);
  Tree->SortChildren(Root, [](const TTreeNode &X, const TTreeNode &Y) { return X.Text().compare(Y.Text()); });
  EXPECT_EQ(ItemTexts(Root->ItemId()), (std::vector<std::wstring>{L"А", L"Б"}));
  EXPECT_EQ(Root->Item(0), A);
  EXPECT_EQ(Root->Item(0)->NextSibling(), Root->Item(1));
}

// A node with its children mark shows a button; its children are made when it is first expanded.
TEST_F(TreeViews, ANodeIsFilledWhenFirstExpandedAndARefusalLeavesItClosed) {
  TTreeNode *Folder = Tree->AddChild(nullptr, L"Папка");
  Folder->SetHasChildren(true);
  int Asked = 0;
  bool Allow = false;
  Tree->OnExpanding = [&](TObject *, TTreeNode *Node, bool &AllowExpansion) {
    ++Asked;
    AllowExpansion = Allow;
    if (Allow && Node->Count() == 0) Tree->AddChild(Node, L"Внутри");
  };
  std::vector<TTreeNode *> Expanded;
  Tree->OnExpanded = [&](TObject *, TTreeNode *Node) { Expanded.push_back(Node); };

  Folder->Expand();
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Folder->Expanded());
  EXPECT_FALSE(ShowsExpanded(*Folder));
  EXPECT_TRUE(Expanded.empty());

  Allow = true;
  Folder->Expand();
  EXPECT_EQ(Asked, 2);
  EXPECT_TRUE(Folder->Expanded());
  EXPECT_TRUE(ShowsExpanded(*Folder));
  EXPECT_EQ(ItemTexts(Folder->ItemId()), std::vector<std::wstring>{L"Внутри"});
  EXPECT_EQ(Expanded, std::vector<TTreeNode *>{Folder});
  Folder->Collapse();
  EXPECT_FALSE(Folder->Expanded());

  // Emptied, the node is filled again at its next expansion, though the window expanded it once.
  Folder->Expand();
  EXPECT_TRUE(Folder->Expanded());
  Folder->DeleteChildren();
  EXPECT_FALSE(Folder->Expanded());
  Folder->SetHasChildren(true);
  Folder->Expand();
  EXPECT_EQ(Asked, 3);
  EXPECT_TRUE(ShowsExpanded(*Folder));
  EXPECT_EQ(ItemTexts(Folder->ItemId()), std::vector<std::wstring>{L"Внутри"});
}

TEST_F(TreeViews, SelectionIsToldAndMayBeRefused) {
  TTreeNode *First = Tree->AddChild(nullptr, L"Один");
  TTreeNode *Second = Tree->AddChild(nullptr, L"Два");
  std::vector<TTreeNode *> Changes;
  bool Allow = true;
  Tree->OnChanging = [&](TObject *, TTreeNode *, bool &AllowChange) { AllowChange = Allow; };
  Tree->OnChange = [&](TObject *, TTreeNode *Node) { Changes.push_back(Node); };
  First->Select();
  EXPECT_EQ(Tree->Selected(), First);
  EXPECT_TRUE(First->Selected());
  Allow = false;
  Second->Select();
  EXPECT_EQ(Tree->Selected(), First);
  EXPECT_EQ(Changes, std::vector<TTreeNode *>{First});
}

// An edit ended with a text gives it to the handler, which may change it, and then to the node; an
// edit given up, or a read-only tree, leaves the text alone.
TEST_F(TreeViews, EditingANodesTextEndsInTheEditedEvent) {
  TTreeNode *Node = Tree->AddChild(nullptr, L"Старое");
  std::vector<std::wstring> Edited;
  Tree->OnEdited = [&](TObject *, TTreeNode *, std::wstring &Text) {
    Edited.push_back(Text);
    Text += L"!";
  };
  const auto EditTo = [&](const wchar_t *Text, bool Cancel) {
    if (!Node->EditText()) return false;
    SetWindowTextW(TreeView_GetEditControl(Wnd()), Text);
    Tree->EndEditing(Cancel);
    return true;
  };
  ASSERT_TRUE(EditTo(L"Новое", false));
  EXPECT_EQ(Edited, std::vector<std::wstring>{L"Новое"});
  EXPECT_EQ(Node->Text(), L"Новое!");
  EXPECT_EQ(ItemTexts(), std::vector<std::wstring>{L"Новое!"});
  ASSERT_TRUE(EditTo(L"Брошенное", true));
  EXPECT_EQ(Node->Text(), L"Новое!");
  Tree->SetReadOnly(true);
  EXPECT_FALSE(EditTo(L"Запрещённое", false));
  EXPECT_EQ(Edited.size(), 1u);
}

// A window made again (a new frame, say) shows the same nodes, opened and selected as they were, and
// tells no one of a selection change.
TEST_F(TreeViews, NodesOutliveTheirWindowWhenItIsMadeAgain) {
  TTreeNode *Root = Tree->AddChild(nullptr, L"Корень");
  TTreeNode *Leaf = Tree->AddChild(Root, L"Лист");
  Root->Expand();
  Leaf->Select();
  int Changes = 0;
  Tree->OnChange = [&](TObject *, TTreeNode *) { ++Changes; };
  const HWND Before = Wnd();
  Tree->SetBorderStyle(bsNone);
  ASSERT_NE(Wnd(), Before);
  EXPECT_EQ(ItemTexts(Root->ItemId()), std::vector<std::wstring>{L"Лист"});
  EXPECT_TRUE(ShowsExpanded(*Root));
  EXPECT_EQ(Tree->Selected(), Leaf);
  EXPECT_EQ(Changes, 0);
}

TEST_F(TreeViews, DeletionTellsEachNodeChildrenFirst) {
  TTreeNode *Root = Tree->AddChild(nullptr, L"Корень");
  TTreeNode *Child = Tree->AddChild(Root, L"Ребёнок");
  TTreeNode *Grandchild = Tree->AddChild(Child, L"Внук");
  Tree->AddChild(nullptr, L"Сосед");
  std::vector<std::wstring> Told;
  Tree->OnDeletion = [&](TObject *, TTreeNode *Node) { Told.push_back(Node->Text()); };
  Grandchild->Delete();
  EXPECT_EQ(Child->Count(), 0);
  Root->Delete();
  EXPECT_EQ(Told, (std::vector<std::wstring>{L"Внук", L"Ребёнок", L"Корень"}));
  EXPECT_EQ(ItemTexts(), std::vector<std::wstring>{L"Сосед"});
  Tree->ClearNodes();
  EXPECT_EQ(ItemTexts(), std::vector<std::wstring>{});
  EXPECT_EQ(Told.size(), 4u);
}

TEST_F(TreeViews, ImagesComeFromTheChosenListAndAGoneListIsDropped) {
  auto *Images = new TImageList(Form);
  Tree->SetImages(Images);
  EXPECT_EQ(TreeView_GetImageList(Wnd(), TVSIL_NORMAL), Images->Handle());
  TTreeNode *Node = Tree->AddChild(nullptr, L"Узел");
  Node->SetImageIndex(3);
  Node->SetSelectedIndex(4);
  TVITEMW Data{TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE, Node->ItemId()};
  TreeView_GetItem(Wnd(), &Data);
  EXPECT_EQ(Data.iImage, 3);
  EXPECT_EQ(Data.iSelectedImage, 4);
  Free(Images);
  EXPECT_EQ(Tree->Images(), nullptr);
  EXPECT_EQ(TreeView_GetImageList(Wnd(), TVSIL_NORMAL), nullptr);
}

TEST_F(TreeViews, TreesFilledAndFreedGiveBackWhatTheyTook) {
  const TCountsAround Counts = CountsAround(
      [&] {
        auto *Other = NewComponent<TTreeView>(Form);
        Other->SetParent(Form);
        for (int I = 0; I < 5; ++I)
          Other->AddChild(Other->AddChild(nullptr, L"Узел"), L"Лист");
        Other->FirstNode()->Expand();
        Other->FirstNode()->Item(0)->Select();
        Free(Other);
        Application()->ProcessMessages();
      },
      20);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
