// What the chain raises and carries beyond plain window messages: native
// controls painting into a given DC, item messages reaching owner-drawn
// children, characters turned into accelerators, keys left to editors that
// want them, and the control messages the library sends itself.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "tests/ui/controls_fixture.h"
#include "tests/ui/pixels.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"

namespace {

using ControlMessages = ControlsFixture;

// Counts the pixels in the area that differ from the colour. Taken after Fill with the same
// colour, it is the number of pixels a paint has changed, less those it happened to paint in that
// colour.
int PixelsNot(const TPixels &pixels, int width, int height, COLORREF colour) {
  int count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      count += pixels.At(x, y) != colour;
  return count;
}

// Gives the bitmap a known ground, so that what a control paints afterwards can be told from what
// was there before. The brush has to live until FillRect returns.
void Fill(const TPixels &pixels, int width, int height, COLORREF colour) {
  RECT r{0, 0, width, height};
  unique_hbrush brush(CreateSolidBrush(colour));
  FillRect(pixels.Dc(), &r, brush.get());
}

// A windowless control that paints itself red.
class TRedSpot : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  // Paints from 0,0 in the control's own coordinates, wherever its parent places it: the spot set
  // at 100,4 still fills 0..20 both ways.
  void Paint() override {
    RECT r{0, 0, Width(), Height()};
    Canvas().Brush.Color = clRed;
    Canvas().FillRect(r);
  }
};

TEST_F(ControlMessages, NativeControlPaintsItsFaceIntoAGivenDC) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
                     Field: TEdit { Left = 8 Top = 8 Width = 160 Height = 24 Text = "WWWWWWWW" } })");
  TEdit &field = Get<TEdit>(L"Field");
  TPixels pixels(160, 24);
  Fill(pixels, 160, 24, RGB(0, 255, 0));
  // WM_PAINT with a DC in wParam asks the control to draw there instead of on the screen. The
  // bound of 20 is small against 160 * 24 = 3840 pixels: the test asks whether the face was
  // painted, not how it looks.
  field.Perform(WM_PAINT, reinterpret_cast<WPARAM>(pixels.Dc()));
  EXPECT_GT(PixelsNot(pixels, 160, 24, RGB(0, 255, 0)), 20);
}

TEST_F(ControlMessages, WindowlessChildrenArePaintedOverANativeFaceOnlyInCustomPaint) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
                     Field: TEdit { Left = 8 Top = 8 Width = 160 Height = 40 } })");
  TEdit &field = Get<TEdit>(L"Field");
  auto *spot = Create<TRedSpot>(Form);
  spot->SetParent(&field);
  spot->SetBounds(100, 4, 20, 20);
  // The same paint runs without and with csCustomPaint, each time into a fresh green bitmap, so
  // that a red pixel from one round can't pass for the result of the other.
  for (const TControlState state : {TControlState(0), TControlState(csCustomPaint)}) {
    SCOPED_TRACE(state);
    TPixels pixels(160, 40);
    Fill(pixels, 160, 40, RGB(0, 255, 0));
    field.ControlState = state;
    field.Perform(WM_PAINT, reinterpret_cast<WPARAM>(pixels.Dc()));
    // The spot covers 100..120 by 4..24 in the field, so 110,14 is its middle. Both sides are
    // bools: red is wanted with the flag, and its absence without it.
    EXPECT_EQ(pixels.At(110, 14) == RGB(255, 0, 0), state == csCustomPaint);
  }
  // The last round leaves csCustomPaint set; it is cleared before the fixture deletes the form.
  field.ControlState = 0;
}

TEST_F(ControlMessages, ChildWindowsHaveTheirOwnControlIds) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
                     A: TEdit { Left = 8 Top = 8 } B: TEdit { Left = 8 Top = 40 } })");
  const int a = GetDlgCtrlID(Get<TEdit>(L"A").Handle()), b = GetDlgCtrlID(Get<TEdit>(L"B").Handle());
  // GetDlgCtrlID also returns 0 when it fails, so a zero would not count as an id. Ids have to
  // differ because the system names the sending child by its id in messages to the parent.
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
}

// An owner-drawn sorted list without strings: the system asks its parent to measure, compare and
// delete its items.
class TOwnerList : public TWinControl {
public:
  using TWinControl::TWinControl;
  // The item messages in order of arrival; the test counts them by kind.
  std::vector<UINT> Seen;
  // Answers the three item messages itself and keeps them from the inherited procedure; the rest
  // go on to TWinControl. The height travels back through the structure LParam points to, the
  // comparison through Result.
  void WndProc(TMessage &m) override {
    if (m.Msg == CN_MEASUREITEM) reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam)->itemHeight = 19;
    if (m.Msg == CN_COMPAREITEM) {
      auto *items = reinterpret_cast<COMPAREITEMSTRUCT *>(m.LParam);
      // Gives -1, 0 or 1: for data 10 and 20 it is -1, for equal data 0, and for 20 and 10 the
      // comparison yields true, which becomes 1.
      m.Result = items->itemData1 < items->itemData2 ? -1 : items->itemData1 > items->itemData2;
    }
    if (m.Msg == CN_MEASUREITEM || m.Msg == CN_COMPAREITEM || m.Msg == CN_DELETEITEM) {
      Seen.push_back(m.Msg);
      return;
    }
    TWinControl::WndProc(m);
  }

protected:
  // The inherited parameters come first, and the list styles are added to them with |= so that the
  // style bits already set stay. LBS_HASSTRINGS is left out: with it the list box would sort by
  // text and send no compare message.
  void CreateParams(TCreateParams &p) override {
    TWinControl::CreateParams(p);
    p.BaseClassName = L"LISTBOX";
    p.Style |= LBS_OWNERDRAWFIXED | LBS_SORT;
  }
};

TEST_F(ControlMessages, ItemMessagesReachTheOwnerDrawnChild) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200 })");
  auto *list = Create<TOwnerList>(Form);
  list->SetParent(Form);
  list->SetBounds(8, 8, 120, 100);
  const HWND wnd = list->Handle();
  // A list of fixed item height asks for it once, while its window is being created. Reading 19
  // back shows that the parent passed the message on even that early.
  EXPECT_EQ(SendMessageW(wnd, LB_GETITEMHEIGHT, 0, 0), 19);
  // Without strings the lParam is the item's data, not a pointer to text. Adding 10 after 20 makes
  // the list compare them, and the answer -1 puts 10 at index 0.
  SendMessageW(wnd, LB_ADDSTRING, 0, 20);
  SendMessageW(wnd, LB_ADDSTRING, 0, 10);
  EXPECT_EQ(SendMessageW(wnd, LB_GETITEMDATA, 0, 0), 10);
  SendMessageW(wnd, LB_DELETESTRING, 0, 0);
  auto count = [&](UINT msg) { return std::count(list->Seen.begin(), list->Seen.end(), msg); };
  EXPECT_EQ(count(CN_MEASUREITEM), 1);
  // How many comparisons a sort needs is the system's affair, so one is enough. The other two
  // counts are exact: one measuring at creation and one deletion, as the item with 20 is still in
  // the list.
  EXPECT_GE(count(CN_COMPAREITEM), 1);
  EXPECT_EQ(count(CN_DELETEITEM), 1);
}

// The letter after & is the accelerator. The label passes its own to the control in FocusControl,
// which is declared after it, so that name can't be resolved until the later object has been read.
const char *AcceleratorLayout = R"(
  F: TForm { Left = 40 Top = 40 Width = 360 Height = 200
    YearLabel: TLabel { Left = 8 Top = 8 Caption = "&Год" FocusControl = Year }
    Year: TEdit { Left = 60 Top = 8 Width = 100 }
    Other: TEdit { Left = 60 Top = 40 Width = 100 }
    Go: TButton { Left = 200 Top = 8 Caption = "&Расчёт" OnClick = Clicked }
  })";

// A key as the system queues it for the window with the focus, run through the program's own loop.
void Press(UINT msg, wchar_t ch) {
  // Posted, not sent, so that the message passes through the loop, where it can be taken as an
  // accelerator before it is dispatched. The focus must already be set, as it decides the
  // receiver; the lParam of 1 is a repeat count of one.
  PostMessageW(GetFocus(), msg, ch, 1);
  Application()->ProcessMessages();
}

TEST_F(ControlMessages, CharactersReachAcceleratorsUnlessTheFocusedControlTakesTyping) {
  int clicks = 0;
  Counter(L"Clicked", clicks);
  Load(AcceleratorLayout);
  TEdit &year = Get<TEdit>(L"Year"), &other = Get<TEdit>(L"Other");
  TButton &go = Get<TButton>(L"Go");
  other.SetFocus();
  // WM_SYSCHAR is a letter typed with Alt, so it works as an accelerator though an edit has the
  // focus. The small letter matches the capital in the caption.
  Press(WM_SYSCHAR, L'г');
  EXPECT_TRUE(year.Focused());
  // Without Alt the letter is typing for an edit: it lands in Year's text and the button of that
  // letter is not clicked.
  Press(WM_CHAR, L'р');
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(year.Text(), L"р");
  go.SetFocus();
  // A button takes no typing, so here the plain letter is enough to click it, and the next one
  // moves the focus to Year.
  Press(WM_CHAR, L'Р');
  EXPECT_EQ(clicks, 1);
  Press(WM_CHAR, L'г');
  EXPECT_TRUE(year.Focused());
}

TEST_F(ControlMessages, ButtonThatDisablesItselfHandsTheFocusOn) {
  Form->RegisterMethod(
      L"Started", TNotifyEvent([](TObject *sender) { static_cast<TButton *>(sender)->SetEnabled(false); }));
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
            Start: TButton { Left = 8 Top = 8 Caption = "Старт" OnClick = Started }
            Stop: TButton { Left = 8 Top = 40 Caption = "Стоп" } })");
  TButton &start = Get<TButton>(L"Start");
  start.SetFocus();
  // Space presses the button on the way down and clicks it on the way up, so the handler disables
  // the button while it still holds the focus. Keys would go nowhere if the focus stayed there.
  Press(WM_KEYDOWN, VK_SPACE);
  Press(WM_KEYUP, VK_SPACE);
  EXPECT_FALSE(start.Enabled());
  EXPECT_TRUE(Get<TButton>(L"Stop").Focused());
}

// Whether a control has the focus is taken from the focus messages of the library's windows; the
// focus also passes through windows the library hears nothing from, and through none.
TEST_F(ControlMessages, FocusedFollowsTheFocusThroughWindowsTheLibraryDidNotMake) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
            First: TEdit { Left = 8 Top = 8 Width = 100 }
            Second: TEdit { Left = 8 Top = 40 Width = 100 } })");
  TEdit &first = Get<TEdit>(L"First"), &second = Get<TEdit>(L"Second");
  // Made directly through the system, so no control object stands behind it. It is destroyed at
  // the end of the test body, before the fixture deletes the form that is its parent.
  const unique_hwnd foreign(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 8, 80, 100, 24,
                                            Form->Handle(), nullptr, nullptr, nullptr));
  struct TStep {
    const char *What;
    HWND Focus;
    bool First, Second;
  };
  // The order matters, as each step starts from the focus the one before it left. Second, for
  // instance, gets it from the foreign window, and a null handle leaves no window with the focus.
  const TStep steps[] = {
      {"first", first.Handle(), true, false},
      {"a window of no control", foreign.get(), false, false},
      {"second, from that window", second.Handle(), false, true},
      {"no window", nullptr, false, false},
      {"first again", first.Handle(), true, false},
      {"the form itself", Form->Handle(), false, false},
  };
  for (const TStep &step : steps) {
    SetFocus(step.Focus);
    EXPECT_EQ(first.Focused(), step.First) << step.What;
    EXPECT_EQ(second.Focused(), step.Second) << step.What;
    // The form counts as focused just when its own window has the focus, not when a child has it.
    EXPECT_EQ(Form->Focused(), step.Focus == Form->Handle()) << step.What;
  }
}

// A window the library did not make (an editor a list view opens over an item) that wants every key.
LRESULT CALLBACK WantsAllKeys(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  // Asked by the loop before it treats a key as a dialog key; the answer claims Enter and Escape
  // as well. The data is the address of the test's vector, so the subclass must be removed while
  // that vector lives.
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (msg == WM_KEYDOWN) reinterpret_cast<std::vector<WPARAM> *>(data)->push_back(wParam);
  return DefSubclassProc(wnd, msg, wParam, lParam);
}

TEST_F(ControlMessages, EditorInsideAControlKeepsEnterAndEscape) {
  int clicks = 0;
  Counter(L"Clicked", clicks);
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 360 Height = 200
            Holder: TEdit { Left = 8 Top = 8 Width = 200 Height = 60 }
            Ok: TButton { Left = 220 Top = 8 Caption = "OK" Default = true OnClick = Clicked }
            No: TButton { Left = 220 Top = 40 Caption = "Отмена" Cancel = true OnClick = Clicked } })");
  std::vector<WPARAM> keys;
  HWND editor = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                Get<TEdit>(L"Holder").Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowSubclass(editor, WantsAllKeys, 1, reinterpret_cast<DWORD_PTR>(&keys));
  SetFocus(editor);
  // Enter would click the default button and Escape the cancel button. Both share one counter, so
  // a zero clears both, and the recorded keys show that they reached the editor instead of being
  // lost.
  Press(WM_KEYDOWN, VK_RETURN);
  Press(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
  RemoveWindowSubclass(editor, WantsAllKeys, 1);
  DestroyWindow(editor);
}

struct RaisedCase {
  const char *Name;
  UINT Msg;
  std::function<void(TEdit &watched, TEdit &other)> Act;
};

TEST_F(ControlMessages, LibraryRaisesItsControlMessagesWhereTheyHappen) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 360 Height = 200
            Watched: TEdit { Left = 8 Top = 8 Width = 100 } Other: TEdit { Left = 8 Top = 40 Width = 100 } })");
  const RaisedCase cases[] = {
      {"invalidated", CM_INVALIDATE, [](TEdit &w, TEdit &) { w.Invalidate(); }},
      {"border changed", CM_CTL3DCHANGED, [](TEdit &w, TEdit &) { w.SetCtl3D(false); }},
      {"text typed", CM_CHANGED, [](TEdit &w, TEdit &) { SendMessageW(w.Handle(), WM_CHAR, L'7', 1); }},
      {"focused", CM_UIACTIVATE,
       [](TEdit &w, TEdit &o) {
         // Moving the focus away first makes the second call a real change, whatever the earlier
         // cases left behind; the cases share one form.
         o.SetFocus();
         w.SetFocus();
       }},
      {"focus left", CM_CANCELMODE,
       [](TEdit &w, TEdit &o) {
         w.SetFocus();
         o.SetFocus();
       }},
      // Last: a hidden control takes no focus.
      {"hidden", CM_SHOWINGCHANGED, [](TEdit &w, TEdit &) { w.Hide(); }},
  };
  for (const RaisedCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit &watched = Get<TEdit>(L"Watched"), &other = Get<TEdit>(L"Other");
    std::vector<UINT> seen;
    const TWndMethod saved = watched.WindowProc;
    // Stands in front of the control's procedure, notes the message and passes it on, so the
    // control behaves as usual.
    watched.WindowProc = [&](TMessage &m) {
      seen.push_back(m.Msg);
      saved(m);
    };
    c.Act(watched, other);
    // Put back before seen and saved go out of scope, since the replacement holds references to
    // both.
    watched.WindowProc = saved;
    // Looks for the message among the others, as one action can raise several.
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.Msg), seen.end());
  }
  EXPECT_FALSE(IsWindowVisible(Get<TEdit>(L"Watched").Handle()));
}

} // namespace
