// Menus: a built menu follows its items' state and structure; the window showing a main menu
// keeps a valid bar; owner-drawn items are measured and painted by their events wherever the
// menu is shown; pop-up menus run their opening event and open on a control's context request.
#include <gtest/gtest.h>

#include <functional>

#include "tests/menu_tracking.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace {

// Most checks change the TMenuItem tree and then read the HMENU that Windows holds, addressing
// entries by position. MenuForm supplies a shown form whose bar has one top item with one
// sub-item, and it counts menu-change messages by wrapping the form's WindowProc; the other tests
// build what they need themselves. Handles are fetched again after items are added, removed or
// hidden, because a rebuild may replace them. Tests that open a pop-up hand WhileOpen its work
// first, as the menu holds control until it closes.
std::wstring MenuText(HMENU menu, UINT position) {
  wchar_t text[128] = L"";
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

// The item gets an owner but no place in a menu yet; the caller still has to add or insert it. The
// two are separate, so removing an item from its menu does not delete it.
TMenuItem *NewItem(TComponent *owner, const wchar_t *caption) {
  auto *item = new TMenuItem(owner);
  item->SetCaption(caption);
  return item;
}

struct MenuForm : ::testing::Test {
  TForm *Form = nullptr;
  TMainMenu *Menu = nullptr;
  TMenuItem *File = nullptr, *Open = nullptr;
  // Counts CM_MENUCHANGED from the moment SetUp wraps the form's WindowProc.
  int MenuChanges = 0;

  void SetUp() override {
    RegisterStandardClasses();
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 300, 200);
    Menu = new TMainMenu(Form);
    File = NewItem(Form, L"Файл");
    Open = NewItem(Form, L"Открыть");
    File->Add(Open);
    Menu->Items()->Add(File);
    // The existing procedure is copied before it is replaced, so the wrapper can pass each message
    // on; otherwise the form would stop handling its messages.
    TWndMethod saved = Form->WindowProc;
    // Capturing this is sound because TearDown deletes the form while the fixture still exists.
    Form->WindowProc = [this, saved](TMessage &m) {
      if (m.Msg == CM_MENUCHANGED) ++MenuChanges;
      saved(m);
    };
    Form->SetMenu(Menu);
    Form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
  }
  // Asks Windows for the bar on each call, so a test sees the current handle even after the bar
  // was rebuilt.
  HMENU Bar() const { return GetMenu(Form->WindowHandle()); }
};

} // namespace

TEST(ShortCutText, NamesModifiersAndKeysAsMenusShowThem) {
  // The order of the modifiers in the text is fixed: Ctrl combined with Shift reads
  // "Shift+Ctrl+Z". A shortcut of zero gives an empty text.
  const std::pair<TShortCut, const wchar_t *> cases[] = {
      {ShortCut(VK_F4, scAlt), L"Alt+F4"},          {ShortCut('S', scCtrl), L"Ctrl+S"},
      {ShortCut(VK_DELETE, scShift), L"Shift+Del"}, {ShortCut('Z', scCtrl | scShift), L"Shift+Ctrl+Z"},
      {ShortCut(VK_RETURN, 0), L"Enter"},           {0, L""},
  };
  for (auto [shortCut, text] : cases)
    EXPECT_EQ(ShortCutToText(shortCut), text) << shortCut;
}

TEST(MenuItemState, ReachesAMenuAlreadyBuilt) {
  TPopupMenu popup(nullptr);
  TMenuItem *first = NewItem(&popup, L"Первый"), *second = NewItem(&popup, L"Второй");
  popup.Items()->Add(first);
  popup.Items()->Add(second);
  // Asking for the handle builds the menu. The same handle is read through all the changes up to
  // the hiding of an item, so those changes must reach the built menu itself.
  HMENU menu = popup.Handle();

  second->SetEnabled(false);
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED);
  second->SetChecked(true);
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_CHECKED);
  second->SetCaption(L"Иной");
  EXPECT_EQ(MenuText(menu, 1), L"Иной");
  second->SetShortCut(ShortCut(VK_F4, scAlt));
  // The tab divides the caption from the shortcut, which Windows then shows in a column of its
  // own.
  EXPECT_EQ(MenuText(menu, 1), L"Иной\tAlt+F4");
  second->SetDefault(true);
  // TRUE asks for a position rather than an identifier. GMDI_USEDISABLED is needed because this
  // item was disabled above and would be passed over without it.
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, GMDI_USEDISABLED), 1u);

  first->SetVisible(false);
  // The hidden item drops out of the built menu, so the second item moves from position 1 to
  // position 0.
  menu = popup.Handle();
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(MenuText(menu, 0), L"Иной\tAlt+F4");
  second->SetEnabled(true);
  // A state change after the move must find the item at its new position.
  EXPECT_FALSE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(MenuForm, InsertingAndRemovingItemsKeepTheWindowsMenuBarValid) {
  // Inserting in front moves the original top item to position 1, where its submenu is looked up
  // below.
  Menu->Items()->Insert(0, NewItem(Form, L"Вид"));
  ASSERT_TRUE(IsMenu(Bar()));
  ASSERT_EQ(GetMenuItemCount(Bar()), 2);
  EXPECT_EQ(MenuText(Bar(), 0), L"Вид");
  EXPECT_GT(MenuChanges, 0);

  // A change deep in a submenu rebuilds the bar that shows it.
  File->Insert(0, NewItem(Form, L"Создать"));
  HMENU file = GetSubMenu(Bar(), 1);
  ASSERT_TRUE(IsMenu(file));
  ASSERT_EQ(GetMenuItemCount(file), 2);
  EXPECT_EQ(MenuText(file, 0), L"Создать");

  // The item is taken out of its parent before it is deleted, so the menu holds no pointer to a
  // freed item.
  File->Remove(Open);
  delete Open;
  // The submenu is looked up again from the bar, since the earlier handle may belong to a menu
  // that was replaced.
  file = GetSubMenu(Bar(), 1);
  ASSERT_TRUE(IsMenu(file));
  EXPECT_EQ(GetMenuItemCount(file), 1);
}

TEST_F(MenuForm, ItemStateShowsOnTheBar) {
  File->SetEnabled(false);
  EXPECT_TRUE(GetMenuState(Bar(), 0, MF_BYPOSITION) & MF_GRAYED);
  File->SetCaption(L"Документ");
  EXPECT_EQ(MenuText(Bar(), 0), L"Документ");
}

TEST_F(MenuForm, OwnerDrawnBarItemsAreMeasuredByTheirEvent) {
  int measured = 0;
  File->OnMeasureItem = [&](TObject *sender, TCanvas &, int &width, int &height) {
    EXPECT_EQ(sender, File);
    ++measured;
    width = 80, height = 20;
  };
  // The bar is already on screen here, so owner drawing has to be applied to existing entries, not
  // only to new ones.
  Menu->SetOwnerDraw(true);
  // Makes Windows lay the bar out again, and that is when it asks for the size of owner-drawn
  // items.
  DrawMenuBar(Form->WindowHandle());
  Application()->ProcessMessages();
  EXPECT_GT(measured, 0);
  MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
  GetMenuItemInfoW(Bar(), 0, TRUE, &info);
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
}

TEST_F(MenuForm, PopupRunsItsOpeningEventAndPaintsOwnerDrawnItems) {
  TPopupMenu popup(nullptr);
  TMenuItem *item = NewItem(&popup, L"Красный");
  popup.Items()->Add(item);
  popup.SetOwnerDraw(true);
  item->OnMeasureItem = [](TObject *, TCanvas &, int &width, int &height) { width = 100, height = 40; };
  int drawn = 0;
  item->OnAdvancedDrawItem = [&](TObject *, TCanvas &canvas, RECT r, TOwnerDrawState state) {
    ++drawn;
    EXPECT_TRUE(state & odDisabled); // disabled by the opening event
    canvas.Brush.Color = clRed;
    canvas.FillRect(r);
  };
  popup.OnPopup = [&](TObject *) { item->SetEnabled(false); };
  // Starts as an invalid colour, so the comparison with red fails if the pixel is never read.
  COLORREF shown = CLR_INVALID;
  WhileOpen([&] {
    RECT r{};
    // For a pop-up the window argument is null and the rectangle comes in screen coordinates,
    // which fit the screen device context used for the pixel.
    GetMenuItemRect(nullptr, popup.Handle(), 0, &r);
    window_dc screen(nullptr);
    shown = GetPixel(screen.get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  });
  // Windows expects the owner of a pop-up menu to be the foreground window; otherwise the menu may
  // not close properly.
  SetForegroundWindow(Form->WindowHandle());
  popup.Popup(150, 150);
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(shown, RGB(255, 0, 0));
  EXPECT_TRUE(GetMenuState(popup.Handle(), 0, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(MenuForm, AControlShowsItsPopupMenuOnAContextRequest) {
  auto *panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 10, 100, 50);
  TPopupMenu popup(nullptr);
  popup.Items()->Add(NewItem(&popup, L"Пункт"));
  panel->PopupMenu = &popup;
  int opened = 0;
  popup.OnPopup = [&](TObject *) { ++opened; };
  // Nothing has to be examined while this menu is open.
  WhileOpen([] {});
  SetForegroundWindow(Form->WindowHandle());
  // The menu key: no mouse position.
  SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()),
               MAKELPARAM(-1, -1));
  EXPECT_EQ(opened, 1);
  // The menu remembers which control asked for it, so one menu can serve several controls.
  EXPECT_EQ(popup.PopupComponent, panel);
}

TEST(MenuResources, AFormWithAChangingMenuGivesBackWhatItTook) {
  RegisterStandardClasses();
  auto cycle = [] {
    auto *form = new TForm(nullptr);
    auto *menu = new TMainMenu(form);
    auto *file = NewItem(form, L"Файл");
    menu->Items()->Add(file);
    file->Add(NewItem(form, L"Открыть"));
    form->SetMenu(menu);
    form->Show();
    Application()->ProcessMessages();
    // Both kinds of structural change, an insertion in the bar and a hidden sub-item, happen while
    // the form is on screen, so rebuilt menus are part of what must be given back.
    menu->Items()->Insert(0, NewItem(form, L"Вид"));
    file->Items()[0]->SetVisible(false);
    delete form;
    Application()->ProcessMessages();
  };
  // One cycle runs before the first count, so things created once and kept, such as window
  // classes, do not look like a loss.
  cycle();
  const TResourceCounts before = CountResources();
  for (int i = 0; i < 5; ++i)
    cycle();
  EXPECT_EQ(CountResources(), before);
}
