// The standard controls under real windows: what a layout sets reaches the
// system controls, and the user's typing, clicking and choosing come back as
// the controls' events.
#include <cwctype>
#include <functional>
#include <vector>

#include "tests/pump_until.h"
#include "tests/ui/controls_fixture.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Exceptions.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"

namespace {

using StandardControls = ControlsFixture;

// Asks the system window for its text rather than the control object. The buffer starts zeroed, so
// a failed call gives an empty string, and text past 255 characters is cut.
std::wstring WindowText(HWND wnd) {
  wchar_t text[256] = {};
  GetWindowTextW(wnd, text, 256);
  return text;
}

// Reads the style bits from the live window, so a property that stayed in the control object
// without reaching the system would show as a missing bit.
LONG_PTR StyleOf(TWinControl &control) { return GetWindowLongPtrW(control.Handle(), GWL_STYLE); }

// Gives the edit child inside a combo box, the window that takes the typing. cbSize has to be
// filled in before the call, or GetComboBoxInfo fails and the answer is null. The callers use it
// for combo boxes that have an edit field, not for drop-down lists.
HWND InnerEdit(TComboBox &box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box.Handle(), &info);
  return info.hwndItem;
}

// Loads one layout that names many properties, then compares it with what the system windows
// report by message or style, and with the getters where no system control holds the value.
TEST_F(StandardControls, LayoutSetsEveryControlsProperties) {
  // The counters are tied to their names before Load, because the layout's events refer to
  // handlers by those names.
  int changes = 0, clicks = 0, ticks = 0;
  Counter(L"Changed", changes);
  Counter(L"Clicked", clicks);
  Counter(L"Ticked", ticks);
  Load(R"(
    F: TForm {
      Left = 40 Top = 40 Width = 480 Height = 360 BorderStyle = bsSingle
      Box: TGroupBox {
        Left = 8 Top = 8 Width = 220 Height = 150 Caption = "Дата рождения"
        Year: TComboBox { Left = 8 Top = 24 Items.Strings = ("1924", "1925", "1926") Text = "1925"
                          DropDownCount = 12 OnChange = Changed }
        Sex: TComboBox { Left = 8 Top = 54 Style = csDropDownList Items.Strings = ("Ж", "М") ItemIndex = 1 }
        Summer: TCheckBox { Left = 8 Top = 84 Caption = "Летнее время" Checked = true OnClick = Clicked }
        Digits: TEdit { Left = 8 Top = 110 Text = "12" MaxLength = 4 ReadOnly = true Alignment = taRightJustify
                        OnChange = Changed }
      }
      Notes: TMemo { Left = 240 Top = 8 Width = 200 Height = 80 Lines.Strings = ("один", "два")
                     ScrollBars = ssVertical WordWrap = false ReadOnly = true }
      Go: TButton { Left = 240 Top = 100 Caption = "Р А С Ч Е Т" Default = true ModalResult = mrOk OnClick = Clicked }
      Title: TLabel { Left = 8 Top = 170 Caption = "Год:" FocusControl = Year Alignment = taRightJustify }
      Group: TPanel { Left = 8 Top = 200 Width = 200 Height = 25 Caption = "Восток" BevelOuter = bvLowered
                      Font.Style = [fsBold] }
      Pressed: TSpeedButton { Left = 300 Top = 140 GroupIndex = 1 Down = true Flat = true Caption = "A" }
      Bar: TScrollBar { Left = 8 Top = 240 Max = 50 Position = 20 PageSize = 5 LargeChange = 5 OnChange = Changed }
      Tick: TTimer { Interval = 250 Enabled = false OnTimer = Ticked }
    })");

  auto &year = Get<TComboBox>(L"Year");
  // Nesting in the layout must become nesting of windows: Year is written inside Box, so its
  // window's parent is the group box and not the form.
  EXPECT_EQ(GetParent(year.Handle()), Get<TGroupBox>(L"Box").Handle());
  EXPECT_EQ(WindowText(year.Handle()), L"1925");
  EXPECT_EQ(SendMessageW(year.Handle(), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(year.DropDownCount, 12);
  EXPECT_EQ(Get<TComboBox>(L"Sex").Text(), L"М");
  EXPECT_EQ(SendMessageW(Get<TComboBox>(L"Sex").Handle(), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(Get<TCheckBox>(L"Summer").Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  auto &digits = Get<TEdit>(L"Digits");
  EXPECT_EQ(SendMessageW(digits.Handle(), EM_GETLIMITTEXT, 0, 0), 4);
  // Comparing against the whole mask demands both bits; a plain non-zero test would pass with one
  // of them missing.
  EXPECT_EQ(StyleOf(digits) & (ES_READONLY | ES_RIGHT), ES_READONLY | ES_RIGHT);
  auto &notes = Get<TMemo>(L"Notes");
  ASSERT_EQ(notes.Lines().Count(), 2);
  EXPECT_EQ(notes.Lines()[1], L"два");
  // WordWrap = false appears as ES_AUTOHSCROLL: a multi-line edit that scrolls sideways does not
  // wrap its lines.
  EXPECT_EQ(StyleOf(notes) & (ES_MULTILINE | WS_VSCROLL | ES_AUTOHSCROLL | ES_READONLY),
            ES_MULTILINE | WS_VSCROLL | ES_AUTOHSCROLL | ES_READONLY);
  auto &go = Get<TButton>(L"Go");
  // The button type is a number held in the low style bits, not a set of separate flags, so it is
  // masked out and compared as a whole.
  EXPECT_EQ(StyleOf(go) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(go.ModalResult, mrOk);
  auto &title = Get<TLabel>(L"Title");
  // FocusControl is given by name in the layout and must resolve to the very same object, although
  // Year sits inside another container than the label.
  EXPECT_EQ(title.FocusControl(), &year);
  // Sized to its text once the layout is read, keeping its right edge.
  EXPECT_EQ(title.Left() + title.Width(), 8 + 65);
  // A width under 65 shows that the label did shrink. With its right edge held at 8 + 65 = 73, its
  // left edge has therefore moved right of 8.
  EXPECT_LT(title.Width(), 65);
  EXPECT_EQ(Get<TPanel>(L"Group").BevelOuter(), bvLowered);
  EXPECT_EQ(Get<TPanel>(L"Group").Font.Style(), unsigned(fsBold));
  EXPECT_TRUE(Get<TSpeedButton>(L"Pressed").Down());
  SCROLLINFO info{};
  // GetScrollInfo reads cbSize and fMask on entry, so both are set first; SIF_ALL asks for range,
  // page and position together.
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Get<TScrollBar>(L"Bar").Handle(), SB_CTL, &info);
  // The range is handed over as written, without taking off the page. With a page of 5 the system
  // lets the thumb itself reach 50 - 5 + 1 = 46 at most.
  EXPECT_EQ(info.nMax, 50);
  EXPECT_EQ(info.nPos, 20);
  EXPECT_EQ(info.nPage, 5u);
  EXPECT_EQ(Get<TTimer>(L"Tick").Interval(), 250u);
  EXPECT_FALSE(Get<TTimer>(L"Tick").Enabled());
  // Reading a layout is not the user acting.
  EXPECT_EQ(changes, 0);
  // Summer is ticked by the layout and names Clicked as its handler, so this catches a Checked
  // setter that reports a click while loading.
  EXPECT_EQ(clicks, 0);
}

// The birth-data windows' kind of typing rule: digits stay, a comma becomes a
// point, anything else is dropped.
void DigitsAndPoint(TObject *, wchar_t &key) {
  // The comma has to be tested first, or the last branch would drop it. The key is changed in
  // place, and zero tells the control to discard the character. Points are not counted, so several
  // may follow one another.
  if (key == L',')
    key = L'.';
  else if (!std::iswdigit(key) && key != L'.')
    key = 0;
}

// One string typed into the edit or the combo box. Text is the expected content, and its length is
// also the expected number of changes.
struct TypingCase {
  bool IntoCombo;
  const wchar_t *Typed;
  const wchar_t *Text;
};

TEST_F(StandardControls, TypingRaisesOnChangeAndOnKeyPressFilters) {
  // In the last case the minus is dropped and both commas turn into points, so four keys leave
  // "7.." and three changes.
  const TypingCase cases[] = {
      {false, L"12ab3", L"123"},
      {false, L"3,5", L"3.5"},
      {true, L"19x24", L"1924"},
      {true, L"-7,,", L"7.."},
  };
  int changes = 0;
  Counter(L"Changed", changes);
  // The filter must be known by name before Load, as both controls in the layout refer to it.
  Form->RegisterMethod(L"Filter", TKeyPressEvent(DigitsAndPoint));
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Field: TEdit { Left = 8 Top = 8 OnChange = Changed OnKeyPress = Filter }
      Year: TComboBox { Left = 8 Top = 40 Items.Strings = ("1924") OnChange = Changed OnKeyPress = Filter }
    })");
  for (const TypingCase &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.IntoCombo ? "combo " : "edit ") << c.Text);
    // The cast gives both branches of the conditional one common type; a combo box and an edit
    // have no common type that the compiler would pick by itself.
    TWinControl &target =
        c.IntoCombo ? static_cast<TWinControl &>(Get<TComboBox>(L"Year")) : Get<TEdit>(L"Field");
    // One form serves all the cases, so the text left by the case before is cleared. Clearing an
    // edit raises its OnChange, which is why the counter is reset after this step and not before
    // it.
    target.SetText(L"");
    // The typing has to go to the combo box's inner edit, since that is the window with the caret.
    HWND wnd = c.IntoCombo ? InnerEdit(Get<TComboBox>(L"Year")) : target.Handle();
    changes = 0;
    // SendMessage returns after the window has handled the character, so no message loop is needed
    // between keys. The last argument is a repeat count of one.
    for (const wchar_t *p = c.Typed; *p; ++p)
      SendMessageW(wnd, WM_CHAR, *p, 1);
    EXPECT_EQ(target.Text(), c.Text);
    // A character that is kept raises one change and a dropped one raises none: "12ab3" is five
    // keys but three changes.
    EXPECT_EQ(changes, static_cast<int>(std::wstring(c.Text).size()));
  }
}

// A system edit notifies its parent when its text is set by code, while a combo box stays silent
// for both a new text and a new selection. The events follow that difference.
TEST_F(StandardControls, TextSetByCodeRaisesOnChangeOfAnEditOnly) {
  int editChanges = 0, comboChanges = 0;
  Counter(L"EditChanged", editChanges);
  Counter(L"ComboChanged", comboChanges);
  Load(R"(
    F: TForm {
      Field: TEdit { OnChange = EditChanged }
      Year: TComboBox { Top = 40 Items.Strings = ("1924", "1925") OnChange = ComboChanged }
    })");
  Get<TEdit>(L"Field").SetText(L"59");
  Get<TComboBox>(L"Year").SetText(L"1925");
  // Moves from "1925" to the first item. The text must follow to "1924", still without an event.
  Get<TComboBox>(L"Year").SetItemIndex(0);
  EXPECT_EQ(editChanges, 1);
  EXPECT_EQ(comboChanges, 0);
  EXPECT_EQ(Get<TComboBox>(L"Year").Text(), L"1924");
}

// Style is spliced into the layout text. Index is the item expected once all the keys have been
// sent.
struct ChoosingCase {
  const char *Style;
  std::vector<WORD> Keys;
  int Index;
};

TEST_F(StandardControls, ChoosingAnItemRaisesOnSelectAndOnChange) {
  // All cases start at item 0. Down, Down, Up goes 1, 2, 1, so the second case ends one item from
  // its start after three choices.
  const ChoosingCase cases[] = {
      {"csDropDownList", {VK_DOWN}, 1},
      {"csDropDownList", {VK_DOWN, VK_DOWN, VK_UP}, 1},
      {"csDropDown", {VK_DOWN, VK_DOWN}, 2},
  };
  for (const ChoosingCase &c : cases) {
    SCOPED_TRACE(c.Style);
    // The framework has already run SetUp before the body, so the form in place is taken down
    // first and a fresh one made. The framework's own TearDown then pairs with the last SetUp
    // here.
    TearDown();
    SetUp();
    int changes = 0, selects = 0;
    Counter(L"Changed", changes);
    Counter(L"Selected", selects);
    std::string layout = std::string("F: TForm { Sex: TComboBox { Style = ") + c.Style +
                         " Items.Strings = (\"Ж\", \"М\", \"?\") ItemIndex = 0 OnChange = Changed"
                         " OnSelect = Selected } }";
    Load(layout.c_str());
    auto &box = Get<TComboBox>(L"Sex");
    // A drop-down list has no edit child and takes the keys itself; with the other style they go
    // to the inner edit.
    HWND target = box.Style() == csDropDownList ? box.Handle() : InnerEdit(box);
    for (WORD key : c.Keys)
      SendMessageW(target, WM_KEYDOWN, key, 1);
    EXPECT_EQ(box.ItemIndex(), c.Index);
    EXPECT_EQ(box.Text(), box.Items()[c.Index]);
    // Events are counted per key, not per net move: three keys give three selections even when two
    // of them cancel out.
    EXPECT_EQ(selects, static_cast<int>(c.Keys.size()));
    EXPECT_EQ(changes, static_cast<int>(c.Keys.size()));
  }
}

// Clicks are made by message, by mouse and by keyboard, and each way must reach OnClick exactly
// once.
TEST_F(StandardControls, ButtonClicksOnceAndAnswersEnterAndEscape) {
  int okClicks = 0, cancelClicks = 0;
  Counter(L"Ok", okClicks);
  Counter(L"Cancel", cancelClicks);
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Field: TEdit { Left = 8 Top = 8 }
      OkButton: TButton { Left = 8 Top = 40 Default = true OnClick = Ok }
      CancelButton: TButton { Left = 100 Top = 40 Cancel = true OnClick = Cancel }
    })");
  HWND ok = Get<TButton>(L"OkButton").Handle();
  SendMessageW(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(okClicks, 1);
  // A press and release of the mouse: the system's notification is the one click.
  SendMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(ok, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(okClicks, 2);

  // Focused names the control that has the focus when the key arrives; Ok and Cancel are the
  // clicks expected from that one key.
  struct KeyCase {
    const wchar_t *Focused;
    WORD Key;
    int Ok, Cancel;
  };
  const KeyCase keys[] = {
      {L"Field", VK_RETURN, 1, 0},
      {L"Field", VK_ESCAPE, 0, 1},
      // The focused button takes Enter for itself.
      {L"CancelButton", VK_RETURN, 0, 1},
  };
  for (const KeyCase &k : keys) {
    SCOPED_TRACE(testing::Message() << k.Key);
    okClicks = cancelClicks = 0;
    // Fetched by the base type, because the cases name both an edit and a button.
    auto &focused = Get<TWinControl>(k.Focused);
    focused.SetFocus();
    // Lets the messages of the focus change run out before the key is queued.
    Application()->ProcessMessages();
    // Posted rather than sent, so the key passes through the application's message loop as a real
    // one does. A sent message would go straight to the window procedure and skip the loop.
    PostMessageW(focused.Handle(), WM_KEYDOWN, k.Key, 1);
    Application()->ProcessMessages();
    EXPECT_EQ(okClicks, k.Ok);
    EXPECT_EQ(cancelClicks, k.Cancel);
  }
}

TEST_F(StandardControls, CheckBoxTogglesThroughItsStates) {
  struct ToggleCase {
    bool AllowGrayed;
    std::vector<TCheckBoxState> After;
  };
  // The box starts unchecked. With AllowGrayed the order is grayed, checked, unchecked, so the
  // fourth click is back at grayed; without it, two states alternate.
  const ToggleCase cases[] = {
      {false, {cbChecked, cbUnchecked, cbChecked}},
      {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
  };
  for (const ToggleCase &c : cases) {
    SCOPED_TRACE(c.AllowGrayed);
    TearDown();
    SetUp();
    int clicks = 0;
    Counter(L"Clicked", clicks);
    Load(c.AllowGrayed ? "F: TForm { Box: TCheckBox { AllowGrayed = true OnClick = Clicked } }"
                       : "F: TForm { Box: TCheckBox { OnClick = Clicked } }");
    auto &box = Get<TCheckBox>(L"Box");
    for (TCheckBoxState expected : c.After) {
      SendMessageW(box.Handle(), BM_CLICK, 0, 0);
      EXPECT_EQ(box.State(), expected);
      // The control and its window must agree after each click. The direct comparison relies on
      // TCheckBoxState using the same numbers as the system's BST_ values.
      EXPECT_EQ(SendMessageW(box.Handle(), BM_GETCHECK, 0, 0), expected);
    }
    EXPECT_EQ(clicks, static_cast<int>(c.After.size()));
  }
}

TEST_F(StandardControls, ScrollBarKeepsItsRangeAndFollowsTheSystemBar) {
  Load("F: TForm { Bar: TScrollBar { Max = 100 Position = 50 SmallChange = 2 LargeChange = 10 } }");
  auto &bar = Get<TScrollBar>(L"Bar");
  std::vector<TScrollCode> codes;
  int changes = 0;
  // The handlers are attached after Load, so the counts start with the first scroll request.
  bar.OnChange = [&](TObject *) { ++changes; };
  bar.OnScroll = [&](TObject *, TScrollCode code, int &) { codes.push_back(code); };

  struct ScrollCase {
    WORD Request;
    int Position;
  };
  // From 50: a line down adds 2 to give 52, a page up takes 10 to give 42, and the bottom is 100.
  // The page down there and the line up at 0 are held at the ends.
  const ScrollCase scrolls[] = {{SB_LINEDOWN, 52},  {SB_PAGEUP, 42}, {SB_BOTTOM, 100},
                                {SB_PAGEDOWN, 100}, {SB_TOP, 0},     {SB_LINEUP, 0}};
  // A scroll bar control reports to its parent, with its own handle in the last parameter. The
  // test sends that message itself in place of the system.
  HWND parent = Form->Handle();
  for (const ScrollCase &s : scrolls) {
    SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(s.Request, 0), reinterpret_cast<LPARAM>(bar.Handle()));
    EXPECT_EQ(bar.Position(), s.Position) << s.Request;
    EXPECT_EQ(GetScrollPos(bar.Handle(), SB_CTL), s.Position);
  }
  // OnScroll reports all six requests, including the two that could not move the bar.
  EXPECT_EQ(codes, (std::vector<TScrollCode>{scLineDown, scPageUp, scBottom, scPageDown, scTop, scLineUp}));
  EXPECT_EQ(changes, 4); // the scrolls that stayed at an end change nothing

  // Held is the position expected after the call, whether it was accepted or refused.
  struct ParamsCase {
    int Position, Min, Max;
    bool Valid;
    int Held;
  };
  // 5 is raised to the minimum 10, 50 is lowered to the maximum 20, and a range of a single value
  // is allowed. A maximum of 4 below a minimum of 5 is refused, and the 7 from the case before
  // stays, so the order of the cases matters.
  const ParamsCase params[] = {
      {5, 10, 20, true, 10}, {50, 10, 20, true, 20}, {7, 7, 7, true, 7}, {0, 5, 4, false, 7}};
  for (const ParamsCase &p : params) {
    if (!p.Valid) {
      try {
        bar.SetParams(p.Position, p.Min, p.Max);
        ADD_FAILURE() << "no error for max " << p.Max << " below min " << p.Min;
      } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), L"Scrollbar property out of range");
      }
    } else {
      bar.SetParams(p.Position, p.Min, p.Max);
    }
    EXPECT_EQ(bar.Position(), p.Held);
  }
  // The refused call asked for a minimum of 5; finding 7 shows that it left the range alone as
  // well as the position.
  EXPECT_EQ(bar.Min(), 7);
}

TEST_F(StandardControls, TimerTicksWhileEnabled) {
  int ticks = 0;
  Counter(L"Ticked", ticks);
  Load("F: TForm { Tick: TTimer { Interval = 10 OnTimer = Ticked } }");
  // Ticks arrive through the message loop, so the wait has to pump messages. The layout leaves
  // Enabled out, so the timer must run by default.
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  Get<TTimer>(L"Tick").SetEnabled(false);
  // Handles a tick that may already be queued before the count is taken as the baseline.
  Application()->ProcessMessages();
  int stopped = ticks;
  // Six intervals of 10 ms: a timer still running would have a tick waiting for the next
  // ProcessMessages.
  Sleep(60);
  Application()->ProcessMessages();
  EXPECT_EQ(ticks, stopped);
}

// The items of a combo box and the lines of a memo behave as one list, before
// and after the window exists, and the window shows them.
struct ListCase {
  bool Memo;
  bool WithWindow;
};

// Reads the strings back from the window, not from the list. A memo holds one text, which is split
// into lines; a combo box is asked for its items one by one.
std::vector<std::wstring> WindowStrings(TWinControl &control, bool memo) {
  if (memo) return SplitLines(control.Text());
  std::vector<std::wstring> items;
  HWND wnd = control.Handle();
  for (int i = 0; i < SendMessageW(wnd, CB_GETCOUNT, 0, 0); ++i) {
    // CB_GETLBTEXT is not told the size of the buffer, so items must be shorter than 64
    // characters.
    wchar_t text[64] = {};
    SendMessageW(wnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

TEST_F(StandardControls, ItemsAndLinesAreStringLists) {
  const ListCase cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const ListCase &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Memo ? "memo" : "combo") << (c.WithWindow ? " with window" : ""));
    TearDown();
    SetUp();
    Load("F: TForm { Width = 300 Height = 200 }");
    TWinControl *control;
    TStrings *list;
    if (c.Memo) {
      auto *memo = new TMemo(Form);
      list = &memo->Lines();
      control = memo;
    } else {
      auto *box = new TComboBox(Form);
      list = &box->Items();
      control = box;
    }
    // Until it has a parent the control has no window, so the same edits below run once on the
    // stored list and once on the live one.
    if (c.WithWindow) control->SetParent(Form);
    // The steps give Ж,М, then Ж,x,М, then x,М, then x,y and finally x,y,z.
    list->Add(L"Ж");
    list->Add(L"М");
    list->Insert(1, L"x");
    list->Delete(0);
    list->SetStrings(1, L"y");
    list->Add(L"z");
    const std::vector<std::wstring> expected{L"x", L"y", L"z"};
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ((*list)[i], expected[i]);
    EXPECT_EQ(list->IndexOf(L"z"), 2);
    EXPECT_EQ(list->IndexOf(L"Ж"), -1);
    // The last line ends with a line break too, so joining and splitting are not exact mirrors for
    // text that lacks one.
    EXPECT_EQ(list->Text(), L"x\r\ny\r\nz\r\n");
    try {
      // With three strings, index 3 is the first one past the end.
      list->Strings(3);
      ADD_FAILURE() << "no index error";
    } catch (const EStringListError &e) {
      EXPECT_EQ(e.Message(), L"List index out of bounds (3)");
    }
    // For the cases without a window this is where one is made, and the strings gathered so far
    // must move into it.
    control->SetParent(Form);
    EXPECT_EQ(WindowStrings(*control, c.Memo), expected);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
  }
}

// Many items at once land after the ones there, in the box and in its window, and leave the text
// and the shown box as they were.
TEST_F(StandardControls, ComboBoxTakesManyItemsAtOnce) {
  for (const bool withWindow : {false, true}) {
    SCOPED_TRACE(withWindow ? "with window" : "before the window");
    TearDown();
    SetUp();
    Load("F: TForm { Width = 300 Height = 200 }");
    auto *box = new TComboBox(Form);
    if (withWindow) box->SetParent(Form);
    box->Items().Add(L"0");
    // "7" is not among the items, so it can survive the bulk insertion only as free text, not as a
    // selection.
    box->SetText(L"7");
    box->AddItems({L"1", L"2", L"3"});
    // Makes the window in the first round, carrying the stored items and text into it; in the
    // second round the parent is already this form.
    box->SetParent(Form);
    const std::vector<std::wstring> expected{L"0", L"1", L"2", L"3"};
    ASSERT_EQ(box->Items().Count(), 4);
    EXPECT_EQ(box->Items()[3], L"3");
    EXPECT_EQ(WindowStrings(*box, false), expected);
    EXPECT_EQ(box->Text(), L"7");
    EXPECT_TRUE(IsWindowVisible(box->Handle()));
  }
}

// The window holds the font of every change of face; a change of colour alone keeps the one it has.
TEST_F(StandardControls, EveryChangeOfTheFontsFaceReachesTheWindow) {
  Load("F: TForm { Width = 300 Height = 200 Field: TEdit { Left = 8 Top = 8 Text = \"12\" } }");
  auto &field = Get<TEdit>(L"Field");
  // Asks the window which font it draws with, so the comparison below sees the handle that was
  // really delivered.
  const auto windowFont = [&] {
    return reinterpret_cast<HFONT>(SendMessageW(field.Handle(), WM_GETFONT, 0, 0));
  };
  // The changes build on one another on the same field. The last one mixes a colour with a size,
  // so the part that leaves the face alone must not hide the part that alters it.
  const std::pair<const char *, std::function<void()>> changes[] = {
      {"size", [&] { field.Font.SetSize(14); }},
      {"colour", [&] { field.Font.SetColor(clRed); }},
      {"style", [&] { field.Font.SetStyle(fsBold); }},
      {"name", [&] { field.Font.SetName(L"Courier New"); }},
      {"colour and size", [&] { field.Font.SetColor(clBlue), field.Font.SetSize(9); }},
  };
  for (const auto &[what, change] : changes) {
    change();
    EXPECT_EQ(windowFont(), field.Font.Handle()) << what;
  }
}

TEST(StringLines, TextBreaksAtEveryKindOfLineEnd) {
  struct Case {
    const wchar_t *Text;
    std::vector<std::wstring> Lines;
  };
  // A carriage return with a line feed is one break, and either alone is a break too. A break at
  // the very end starts no further line, while breaks at the start give empty lines: "\r\n\r\nx"
  // is two empty lines and x.
  const Case cases[] = {
      {L"", {}},
      {L"one", {L"one"}},
      {L"one\r\n", {L"one"}},
      {L"one\r\ntwo\nthree\rfour", {L"one", L"two", L"three", L"four"}},
      {L"\r\n\r\nx", {L"", L"", L"x"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SplitLines(c.Text), c.Lines) << std::wstring(c.Text).size();
}

} // namespace
