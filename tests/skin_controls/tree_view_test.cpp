// The skinned tree view: a frame from the skin taken from the client area, the section's colours, a
// substitute bar over each native bar it shows that scrolls it, and the plain tree back, nodes and
// all, when the skin goes.
#include "skin/controls/sTreeView.h"

#include "skin/controls/sScrollBar.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SkinnedTree : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsTreeView *Tree = nullptr;

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Form = new TForm(nullptr);
    Form->SetBounds(40, 40, 400, 320);
    Tree = NewTree(Form);
    Form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
    EXPECT_TRUE(Errors.Messages.empty());
  }
  TsTreeView *NewTree(TForm *Owner) {
    auto *Made = NewComponent<TsTreeView>(Owner);
    Made->SetParent(Owner);
    Made->SetBounds(10, 10, 200, 150);
    Made->SkinData->SetSkinManager(&Manager);
    Made->Loaded();
    return Made;
  }
  HWND Wnd() const { return Tree->WindowHandle(); }
  // As the form's provider hands on the manager's broadcast.
  void Command(WORD Command) {
    Tree->Perform(SkinCommandMessage, SkinCommandWParam(Command), reinterpret_cast<LPARAM>(&Manager));
  }
  void Fill(int Count) {
    for (int I = 0; I < Count; ++I)
      Tree->AddChild(nullptr, L"Узел номер " + std::to_wstring(I));
    Application()->ProcessMessages();
  }
  RECT ClientInWindow() const {
    RECT Client, Window;
    GetClientRect(Wnd(), &Client);
    MapWindowPoints(Wnd(), nullptr, reinterpret_cast<POINT *>(&Client), 2);
    GetWindowRect(Wnd(), &Window);
    OffsetRect(&Client, -Window.left, -Window.top);
    return Client;
  }
};

// In the program's own skin (its folder twin here) and in "Lagoon".
TEST_F(SkinnedTree, AFrameFromTheSkinIsTakenFromTheClientAreaInTheSectionsColours) {
  struct TSkin {
    std::wstring Directory, Name;
  };
  TColor Corner[2] = {};
  int Round = 0;
  for (const TSkin &Skin :
       {TSkin{RepoPath(L"tests\\skin\\data"), L"Emberline"}, TSkin{L"Skins", L"Lagoon"}}) {
    SCOPED_TRACE(std::string(Skin.Name.begin(), Skin.Name.end()));
    Manager.SetSkinDirectory(Skin.Directory);
    Manager.SetSkinName(Skin.Name);
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Command(SkinCommandRefresh);
    const RECT Client = ClientInWindow();
    EXPECT_EQ(Client.left, 3);
    EXPECT_EQ(Client.top, 3);
    const TsGeneralData &Section = Manager.Sections[Tree->SkinData->SkinIndex];
    EXPECT_EQ(Tree->Color(), Section.Color);
    EXPECT_EQ(TColor(TreeView_GetBkColor(Wnd())), TColor(ColorToRGB(Section.Color)));
    // The frame on the screen is the skin's face.
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const window_dc Shown(Wnd(), GetWindowDC);
    const HDC Face = Tree->SkinData->CacheBitmap->Canvas().Handle();
    for (const POINT P : {POINT{1, 1}, POINT{100, 1}, POINT{1, 70}, POINT{198, 70}, POINT{100, 148}})
      EXPECT_EQ(GetPixel(Shown.get(), P.x, P.y), GetPixel(Face, P.x, P.y)) << P.x << "," << P.y;
    Corner[Round++] = GetPixel(Shown.get(), 100, 1);
  }
  EXPECT_NE(Corner[0], Corner[1]) << "each skin paints its own frame";
}

// More nodes than the window shows: a skinned bar lies over the native one, inside the frame, and
// scrolls the tree as it moves; the keyboard's scrolling moves the bar.
TEST_F(SkinnedTree, ASubstituteBarCoversTheNativeOneAndScrollsTheTree) {
  Fill(40);
  TsScrollBar *Bar = Tree->VerticalBar();
  ASSERT_TRUE(Bar);
  EXPECT_TRUE(Bar->Visible());
  EXPECT_TRUE(Bar->SkinActive());
  EXPECT_EQ(Bar->Parent(), Form);
  EXPECT_EQ(Bar->Left() + Bar->Width(), Tree->Left() + Tree->Width() - 3);
  EXPECT_EQ(Bar->Top(), Tree->Top() + 3);
  EXPECT_FALSE(Tree->HorizontalBar() && Tree->HorizontalBar()->Visible());
  SCROLLINFO Native{sizeof Native, SIF_ALL};
  GetScrollInfo(Wnd(), SB_VERT, &Native);
  EXPECT_EQ(Bar->Max(), Native.nMax - static_cast<int>(Native.nPage) + 1);

  Bar->SetPosition(10);
  EXPECT_EQ(Tree->TopItem(), Tree->TopNodes()[10].get());
  Tree->TopNodes().back()->Select();
  Tree->Perform(CN_KEYDOWN, VK_END, 0);
  GetScrollInfo(Wnd(), SB_VERT, &Native);
  EXPECT_EQ(Bar->Position(), Native.nPos);
  EXPECT_EQ(Bar->Position(), Bar->Max());
  // Emptied, the tree needs no bar.
  Tree->ClearNodes();
  Application()->ProcessMessages();
  EXPECT_FALSE(Bar->Visible());
}

TEST_F(SkinnedTree, WithoutTheSkinTheTreeIsPlainAgainWithItsNodes) {
  Fill(40);
  Tree->TopNodes()[5]->Select();
  ASSERT_TRUE(Tree->VerticalBar());
  Manager.SetActive(false);
  Command(SkinCommandRemoveSkin);
  Application()->ProcessMessages();
  EXPECT_FALSE(Tree->VerticalBar());
  EXPECT_EQ(Tree->BorderStyle(), bsSingle);
  EXPECT_EQ(Tree->Color(), clWindow);
  EXPECT_EQ(TColor(TreeView_GetBkColor(Wnd())), TColor(ColorToRGB(clWindow)));
  EXPECT_EQ(ClientInWindow().left, GetSystemMetrics(SM_CXEDGE));
  EXPECT_EQ(TreeView_GetCount(Wnd()), 40u);
  EXPECT_EQ(Tree->Selected(), Tree->TopNodes()[5].get());
  // And skinned again.
  Manager.SetActive(true);
  Command(SkinCommandSetSkin);
  Application()->ProcessMessages();
  EXPECT_EQ(ClientInWindow().left, 3);
  ASSERT_TRUE(Tree->VerticalBar());
  EXPECT_TRUE(Tree->VerticalBar()->Visible());
}

TEST_F(SkinnedTree, TreesWithBarsMadeAndFreedGiveBackWhatTheyTook) {
  const auto Cycle = [&] {
    TsTreeView *Other = NewTree(Form);
    for (int I = 0; I < 12; ++I)
      Other->AddChild(nullptr, L"Узел");
    Other->TopNodes()[11]->Select();
    Application()->ProcessMessages();
    Free(Other);
    Application()->ProcessMessages();
  };
  // Wine keeps a few released device contexts for reuse, filled over the first rounds.
  for (int I = 0; I < 5; ++I)
    Cycle();
  const TCountsAround Counts = CountsAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
