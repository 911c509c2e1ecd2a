// The multiple-document client under its parent's provider: hooked once through the form's chain, it
// shows the parent's skinned face (the system's colours only without a skin or a provider), carries
// skinned bars that bring every part of a child into view, and puts the icon item of a maximised
// child in front of the main menu with commands that act on the child.
#include "tests/skin_forms/form_fixture.h"

#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/sMessages.h"
#include "skin/sSkinMenus.h"
#include "tests/insert_log.h"
#include "tests/menu_tracking.h"
#include "tests/pump_until.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

#include <memory>

namespace {

using TInsertLogProvider = TInsertLog<TsSkinProvider>;

struct MDIClient : ::testing::Test {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Main = nullptr;
  TMainMenu *Menu = nullptr;
  TInsertLogProvider *Provider = nullptr;
  TCustomForm *OldMain = Application()->MainForm();

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Main = new TForm(Application());
    Main->FormStyle = fsMDIForm;
    Menu = new TMainMenu(Main);
    auto *File = new TMenuItem(Main);
    File->SetCaption(L"Файл");
    Menu->Items()->Add(File);
    Main->SetMenu(Menu);
    Main->SetBounds(0, 0, 600, 400);
    // As the skin's menu painter takes the menus it finds when it is switched on.
    Manager.SkinableMenus->InitMainMenu(*Menu, true);
    Provider = Create<TInsertLogProvider>(Main);
    Application()->SetMainForm(Main);
    Main->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    Application()->SetMainForm(OldMain);
    Free(Main);
    EXPECT_TRUE(Errors.Messages.empty());
  }
  TForm *NewChild(int X, int Y, int W, int H) {
    auto *Child = new TForm(Main);
    Child->FormStyle = fsMDIChild;
    Child->SetBounds(X, Y, W, H);
    Create<TsSkinProvider>(Child);
    Child->Show();
    Application()->ProcessMessages();
    return Child;
  }
  TsMDIForm &Client() { return *Provider->MDIForm; }
  HWND ClientWnd() const { return Main->ClientHandle(); }
  std::vector<std::wstring> MenuLine() const {
    std::vector<std::wstring> Names;
    for (const TMenuItem *Item : Menu->Items()->Items())
      Names.push_back(Item->Name().empty() ? Item->Caption() : Item->Name());
    return Names;
  }
  // What the client paints as its background, read back from a bitmap of the client's size.
  std::unique_ptr<TBitmap> ErasedClient() {
    RECT R;
    GetClientRect(ClientWnd(), &R);
    auto Bitmap = std::make_unique<TBitmap>(R.right, R.bottom, pf24bit);
    SendMessageW(ClientWnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(Bitmap->Canvas().Handle()), 0);
    return Bitmap;
  }
  // A child's rectangle in the client's coordinates.
  RECT InClient(TForm *Child) const {
    RECT R;
    GetWindowRect(Child->WindowHandle(), &R);
    MapWindowPoints(nullptr, ClientWnd(), reinterpret_cast<POINT *>(&R), 2);
    return R;
  }
  // A window's rectangle in the form's client coordinates.
  RECT InForm(HWND Wnd) const {
    RECT R;
    GetWindowRect(Wnd, &R);
    MapWindowPoints(nullptr, Main->WindowHandle(), reinterpret_cast<POINT *>(&R), 2);
    return R;
  }
  RECT ClientArea() const {
    RECT R;
    GetClientRect(ClientWnd(), &R);
    return R;
  }
};

TColor PixelAt(TBitmap &Bitmap, int X, int Y) { return GetPixel(Bitmap.Canvas().Handle(), X, Y); }

TEST_F(MDIClient, ShowsTheFormsSkinnedFaceBehindTheChildren) {
  ASSERT_TRUE(Provider->MDIForm);
  std::unique_ptr<TBitmap> Face = ErasedClient();
  const TRect Area = Client().MDIArea();
  TBitmap &Cache = *Provider->SkinData.CacheBitmap;
  int Differing = 0, Grey = 0;
  for (int Y = 0; Y < Face->Height(); Y += 7)
    for (int X = 0; X < Face->Width(); X += 7) {
      const TColor Pixel = PixelAt(*Face, X, Y);
      Differing += Pixel != PixelAt(Cache, Area.Left + 2 + X, Area.Top + 2 + Y);
      Grey += Pixel == TColor(GetSysColor(COLOR_APPWORKSPACE)) || Pixel == TColor(GetSysColor(COLOR_BTNFACE));
    }
  EXPECT_EQ(Differing, 0);
  EXPECT_EQ(Grey, 0);
}

// A face that is not of one colour (here the form's section shaded from top to bottom) reaches the
// client pixel for pixel.
TEST_F(MDIClient, AShadedFaceIsCopiedAsItIs) {
  std::string Options = RepoFile(L"tests/skin/data/Emberline/Options.dat");
  const std::size_t Form = Options.find("[FORM]");
  ASSERT_NE(Form, std::string::npos);
  for (const auto &[Plain, Shaded] :
       {std::pair{"GRADIENTPERCENT=0", "GRADIENTPERCENT=100"},
        std::pair{"GRADIENTDATA=N/A", "GRADIENTDATA=16777215;4092054;100;0;0"}}) {
    const std::size_t At = Options.find(Plain, Form);
    ASSERT_NE(At, std::string::npos);
    Options.replace(At, std::string(Plain).size(), Shaded);
  }
  TSkinFolder Folder;
  Folder.AddFile(L"Shaded/Options.dat", Options);
  Folder.AddFile(L"Shaded/Emberline.bmp", RepoFile(L"tests/skin/data/Emberline/Emberline.bmp"));
  Manager.SetSkinDirectory(Folder.Path());
  Manager.SetSkinName(L"Shaded");
  ASSERT_TRUE(Manager.LoadedSkin->Active);
  Application()->ProcessMessages();

  std::unique_ptr<TBitmap> Face = ErasedClient();
  const TRect Area = Client().MDIArea();
  TBitmap &Cache = *Provider->SkinData.CacheBitmap;
  int Differing = 0;
  for (int Y = 0; Y < Face->Height(); ++Y)
    for (int X = 0; X < Face->Width(); X += 5)
      Differing += PixelAt(*Face, X, Y) != PixelAt(Cache, Area.Left + 2 + X, Area.Top + 2 + Y);
  EXPECT_EQ(Differing, 0);
  EXPECT_NE(PixelAt(*Face, 5, 0), PixelAt(*Face, 5, Face->Height() - 1));
}

TEST_F(MDIClient, WithoutTheSkinOrTheProviderTheSystemPaintsTheClient) {
  const TColor System = GetSysColor(COLOR_APPWORKSPACE);
  Manager.SetActive(false);
  EXPECT_FALSE(Provider->MDIForm);
  EXPECT_EQ(PixelAt(*ErasedClient(), 5, 5), System);

  Manager.SetActive(true);
  ASSERT_TRUE(Provider->MDIForm);
  UpdateWindow(ClientWnd());
  EXPECT_NE(PixelAt(*ErasedClient(), 5, 5), System);

  Free(Provider);
  RedrawWindow(ClientWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(PixelAt(*ErasedClient(), 5, 5), System);
}

TEST_F(MDIClient, AnotherSkinReachesTheClientAndItsBar) {
  NewChild(10, ClientArea().bottom - 60, 200, 150);
  const TColor Before = PixelAt(*ErasedClient(), 5, 5);
  // The program folder's own skin folder, where the suites run.
  Manager.SetSkinDirectory(L"Skins");
  Manager.SetSkinName(L"Lagoon");
  ASSERT_TRUE(Manager.LoadedSkin->Active);
  Application()->ProcessMessages();
  const TRect Area = Client().MDIArea();
  const TColor After = PixelAt(*ErasedClient(), 5, 5);
  EXPECT_EQ(After, PixelAt(*Provider->SkinData.CacheBitmap, Area.Left + 7, Area.Top + 7));
  EXPECT_NE(After, Before);
  // What the window shows, repainted in the new skin.
  const window_dc Shown(ClientWnd());
  EXPECT_EQ(TColor(GetPixel(Shown.get(), 5, 5)), After);
  ASSERT_TRUE(Client().VertBar);
  EXPECT_TRUE(Client().VertBar->Visible());
}

TEST_F(MDIClient, AChildPastTheLowerEdgeGetsABarThatPagesToIt) {
  TForm *Child = NewChild(20, ClientArea().bottom - 60, 200, 150);
  TsScrollBar *Bar = Client().VertBar;
  ASSERT_TRUE(Bar);
  EXPECT_TRUE(Bar->Visible());
  EXPECT_FALSE(Client().HorzBar && Client().HorzBar->Visible());
  // The bar covers the client's right edge.
  RECT Over;
  GetWindowRect(Bar->WindowHandle(), &Over);
  RECT ClientWindow;
  GetWindowRect(ClientWnd(), &ClientWindow);
  EXPECT_LE(Over.right, ClientWindow.right);
  EXPECT_GE(Over.left, ClientWindow.right - GetSystemMetrics(SM_CXVSCROLL) - 3);

  while (Bar->Position() < Bar->Max())
    Bar->SetPosition(Bar->Position() + Bar->LargeChange);
  EXPECT_EQ(InClient(Child).bottom, ClientArea().bottom);
  Bar->SetPosition(0);
  EXPECT_EQ(InClient(Child).top, ClientArea().bottom - 60);

  // Back inside, the bar goes.
  Child->SetBounds(20, 20, 200, 150);
  EXPECT_FALSE(Bar->Visible());
}

TEST_F(MDIClient, AChildAboveTheOriginIsReachedAtPositionZero) {
  TForm *Child = NewChild(30, -50, 200, 150);
  TsScrollBar *Bar = Client().VertBar;
  ASSERT_TRUE(Bar && Bar->Visible());
  EXPECT_EQ(Bar->Position(), 50);
  Bar->SetPosition(0);
  EXPECT_EQ(InClient(Child).top, 0);
}

TEST_F(MDIClient, AFormMadeSmallerThanAChildShowsBothBarsAndTheGrip) {
  NewChild(10, 10, 400, 300);
  EXPECT_FALSE(Client().VertBar && Client().VertBar->Visible());
  Main->SetBounds(0, 0, 300, 250);
  ASSERT_TRUE(Client().VertBar && Client().HorzBar && Client().Grip);
  EXPECT_TRUE(Client().VertBar->Visible());
  EXPECT_TRUE(Client().HorzBar->Visible());
  EXPECT_TRUE(Client().Grip->Visible());
  Main->SetBounds(0, 0, 600, 400);
  EXPECT_FALSE(Client().VertBar->Visible());
  EXPECT_FALSE(Client().Grip->Visible());
}

// A logo anchored in the form's lower right corner lies over the client: the bars end before it and
// leave it whole, and the grip gives the corner to it.
TEST_F(MDIClient, TheBarsLeaveALogoInTheCornerInSight) {
  auto *Logo = new TsPanel(Main);
  Logo->SetParent(Main);
  Logo->SetBounds(Main->ClientWidth() - 75, Main->ClientHeight() - 20, 69, 15);
  Logo->Anchors = akRight | akBottom;
  NewChild(10, 10, 400, 300);
  const auto Clear = [&](const TControl *Bar) {
    RECT Both;
    const RECT A = Bar->BoundsRect(), B = Logo->BoundsRect();
    return !IntersectRect(&Both, &A, &B);
  };
  for (const SIZE Size : {SIZE{600, 250}, SIZE{300, 250}}) {
    SCOPED_TRACE(Size.cx);
    // As the user sizes it.
    SetWindowPos(Main->WindowHandle(), nullptr, 0, 0, Size.cx, Size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Application()->ProcessMessages();
    ASSERT_TRUE(Client().VertBar && Client().VertBar->Visible());
    EXPECT_TRUE(Clear(Client().VertBar));
    EXPECT_EQ(Client().VertBar->Top(), InForm(ClientWnd()).top);
    EXPECT_EQ(Client().VertBar->Top() + Client().VertBar->Height(), Logo->Top());
  }
  ASSERT_TRUE(Client().HorzBar && Client().HorzBar->Visible());
  EXPECT_TRUE(Clear(Client().HorzBar));
  EXPECT_FALSE(Client().Grip && Client().Grip->Visible());
}

// A maximised child covers the logo lying over the client's corner, as it covers the rest of the
// client; restored, the child leaves the logo in sight again.
TEST_F(MDIClient, AMaximisedChildIsNotCoveredByALogoInTheCorner) {
  constexpr TColor LogoColor = 0x00C000;
  auto *Logo = new TPanel(Main);
  Logo->SetParent(Main);
  Logo->SetBounds(Main->ClientWidth() - 75, Main->ClientHeight() - 20, 69, 15);
  Logo->SetColor(LogoColor);
  Logo->BringToFront(); // over the client, as the main window's layout places it
  TForm *Child = NewChild(10, 10, 200, 150);
  const auto Shown = [&] {
    Application()->ProcessMessages();
    POINT Centre{Logo->Left() + 30, Logo->Top() + 7};
    ClientToScreen(Main->WindowHandle(), &Centre);
    const window_dc Screen(nullptr);
    return static_cast<TColor>(GetPixel(Screen.get(), Centre.x, Centre.y));
  };
  ASSERT_EQ(Shown(), LogoColor);
  Child->SetWindowState(wsMaximized);
  EXPECT_NE(Shown(), LogoColor);
  Child->SetWindowState(wsNormal);
  EXPECT_EQ(Shown(), LogoColor);
}

TEST_F(MDIClient, AMaximisedChildHidesTheBarsAndLeadsTheMenuWithItsIconItem) {
  TForm *Child = NewChild(10, 200, 200, 300);
  ASSERT_TRUE(Client().VertBar && Client().VertBar->Visible());
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
  Child->SetWindowState(wsMaximized);
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"sMDICII", L"Файл"}));
  EXPECT_EQ(GetMenuItemCount(GetMenu(Main->WindowHandle())), 2);
  EXPECT_FALSE(Client().VertBar->Visible());
  Child->SetWindowState(wsNormal);
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
  EXPECT_EQ(GetMenuItemCount(GetMenu(Main->WindowHandle())), 1);
  EXPECT_TRUE(Client().VertBar->Visible());
}

// The child's icon stands at the left of the menu line and the first item follows it, in the
// system's layout of the line and in the line painted on the frame. The system measures the icon's
// item once while it is still a drop-down item, much wider.
TEST_F(MDIClient, TheMenuLineOfAMaximisedChildStartsRightAfterItsIcon) {
  for (const TWindowState State : {wsNormal, wsMaximized}) {
    SCOPED_TRACE(State);
    Main->SetWindowState(State);
    TForm *Child = NewChild(10, 10, 200, 120);
    Child->SetWindowState(wsMaximized);
    Application()->ProcessMessages();
    const HWND Wnd = Main->WindowHandle();
    RECT Window, First;
    GetWindowRect(Wnd, &Window);
    ASSERT_TRUE(GetMenuItemRect(Wnd, GetMenu(Wnd), 1, &First));
    const int Top = Provider->FrameHeight() + Provider->CaptionHeight();
    const int IconRight = Provider->FrameWidth() + GetSystemMetrics(SM_CYMENU) - 2;
    EXPECT_GE(First.left - Window.left, IconRight);
    EXPECT_LE(First.left - Window.left, IconRight + 6);
    // The first item's caption, dark on the line's light face, begins within its margin.
    const window_dc DC(Wnd, GetWindowDC);
    int Text = -1;
    for (int X = IconRight; X < IconRight + 60 && Text < 0; ++X)
      for (int Y = Top + 3; Y < Top + GetSystemMetrics(SM_CYMENU) - 3; ++Y)
        if (const COLORREF C = GetPixel(DC.get(), X, Y); GetRValue(C) + GetGValue(C) + GetBValue(C) < 250) {
          Text = X;
          break;
        }
    EXPECT_GE(Text, First.left - Window.left);
    EXPECT_LE(Text, First.left - Window.left + 12);
    Free(Child);
    Application()->ProcessMessages();
  }
}

TEST_F(MDIClient, TheProviderHearsItsSystemMenuAndTheIconItemInsertedAsWhatTheyAre) {
  EXPECT_EQ(Provider->Inserted, (std::vector<std::wstring>{L"TsSystemMenu", L"TMenuItem"}));
}

TEST_F(MDIClient, AMaximisedChildsMenuLineButtonsActWhereTheyAreReleased) {
  TForm *Child = NewChild(10, 10, 200, 120);
  Child->SetWindowState(wsMaximized);
  Application()->ProcessMessages();
  const HWND Wnd = Main->WindowHandle();
  RECT Window;
  GetWindowRect(Wnd, &Window);
  const auto Centre = [&](TsChildButton Button) {
    const TRect R = Provider->ChildButtons[Button].Rect;
    return MAKELPARAM(Window.left + (R.Left + R.Right) / 2, Window.top + (R.Top + R.Bottom) / 2);
  };
  const auto Hit = [&](TsChildButton Button) { return SendMessageW(Wnd, WM_NCHITTEST, 0, Centre(Button)); };
  ASSERT_GT(Provider->ChildButtons[cbClose].Rect.Width(), 0);
  EXPECT_EQ(Hit(cbClose), htChildClose);
  EXPECT_EQ(Hit(cbRestore), htChildRestore);
  EXPECT_EQ(Hit(cbMinimize), htChildMinimize);
  const auto Click = [&](TsChildButton Down, TsChildButton Up) {
    SendMessageW(Wnd, WM_NCLBUTTONDOWN, ChildButtonCode(Down), Centre(Down));
    SendMessageW(Wnd, WM_NCLBUTTONUP, ChildButtonCode(Up), Centre(Up));
  };
  Click(cbRestore, cbMinimize);
  EXPECT_EQ(Child->WindowState(), wsMaximized);
  Click(cbRestore, cbRestore);
  EXPECT_EQ(Child->WindowState(), wsNormal);
  // Restored, the child has no buttons in the menu line any more.
  EXPECT_NE(Hit(cbRestore), htChildRestore);
}

// A skin that keeps the title glyphs in the form's section only gives a maximised child's buttons in
// the menu line those glyphs, as it gives them to the frame.
TEST_F(MDIClient, AMaximisedChildsButtonsShowTheFormsGlyphsWhenTheSkinHasNoGlobalOnes) {
  TSkinFolder Folder;
  UseSkinVariant(Manager, Folder, L"FormGlyphs",
                 {"GLOBALINFO", {"BICONCLOSE", "BICONMIN", "BICONMAX", "BICONNORM", "BICONHELP"}, {}});
  ASSERT_TRUE(Manager.LoadedSkin->Active);
  // A provider that meets this skin first, as at the program's start.
  Free(Provider);
  Provider = Create<TInsertLogProvider>(Main);
  TForm *Child = NewChild(10, 10, 200, 120);
  Child->SetWindowState(wsMaximized);
  Application()->ProcessMessages();
  Provider->InvalidateFrame();
  Application()->ProcessMessages();
  TBitmap &Cache = *Provider->SkinData.CacheBitmap;
  TBitmap &Line = *Provider->MenuLineBitmap;
  const int LineTop = Provider->FrameHeight() + Provider->CaptionHeight();
  for (const TsChildButton Button : {cbClose, cbRestore, cbMinimize}) {
    SCOPED_TRACE(Button);
    const TRect R = Provider->ChildButtons[Button].Rect;
    ASSERT_GT(R.Width(), 0);
    int Glyph = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        Glyph += PixelAt(Cache, X, Y) != PixelAt(Line, X, Y - LineTop);
    EXPECT_GT(Glyph, R.Width() * R.Height() / 10);
  }
}

TEST_F(MDIClient, TheIconItemsCommandsActOnTheActiveChild) {
  TForm *Child = NewChild(10, 10, 200, 120);
  Child->SetWindowState(wsMaximized);
  auto Command = [&](const wchar_t *Name) {
    for (TMenuItem *Item : Client().ChildIconItem->Items())
      if (Item->Name() == Name) return Item;
    return static_cast<TMenuItem *>(nullptr);
  };
  ASSERT_TRUE(Command(L"ItemMDIClose"));
  EXPECT_EQ(ShortCutToText(Command(L"ItemMDIClose")->ShortCut()), L"Ctrl+F4");
  // Handed to the painter: measured and drawn by it.
  EXPECT_TRUE(Command(L"ItemMDIRestore")->OnAdvancedDrawItem);
  Command(L"ItemMDIRestore")->Click();
  EXPECT_EQ(Child->WindowState(), wsNormal);
  Command(L"ItemMDIMinimize")->Click();
  EXPECT_EQ(Child->WindowState(), wsMinimized);
  int Closing = 0;
  Child->OnClose = [&](TObject *, TCloseAction &) { ++Closing; };
  Command(L"ItemMDIClose")->Click();
  EXPECT_EQ(Closing, 1);
}

// Typed with Alt in a control of a child, Space opens the main window's skinned system menu and the
// hyphen the child's own, whichever control has the focus: one that takes typing or not.
TEST_F(MDIClient, AltWithSpaceOrHyphenInAChildsControlOpensTheMainOrTheChildsSystemMenu) {
  TForm *Child = NewChild(10, 10, 300, 160);
  auto *Edit = Create<TEdit>(Child);
  Edit->SetParent(Child);
  auto *Box = Create<TCheckBox>(Child);
  Box->SetParent(Child);
  Box->SetTop(40);
  TsSkinProvider *ChildProvider = nullptr;
  for (TComponent *C : Child->Components())
    if (auto *P = dynamic_cast<TsSkinProvider *>(C)) ChildProvider = P;
  ASSERT_TRUE(ChildProvider);
  const struct {
    const char *What;
    TWinControl *Control;
    wchar_t Key;
    TsSkinProvider *Owner;
  } Cases[] = {{"Alt+- in the edit", Edit, L'-', ChildProvider},
               {"Alt+- on the check box", Box, L'-', ChildProvider},
               {"Alt+Space in the edit", Edit, L' ', Provider}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.What);
    C.Control->SetFocus();
    HMENU Shown = nullptr;
    bool Looked = false;
    WhileOpen([&] {
      Looked = true;
      const HWND Popup = FindWindowW(L"#32768", nullptr);
      if (Popup && IsWindowVisible(Popup))
        Shown = reinterpret_cast<HMENU>(SendMessageW(Popup, MN_GETHMENU, 0, 0));
    });
    // As the system reports a character typed with Alt held.
    PostMessageW(GetFocus(), WM_SYSCHAR, C.Key, 1 | KF_ALTDOWN << 16);
    ASSERT_TRUE(PumpUntil([&] { return Looked; }));
    ASSERT_TRUE(C.Owner->SystemMenu);
    EXPECT_EQ(Shown, C.Owner->SystemMenu->Handle());
  }
}

// What a menu opened while a message was handled shows: the drop-down menu, and the window whose
// menu loop it is (a skinned system menu's is a window of its own); none of either when nothing
// opened.
struct TOpenedMenu {
  HMENU Popup = nullptr;
  HWND Owner = nullptr;
};

TOpenedMenu MenuOpenedBy(const std::function<void()> &Send) {
  TOpenedMenu Opened;
  bool Looked = false;
  WhileOpen([&] {
    Looked = true;
    GUITHREADINFO Thread{sizeof Thread};
    if (GetGUIThreadInfo(GetCurrentThreadId(), &Thread)) Opened.Owner = Thread.hwndMenuOwner;
    const HWND Popup = FindWindowW(L"#32768", nullptr);
    if (Popup && IsWindowVisible(Popup))
      Opened.Popup = reinterpret_cast<HMENU>(SendMessageW(Popup, MN_GETHMENU, 0, 0));
  });
  Send();
  // Nothing opened: the check must not run at another test's menu.
  if (!Looked) MenuOpenCheck() = nullptr;
  return Opened;
}

// The system asks a child for its menu with Alt and a key: Space is the main window's (its skinned
// system menu), Alt alone or F10 its menu line, the hyphen the child's own system menu. The main
// frame is no longer held once the child has passed the keys on.
TEST_F(MDIClient, AltKeysAskedOfAChildOpenTheMainWindowsMenusAndTheHyphenTheChilds) {
  TForm *Child = NewChild(10, 10, 300, 160);
  TsSkinProvider *ChildProvider = GetSkinProvider(Child);
  ASSERT_TRUE(ChildProvider);
  const struct {
    const char *What;
    wchar_t Key;
    std::function<TOpenedMenu()> Expected;
  } Cases[] = {{"Alt+-", L'-',
                [&] {
                  return TOpenedMenu{ChildProvider->SystemMenu->Handle(), nullptr};
                }},
               {"Alt+Space", L' ',
                [&] {
                  return TOpenedMenu{Provider->SystemMenu->Handle(), nullptr};
                }},
               {"Alt alone", 0, [&] {
                  return TOpenedMenu{nullptr, Main->WindowHandle()};
                }}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.What);
    Provider->SkinData.Updating = true;
    const TOpenedMenu Opened =
        MenuOpenedBy([&] { SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, SC_KEYMENU, C.Key); });
    const TOpenedMenu Expected = C.Expected();
    EXPECT_EQ(Opened.Popup, Expected.Popup);
    if (Expected.Owner) {
      EXPECT_EQ(Opened.Owner, Expected.Owner);
    }
    if (C.Key != L'-') {
      EXPECT_FALSE(Provider->SkinData.Updating) << "the main frame is still held";
    }
    Provider->SkinData.Updating = false;
  }
}

// A maximised child left by any command gives the main window back its menu line and frame: its icon
// item goes, the bars come back to a restored child, and the frame, held while the child changed, is
// painted again.
TEST_F(MDIClient, AChildLeavingItsMaximisedStateLetsTheMainFrameGo) {
  for (const WPARAM Command : {SC_RESTORE, SC_MINIMIZE, SC_CLOSE}) {
    SCOPED_TRACE(Command);
    TForm *Child = NewChild(10, 200, 200, 300);
    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_EQ(MenuLine(), (std::vector<std::wstring>{L"sMDICII", L"Файл"}));
    SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, Command, 0);
    Application()->ProcessMessages();
    EXPECT_FALSE(Provider->SkinData.IsUpdating());
    EXPECT_FALSE(Provider->SkinData.BGChanged) << "the main frame was not painted again";
    EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
    EXPECT_EQ(GetMenuItemCount(GetMenu(Main->WindowHandle())), 1);
    if (Command == SC_CLOSE) continue;
    if (Command == SC_RESTORE) {
      EXPECT_TRUE(Client().VertBar && Client().VertBar->Visible());
    }
    Free(Child);
    Application()->ProcessMessages();
  }
}

TEST_F(MDIClient, TheClientIsHookedOnceAndGivenBackItsProcedure) {
  Client().HookClient(); // the query finds the procedure in place
  EXPECT_TRUE(Client().ClientHooked);
  // Only the provider's manager takes the skin away from the client.
  SendMessageW(ClientWnd(), SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin), 1);
  EXPECT_TRUE(Client().ClientHooked);
  SendMessageW(ClientWnd(), SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
               reinterpret_cast<LPARAM>(&Manager));
  EXPECT_FALSE(Client().ClientHooked);
  // Hooked again, it finds itself and stacks no second procedure, so freeing it gives the client the
  // system's own back.
  Client().HookClient();
  EXPECT_TRUE(Client().ClientHooked);
  Free(Provider);
  EXPECT_EQ(PixelAt(*ErasedClient(), 5, 5), TColor(GetSysColor(COLOR_APPWORKSPACE)));
}

TEST_F(MDIClient, AlignedSizesCountOnlyVisibleControlsOfThatSide) {
  auto Panel = [&](TAlign Align, int Size, bool Visible) {
    auto *P = new TPanel(Main);
    P->SetParent(Main);
    P->SetBounds(0, 0, Size, Size);
    P->SetAlign(Align);
    P->SetVisible(Visible);
  };
  Panel(alTop, 40, true);
  Panel(alTop, 25, true);
  Panel(alTop, 70, false);
  Panel(alLeft, 30, true);
  Panel(alClient, 0, true);
  EXPECT_EQ(Client().AlignedSize(alTop), 65);
  EXPECT_EQ(Client().AlignedSize(alLeft), 30);
  EXPECT_EQ(Client().AlignedSize(alRight), 0);
  EXPECT_EQ(Client().AlignedSize(alClient), 0);
  // The face under the client follows the client to its new place.
  const RECT Window = [&] {
    RECT R;
    GetWindowRect(ClientWnd(), &R);
    return R;
  }();
  RECT Form;
  GetWindowRect(Main->WindowHandle(), &Form);
  EXPECT_EQ(Client().MDIArea().Top, Window.top - Form.top);
  ErasedClient();
  EXPECT_EQ(Provider->PaintedMDIArea.Top, Window.top - Form.top);
}

TEST_F(MDIClient, ChildrenOpenedScrolledMaximisedAndClosedGiveBackWhatTheyTook) {
  const TCountsAround Counts = CountsAround(
      [&] {
        TForm *Child = NewChild(10, 300, 200, 200);
        Client().VertBar->SetPosition(Client().VertBar->Max());
        Child->SetWindowState(wsMaximized);
        Child->SetWindowState(wsNormal);
        Free(Child);
        Application()->ProcessMessages();
      },
      10);
  EXPECT_EQ(Counts.After, Counts.Before);
  EXPECT_FALSE(Client().VertBar->Visible());
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
}

TEST_F(MDIClient, TurningTheSkinOffAndOnGivesBackWhatItTook) {
  NewChild(10, 300, 200, 200);
  const TCountsAround Counts = CountsAround(
      [&] {
        Manager.SetActive(false);
        Manager.SetActive(true);
        Application()->ProcessMessages();
      },
      10);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
