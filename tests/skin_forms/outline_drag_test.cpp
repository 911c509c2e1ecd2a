// Moving and sizing a skinned form by an outline (ResizeMode rmBorder), under Xvfb: while the mouse is
// down the form stays where it is and an inverted outline shows on the screen; at the release the
// form takes the outline's place, and a drag whose mouse is taken away leaves the form alone.
#include "tests/resource_counts.h"
#include "tests/skin_forms/form_fixture.h"

#include "ui/Application.h"
#include "ui/Handles.h"

namespace {

struct OutlineDrag : SkinnedForm {
  void SetUp() override {
    SkinnedForm::SetUp();
    Provider->ResizeMode = rmBorder;
    Form->Constraints.MinWidth = 150;
    Form->Constraints.MinHeight = 100;
    Application()->ProcessMessages();
  }
  RECT Frame() const {
    RECT R;
    GetWindowRect(Wnd(), &R);
    return R;
  }
  // The mouse's messages as the system posts them: the press on the frame with its hit code, then,
  // with the mouse captured, moves and the release in client coordinates.
  void Post(UINT Message, WPARAM Code, POINT Screen) {
    POINT P = Screen;
    if (Message != WM_NCLBUTTONDOWN) ScreenToClient(Wnd(), &P);
    PostMessageW(Wnd(), Message, Code, MAKELPARAM(P.x, P.y));
    Application()->ProcessMessages();
  }
  bool Still(const RECT &Start) const {
    const RECT Now = Frame();
    return EqualRect(&Start, &Now);
  }
  static COLORREF ScreenPixel(POINT P) {
    const window_dc Screen(nullptr);
    return GetPixel(Screen.get(), P.x, P.y);
  }
};

struct TDragCase {
  const char *What;
  int Code;
  POINT At; // window-relative
  POINT Travel;
  RECT Change; // of the window's left, top, right and bottom
};

// The form is 320 x 200; it may not be made smaller than 150 x 100.
const TDragCase DragCases[] = {
    {"move by the caption", HTCAPTION, {100, 10}, {60, 40}, {60, 40, 60, 40}},
    {"size by the right border", HTRIGHT, {318, 100}, {50, 7}, {0, 0, 50, 0}},
    {"size by the bottom right corner", HTBOTTOMRIGHT, {318, 198}, {30, 20}, {0, 0, 30, 20}},
    {"size by the top left corner", HTTOPLEFT, {1, 1}, {-20, -10}, {-20, -10, 0, 0}},
    {"left border held at the smallest width", HTLEFT, {1, 100}, {400, 0}, {170, 0, 0, 0}},
    {"top border held at the smallest height", HTTOP, {100, 1}, {0, 400}, {0, 100, 0, 0}},
};

TEST_F(OutlineDrag, FormTakesTheOutlinesPlaceAtTheRelease) {
  for (const TDragCase &Case : DragCases) {
    SCOPED_TRACE(Case.What);
    const RECT Start = Frame();
    const POINT From{Start.left + Case.At.x, Start.top + Case.At.y};
    const POINT To{From.x + Case.Travel.x, From.y + Case.Travel.y};
    Post(WM_NCLBUTTONDOWN, Case.Code, From);
    Post(WM_MOUSEMOVE, MK_LBUTTON, To);
    EXPECT_EQ(GetCapture(), Wnd());
    EXPECT_TRUE(Still(Start));
    Post(WM_LBUTTONUP, 0, To);
    EXPECT_EQ(GetCapture(), nullptr);
    const RECT End = Frame();
    EXPECT_EQ(End.left - Start.left, Case.Change.left);
    EXPECT_EQ(End.top - Start.top, Case.Change.top);
    EXPECT_EQ(End.right - Start.right, Case.Change.right);
    EXPECT_EQ(End.bottom - Start.bottom, Case.Change.bottom);
    Form->SetBounds(40, 40, 320, 200);
    Application()->ProcessMessages();
  }
}

// "Move" from the system menu moves by the outline too, from wherever the mouse is, until a click.
TEST_F(OutlineDrag, MoveChosenFromTheMenuFollowsTheMouseUntilAClick) {
  const RECT Start = Frame();
  SetCursorPos(Start.left + 150, Start.top + 100);
  POINT From;
  GetCursorPos(&From);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MOVE, 0);
  EXPECT_EQ(GetCapture(), Wnd());
  // The system follows the real pointer with moves of its own: it goes where the message says.
  SetCursorPos(From.x + 30, From.y + 20);
  Post(WM_MOUSEMOVE, 0, {From.x + 30, From.y + 20});
  EXPECT_TRUE(Still(Start));
  Post(WM_LBUTTONUP, 0, {From.x + 30, From.y + 20});
  EXPECT_EQ(GetCapture(), nullptr);
  const RECT End = Frame();
  EXPECT_EQ(End.left - Start.left, 30);
  EXPECT_EQ(End.top - Start.top, 20);
}

TEST_F(OutlineDrag, OutlineShowsWhileTheMouseIsDownAndGoesWithIt) {
  const RECT Start = Frame();
  const POINT From{Start.left + 100, Start.top + 10};
  // A point of the outline's bottom edge after a move by (60, 40), beside the window.
  const POINT OnOutline{Start.right + 30, Start.bottom + 40 - 1};
  const COLORREF Screen = ScreenPixel(OnOutline);
  Post(WM_NCLBUTTONDOWN, HTCAPTION, From);
  Post(WM_MOUSEMOVE, MK_LBUTTON, {From.x + 60, From.y + 40});
  EXPECT_NE(ScreenPixel(OnOutline), Screen);
  Post(WM_MOUSEMOVE, MK_LBUTTON, {From.x + 120, From.y + 80});
  EXPECT_EQ(ScreenPixel(OnOutline), Screen);
  Post(WM_MOUSEMOVE, MK_LBUTTON, {From.x + 60, From.y + 40});
  EXPECT_NE(ScreenPixel(OnOutline), Screen);

  // The mouse taken by another window gives the drag up: the outline goes, the form stays.
  ReleaseCapture();
  Application()->ProcessMessages();
  EXPECT_EQ(ScreenPixel(OnOutline), Screen);
  EXPECT_TRUE(Still(Start));
  Post(WM_LBUTTONUP, 0, {From.x + 60, From.y + 40});
  EXPECT_TRUE(Still(Start));
}

TEST_F(OutlineDrag, DragsGiveBackWhatTheyTook) {
  const auto Round = [this](bool GivenUp) {
    const RECT Start = Frame();
    const POINT From{Start.left + 100, Start.top + 10};
    Post(WM_NCLBUTTONDOWN, HTCAPTION, From);
    Post(WM_MOUSEMOVE, MK_LBUTTON, {From.x + 20, From.y + 10});
    if (GivenUp) ReleaseCapture();
    Post(WM_LBUTTONUP, 0, {From.x + 20, From.y + 10});
  };
  Round(false);
  const TResourceCounts Start = CountResources();
  for (int i = 0; i < 5; ++i) {
    Round(false);
    Round(true);
  }
  EXPECT_EQ(CountResources(), Start);
}

} // namespace
