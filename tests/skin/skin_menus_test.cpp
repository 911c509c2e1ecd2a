// The menu painter: item sizes, drop-down items and menu-line items painted from a small skin and
// read back from real bitmaps, the drop-down background painted once per opening, and the hand-over
// of the application's menus to owner drawing and back.
#include <gtest/gtest.h>

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "tests/menu_tracking.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Convert.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Screen.h"

#include <functional>

namespace {

constexpr TColor MenuColor = 0x203040;    // MAINMENU
constexpr TColor ItemColor = 0xC0E0F0;    // MENUITEM
constexpr TColor HotItemColor = 0x4080C0; // MENUITEM, hot
constexpr TColor LineFace = 0x608000;     // what a form painted under its menu line

TMenuItem *NewItem(TComponent *Owner, TMenuItem *Parent, const wchar_t *Caption) {
  auto *Item = new TMenuItem(Owner);
  Item->SetCaption(Caption);
  Parent->Add(Item);
  return Item;
}

// What BlendBitmapRect makes of one item pixel over one background pixel with the disabled share.
TColor Faded(TColor Item, TColor Background) {
  TPixelBuffer Dst(1, 1), Src(1, 1);
  SetPixelColor(Dst.View().Pixel(0, 0), Item);
  SetPixelColor(Src.View().Pixel(0, 0), Background);
  BlendBitmapRect(Dst.View(), Src.View(), {102, 102, 102}, {0, 0, 0, 0}, {0, 0});
  return PixelColor(Dst.View().Pixel(0, 0));
}

TColor Lightened(TColor Color) {
  TPixelBuffer Pixel(1, 1);
  SetPixelColor(Pixel.View().Pixel(0, 0), Color);
  BlendRectWithColor(Pixel.View(), {0, 0, 0, 0}, 50, 0xFFFFFF);
  return PixelColor(Pixel.View().Pixel(0, 0));
}

TColor PixelAt(TBitmap &Bitmap, int X, int Y) { return PixelColor(Bitmap.ScanLine(Y) + 3 * X); }

// A skin of plain colours, so that every painted pixel can be told.
struct MenuPainter : ::testing::Test {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TsSkinableMenus &Painter = *Manager.SkinableMenus;
  TPopupMenu Popup{nullptr};

  void SetUp() override {
    Folder.AddFile(L"Plain/master.bmp", BitmapFile(8, 8, pf24bit, 0xFFFFFF));
    Folder.AddSkin(L"Plain", {L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"[MAINMENU]",
                              L"COLOR=" + std::to_wstring(MenuColor), L"[MENUITEM]",
                              L"COLOR=" + std::to_wstring(ItemColor),
                              L"HOTCOLOR=" + std::to_wstring(HotItemColor), L"[MENULINE]", L"FONTCOLOR=0"});
    Manager.SetSkinDirectory(Folder.Path());
    Manager.SetSkinName(L"Plain");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    ClearMenuBGCache();
  }
  void TearDown() override { ClearMenuBGCache(); }

  int Height(TMenuItem &Item) {
    TBitmap Any(1, 1, pf24bit);
    Any.Canvas().Font.Assign(Screen().MenuFont);
    return Painter.ItemHeight(Item, Any.Canvas());
  }

  // The items of the drop-down drawn one under the other, as the system lays them out.
  std::unique_ptr<TBitmap> DrawnPopup(int Width, const std::function<TOwnerDrawState(TMenuItem &)> &State) {
    TBitmap Any(1, 1, pf24bit);
    auto Target =
        std::make_unique<TBitmap>(Width, Painter.PopupHeight(*Popup.Items(), Any.Canvas()), pf24bit);
    int Top = 0;
    for (TMenuItem *Item : Popup.Items()->Items()) {
      if (!Item->Visible()) continue;
      const int H = Height(*Item);
      Painter.DrawMenuItem(Item, Target->Canvas(), {0, Top, Width, Top + H}, State(*Item));
      Top += H;
    }
    return Target;
  }
};

TEST_F(MenuPainter, ItemsAreMeasuredByKind) {
  TMenuItem *Line = NewItem(&Popup, Popup.Items(), L"-");
  TMenuItem *Title = NewItem(&Popup, Popup.Items(), L"-Title-");
  TMenuItem *Plain = NewItem(&Popup, Popup.Items(), L"Закрыть");
  Plain->SetShortCut(ShortCut(VK_F4, scAlt));
  TBitmap Any(1, 1, pf24bit);
  TCanvas &Canvas = Any.Canvas();
  Canvas.Font.Assign(Screen().MenuFont);
  const int TextHeight = static_cast<int>(Round(1.25 * Canvas.TextHeight(L"W")));
  const int Text = Canvas.TextWidth(L"ЗакрытьAlt+F4");

  struct Case {
    TMenuItem *Item;
    TsMenuItemType Type;
    int Width, Height;
  } Cases[] = {
      {Line, smDivider, 2 * 16 + 3 * 4, 2},
      {Title, smCaption, 2 * 16 + Canvas.TextWidth(L"--Title--") + 3 * 4, TextHeight + 2 * 4},
      // No picture: the item still reserves a 16-pixel glyph box on the left.
      {Plain, smNormal, 2 * 16 + Text + 3 * 4, std::max(16, TextHeight) + 2 * 4},
  };
  for (const Case &C : Cases) {
    int Width = 0, Height = 0;
    Painter.MeasureMenuItem(C.Item, Canvas, Width, Height);
    EXPECT_EQ(MenuItemType, C.Type) << C.Item->Caption();
    EXPECT_EQ(Width, C.Width) << C.Item->Caption();
    EXPECT_EQ(Height, C.Height) << C.Item->Caption();
  }
}

TEST_F(MenuPainter, ItemHeightRoundsTheTextLineHalfToEven) {
  // Thirteen pixels of text make a line of 16.25, that is 16, and 24 with the margins.
  TFont Saved;
  Saved.Assign(Screen().MenuFont);
  Screen().MenuFont.SetName(L"Tahoma");
  for (int FontHeight = -8; FontHeight > -20; --FontHeight) {
    Screen().MenuFont.SetHeight(FontHeight);
    TBitmap Any(1, 1, pf24bit);
    Any.Canvas().Font.Assign(Screen().MenuFont);
    if (Any.Canvas().TextHeight(L"W") == 13) break;
  }
  TMenuItem *Plain = NewItem(&Popup, Popup.Items(), L"Пункт");
  Painter.Margin = 4;
  EXPECT_EQ(Height(*Plain), 24);
  Screen().MenuFont.Assign(Saved);
}

TEST_F(MenuPainter, ADropDownIsAsHighAsItsVisibleItems) {
  TMenuItem *First = NewItem(&Popup, Popup.Items(), L"Первый");
  TMenuItem *Hidden = NewItem(&Popup, Popup.Items(), L"Скрытый");
  TMenuItem *Line = NewItem(&Popup, Popup.Items(), L"-");
  TMenuItem *Last = NewItem(&Popup, Popup.Items(), L"Последний");
  Hidden->SetVisible(false);
  TBitmap Any(1, 1, pf24bit);
  Any.Canvas().Font.Assign(Screen().MenuFont);
  EXPECT_EQ(Painter.PopupHeight(*Popup.Items(), Any.Canvas()),
            Height(*First) + Height(*Line) + Height(*Last));

  // The last item's face lies over the bottom of the background, not below it.
  const auto Drawn = DrawnPopup(120, [](TMenuItem &) { return TOwnerDrawState(0); });
  const int Bottom = Drawn->Height() - 1;
  EXPECT_EQ(PixelAt(*Drawn, 1, Bottom), ItemColor);
  EXPECT_EQ(PixelAt(*Drawn, 1, Height(*First)), MenuColor); // the separator's margin shows the menu
}

TEST_F(MenuPainter, ItemFacesShowTheirStates) {
  TMenuItem *Normal = NewItem(&Popup, Popup.Items(), L"Обычный");
  TMenuItem *Selected = NewItem(&Popup, Popup.Items(), L"Выбранный");
  TMenuItem *Disabled = NewItem(&Popup, Popup.Items(), L"Недоступный");
  TMenuItem *DisabledSelected = NewItem(&Popup, Popup.Items(), L"Недоступный выбранный");
  TMenuItem *Checked = NewItem(&Popup, Popup.Items(), L"Отмеченный");
  Disabled->SetEnabled(false);
  DisabledSelected->SetEnabled(false);
  Checked->SetChecked(true);
  const auto Drawn = DrawnPopup(160, [&](TMenuItem &Item) {
    return TOwnerDrawState(&Item == Selected || &Item == DisabledSelected ? odSelected : 0);
  });
  const int H = Height(*Normal);
  auto Corner = [&](int Index) { return PixelAt(*Drawn, 1, Index * H + 1); };
  EXPECT_EQ(Corner(0), ItemColor);
  EXPECT_EQ(Corner(1), HotItemColor);
  // A disabled item is faded into the menu's background, never hot.
  EXPECT_EQ(Corner(2), Faded(ItemColor, MenuColor));
  EXPECT_EQ(Corner(3), Faded(ItemColor, MenuColor));
  // The check box: half white over the face, with an etched edge.
  const int BoxTop = 4 * H + (H - 16) / 2;
  EXPECT_EQ(PixelAt(*Drawn, 4, BoxTop), 0x808080);
  EXPECT_EQ(PixelAt(*Drawn, 4 + 15, BoxTop + 15), 0xFFFFFF);
  EXPECT_EQ(PixelAt(*Drawn, 4 + 2, BoxTop + 2), Lightened(ItemColor));
  EXPECT_EQ(PixelAt(*Drawn, 4 + 16, BoxTop + 2), ItemColor);
}

// An item that opens a submenu shows the skin's arrow, in its text colour, and keeps the system from
// drawing its own arrow over the finished item.
TEST_F(MenuPainter, ASubmenusItemShowsTheSkinsArrowAndNoneOfTheSystems) {
  TMenuItem *Opens = NewItem(&Popup, Popup.Items(), L"Доступные скины");
  NewItem(&Popup, Opens, L"Скин");
  NewItem(&Popup, Popup.Items(), L"Закрыть");
  constexpr int Width = 160;
  const auto Drawn = DrawnPopup(Width, [](TMenuItem &) { return TOwnerDrawState(odSelected); });
  const TColor Text =
      static_cast<TColor>(Manager.Sections[Manager.GetSkinIndex(L"MENUITEM")].HotFontColor[0]);
  ASSERT_NE(Text, HotItemColor);
  const int H = Height(*Opens), ArrowX = Width - 8 - 1;
  EXPECT_EQ(PixelAt(*Drawn, ArrowX - 3, H / 2), Text) << "the arrow's base";
  EXPECT_EQ(PixelAt(*Drawn, ArrowX, H / 2), Text) << "its tip";
  EXPECT_EQ(PixelAt(*Drawn, ArrowX - 3, H + H / 2), HotItemColor) << "no arrow without a submenu";

  // What the system draws after the item on the same device context does not show on it.
  TBitmap Target(Width, H, pf24bit);
  Painter.DrawMenuItem(Opens, Target.Canvas(), {0, 0, Width, H}, odSelected);
  FillSolidRect(Target.Canvas().Handle(), {0, 0, Width, H}, 0xFF0000);
  EXPECT_EQ(PixelAt(Target, ArrowX, H / 2), Text);
  EXPECT_EQ(PixelAt(Target, 1, 1), HotItemColor);

  // The menu line's items open their drop-downs downwards: they show no arrow.
  TMainMenu Menu(nullptr);
  TMenuItem *Top = NewItem(&Menu, Menu.Items(), L"Файл");
  NewItem(&Menu, Top, L"Открыть");
  TBitmap Line(Width, 19, pf24bit);
  FillSolidRect(Line.Canvas().Handle(), {0, 0, Width, 19}, LineFace);
  TBitmap LineTarget(Width, 19, pf24bit);
  Painter.DrawMenuLineItem(*Top, LineTarget.Canvas(), {0, 0, Width, 19}, 0, {&Line, 0});
  for (int X = Width / 2; X < Width; ++X)
    ASSERT_EQ(PixelAt(LineTarget, X, 9), LineFace) << X;
}

TEST_F(MenuPainter, ASeparatorIsAnEtchedLineInsideTheMargins) {
  NewItem(&Popup, Popup.Items(), L"-");
  Painter.BorderWidth = 2;
  const auto Drawn = DrawnPopup(100, [](TMenuItem &) { return TOwnerDrawState(0); });
  const int Inset = 2 + 4;
  EXPECT_EQ(PixelAt(*Drawn, Inset - 1, 0), MenuColor);
  EXPECT_EQ(PixelAt(*Drawn, Inset + 10, 0), 0x808080);
  EXPECT_EQ(PixelAt(*Drawn, Inset + 10, 1), 0xFFFFFF);
  EXPECT_EQ(PixelAt(*Drawn, 100 - Inset, 1), MenuColor);
}

TEST_F(MenuPainter, TheBackgroundIsPaintedOncePerOpening) {
  TMenuItem *Item = NewItem(&Popup, Popup.Items(), L"Пункт");
  Item->SetEnabled(false); // shows the background through its face
  auto Shown = [&] {
    const auto Drawn = DrawnPopup(80, [](TMenuItem &) { return TOwnerDrawState(0); });
    return PixelAt(*Drawn, 1, 1);
  };
  const TColor First = Shown();
  const TResourceCounts Cached = CountResources();
  Manager.Sections[Manager.GetSkinIndex(L"MAINMENU")].Color = 0xFFFFFF;
  EXPECT_EQ(Shown(), First);
  EXPECT_EQ(CountResources(), Cached);
  ClearMenuBGCache();
  EXPECT_EQ(Shown(), Faded(ItemColor, 0xFFFFFF));
}

TEST_F(MenuPainter, ADisabledMenuLineItemFadesOnlyWhereTheLineWasPainted) {
  TMainMenu Menu(nullptr);
  TMenuItem *Top = NewItem(&Menu, Menu.Items(), L"Файл");
  Top->SetEnabled(false);
  // The line starts 21 pixels down the window and its face ends at x 100; the system made the item
  // reach 30 pixels past it.
  TBitmap Line(100, 19, pf24bit);
  FillSolidRect(Line.Canvas().Handle(), {0, 0, 100, 19}, LineFace);
  TBitmap Target(140, 40, pf24bit);
  Painter.DrawMenuLineItem(*Top, Target.Canvas(), {70, 21, 130, 40}, 0, {&Line, 21});
  EXPECT_EQ(MenuItemType, smTopLine);
  // A normal item stands on the line's own face.
  EXPECT_EQ(PixelAt(Target, 71, 22), LineFace);
  EXPECT_EQ(PixelAt(Target, 125, 22), 0x000000);
  EXPECT_EQ(PixelAt(Target, 69, 22), 0x000000); // nothing painted left of the item

  Top->SetEnabled(true);
  Painter.DrawMenuLineItem(*Top, Target.Canvas(), {70, 21, 130, 40}, odSelected, {&Line, 21});
  EXPECT_EQ(PixelAt(Target, 71, 22), HotItemColor);
}

TEST_F(MenuPainter, DrawingHandsTheDrawnItemToTheEvent) {
  TMenuItem *Item = NewItem(&Popup, Popup.Items(), L"Пункт");
  std::vector<std::pair<TObject *, TsMenuItemType>> Seen;
  Painter.OnDrawItem = [&](TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState,
                           TsMenuItemType Kind) {
    Seen.emplace_back(Sender, Kind);
    EXPECT_EQ(Rect.left, 0);
    EXPECT_EQ(Rect.top, 0); // the item's own surface
    Canvas.Brush.Color = clRed;
    Canvas.FillRect({0, 0, 2, 2});
  };
  const auto Drawn = DrawnPopup(80, [](TMenuItem &) { return TOwnerDrawState(0); });
  EXPECT_EQ(Seen, (std::vector<std::pair<TObject *, TsMenuItemType>>{{Item, smNormal}}));
  EXPECT_EQ(PixelAt(*Drawn, 1, 1), 0x0000FF);
}

// A form owned by the application, with a main menu, a pop-up menu and a layout's own painting.
struct MenuHandOver : MenuPainter {
  TForm *Form = new TForm(Application());
  TMainMenu *Main = new TMainMenu(Form);
  TPopupMenu *Context = new TPopupMenu(Form);
  TMenuItem *File = nullptr, *Open = nullptr, *Copy = nullptr, *Own = nullptr;
  int OwnDrawn = 0;

  void SetUp() override {
    MenuPainter::SetUp();
    File = NewItem(Form, Main->Items(), L"Файл");
    Open = NewItem(Form, File, L"Открыть");
    Copy = NewItem(Form, Context->Items(), L"Копировать");
    Own = NewItem(Form, Context->Items(), L"Свой");
    Own->OnAdvancedDrawItem = [this](TObject *, TCanvas &, RECT, TOwnerDrawState) { ++OwnDrawn; };
  }
  void TearDown() override {
    Painter.SetActive(false);
    delete Form;
    MenuPainter::TearDown();
  }
};

TEST_F(MenuHandOver, ActiveHooksEveryMenuOfTheApplicationAndGivesThemBack) {
  // The handlers each item has: measuring and drawing.
  auto Handlers = [&] {
    std::vector<int> Count;
    for (TMenuItem *Item : {File, Open, Copy, Own})
      Count.push_back(bool(Item->OnMeasureItem) + bool(Item->OnAdvancedDrawItem));
    return Count;
  };
  Painter.SetActive(true);
  EXPECT_TRUE(Main->OwnerDraw());
  EXPECT_TRUE(Context->OwnerDraw());
  EXPECT_EQ(Handlers(), (std::vector<int>{2, 2, 2, 2}));
  TBitmap Any(10, 10, pf24bit);
  Own->AdvancedDrawItem(Any.Canvas(), {0, 0, 10, 10}, 0);
  EXPECT_EQ(OwnDrawn, 1); // a layout's painting is kept

  Painter.SetActive(false);
  EXPECT_FALSE(Main->OwnerDraw());
  EXPECT_FALSE(Context->OwnerDraw());
  EXPECT_EQ(Handlers(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(MenuHandOver, PopupsStayTheSystemsWithoutSkinnedPopups) {
  Manager.SetSkinnedPopups(false);
  Painter.SetActive(true);
  EXPECT_TRUE(Main->OwnerDraw());
  EXPECT_FALSE(Context->OwnerDraw());
  EXPECT_FALSE(Copy->OnAdvancedDrawItem);
}

TEST_F(MenuHandOver, AnItemHandedOverAloneTakesTheKindOfItsPlace) {
  Painter.InitItem(*File, true);
  Painter.InitItem(*Copy, true);
  EXPECT_TRUE(Main->OwnerDraw());
  EXPECT_TRUE(Context->OwnerDraw());
  // A top-level item is measured for the menu line: one pixel less than the system's menu height.
  TBitmap Any(1, 1, pf24bit);
  int Width = 0, Height = 0;
  File->MeasureItem(Any.Canvas(), Width, Height);
  EXPECT_EQ(Height, GetSystemMetrics(SM_CYMENU) - 1);
  Copy->MeasureItem(Any.Canvas(), Width, Height);
  EXPECT_EQ(Height, this->Height(*Copy));
}

TEST_F(MenuPainter, AMaximisedChildsButtonsTakeTheEndOfItsParentsMenuLine) {
  TForm *Main = new TForm(Application());
  Main->FormStyle = fsMDIForm;
  TMainMenu *Menu = new TMainMenu(Main);
  TMenuItem *Icon = NewItem(Main, Menu->Items(), L"");
  Icon->SetName(ChildIconItemName);
  TMenuItem *File = NewItem(Main, Menu->Items(), L"Файл");
  TMenuItem *Help = NewItem(Main, Menu->Items(), L"Справка");
  Main->SetMenu(Menu);
  TCustomForm *OldMain = Application()->MainForm();
  Application()->SetMainForm(Main);
  Main->Show();
  TForm *Child = new TForm(Main);
  Child->FormStyle = fsMDIChild;
  Child->SetBounds(0, 0, 200, 120);
  Child->Show();
  TBitmap Any(1, 1, pf24bit);
  TCanvas &Canvas = Any.Canvas();
  Canvas.Font.Assign(Screen().MenuFont);
  // The widths measured for the icon, the first and the last item.
  auto Widths = [&] {
    std::vector<int> Result;
    for (TMenuItem *Item : {Icon, File, Help}) {
      int Width = 0, Height = 0;
      Painter.MeasureMenuBarItem(Item, Canvas, Width, Height);
      Result.push_back(Width);
    }
    return Result;
  };
  const std::vector<int> Texts{8, Canvas.TextWidth(L"Файл"), Canvas.TextWidth(L"Справка")};
  EXPECT_EQ(Widths(), Texts);
  Child->SetWindowState(wsMaximized);
  EXPECT_TRUE(MDIChildMaximized());
  EXPECT_EQ(Widths(), (std::vector<int>{Texts[0], Texts[1], Texts[2] + 40}));
  Application()->SetMainForm(OldMain);
  delete Main;
}

TEST_F(MenuHandOver, AShownPopupIsLaidOutAndPaintedByThePainter) {
  Form->SetBounds(100, 100, 300, 200);
  Form->Show();
  Application()->ProcessMessages();
  Own->OnAdvancedDrawItem = nullptr;
  Own->SetEnabled(false);
  Painter.SetActive(true);
  TResourceCounts Before;
  for (int Round = 0; Round < 5; ++Round) {
    ClearMenuBGCache(); // as the form does before it shows a menu
    // The first opening builds the menu and the cached fonts and DCs.
    if (Round == 1) Before = CountResources();
    std::vector<RECT> Rects(2);
    std::vector<COLORREF> Shown(2, CLR_INVALID);
    WhileOpen([&] {
      const window_dc Screen(nullptr);
      for (UINT i = 0; i < 2; ++i) {
        GetMenuItemRect(nullptr, Context->Handle(), i, &Rects[i]);
        Shown[i] = GetPixel(Screen.get(), Rects[i].left + 1, Rects[i].top + 1);
      }
    });
    SetForegroundWindow(Form->WindowHandle());
    Context->Popup(150, 150);
    EXPECT_EQ(Rects[0].bottom - Rects[0].top, Height(*Copy));
    EXPECT_EQ(Rects[1].top, Rects[0].bottom);
    EXPECT_EQ(static_cast<TColor>(Shown[0]), ItemColor);
    EXPECT_EQ(static_cast<TColor>(Shown[1]), Faded(ItemColor, MenuColor));
  }
  ClearMenuBGCache();
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
