// The context menu's verb path through fakes: no verb here ever reaches a real item.
#include <filesystem>
#include <set>

#include "shell_fakes.h"
#include "shell_tree_fixture.h"
#include "skin/shell/qzShellListView.h"
#include "skin/shell/qzShellTreeView.h"
#include "skin/shell/qzShellVerbs.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {
namespace tree = shell_tree;

struct TVerbCall {
  bool Before;
  std::wstring Verb;
  bool Succeeded;
  bool operator==(const TVerbCall &) const = default;
};

// A view's handler: records the calls, takes over the verbs it is told to, and runs "open" in the
// item's folder as the shell views do.
class TRecordingHandler : public IShellVerbHandler {
public:
  std::vector<TVerbCall> Calls;
  std::wstring Takes;
  std::wstring ItemFolder;
  TqzOpenVerbDirectory OpenDirectory;

  void BeforeVerb(const std::wstring &verb, bool &handled) override {
    Calls.push_back({true, verb, false});
    handled = verb == Takes;
    OpenDirectory.BeforeVerb(verb, ItemFolder);
  }
  void AfterVerb(const std::wstring &verb, bool succeeded) override {
    Calls.push_back({false, verb, succeeded});
    OpenDirectory.AfterVerb(verb);
  }
};

// An item whose parent folder hands out the fake menu.
class VerbPath : public ShellTreeTest {
protected:
  void SetUp() override {
    ShellTreeTest::SetUp();
    Menu = com_ptr<TFakeContextMenu>(new TFakeContextMenu);
    Menu->Verbs = {"open", "delete", "properties", "rename"};
    ParentShell = com_ptr<TFakeShellFolder>(new TFakeShellFolder);
    ParentShell->Offer(IID_IContextMenu, Share<IUnknown>(Menu).get());
    Menu->AddRef();
    Parent = std::make_unique<TqzShellFolder>(nullptr, Share<IShellFolder>(ParentShell), DesktopID().get());
    unique_pidl id = AllocIDList(8);
    id.get()->mkid.cb = 6;
    Item = std::make_unique<TqzShellFolder>(Parent.get(), com_ptr<IShellFolder>(), id.get());
  }
  void TearDown() override {
    Item.reset();
    Parent.reset();
    EXPECT_EQ(ParentShell->References, 1u);
    ParentShell.reset();
    EXPECT_EQ(Menu->References, 1u);
    ShellTreeTest::TearDown();
  }
  com_ptr<TFakeContextMenu> Menu;
  com_ptr<TFakeShellFolder> ParentShell;
  std::unique_ptr<TqzShellFolder> Parent, Item;
};

// Picks an item of the next context menu shown with the keyboard, once the menu is up.
UINT GPickDowns = 0;
IContextMenu2 *GShownContextMenu = nullptr;
void CALLBACK PickMenuItem(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  GShownContextMenu = ActiveContextMenu2();
  for (UINT i = 0; i < GPickDowns; ++i)
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// Once the next context menu is up and painted, types a letter that no item has and closes it.
void CALLBACK TypeAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup) || GetUpdateRect(popup, nullptr, FALSE)) return;
  KillTimer(nullptr, timer);
  PostMessageW(popup, WM_CHAR, L'ж', 0);
  PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}
} // namespace

// While the shell's menu is shown, the menu messages its owner, a shell view, gets go to the menu:
// it measures (and, over the list, draws) its own items and answers a letter no item has. The tree
// keeps the drawing message from it.
TEST_F(VerbPath, AShellViewHandsTheMenuMessagesToTheMenuItShows) {
  Menu->OwnerDrawn = true;
  auto *form = new TForm(nullptr);
  form->SetBounds(0, 0, 500, 300);
  auto *treeView = NewComponent<TsShellTreeView>(form);
  auto *listView = NewComponent<TsShellListView>(form);
  TWinControl *views[] = {treeView, listView};
  for (TWinControl *view : views) {
    view->SetParent(form);
    view->SetBounds(view == treeView ? 10 : 250, 10, 230, 250);
  }
  treeView->SetRoot(Tree->Root());
  treeView->Loaded();
  listView->SetRoot(Tree->Root());
  listView->Loaded();
  form->Show();
  Application()->ProcessMessages();

  const std::set<UINT> every = {WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM, WM_MENUCHAR};
  const struct {
    TWinControl *View;
    std::set<UINT> Handed;
  } cases[] = {{treeView, {WM_INITMENUPOPUP, WM_MEASUREITEM, WM_MENUCHAR}}, {listView, every}};
  const auto show = [&](TWinControl *view) {
    Menu->MenuMessages.clear();
    Menu->MeasuredItems.clear();
    SetTimer(nullptr, 0, 20, TypeAndCloseMenu);
    InvokeContextMenu(view, *Item, 5, 5);
  };
  show(treeView); // the system keeps what it made for its first menu
  const TLeakCounts before = CountLeaks();
  for (const auto &c : cases) {
    SCOPED_TRACE(WideToUtf8(c.View->ClassName()));
    show(c.View);
    EXPECT_EQ(std::set<UINT>(Menu->MenuMessages.begin(), Menu->MenuMessages.end()), c.Handed);
    EXPECT_EQ(Menu->PoppedUp, Menu->Filled);
    EXPECT_EQ(Menu->MeasuredItems, (std::set<UINT>{1, 2, 3, 4})) << "the commands it numbered";
    EXPECT_TRUE(Menu->Invoked.empty()) << "closed without a choice";
    EXPECT_EQ(ActiveContextMenu2(), nullptr);
  }
  EXPECT_EQ(CountLeaks(), before);
  delete form;
  Application()->ProcessMessages();
}

TEST_F(VerbPath, AHandledVerbIsNotInvokedAndStillEndsSucceeded) {
  TRecordingHandler handler;
  handler.Takes = L"rename";
  RunContextMenuCommand(Menu.get(), nullptr, &handler, CommandOf(*Menu.get(), "rename"));
  EXPECT_TRUE(Menu->Invoked.empty());
  EXPECT_EQ(handler.Calls, (std::vector<TVerbCall>{{true, L"rename", false}, {false, L"rename", true}}));
}

TEST_F(VerbPath, AnInvokedVerbCarriesAFullRecordAndItsResult) {
  struct {
    std::string Verb;
    HRESULT Result;
    bool Succeeded;
  } cases[] = {{"delete", S_OK, true},
               {"properties", E_FAIL, false},
               {"delete", HRESULT_FROM_WIN32(ERROR_CANCELLED), false}};
  for (const auto &c : cases) {
    TRecordingHandler handler;
    Menu->InvokeResult = c.Result;
    Menu->Invoked.clear();
    Menu->InvokedVerbs.clear();
    RunContextMenuCommand(Menu.get(), reinterpret_cast<HWND>(0x1234), &handler,
                          CommandOf(*Menu.get(), c.Verb));
    ASSERT_EQ(Menu->Invoked.size(), 1u);
    const CMINVOKECOMMANDINFO &info = Menu->Invoked[0];
    EXPECT_EQ(info.cbSize, sizeof(CMINVOKECOMMANDINFO));
    EXPECT_EQ(info.hwnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(info.nShow, SW_SHOWNORMAL);
    EXPECT_EQ(Menu->InvokedVerbs[0], c.Verb);
    const std::wstring verb(c.Verb.begin(), c.Verb.end());
    EXPECT_EQ(handler.Calls, (std::vector<TVerbCall>{{true, verb, false}, {false, verb, c.Succeeded}}));
  }
  // Without a handler the command still runs.
  Menu->Invoked.clear();
  RunContextMenuCommand(Menu.get(), nullptr, nullptr, CommandOf(*Menu.get(), "delete"));
  EXPECT_EQ(Menu->Invoked.size(), 1u);
}

TEST_F(VerbPath, OpenRunsInTheItemsFolderAndPutsTheCurrentDirectoryBackEvenWhenItFails) {
  const std::filesystem::path kept = std::filesystem::current_path();
  for (HRESULT result : {E_FAIL, S_OK}) {
    TRecordingHandler handler;
    handler.ItemFolder = Tree->Path(tree::CyrillicFolder);
    std::filesystem::path during;
    Menu->OnInvoke = [&](const CMINVOKECOMMANDINFO &) { during = std::filesystem::current_path(); };
    Menu->InvokeResult = result;
    RunContextMenuCommand(Menu.get(), nullptr, &handler, CommandOf(*Menu.get(), "open"));
    EXPECT_EQ(during.wstring(), Tree->Path(tree::CyrillicFolder));
    EXPECT_EQ(std::filesystem::current_path(), kept) << "result " << result;
  }
}

TEST_F(VerbPath, TheMenuShowsKeepsItsSecondInterfaceAndRunsThePickedVerb) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(owner);
  auto showAndPick = [&](TRecordingHandler &handler) {
    GPickDowns = 3; // the third item, counted from the first highlighted by the first step
    GShownContextMenu = nullptr;
    SetTimer(nullptr, 0, 50, PickMenuItem);
    InvokeContextMenu(owner, &handler, *Item, 10, 10);
  };
  TRecordingHandler warmUp; // the system keeps what it made for its first menu
  warmUp.Takes = L"properties";
  showAndPick(warmUp);
  const TLeakCounts before = CountLeaks();
  TRecordingHandler handler;
  handler.Takes = L"properties";
  showAndPick(handler);
  EXPECT_EQ(GShownContextMenu, static_cast<IContextMenu2 *>(Menu.get()));
  EXPECT_EQ(ActiveContextMenu2(), nullptr);
  EXPECT_EQ(handler.Calls,
            (std::vector<TVerbCall>{{true, L"properties", false}, {false, L"properties", true}}));
  EXPECT_TRUE(Menu->Invoked.empty());
  EXPECT_EQ(CountLeaks(), before);
  DestroyWindow(owner);
}

TEST_F(VerbPath, NoMenuFromTheFolderShowsNothing) {
  ParentShell->UIObjectAnswers = false;
  TRecordingHandler handler;
  InvokeContextMenu(nullptr, &handler, *Item, 0, 0);
  EXPECT_TRUE(handler.Calls.empty());
  EXPECT_FALSE(InvokeVerb(*Item, "properties"));
}

TEST_F(VerbPath, AVerbByNameRunsWithoutAnOwnerAndMayEndLater) {
  EXPECT_TRUE(InvokeVerb(*Item, "properties"));
  ASSERT_EQ(Menu->Invoked.size(), 1u);
  const CMINVOKECOMMANDINFO &info = Menu->Invoked[0];
  EXPECT_EQ(info.cbSize, sizeof(CMINVOKECOMMANDINFO));
  EXPECT_EQ(info.fMask, static_cast<DWORD>(CMIC_MASK_ASYNCOK));
  EXPECT_EQ(info.hwnd, nullptr);
  EXPECT_EQ(Menu->InvokedVerbs[0], "properties");
  EXPECT_EQ(info.nShow, SW_SHOWNORMAL);
}
