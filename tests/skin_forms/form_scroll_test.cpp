// A skinned form whose AutoScroll is on scrolls with skinned bars of its provider's own: a bar in each
// direction the controls reach past the client area, a grip between two, the controls moved by each
// bar's travel, and everything back in place when the form is large enough or loses its skin.
#include "tests/skin_forms/form_fixture.h"

#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

#include <functional>
#include <memory>
#include <ostream>

// Google Test looks these operators up by the argument's own namespace. RECT lives in the global
// one, so they stand outside the unnamed namespace below, where EXPECT_EQ would not find them.
inline bool operator==(const RECT &A, const RECT &B) { return EqualRect(&A, &B); }
// Lets a failed comparison print the four edges in the order left, top, right, bottom.
inline std::ostream &operator<<(std::ostream &Out, const RECT &R) {
  return Out << "{" << R.left << ", " << R.top << ", " << R.right << ", " << R.bottom << "}";
}

namespace {

// The form has AutoScroll on before its provider is created, since the provider takes that setting
// over and clears it on the form. Tests that need more controls add them and then change the
// form's size, so that the bars are worked out again with the new controls.
struct ScrollingForm : ::testing::Test {
  TErrorCatcher Errors;
  // Must outlive the form and its provider: TearDown frees the form while this member still
  // exists.
  TsSkinManager Manager{nullptr};
  TForm *Form = nullptr;
  TsSkinProvider *Provider = nullptr;
  // Reaches 100 pixels below the client area.
  TPanel *Low = nullptr;

  void SetUp() override {
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
    Form = NewForm(true);
    Provider = Create<TsSkinProvider>(Form);
    Form->Show();
    // Its top is 40 below the client area and its height 60, so it ends 40 + 60 = 100 past the
    // lower edge of the 240-high form.
    Low = NewPanel(20, ClientHeight() + 40, 100, 60);
    // One pixel more than NewForm's 240 is a real change of size; the same bounds again would
    // bring no size message. Tests that go back to 240 rely on the same difference.
    Form->SetBounds(40, 40, 320, 241);
    Application()->ProcessMessages();
  }
  void TearDown() override {
    Free(Form);
    EXPECT_TRUE(Errors.Messages.empty());
  }
  static TForm *NewForm(bool AutoScroll) {
    auto *Made = new TForm(Application());
    Made->AutoScroll = AutoScroll;
    Made->SetBounds(40, 40, 320, 240);
    return Made;
  }
  // The form owns the panel and frees it. With alTop the form sets the width, so of the given size
  // the height alone counts.
  TPanel *NewPanel(int X, int Y, int W, int H, TAlign Align = alNone) {
    auto *Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(X, Y, W, H);
    Panel->SetAlign(Align);
    return Panel;
  }
  // The skinned bars are child windows lying inside the client area, so this width still includes
  // the strip that a vertical bar covers.
  int ClientWidth() const { return Form->ClientRect().right; }
  int ClientHeight() const { return Form->ClientRect().bottom; }
  // A child window's place in the form's client area, as the system has it.
  static RECT PlaceOf(TWinControl &Control) {
    RECT R;
    GetWindowRect(Control.WindowHandle(), &R);
    // GetWindowRect answers in screen coordinates. The two corners are mapped as two points into
    // the parent's client area, which makes the result comparable with ClientWidth and
    // ClientHeight.
    MapWindowPoints(nullptr, GetParent(Control.WindowHandle()), reinterpret_cast<POINT *>(&R), 2);
    return R;
  }
  // What the control shows on the screen, and what it paints when asked into a bitmap of its size.
  static std::unique_ptr<TBitmap> OnScreen(TWinControl &Control) {
    auto Shot = std::make_unique<TBitmap>(Control.Width(), Control.Height(), pf24bit);
    const window_dc Shown(Control.WindowHandle());
    // Copies what the window shows at this moment, so outstanding paint messages have to be
    // handled before the call.
    BitBlt(Shot->Canvas().Handle(), 0, 0, Control.Width(), Control.Height(), Shown.get(), 0, 0, SRCCOPY);
    return Shot;
  }
  static std::unique_ptr<TBitmap> Painted(TWinControl &Control) {
    auto Shot = std::make_unique<TBitmap>(Control.Width(), Control.Height(), pf24bit);
    // A device context passed with WM_PAINT makes the control paint there instead of in its
    // window, giving a reference that does not depend on the screen.
    Control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(Shot->Canvas().Handle()), 0);
    return Shot;
  }
  static TColor At(TBitmap &Shot, int X, int Y) { return static_cast<TColor>(Shot.Canvas().Pixel(X, Y)); }
  // The screen shows the skin's painting of the control, not the system's look of it.
  static void ExpectSkinnedOnScreen(TWinControl &Control, TColor SystemColor) {
    Application()->ProcessMessages();
    const auto Shown = OnScreen(Control), Skin = Painted(Control);
    int Same = 0, System = 0, Samples = 0;
    for (int Y = 0; Y < Control.Height(); Y += 3)
      for (int X = 0; X < Control.Width(); X += 3) {
        ++Samples;
        Same += At(*Shown, X, Y) == At(*Skin, X, Y);
        System += At(*Shown, X, Y) == SystemColor;
      }
    EXPECT_EQ(Same, Samples) << Control.ClassName();
    EXPECT_LT(System, Samples / 4) << Control.ClassName();
  }
};

TEST_F(ScrollingForm, ControlsBelowTheClientAreaBringASkinnedBarOnTheRight) {
  EXPECT_TRUE(Provider->FormAutoScroll);
  EXPECT_FALSE(Form->AutoScroll) << "the system's own bars would be painted over the skin";
  TsScrollBar *Bar = Provider->VertScrollBar;
  ASSERT_TRUE(Bar);
  EXPECT_TRUE(Bar->Visible());
  EXPECT_FALSE(Provider->HorzScrollBar);
  EXPECT_FALSE(Provider->Grip);
  const RECT Place = PlaceOf(*Bar);
  EXPECT_EQ(Place.right, ClientWidth());
  EXPECT_EQ(Place.right - Place.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(Place.top, 0);
  EXPECT_EQ(Place.bottom, ClientHeight());
  EXPECT_TRUE(Bar->SkinActive());
  ExpectSkinnedOnScreen(*Bar, TColor(GetSysColor(COLOR_SCROLLBAR)));
}

TEST_F(ScrollingForm, ControlsBelowAndRightOfItBringBothBarsAndAGripBetweenThem) {
  // Starts 50 past the right edge, while Low already reaches below, so both directions need a bar.
  NewPanel(ClientWidth() + 50, 10, 80, 40);
  Form->SetBounds(40, 40, 320, 240);
  ASSERT_TRUE(Provider->VertScrollBar && Provider->HorzScrollBar && Provider->Grip);
  const RECT Vert = PlaceOf(*Provider->VertScrollBar), Horz = PlaceOf(*Provider->HorzScrollBar),
             Grip = PlaceOf(*Provider->Grip);
  EXPECT_EQ(Horz.bottom, ClientHeight());
  EXPECT_EQ(Horz.right, Vert.left) << "each bar ends where the other begins";
  EXPECT_EQ(Vert.bottom, Horz.top);
  EXPECT_EQ(Grip, (RECT{Vert.left, Horz.top, Vert.right, Horz.bottom}));
  ExpectSkinnedOnScreen(*Provider->HorzScrollBar, TColor(GetSysColor(COLOR_SCROLLBAR)));
  ExpectSkinnedOnScreen(*Provider->Grip, TColor(GetSysColor(COLOR_BTNFACE)));
}

// The free controls and those aligned to the top move with the bar, by its travel.
TEST_F(ScrollingForm, ABarsTravelMovesTheControlsByAsMuch) {
  TPanel *Top = NewPanel(0, 0, 50, 30, alTop);
  Form->SetBounds(40, 40, 320, 240);
  TsScrollBar *Bar = Provider->VertScrollBar;
  ASSERT_TRUE(Bar);
  // Taken at position 0. Every expectation is measured from here and not from the previous step,
  // so an error that adds up over the moves forward and back would show.
  const int LowTop = Low->Top();
  for (const int Position : {1, 37, Bar->Max(), 5, 0}) {
    SCOPED_TRACE(Position);
    Bar->SetPosition(Position);
    // Both the control's own property and the window's real place are checked, as one could change
    // without the other.
    EXPECT_EQ(Low->Top(), LowTop - Position);
    EXPECT_EQ(PlaceOf(*Low).top, LowTop - Position);
    EXPECT_EQ(PlaceOf(*Top).top, -Position);
    EXPECT_EQ(PlaceOf(*Bar).top, 0) << "the bar stays where it is";
  }
  Bar->SetPosition(Bar->Max());
  EXPECT_LE(PlaceOf(*Low).bottom, ClientHeight()) << "the end of the travel shows the lowest control";
}

TEST_F(ScrollingForm, AHorizontalBarMovesTheControlsSideways) {
  TPanel *Wide = NewPanel(ClientWidth() + 30, 10, 80, 40);
  // Low now ends at 10 + 60 = 70, inside the client area, so the next resize has no reason to keep
  // a vertical bar.
  Low->SetTop(10);
  Form->SetBounds(40, 40, 320, 240);
  EXPECT_FALSE(Provider->VertScrollBar);
  TsScrollBar *Bar = Provider->HorzScrollBar;
  ASSERT_TRUE(Bar);
  const int WideLeft = Wide->Left();
  Bar->SetPosition(25);
  EXPECT_EQ(PlaceOf(*Wide).left, WideLeft - 25);
  EXPECT_EQ(PlaceOf(*Low).left, 20 - 25);
  EXPECT_EQ(PlaceOf(*Wide).top, 10);
}

TEST_F(ScrollingForm, TheBarsGoWhenTheFormIsLargeEnoughAndTheControlsComeBack) {
  const int LowTop = Low->Top();
  ASSERT_TRUE(Provider->VertScrollBar);
  // Scrolled to the end first, so that the controls have a shift to be brought back from.
  Provider->VertScrollBar->SetPosition(Provider->VertScrollBar->Max());
  // 260 higher than 240, which is more than the 100 that Low needs. The bar is read through the
  // provider again afterwards, because the old pointer no longer holds.
  Form->SetBounds(40, 40, 320, 500);
  EXPECT_FALSE(Provider->VertScrollBar);
  EXPECT_EQ(Low->Top(), LowTop);
  EXPECT_EQ(PlaceOf(*Low).top, LowTop);
  EXPECT_EQ(Provider->VertScrollOffset, 0);
  // Smaller again, the bar comes back at its start.
  Form->SetBounds(40, 40, 320, 240);
  ASSERT_TRUE(Provider->VertScrollBar);
  EXPECT_EQ(Provider->VertScrollBar->Position(), 0);
}

TEST_F(ScrollingForm, TakingTheSkinAwayTakesTheBarsAndBringsTheControlsBack) {
  const int LowTop = Low->Top();
  ASSERT_TRUE(Provider->VertScrollBar);
  // Low stands 30 higher when the skin goes, so its return to LowTop is a real move.
  Provider->VertScrollBar->SetPosition(30);
  Manager.SetActive(false);
  EXPECT_FALSE(Provider->VertScrollBar);
  EXPECT_EQ(PlaceOf(*Low).top, LowTop);
  Manager.SetActive(true);
  Application()->ProcessMessages();
  ASSERT_TRUE(Provider->VertScrollBar);
  EXPECT_TRUE(Provider->VertScrollBar->Visible());
}

TEST_F(ScrollingForm, AFormWithoutAutoScrollOrWithItsBarHiddenGetsNoBar) {
  struct TCase {
    const char *Name;
    bool AutoScroll, BarVisible;
  };
  for (const TCase &Case : {TCase{"no AutoScroll", false, true}, TCase{"its bar hidden", true, false}}) {
    SCOPED_TRACE(Case.Name);
    TForm *Other = NewForm(Case.AutoScroll);
    // This is the form's own scroll bar setting, made before the provider exists; the provider's
    // bar of the same name is the one checked below.
    Other->VertScrollBar.Visible = Case.BarVisible;
    auto *Deep = new TPanel(Other);
    Deep->SetParent(Other);
    // Ends at 450 in a form 241 high, so a missing bar comes from the case's setting and not from
    // a lack of need.
    Deep->SetBounds(10, 400, 50, 50);
    auto *Own = Create<TsSkinProvider>(Other);
    Other->Show();
    Other->SetBounds(40, 40, 320, 241);
    EXPECT_FALSE(Own->VertScrollBar);
    Free(Other);
  }
}

TEST_F(ScrollingForm, ScrollingFormsMadeAndFreedGiveBackWhatTheyTook) {
  const TCountsAround Counts = CountsAround(
      [&] {
        TForm *Other = NewForm(true);
        auto *Far = new TPanel(Other);
        Far->SetParent(Other);
        // Ends at 450 both ways, past the form's 320 by 241, so both bars exist when they are
        // moved below.
        Far->SetBounds(400, 400, 50, 50);
        auto *Own = Create<TsSkinProvider>(Other);
        Other->Show();
        Other->SetBounds(40, 40, 320, 241);
        // The form is freed while scrolled both ways, so the count covers bars in use and not just
        // bars at rest.
        Own->VertScrollBar->SetPosition(20);
        Own->HorzScrollBar->SetPosition(20);
        Free(Other);
        Application()->ProcessMessages();
      },
      100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

// With snapping on, a form moved near an edge lands flush with it, by the size the move brings; a
// maximised form keeps the place the system gives it, its frame outside the work area.
TEST_F(SkinnedForm, OnlyAFormThatIsNotMaximisedSnapsAndWithItsNewSize) {
  Provider->ScreenSnap = true;
  RECT Work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
  const int FX = Provider->FrameWidth(), FY = Provider->FrameHeight();
  struct TCase {
    const char *Name;
    std::function<void()> Act;
    RECT Lands;
  };
  // The form is 320 wide, so a left edge at Work.right - 329 puts its right edge 9 short and it
  // snaps; at - 330 the gap is 10 and it stays. In the third case the new width of 200 gives - 209
  // + 200 = -9, a snap, while the old width would put the right edge 111 past the work area.
  const TCase Cases[] = {
      {"moved 9 from the right edge",
       [&] { SetWindowPos(Wnd(), nullptr, Work.right - 329, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {Work.right - 320, 60, Work.right, 260}},
      {"moved 10 from the right edge",
       [&] { SetWindowPos(Wnd(), nullptr, Work.right - 330, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {Work.right - 330, 60, Work.right - 10, 260}},
      {"moved and made narrower, 9 from the right edge",
       [&] { SetWindowPos(Wnd(), nullptr, Work.right - 209, 60, 200, 150, SWP_NOZORDER); },
       {Work.right - 200, 60, Work.right, 210}},
      {"maximised",
       [&] { Form->SetWindowState(wsMaximized); },
       {Work.left - FX, Work.top - FY, Work.right + FX, Work.bottom + FY}},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Undoes a maximised state before the size is set, so each case starts from the same normal
    // window of 320 by 200.
    Form->SetWindowState(wsNormal);
    SetWindowPos(Wnd(), nullptr, 200, 100, 320, 200, SWP_NOZORDER);
    Case.Act();
    RECT R{};
    GetWindowRect(Wnd(), &R);
    EXPECT_EQ(R, Case.Lands);
  }
}

} // namespace
