// Combo boxes beyond plain text: items that carry objects, sorted and cased
// items, a limit on typing, the list closing, and owner-drawn items painted
// through DrawItem on the box's canvas.
#include <functional>
#include <map>
#include <vector>

#include "tests/ui/controls_fixture.h"
#include "ui/ComboBox.h"
#include "ui/Memo.h"

namespace {

using ComboBoxes = ControlsFixture;

HWND InnerEdit(TCustomComboBox &box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box.Handle(), &info);
  return info.hwndItem;
}

std::vector<std::wstring> WindowItems(TCustomComboBox &box) {
  std::vector<std::wstring> items;
  for (int i = 0; i < SendMessageW(box.Handle(), CB_GETCOUNT, 0, 0); ++i) {
    wchar_t text[64] = {};
    SendMessageW(box.Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::vector<std::wstring> ListItems(TStrings &list) {
  std::vector<std::wstring> items;
  for (int i = 0; i < list.Count(); ++i)
    items.push_back(list[i]);
  return items;
}

TObject *WindowObject(TCustomComboBox &box, int index) {
  return reinterpret_cast<TObject *>(SendMessageW(box.Handle(), CB_GETITEMDATA, index, 0));
}

// Objects stay beside their strings through inserting, deleting and replacing,
// in a plain list and in a box, before its window exists and after; a memo's
// lines keep none.
TEST_F(ComboBoxes, ItemsCarryTheirObjects) {
  enum Kind { List, Box, BoxWithWindow, Memo };
  for (Kind kind : {List, Box, BoxWithWindow, Memo}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    Load("F: TForm { Width = 300 Height = 200 }");
    TStringList plain;
    auto *box = new TComboBox(Form);
    auto *memo = new TMemo(Form);
    if (kind == BoxWithWindow) box->SetParent(Form);
    TStrings &list = kind == List   ? static_cast<TStrings &>(plain)
                     : kind == Memo ? memo->Lines()
                                    : box->Items();
    TObject first, second, third;
    list.AddObject(L"a", &first);
    list.AddObject(L"c", &third);
    list.InsertObject(1, L"b", &second);
    list.Add(L"d");
    list.Delete(0);
    list.SetStrings(0, L"B");
    if (kind == Memo) {
      EXPECT_EQ(list.Objects(0), nullptr);
      continue;
    }
    EXPECT_EQ(ListItems(list), (std::vector<std::wstring>{L"B", L"c", L"d"}));
    EXPECT_EQ(list.Objects(0), &second);
    EXPECT_EQ(list.Objects(1), &third);
    EXPECT_EQ(list.Objects(2), nullptr);
    list.SetObjects(2, &first);
    EXPECT_EQ(list.Objects(2), &first);
    EXPECT_THROW(list.Objects(3), EStringListError);
    if (kind == List) continue;
    box->SetParent(Form);
    box->SetStyle(csDropDownList);
    EXPECT_EQ(WindowObject(*box, 0), &second);
    EXPECT_EQ(WindowObject(*box, 2), &first);
  }
}

// The box keeps the order itself: added before or after the window exists, or
// sorted afterwards, items and their objects stand in the locale's order, case
// ignored, and the window shows the same order.
TEST_F(ComboBoxes, SortedItemsKeepTheLocalesOrder) {
  const std::vector<std::wstring> added{L"в", L"Б", L"а", L"Г", L"б"};
  const std::vector<std::wstring> sorted{L"а", L"Б", L"б", L"в", L"Г"};
  enum When { BeforeWindow, AfterWindow, SortedLater };
  for (When when : {BeforeWindow, AfterWindow, SortedLater}) {
    SCOPED_TRACE(when);
    TearDown();
    SetUp();
    Load("F: TForm { Width = 300 Height = 200 }");
    auto *box = new TComboBox(Form);
    if (when != SortedLater) box->SetSorted(true);
    if (when == AfterWindow) box->SetParent(Form);
    std::vector<TObject> objects(added.size());
    for (size_t i = 0; i < added.size(); ++i)
      box->Items().AddObject(added[i], &objects[i]);
    if (when == SortedLater) {
      box->SetParent(Form);
      box->SetSorted(true);
    }
    box->SetParent(Form);
    EXPECT_EQ(ListItems(box->Items()), sorted);
    EXPECT_EQ(WindowItems(*box), sorted);
    EXPECT_EQ(box->Items().Objects(0), &objects[2]);
    EXPECT_EQ(WindowObject(*box, 4), &objects[3]);
  }
}

TEST_F(ComboBoxes, CharCaseAndMaxLengthHoldWhatIsTyped) {
  Load(R"(
    F: TForm {
      Upper: TComboBox { CharCase = ecUpperCase MaxLength = 4 Items.Strings = ("абв", "Где") }
      Lower: TComboBox { Top = 40 CharCase = ecLowerCase }
    })");
  auto &upper = Get<TComboBox>(L"Upper");
  for (const wchar_t *p = L"эюяzq!"; *p; ++p)
    SendMessageW(InnerEdit(upper), WM_CHAR, *p, 1);
  EXPECT_EQ(upper.Text(), L"ЭЮЯZ");
  EXPECT_EQ(ListItems(upper.Items()), (std::vector<std::wstring>{L"АБВ", L"ГДЕ"}));
  EXPECT_EQ(WindowItems(upper), ListItems(upper.Items()));
  auto &lower = Get<TComboBox>(L"Lower");
  lower.SetText(L"ЁЖ Ok");
  EXPECT_EQ(lower.Text(), L"ёж ok");
  lower.SetCharCase(ecUpperCase);
  EXPECT_EQ(lower.Text(), L"ЁЖ OK");
}

TEST_F(ComboBoxes, ClosingTheListRaisesOnCloseUp) {
  int closes = 0;
  Counter(L"Closed", closes);
  Load(R"(F: TForm { Box: TComboBox { Items.Strings = ("1", "2") OnCloseUp = Closed } })");
  auto &box = Get<TComboBox>(L"Box");
  box.SetDroppedDown(true);
  EXPECT_EQ(closes, 0);
  box.SetDroppedDown(false);
  EXPECT_EQ(closes, 1);
}

// A shown box's list is filled only when first needed; whatever needs it first, the box acts as
// if the items had been there all along, and the edit keeps what was selected in it.
TEST_F(ComboBoxes, AListFilledWhenFirstNeededActsAsIfItHadItsItems) {
  struct Case {
    const char *What;
    std::function<void(TComboBox &)> Act;
    const wchar_t *Text;
  };
  const Case cases[] = {
      {"typing over the selected text",
       [](TComboBox &box) { SendMessageW(InnerEdit(box), WM_CHAR, L'9', 1); }, L"9"},
      {"focused, then typed into",
       [](TComboBox &box) {
         box.SetFocus();
         SendMessageW(InnerEdit(box), WM_CHAR, L'9', 1);
       },
       L"9"},
      {"the list dropped down", [](TComboBox &box) { box.SetDroppedDown(true); }, L"5"},
      {"a new window", [](TComboBox &box) { box.SetStyle(csSimple); }, L"5"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    TearDown();
    SetUp();
    Load("F: TForm { Width = 300 Height = 200 Box: TComboBox { } }");
    auto &box = Get<TComboBox>(L"Box");
    std::vector<std::wstring> numbers;
    for (int n = 0; n <= 10; ++n)
      numbers.push_back(std::to_wstring(n));
    box.AddItems(numbers);
    box.SetText(L"5");
    SendMessageW(InnerEdit(box), EM_SETSEL, 0, -1);
    c.Act(box);
    Application()->ProcessMessages();
    EXPECT_EQ(box.Text(), c.Text);
    EXPECT_EQ(WindowItems(box), numbers);
    box.SetDroppedDown(false);
  }
}

struct DrawnItem {
  int Index;
  TOwnerDrawState State;
  TColor Brush;
};

// The box's face shows the chosen item as DrawItem paints it: the handler gets
// the item's object through its index and a canvas set for the item's state.
TEST_F(ComboBoxes, OwnerDrawnItemsArePaintedByDrawItem) {
  std::vector<DrawnItem> drawn;
  Form->RegisterMethod(L"Draw",
                       TDrawItemEvent([&](TWinControl *control, int index, RECT rect, TOwnerDrawState state) {
                         auto *box = static_cast<TCustomComboBox *>(control);
                         drawn.push_back({index, state, box->Canvas().Brush.Color});
                         if (box->Items().Objects(index)) box->Canvas().Brush.Color = clRed;
                         box->Canvas().FillRect(rect);
                       }));
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Box: TComboBox { Left = 10 Top = 10 Style = csOwnerDrawFixed OnDrawItem = Draw }
    })");
  auto &box = Get<TComboBox>(L"Box");
  TObject marked;
  box.Items().Add(L"plain");
  box.Items().AddObject(L"marked", &marked);
  box.SetItemIndex(1);
  box.SetFocus();
  drawn.clear();
  box.Invalidate();
  UpdateWindow(box.Handle());
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().Index, 1);
  EXPECT_TRUE(drawn.back().State & odComboBoxEdit);
  EXPECT_TRUE(drawn.back().State & odSelected);
  EXPECT_EQ(drawn.back().Brush, clHighlight);
  window_dc dc(box.Handle());
  EXPECT_EQ(GetPixel(dc.get(), 8, box.Height() / 2), RGB(255, 0, 0));
}

// The system asks the box's parent for the heights, and the box answers through the reflected
// request: the selection field and a fixed box's items ItemHeight high, a variable box's items as
// OnMeasureItem says.
TEST_F(ComboBoxes, ItemHeightsAnswerTheSystemsMeasureRequests) {
  Form->RegisterMethod(
      L"Measure", TMeasureItemEvent([](TWinControl *, int index, int &height) { height = 14 + 3 * index; }));
  // What the parent answered for each box's selection field, by control id.
  std::map<UINT, UINT> fields;
  const TWndMethod saved = Form->WindowProc;
  Form->WindowProc = [&](TMessage &m) {
    saved(m);
    const auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam);
    if (m.Msg == WM_MEASUREITEM && item->itemID == UINT(-1)) fields[item->CtlID] = item->itemHeight;
  };
  Load(R"(
    F: TForm {
      Width = 400 Height = 200
      Fixed: TComboBox { Left = 10 Top = 10 Style = csOwnerDrawFixed ItemHeight = 22
                         Items.Strings = ("a", "b") }
      Variable: TComboBox { Left = 150 Top = 10 Style = csOwnerDrawVariable ItemHeight = 18
                            OnMeasureItem = Measure Items.Strings = ("a", "b", "c") }
    })");
  auto field = [&](TComboBox &box) { return fields[GetDlgCtrlID(box.Handle())]; };
  auto height = [](TComboBox &box, int index) {
    return SendMessageW(box.Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0);
  };
  auto &fixed = Get<TComboBox>(L"Fixed");
  EXPECT_EQ(field(fixed), 22u);
  EXPECT_EQ(height(fixed, 1), 22);
  auto &variable = Get<TComboBox>(L"Variable");
  EXPECT_EQ(field(variable), 18u);
  for (int index = 0; index < 3; ++index)
    EXPECT_EQ(height(variable, index), 14 + 3 * index) << index;
  // An item added to the live box is measured too.
  variable.Items().Add(L"d");
  EXPECT_EQ(height(variable, 3), 23);
  Form->WindowProc = saved;
}

// Without a handler the item's text is drawn on the state's background.
TEST_F(ComboBoxes, OwnerDrawnItemsWithoutAHandlerShowTheirText) {
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Focused: TEdit { Left = 150 Top = 10 }
      Box: TComboBox { Left = 10 Top = 10 Width = 120 Style = csOwnerDrawFixed Color = clLime
                       Items.Strings = ("ЖЖЖЖЖЖ") ItemIndex = 0 }
    })");
  auto &box = Get<TComboBox>(L"Box");
  box.Invalidate();
  UpdateWindow(box.Handle());
  window_dc dc(box.Handle());
  int lime = 0, ink = 0;
  for (int x = 2; x < 60; ++x)
    for (int y = 3; y < box.Height() - 3; ++y) {
      COLORREF c = GetPixel(dc.get(), x, y);
      lime += c == RGB(0, 255, 0);
      ink += GetGValue(c) < 100;
    }
  EXPECT_GT(lime, 50);
  EXPECT_GT(ink, 20);
}

// A canvas on a native control's window paints there outside any paint, and
// gives the window's DC back before the window goes.
TEST_F(ComboBoxes, CanvasPaintsOnTheBoxsWindow) {
  Load(R"(F: TForm { Width = 300 Height = 200 Box: TComboBox { Left = 10 Top = 10 } })");
  auto &box = Get<TComboBox>(L"Box");
  UpdateWindow(Form->Handle());
  box.Canvas().Brush.Color = clBlue;
  box.Canvas().FillRect({0, 0, 6, 6});
  ASSERT_NE(box.Canvas().Handle(), nullptr);
  {
    window_dc dc(box.Handle());
    EXPECT_EQ(GetPixel(dc.get(), 1, 1), RGB(0, 0, 255)) << "on the box's frame, beside its inner edit";
  }
  box.Canvas().FreeHandle();
  EXPECT_EQ(box.Canvas().Handle(), nullptr);
  box.SetStyle(csDropDownList);
  box.Canvas().FillRect({0, 0, 6, 6});
  HDC own = box.Canvas().Handle();
  EXPECT_EQ(WindowFromDC(own), box.Handle()) << "a canvas on the recreated window";
  box.SetStyle(csDropDown);
  EXPECT_EQ(box.Canvas().Handle(), nullptr) << "the old window's DC given back";
}

} // namespace
