// Grids: the custom grid base that the drawing and string grids share, the
// options a layout may give them, and their border.
#include "tests/ui/controls_fixture.h"
#include "ui/CommonControls.h"
#include "ui/Exceptions.h"
#include "ui/Grid.h"
#include "ui/Strings.h"

#include <functional>

namespace {

struct Grids : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCommonControlClasses();
  }
};

// A grid of its own kind, drawn by overriding DrawCell: red where column and row are both odd.
class TCheckerGrid : public TCustomGrid {
public:
  using TCustomGrid::TCustomGrid;

protected:
  void DrawCell(int col, int row, RECT rect, TGridDrawState) override {
    if (col % 2 == 0 || row % 2 == 0) return;
    Canvas().Brush.Color = clRed;
    Canvas().FillRect(rect);
  }
};

TEST_F(Grids, AGridOfItsOwnKindDrawsItsCellsThroughDrawCell) {
  Load("F: TForm { Width = 400 Height = 300 }");
  auto *grid = new TCheckerGrid(Form);
  grid->SetBounds(10, 10, 300, 200);
  grid->SetParent(Form);
  UpdateWindow(grid->Handle());
  window_dc dc(grid->Handle());
  auto centre = [&](int col, int row) {
    RECT r = grid->CellRect(col, row);
    return GetPixel(dc.get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  EXPECT_EQ(centre(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(centre(3, 1), RGB(255, 0, 0));
  EXPECT_NE(centre(2, 1), RGB(255, 0, 0));
  EXPECT_NE(centre(1, 2), RGB(255, 0, 0));
}

// An option the grid would silently ignore is refused where the layout names it.
TEST_F(Grids, LayoutsNameOnlyTheOptionsTheGridActsOn) {
  for (const char *option : {"goRangeSelect", "goRowSizing", "goRowMoving", "goColMoving", "goEditing",
                             "goTabs", "goAlwaysShowEditor"}) {
    SCOPED_TRACE(option);
    TearDown();
    SetUp();
    const std::string layout =
        std::string("F: TForm { G: TStringGrid { Options = [goVertLine, ") + option + "] } }";
    try {
      ReadComponentLayoutText(Form, layout);
      ADD_FAILURE() << "accepted";
    } catch (const ELayoutError &e) {
      EXPECT_NE(e.Message().find(L"unknown set member"), std::wstring::npos) << WideToUtf8(e.Message());
    }
  }
  TearDown();
  SetUp();
  Load("F: TForm { G: TStringGrid { Options = [goFixedVertLine, goColSizing, goRowSelect, goThumbTracking] } "
       "}");
  EXPECT_EQ(Get<TStringGrid>(L"G").Options(), goFixedVertLine | goColSizing | goRowSelect | goThumbTracking);
}

// The native bar is given only what changed; what it shows must still follow the rows, the
// scrolling and a window made anew.
TEST_F(Grids, TheNativeBarFollowsRowsScrollingAndANewWindow) {
  Load("F: TForm { Width = 400 Height = 300 G: TStringGrid { Width = 200 Height = 130 RowCount = 2 "
       "ScrollBars = ssVertical } }");
  auto &grid = Get<TStringGrid>(L"G");
  struct TStep {
    const char *What;
    std::function<void()> Act;
    bool Shown;
    int Max, Pos;
  };
  const TStep steps[] = {
      {"two rows", [] {}, false, 0, 0},
      {"twenty rows", [&] { grid.SetRowCount(20); }, true, 18, 0},
      {"scrolled", [&] { grid.SetTopRow(6); }, true, 18, 5},
      {"the same rows again", [&] { grid.SetRowCount(20); }, true, 18, 5},
      {"a new window", [&] { grid.SetBorderStyle(bsNone); }, true, 18, 5},
      {"two rows again", [&] { grid.SetRowCount(2); }, false, 0, 0},
  };
  for (const TStep &step : steps) {
    SCOPED_TRACE(step.What);
    step.Act();
    const HWND wnd = grid.Handle();
    EXPECT_EQ((GetWindowLongW(wnd, GWL_STYLE) & WS_VSCROLL) != 0, step.Shown);
    if (!step.Shown) continue;
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS};
    GetScrollInfo(wnd, SB_VERT, &info);
    EXPECT_EQ(info.nMax, step.Max);
    EXPECT_EQ(info.nPos, step.Pos);
  }
}

// A bordered grid draws the sunken client edge with Ctl3D, a flat line without; a change reaches the
// live window.
TEST_F(Grids, Ctl3DChoosesTheBordersWidth) {
  const struct {
    const char *layout;
    int frame; // pixels on each side
  } cases[] = {
      {"G: TStringGrid { Width = 200 Height = 100 ScrollBars = ssNone }", 2},
      {"G: TStringGrid { Width = 200 Height = 100 ScrollBars = ssNone Ctl3D = false }", 1},
      {"G: TStringGrid { Width = 200 Height = 100 ScrollBars = ssNone Ctl3D = false BorderStyle = bsNone }",
       0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.layout);
    TearDown();
    SetUp();
    Load((std::string("F: TForm { ") + c.layout + " }").c_str());
    auto &grid = Get<TStringGrid>(L"G");
    grid.HandleNeeded();
    EXPECT_EQ(grid.Width() - grid.ClientWidth(), 2 * c.frame);
    EXPECT_EQ(grid.Height() - grid.ClientHeight(), 2 * c.frame);
  }
  auto &grid = Get<TStringGrid>(L"G");
  grid.SetBorderStyle(bsSingle);
  grid.SetCtl3D(true);
  EXPECT_EQ(grid.Width() - grid.ClientWidth(), 4);
  grid.SetCtl3D(false);
  EXPECT_EQ(grid.Width() - grid.ClientWidth(), 2);
}

} // namespace
