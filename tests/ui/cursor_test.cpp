// The mouse cursor over a window's client area: the cursor of the windowless child under the
// mouse, else the window's own, else the window class's.
#include "tests/ui/controls_fixture.h"
#include "ui/Image.h"

namespace {

struct ControlCursor : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    Load(R"(
      F: TForm {
        Left = 40 Top = 40 Width = 300 Height = 200 BorderStyle = bsSingle
        Chart: TImage { Left = 10 Top = 10 Width = 100 Height = 100 Cursor = crHandPoint }
        Plain: TImage { Left = 150 Top = 10 Width = 100 Height = 100 }
      })");
  }
  // Puts the mouse over a client point, lets the window choose its cursor as the system asks it
  // to, and answers the cursor shown.
  HCURSOR CursorAt(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Form->Handle(), &p);
    SetCursorPos(p.x, p.y);
    SetCursor(nullptr);
    SendMessageW(Form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Form->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  }
  static HCURSOR System(const wchar_t *id) { return LoadCursorW(nullptr, id); }
};

TEST_F(ControlCursor, WindowlessChildShowsItsOwnCursorElseTheWindows) {
  EXPECT_EQ(CursorAt(50, 50), System(IDC_HAND));
  EXPECT_NE(CursorAt(200, 50), System(IDC_HAND));
  Form->Cursor = crCross;
  EXPECT_EQ(CursorAt(200, 50), System(IDC_CROSS));
  EXPECT_EQ(CursorAt(280, 150), System(IDC_CROSS));
  EXPECT_EQ(CursorAt(50, 50), System(IDC_HAND));
}

// As the flying-star chart does on every mouse move.
TEST_F(ControlCursor, CursorSetByCodeShowsAtTheNextMove) {
  auto &chart = Get<TImage>(L"Chart");
  chart.Cursor = crDefault;
  EXPECT_NE(CursorAt(50, 50), System(IDC_HAND));
  chart.Cursor = crHandPoint;
  EXPECT_EQ(CursorAt(50, 50), System(IDC_HAND));
}

} // namespace
