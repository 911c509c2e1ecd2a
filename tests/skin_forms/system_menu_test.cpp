// The skinned form's system menu: which clicks on the frame open it in place of the system's own,
// and that a form which a later broadcast skins gets it too.
#include "tests/skin_forms/form_fixture.h"

#include "skin/sMessages.h"
#include "skin/sSkinMenus.h"
#include "tests/menu_tracking.h"
#include "tests/pump_until.h"
#include "ui/Application.h"

#include <vector>

namespace {

// The menu a frame message opened, with the texts of its items and the one highlighted as it opened
// (-1 for none); no menu when none opened.
struct TOpenedMenu {
  HMENU Menu = nullptr;
  std::vector<std::wstring> Texts;
  int Highlighted = -1;
};

HWND ShownPopupMenu() {
  HWND Popup = FindWindowW(L"#32768", nullptr);
  return Popup && IsWindowVisible(Popup) ? Popup : nullptr;
}

// Sends the message and looks, while a menu may be open, at what is shown; the look runs either way,
// so no check is left waiting for the next menu.
TOpenedMenu OpenedBy(HWND Wnd, UINT Msg, WPARAM Hit, POINT At) {
  TOpenedMenu Opened;
  bool Looked = false;
  WhileOpen([&] {
    Looked = true;
    const HWND Popup = ShownPopupMenu();
    if (!Popup) return;
    Opened.Menu = reinterpret_cast<HMENU>(SendMessageW(Popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(Opened.Menu); ++i) {
      wchar_t Text[128] = L"";
      GetMenuStringW(Opened.Menu, i, Text, 128, MF_BYPOSITION);
      Opened.Texts.push_back(Text);
      if (GetMenuState(Opened.Menu, i, MF_BYPOSITION) & MF_HILITE) Opened.Highlighted = i;
    }
  });
  SetForegroundWindow(Wnd);
  SendMessageW(Wnd, Msg, Hit, MAKELPARAM(At.x, At.y));
  EXPECT_TRUE(PumpUntil([&] { return Looked; }));
  return Opened;
}

POINT TitlePoint(HWND Wnd) {
  RECT R;
  GetWindowRect(Wnd, &R);
  return {(R.left + R.right) / 2, R.top + 8};
}

TEST_F(SkinnedForm, TheTitleAndTheIconOpenTheSkinnedSystemMenu) {
  struct Case {
    const char *What;
    UINT Msg;
    WPARAM Hit;
    bool Opens;
    // The key of a keyboard request, in place of the point.
    wchar_t Key = 0;
  } Cases[] = {
      {"Alt+Space", WM_SYSCOMMAND, SC_KEYMENU, true, L' '},
      {"right click on the title", WM_NCRBUTTONUP, HTCAPTION, true},
      {"right click on the icon", WM_NCRBUTTONUP, HTSYSMENU, true},
      {"click on the icon", WM_NCLBUTTONDOWN, HTSYSMENU, true},
      {"right click on the border", WM_NCRBUTTONUP, HTBOTTOM, false},
      {"right click on the close button", WM_NCRBUTTONUP, HTCLOSE, false},
  };
  for (const Case &C : Cases) {
    const TOpenedMenu Opened = OpenedBy(Wnd(), C.Msg, C.Hit, C.Key ? POINT{C.Key, 0} : TitlePoint(Wnd()));
    if (!C.Opens) {
      EXPECT_EQ(Opened.Menu, nullptr) << C.What;
      continue;
    }
    ASSERT_TRUE(Provider->SystemMenu) << C.What;
    EXPECT_EQ(Opened.Menu, Provider->SystemMenu->Handle()) << C.What;
    EXPECT_EQ(Opened.Texts, (std::vector<std::wstring>{L"Available skins", L"-", L"Restore", L"Move", L"Size",
                                                       L"Minimize", L"Maximize", L"-", L"Close\tAlt+F4"}))
        << C.What;
    // Opened by the keyboard it starts on its first item, as the system's own does, so that the
    // arrow keys go on from there; opened by the mouse on none.
    EXPECT_EQ(Opened.Highlighted, C.Key ? 0 : -1) << C.What;
  }
}

TEST_F(SkinnedForm, WithoutSkinnedPopupsTheTitleOpensNoSkinnedMenu) {
  Manager.SetSkinnedPopups(false);
  EXPECT_EQ(OpenedBy(Wnd(), WM_NCRBUTTONUP, HTCAPTION, TitlePoint(Wnd())).Menu, nullptr);
}

// A form that no manager skins yet: a manager another test left alive is set aside, so that the
// test's own becomes the default, and put back in the tear-down with the form freed.
struct SkinnedLater : ::testing::Test {
  TsSkinManager *const Saved = DefaultSkinManager;
  TErrorCatcher Errors;
  TForm *Form = nullptr;
  void SetUp() override { DefaultSkinManager = nullptr; }
  void TearDown() override {
    Free(Form);
    DefaultSkinManager = Saved;
  }
};

TEST_F(SkinnedLater, AFormSkinnedByALaterBroadcastGetsTheSystemMenu) {
  Form = new TForm(Application());
  Form->SetBounds(40, 40, 320, 200);
  auto *Provider = Create<TsSkinProvider>(Form);
  Form->Show();
  EXPECT_EQ(Provider->SystemMenu, nullptr);
  {
    TsSkinManager Manager(nullptr);
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    const TOpenedMenu Opened =
        OpenedBy(Form->WindowHandle(), WM_NCRBUTTONUP, HTCAPTION, TitlePoint(Form->WindowHandle()));
    ASSERT_TRUE(Provider->SystemMenu);
    EXPECT_EQ(Opened.Menu, Provider->SystemMenu->Handle());
    ASSERT_FALSE(Opened.Texts.empty());
    EXPECT_EQ(Opened.Texts.front(), L"Available skins");
  }
  EXPECT_TRUE(Errors.Messages.empty());
}

} // namespace
