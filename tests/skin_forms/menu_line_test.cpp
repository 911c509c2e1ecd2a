// The skinned menu line of a form: its items stand on the line's own face, an item under the pointer or
// selected by the system is drawn from the skin's item face, and each item is placed where the
// system's menu, which holds the visible items only, puts it.
#include "tests/skin_forms/form_fixture.h"

#include "skin/sSkinMenus.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/Menus.h"

#include <vector>

namespace {

struct SkinnedMenuLine : SkinnedForm {
  TMainMenu *Menu = nullptr;
  std::vector<TMenuItem *> Items;

  void SetUp() override {
    SkinnedForm::SetUp();
    Menu = new TMainMenu(Form);
    for (const wchar_t *Caption : {L"Файл", L"Скрытый", L"Справка"}) {
      auto *Item = new TMenuItem(Form);
      Item->SetCaption(Caption);
      Menu->Items()->Add(Item);
      Items.push_back(Item);
    }
    // An invisible item is left out of the system's menu; the items after it move up.
    Items[1]->SetVisible(false);
    Form->SetMenu(Menu);
    Manager.SkinableMenus->InitMainMenu(*Menu, true);
    Form->Perform(CM_MENUCHANGED);
    Provider->InvalidateFrame();
    Application()->ProcessMessages();
  }
  HMENU Bar() const { return GetMenu(Wnd()); }
  // The item's rectangle in the window, by its position in the system's menu.
  RECT ItemRect(int Position) const {
    RECT R{}, Window;
    GetMenuItemRect(Wnd(), Bar(), Position, &R);
    GetWindowRect(Wnd(), &Window);
    OffsetRect(&R, -Window.left, -Window.top);
    return R;
  }
  // The pixels of a rectangle as the window shows them.
  std::vector<COLORREF> Shown(const RECT &R) const {
    const window_dc DC(Wnd(), GetWindowDC);
    std::vector<COLORREF> Pixels;
    for (int Y = R.top; Y < R.bottom; ++Y)
      for (int X = R.left; X < R.right; ++X)
        Pixels.push_back(GetPixel(DC.get(), X, Y));
    return Pixels;
  }
  // The line's face without items over a rectangle of the window.
  std::vector<COLORREF> Face(const RECT &R) const {
    TBitmap &Line = *Provider->MenuLineBitmap;
    const int Top = Provider->FrameHeight() + Provider->CaptionHeight();
    std::vector<COLORREF> Pixels;
    for (int Y = R.top; Y < R.bottom; ++Y)
      for (int X = R.left; X < R.right; ++X)
        Pixels.push_back(GetPixel(Line.Canvas().Handle(), X, Y - Top));
    return Pixels;
  }
  // The item's margin left of its caption: only the face under the text shows there.
  RECT Margin(int Position) const {
    const RECT R = ItemRect(Position);
    return {R.left, R.top + 1, R.left + 3, R.bottom - 1};
  }
  // Whether dark caption pixels lie in the item's rectangle.
  bool ShowsCaption(int Position) const {
    for (const COLORREF C : Shown(ItemRect(Position)))
      if (GetRValue(C) + GetGValue(C) + GetBValue(C) < 250) return true;
    return false;
  }
  void DrawnBySystem(int Position, UINT State) {
    const window_dc DC(Wnd(), GetWindowDC);
    MENUITEMINFOW Info{sizeof Info, MIIM_DATA | MIIM_ID};
    GetMenuItemInfoW(Bar(), Position, TRUE, &Info);
    DRAWITEMSTRUCT Draw{ODT_MENU, 0, Info.wID, ODA_SELECT, State, reinterpret_cast<HWND>(Bar()), DC.get(),
                        ItemRect(Position), Info.dwItemData};
    SendMessageW(Wnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Draw));
  }
  void PointerAt(int Position) {
    const RECT R = ItemRect(Position);
    RECT Window;
    GetWindowRect(Wnd(), &Window);
    SendMessageW(Wnd(), WM_NCMOUSEMOVE, Position >= 0 ? HTMENU : HTCAPTION,
                 MAKELPARAM(Window.left + (R.left + R.right) / 2, Window.top + (R.top + R.bottom) / 2));
  }
};

TEST_F(SkinnedMenuLine, EachVisibleItemIsDrawnAtItsPlaceInTheSystemsMenuOnTheLinesOwnFace) {
  ASSERT_TRUE(Provider->HasMenuLine());
  ASSERT_EQ(GetMenuItemCount(Bar()), 2);
  for (const int Position : {0, 1}) {
    SCOPED_TRACE(Position);
    EXPECT_TRUE(ShowsCaption(Position));
    EXPECT_EQ(Shown(Margin(Position)), Face(Margin(Position)));
  }
}

TEST_F(SkinnedMenuLine, AnItemUnderThePointerOrSelectedShowsTheSkinsItemFaceAndTurnsBackAfter) {
  struct TCase {
    const char *Name;
    std::function<void(SkinnedMenuLine &, int)> Light, Unlight;
  };
  const TCase Cases[] = {
      {"under the pointer", [](SkinnedMenuLine &T, int P) { T.PointerAt(P); },
       [](SkinnedMenuLine &T, int) { T.PointerAt(-1); }},
      {"selected by the system", [](SkinnedMenuLine &T, int P) { T.DrawnBySystem(P, ODS_SELECTED); },
       [](SkinnedMenuLine &T, int P) { T.DrawnBySystem(P, 0); }},
  };
  for (const TCase &C : Cases)
    for (const int Position : {0, 1}) {
      SCOPED_TRACE(std::string(C.Name) + " " + std::to_string(Position));
      const std::vector<COLORREF> Normal = Shown(ItemRect(Position));
      C.Light(*this, Position);
      EXPECT_NE(Shown(Margin(Position)), Face(Margin(Position)));
      EXPECT_TRUE(ShowsCaption(Position));
      EXPECT_EQ(Shown(Margin(1 - Position)), Face(Margin(1 - Position)));
      C.Unlight(*this, Position);
      EXPECT_EQ(Shown(ItemRect(Position)), Normal);
    }
}

} // namespace
