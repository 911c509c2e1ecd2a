// The skinned scroll bar in a window: its parts painted from the skin's scroll-bar sections, presses that
// step and repeat, a dragged thumb, the hints it pauses, keys, its range rules, and the switch between its
// own window and the system's bar when the skin comes and goes.
#include "skin/controls/sScrollBar.h"
#include "skin/sHintHold.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_controls/shown_form_fixture.h"

namespace {

constexpr TColor TrackBefore = 0x00204060, TrackAfter = 0x00406020, Thumb = 0x00A0A0A0, HotThumb = 0x00C0C0C0,
                 Button = 0x00303030;

LPARAM Point(int X, int Y) { return MAKELPARAM(X, Y); }

// The mouse over a client point of the bar: the system's hit tests see where it is.
void MouseTo(TsScrollBar *Bar, int Y) {
  POINT At{8, Y};
  ClientToScreen(Bar->Handle(), &At);
  SetCursorPos(At.x, At.y);
  Application()->ProcessMessages(); // the moves that brought it there come first
}

struct ScrollBar : ShownSkinnedForm {
  void SetUp() override {
    ShownSkinnedForm::SetUp();
    UseSections({PlainSection(L"SCROLLBAR1V", TrackBefore, TrackBefore),
                 PlainSection(L"SCROLLBAR2V", TrackAfter, TrackAfter),
                 PlainSection(L"SCROLLSLIDERV", Thumb, HotThumb),
                 PlainSection(L"SCROLLBTNTOP", Button, Button),
                 PlainSection(L"SCROLLBTNBOTTOM", Button, Button)});
  }
  // A vertical bar 17 x 200 over 0..90 with a page of 10: its thumb is 17 pixels long, at 91..107 for 45.
  TsScrollBar *NewBar(int Position = 45) {
    auto *Bar = NewComponent<TsScrollBar>(Form);
    Bar->SkinData.SetSkinManager(&Manager);
    Bar->SetKind(sbVertical);
    Bar->SetBounds(10, 10, 17, 200);
    Bar->SetParent(Form);
    Bar->Loaded();
    Bar->SetParams(Position, 0, 90);
    Bar->SetPageSize(10);
    Bar->HandleNeeded();
    return Bar;
  }
  std::wstring WindowClass(TsScrollBar *Bar) {
    wchar_t Name[64]{};
    GetClassNameW(Bar->Handle(), Name, 64);
    return Name;
  }
};

TEST_F(ScrollBar, PaintsButtonsTracksAndThumbFromTheScrollSections) {
  TsScrollBar *Bar = NewBar(45);
  auto Shot = Picture(*Bar);
  const std::pair<int, TColor> Rows[] = {{0, Button},   {16, Button}, {17, TrackBefore}, {90, TrackBefore},
                                         {91, Thumb},   {107, Thumb}, {108, TrackAfter}, {182, TrackAfter},
                                         {183, Button}, {199, Button}};
  for (const auto &[Y, Color] : Rows) {
    SCOPED_TRACE(testing::Message() << "row " << Y);
    EXPECT_EQ(At(*Shot, 8, Y), Color);
  }
}

TEST_F(ScrollBar, AHeldButtonStepsAtOnceThenRepeatsUntilReleased) {
  TsScrollBar *Bar = NewBar(0);
  int Changes = 0;
  Bar->OnChange = [&](TObject *) { ++Changes; };
  MouseTo(Bar, 190);
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 190));
  EXPECT_EQ(Bar->Position(), 1);
  EXPECT_EQ(Bar->PartStates()[spSecondButton], 2);
  EXPECT_TRUE(WaitFor([&] { return Bar->Position() >= 4; }));
  Bar->Perform(WM_LBUTTONUP, 0, Point(8, 190));
  const int Released = Bar->Position();
  EXPECT_EQ(Changes, Released);
  EXPECT_EQ(Bar->PartStates()[spSecondButton], 1);
  EXPECT_EQ(Bar->ScrollCode(), scLineDown);
  // No tick after the release.
  WaitFor([start = GetTickCount()] { return GetTickCount() - start > 300; });
  EXPECT_EQ(Bar->Position(), Released);
}

TEST_F(ScrollBar, AHeldTrackPagesUntilTheThumbReachesTheCursor) {
  TsScrollBar *Bar = NewBar(0);
  Bar->LargeChange = 10;
  MouseTo(Bar, 150); // the position 75
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 150));
  EXPECT_EQ(Bar->Position(), 10);
  EXPECT_TRUE(WaitFor([&] { return Bar->Position() >= 80; }));
  WaitFor([start = GetTickCount()] { return GetTickCount() - start > 400; });
  EXPECT_EQ(Bar->Position(), 80);
  Bar->Perform(WM_LBUTTONUP, 0, Point(8, 150));
}

// Dragging from Y0 to Y1 by mouse moves only, as under capture where Wine sends no hit tests.
void Drag(TsScrollBar *Bar, int Y0, int Y1, bool Release = true, bool DoubleClick = false) {
  MouseTo(Bar, Y0);
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, Y0));
  if (DoubleClick) Bar->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, Point(8, Y0));
  MouseTo(Bar, (Y0 + Y1) / 2);
  Bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, Point(8, (Y0 + Y1) / 2));
  MouseTo(Bar, Y1);
  Bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, Point(8, Y1));
  if (Release) Bar->Perform(WM_LBUTTONUP, 0, Point(8, Y1));
}

TEST_F(ScrollBar, ADraggedThumbFollowsMouseMovesAndAStiffBarReportsOnceFromWhereTheDragBegan) {
  for (const bool Smooth : {true, false}) {
    SCOPED_TRACE(Smooth ? "smooth" : "stiff");
    TsScrollBar *Bar = NewBar(45);
    Bar->Smooth = Smooth;
    std::vector<int> Previous;
    Bar->OnLinkedChange = [&](TObject *, int Before) { Previous.push_back(Before); };
    Drag(Bar, 99, 129, true, true); // 30 of 149 free pixels: 18 positions of 90, and one of rounding
    EXPECT_EQ(Bar->Position(), 64);
    Drag(Bar, 129, 109);
    EXPECT_EQ(Bar->Position(), 51);
    if (Smooth)
      EXPECT_EQ(Previous, (std::vector<int>{45, 54, 64, 57}));
    else
      EXPECT_EQ(Previous, (std::vector<int>{45, 64}));
    delete Bar;
  }
}

TEST_F(ScrollBar, LosingTheCaptureEndsADragAndItsRepeat) {
  TsScrollBar *Bar = NewBar(45);
  Bar->Smooth = false;
  int Changes = 0;
  Bar->OnChange = [&](TObject *) { ++Changes; };
  Drag(Bar, 99, 129, false);
  EXPECT_EQ(Changes, 0);
  SetCapture(Form->Handle());
  ReleaseCapture();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Bar->PartStates()[spThumb], 0);
  // The drag is over: a later move does not take the thumb along.
  MouseTo(Bar, 160);
  Bar->Perform(WM_MOUSEMOVE, 0, Point(8, 160));
  EXPECT_EQ(Bar->Position(), 64);
}

TEST_F(ScrollBar, HintsArePausedFromAPressToItsEndAndOnlyThen) {
  TsScrollBar *Bar = NewBar(45);
  for (const bool Shown : {true, false}) {
    Application()->ShowHint = Shown;
    Bar->Perform(WM_LBUTTONUP, 0, Point(8, 50)); // a release without a press
    EXPECT_EQ(Application()->ShowHint, Shown);
    Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 99));
    EXPECT_FALSE(Application()->ShowHint);
    Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 99));
    Bar->Perform(WM_LBUTTONUP, 0, Point(8, 99));
    EXPECT_EQ(Application()->ShowHint, Shown);
    Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 99));
    SetCapture(Form->Handle()); // the press ends elsewhere
    ReleaseCapture();
    EXPECT_EQ(Application()->ShowHint, Shown);
  }
  Application()->ShowHint = true;
}

TEST_F(ScrollBar, HintsHeldByAPressedButtonStayOffUntilBothAreReleased) {
  TsScrollBar *Bar = NewBar(45);
  THintHold Button; // a skinned button held down meanwhile
  Button.Take();
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 99));
  Button.Release();
  EXPECT_FALSE(Application()->ShowHint) << "the bar is still held";
  Bar->Perform(WM_LBUTTONUP, 0, Point(8, 99));
  EXPECT_TRUE(Application()->ShowHint);
}

TEST_F(ScrollBar, KeysMoveByStepsAndToTheEnds) {
  TsScrollBar *Bar = NewBar(45);
  Bar->SmallChange = 2;
  Bar->LargeChange = 10;
  const std::pair<WORD, int> Keys[] = {{VK_HOME, 0}, {VK_DOWN, 2},  {VK_RIGHT, 4}, {VK_NEXT, 14},
                                       {VK_UP, 12},  {VK_PRIOR, 2}, {VK_LEFT, 0},  {VK_LEFT, 0},
                                       {VK_END, 90}, {VK_NEXT, 90}};
  for (const auto &[Key, Position] : Keys) {
    SCOPED_TRACE(testing::Message() << "key " << Key);
    Bar->Perform(WM_KEYDOWN, Key, 0);
    EXPECT_EQ(Bar->Position(), Position);
  }
}

TEST_F(ScrollBar, PositionsPastTheEndsAreHeldAndChangeNothingAtThem) {
  TsScrollBar *Bar = NewBar(88);
  int Changes = 0;
  Bar->OnChange = [&](TObject *) { ++Changes; };
  Bar->SetPosition(95);
  EXPECT_EQ(Bar->Position(), 90);
  EXPECT_EQ(Changes, 1);
  Bar->SetPosition(95);
  EXPECT_EQ(Changes, 1);
}

TEST_F(ScrollBar, AnEmptyRangeIsReportedWhenSkinnedAndRaisesOnlyWhenReversedWithoutASkin) {
  TsScrollBar *Bar = NewBar(45);
  Bar->SetName(L"Bar");
  {
    TErrorCatcher Errors;
    Bar->SetParams(0, 5, 5);
    ASSERT_EQ(Errors.Messages.size(), 1u);
    EXPECT_EQ(Errors.Messages[0], L"Scrollbar property out of range\r\nMax = 5(Bar)");
    EXPECT_EQ(Bar->Max(), 5);
  }
  Manager.LoadedSkin->Active = false;
  Bar->SetParams(0, 3, 3);
  EXPECT_EQ(Bar->Min(), 3);
  EXPECT_THROW(Bar->SetParams(0, 3, 2), EInvalidOperation);
  EXPECT_EQ(Bar->Max(), 3);
}

// A substitute bar follows whatever range its control reports, from inside the control's paint: an
// empty or reversed range is held to its minimum without a message, skinned or not, and the bar paints.
TEST_F(ScrollBar, AFollowedEmptyRangeIsHeldQuietlyToItsMinimum) {
  struct TCase {
    int Position, Min, Max;
  };
  for (const bool Skinned : {true, false})
    for (const TCase &C : {TCase{45, 5, 5}, TCase{45, 3, -4}, TCase{-1, 0, 0}}) {
      SCOPED_TRACE(testing::Message() << (Skinned ? "skinned " : "plain ") << C.Min << ".." << C.Max);
      Manager.LoadedSkin->Active = Skinned;
      TsScrollBar *Bar = NewBar(45);
      TErrorCatcher Errors;
      EXPECT_NO_THROW(Bar->FollowRange(C.Position, C.Min, C.Max));
      RedrawWindow(Bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_TRUE(Errors.Messages.empty());
      EXPECT_EQ(Bar->Min(), C.Min);
      EXPECT_EQ(Bar->Max(), C.Min);
      EXPECT_EQ(Bar->Position(), C.Min);
      delete Bar;
    }
  Manager.LoadedSkin->Active = true;
}

TEST_F(ScrollBar, TheWindowIsTheSystemBarWithoutASkinAndItsOwnWithOne) {
  TsScrollBar *Bar = NewBar(45);
  EXPECT_EQ(WindowClass(Bar), L"VantrelWindow");
  Manager.LoadedSkin->Active = false;
  Bar->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
               reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(WindowClass(Bar), L"Vantrel.SCROLLBAR");
  SCROLLINFO Info{sizeof Info, SIF_ALL};
  GetScrollInfo(Bar->Handle(), SB_CTL, &Info);
  EXPECT_EQ(Info.nMax, 90);
  EXPECT_EQ(Info.nPos, 45);
  Manager.LoadedSkin->Active = true;
  Bar->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetSkin), reinterpret_cast<LPARAM>(&Manager));
  EXPECT_EQ(WindowClass(Bar), L"VantrelWindow");
}

// A new skin is inactive while its set-skin command goes round: the bar keeps its own window through the
// set-skin and refresh commands rather than becoming the system bar and being made again.
TEST_F(ScrollBar, ANewSkinsBroadcastKeepsTheBarsOwnWindow) {
  TsScrollBar *Bar = NewBar(45);
  const HWND Before = Bar->Handle();
  const auto Send = [&](WORD Command) {
    Bar->Perform(SkinCommandMessage, SkinCommandWParam(Command), reinterpret_cast<LPARAM>(&Manager));
  };
  Manager.LoadedSkin->Active = false;
  Send(SkinCommandSetSkin);
  EXPECT_EQ(Bar->Handle(), Before);
  Manager.LoadedSkin->Active = true;
  Send(SkinCommandRefresh);
  EXPECT_EQ(Bar->Handle(), Before);
  EXPECT_EQ(WindowClass(Bar), L"VantrelWindow");
}

TEST_F(ScrollBar, BarsPaintedPressedAndFreedGiveBackTheirResources) {
  delete NewBar(45); // the first painting loads what stays
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 20; ++i) {
    TsScrollBar *Bar = NewBar(i);
    Picture(*Bar);
    Bar->SetEnabled(false);
    Picture(*Bar);
    Bar->SetEnabled(true);
    Drag(Bar, 50, 120);
    delete Bar;
  }
  Application()->ProcessMessages();
  EXPECT_EQ(CountResources(), Before);
}

} // namespace
