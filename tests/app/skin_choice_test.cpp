// A skin chosen in one window's system menu reaches every open window: their frames, faces and
// controls are painted again in its colours, read back from what the windows show; and switching
// skins again and again with windows open gives back every GDI object, DC, window and menu.
#include "app/GeomanticLineForm.h"
#include "app/GuaF.h"
#include "app/NavigateForm.h"
#include "app/StolpForm.h"
#include "app/TriGrammUnit.h"
#include "internal_skin.h"
#include "reference_windows_fixture.h"
#include "skin/SkinClasses.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/sSkinManager.h"
#include "skin/sSysMenu.h"
#include "tests/resource_counts.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/Strings.h"

#include <memory>
#include <vector>

namespace {

enum TTint { Warm, Cool, Grey };

std::ostream &operator<<(std::ostream &Out, TTint Tint) {
  return Out << (Tint == Warm ? "warm" : Tint == Cool ? "cool" : "grey");
}

// The average colour of a part of what a window shows (window coordinates), read back from its
// window surface: warm where red leads, as in the internal skin's sand and ember, cool where blue
// leads, as in Lagoon's sea blue.
TTint TintOf(HWND Wnd, const RECT &Part) {
  const int W = Part.right - Part.left, H = Part.bottom - Part.top;
  TBitmap Shown(W, H, pf24bit);
  {
    const window_dc DC(Wnd, GetWindowDC);
    BitBlt(Shown.Canvas().Handle(), 0, 0, W, H, DC.get(), Part.left, Part.top, SRCCOPY);
  }
  GdiFlush();
  long long Red = 0, Blue = 0;
  for (int Y = 0; Y < H; ++Y) {
    const std::uint8_t *Line = Shown.ScanLine(Y);
    for (int X = 0; X < W; ++X) {
      Blue += Line[3 * X];
      Red += Line[3 * X + 2];
    }
  }
  return Red > Blue ? Warm : Blue > Red ? Cool : Grey;
}

// A window's title (everything above its client area) and its face (the client area with its
// controls), in window coordinates.
struct TWindowParts {
  RECT Title, Face;
};

TWindowParts PartsOf(HWND Wnd) {
  RECT Window, Client;
  GetWindowRect(Wnd, &Window);
  GetClientRect(Wnd, &Client);
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT *>(&Client), 2);
  OffsetRect(&Client, -Window.left, -Window.top);
  return {{0, 0, Window.right - Window.left, Client.top}, Client};
}

struct SkinChoice : ReferenceWindowsFixture {
  std::unique_ptr<TForm> Holder;
  std::vector<TCustomForm *> Windows;
  std::wstring Internal;

  void SetUp() override {
    ReferenceWindowsFixture::SetUp();
    Holder = HoldMainSkinManager();
    ASSERT_TRUE(DefaultSkinManager && DefaultSkinManager->LoadedSkin->Active);
    Internal = DefaultSkinManager->SkinName();
    Application()->CreateForm(GuaForm);
    Application()->CreateForm(NavigateForm);
    Application()->CreateForm(StolpForm);
    Application()->CreateForm(TriGrammForm);
    OpenGeomanticLineWindow();
    for (int i = 0; TCustomForm *Child = Frame->MDIChildren(i); ++i)
      Windows.push_back(Child);
    ASSERT_EQ(Windows.size(), 5u);
    Application()->ProcessMessages();
  }
  void TearDown() override {
    ReferenceWindowsFixture::TearDown();
    Holder.reset();
  }

  // Chooses the skin in the first window's system menu, as a click on its item does, and lets every
  // window paint.
  void Choose(const std::wstring &Skin) {
    TsSkinProvider *Provider = GetSkinProvider(Windows.front());
    ASSERT_TRUE(Provider && Provider->SystemMenu);
    RebuildSkinsMenu(*Provider->SystemMenu, *DefaultSkinManager);
    for (TMenuItem *Item : Provider->SystemMenu->Items()->Items().front()->Items())
      if (Item->Caption() == Skin) Item->Click();
    ASSERT_EQ(DefaultSkinManager->SkinName(), Skin);
    Application()->ProcessMessages();
  }

  void ExpectEveryWindowIn(TTint Tint) {
    for (TCustomForm *Window : Windows) {
      const HWND Wnd = Window->WindowHandle();
      const TWindowParts Parts = PartsOf(Wnd);
      EXPECT_EQ(TintOf(Wnd, Parts.Title), Tint) << "the title of " << WideToUtf8(Window->Caption());
      EXPECT_EQ(TintOf(Wnd, Parts.Face), Tint) << "the face of " << WideToUtf8(Window->Caption());
    }
  }
};

TEST_F(SkinChoice, ASkinChosenInOneWindowRepaintsEveryOpenWindowInItsColours) {
  ExpectEveryWindowIn(Warm);
  Choose(L"Lagoon");
  ExpectEveryWindowIn(Cool);
  Choose(Internal);
  ExpectEveryWindowIn(Warm);
}

// Two windows show a leak as well as five do, at less than half the time.
TEST_F(SkinChoice, AHundredSwitchesWithWindowsOpenGiveBackWhatTheyTook) {
  while (Windows.size() > 2) {
    delete Windows.back();
    Windows.pop_back();
  }
  const TCountsAround Counts = CountsAround(
      [&] {
        Choose(L"Lagoon");
        Choose(Internal);
      },
      50);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
