// The tool bar's own painting hooks and border: custom-draw events around the
// system's painting of the bar and each button, the edge lines and border
// width outside its client area, and button captions.
#include <vector>

#include "tests/ui/controls_fixture.h"
#include "ui/CommonControls.h"
#include "ui/ToolBar.h"

namespace {

struct ToolBars : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCommonControlClasses();
  }
  TToolBar &Bar() { return Get<TToolBar>(L"Bar"); }
  // Paints the bar now, as the screen would show it.
  void Repaint() {
    RedrawWindow(Bar().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  }
};

struct DrawCall {
  std::wstring Button; // empty for the bar
  TCustomDrawStage Stage;
  bool operator==(const DrawCall &) const = default;
};

constexpr const char *ThreeButtons = R"(
    F: TForm {
      Width = 300 Height = 200
      Bar: TToolBar {
        Height = 40 ButtonWidth = 40 ButtonHeight = 30
        OnAdvancedCustomDraw = DrawBar OnAdvancedCustomDrawButton = DrawButton
        One: TToolButton { }
        Gap: TToolButton { Style = tbsSeparator }
        Two: TToolButton { }
      }
    })";

// The bar is asked before and after it paints and, in between, before and
// after each button (a separator is painted with the bar and asks nothing).
TEST_F(ToolBars, CustomDrawEventsSurroundEachPaint) {
  std::vector<DrawCall> calls;
  Form->RegisterMethod(
      L"DrawBar", TTBAdvancedCustomDrawEvent([&](TToolBar *, const RECT &, TCustomDrawStage stage, bool &) {
        calls.push_back({L"", stage});
      }));
  Form->RegisterMethod(
      L"DrawButton", TTBAdvancedCustomDrawBtnEvent([&](TToolBar *, TToolButton *button, TCustomDrawState,
                                                       TCustomDrawStage stage, TTBCustomDrawFlags &, bool &) {
        calls.push_back({button->Name(), stage});
      }));
  Load(ThreeButtons);
  calls.clear();
  Repaint();
  const std::vector<DrawCall> expected{{L"", cdPrePaint},    {L"One", cdPrePaint},  {L"One", cdPostPaint},
                                       {L"Two", cdPrePaint}, {L"Two", cdPostPaint}, {L"", cdPostPaint}};
  EXPECT_EQ(calls, expected);
}

// A button handler that clears defaultDraw paints the button alone, on the
// bar's canvas; the other buttons are painted by the system.
TEST_F(ToolBars, AButtonPaintedByItsHandlerKeepsItsPaint) {
  Form->RegisterMethod(L"DrawButton", TTBAdvancedCustomDrawBtnEvent(
                                          [](TToolBar *bar, TToolButton *button, TCustomDrawState,
                                             TCustomDrawStage stage, TTBCustomDrawFlags &, bool &paint) {
                                            if (button->Name() != L"Two" || stage != cdPrePaint) return;
                                            bar->Canvas().Brush.Color = clRed;
                                            bar->Canvas().FillRect(button->BoundsRect());
                                            paint = false;
                                          }));
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Bar: TToolBar {
        Height = 40 ButtonWidth = 40 ButtonHeight = 30 OnAdvancedCustomDrawButton = DrawButton
        One: TToolButton { }
        Two: TToolButton { }
      }
    })");
  Repaint();
  window_dc dc(Bar().Handle());
  for (const wchar_t *name : {L"One", L"Two"}) {
    RECT r = Get<TToolButton>(name).BoundsRect();
    int red = 0;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y)
        red += GetPixel(dc.get(), x, y) == RGB(255, 0, 0);
    EXPECT_EQ(red, name == std::wstring(L"Two") ? (r.right - r.left) * (r.bottom - r.top) : 0)
        << WideToUtf8(name);
  }
}

struct EdgeCase {
  const char *Properties;
  RECT Widths; // of the border at each side
  UINT Edge;   // the DrawEdge lines of the top side; 0 when it has none
};

// The border takes its width from the client area at the sides that have it,
// and its lines are the system's edge lines.
TEST_F(ToolBars, EdgeBordersAndBorderWidthFrameTheClientArea) {
  const EdgeCase cases[] = {
      {"", {0, 2, 0, 0}, EDGE_ETCHED},
      {"EdgeBorders = []", {0, 0, 0, 0}, 0},
      {"EdgeBorders = [ebLeft, ebTop, ebRight, ebBottom] EdgeInner = esNone", {1, 1, 1, 1}, BDR_SUNKENOUTER},
      {"EdgeBorders = [ebBottom] EdgeOuter = esRaised BorderWidth = 3", {3, 3, 3, 5}, 0},
      {"EdgeBorders = [ebTop] EdgeInner = esLowered EdgeOuter = esRaised",
       {0, 2, 0, 0},
       BDR_SUNKENINNER | BDR_RAISEDOUTER},
  };
  for (const EdgeCase &c : cases) {
    SCOPED_TRACE(c.Properties);
    TearDown();
    SetUp();
    Load((std::string("F: TForm { Width = 300 Height = 200 Bar: TToolBar { Height = 40 ") + c.Properties +
          " One: TToolButton { } } }")
             .c_str());
    Repaint();
    RECT window, client;
    GetWindowRect(Bar().Handle(), &window);
    GetClientRect(Bar().Handle(), &client);
    POINT origin{0, 0};
    ::ClientToScreen(Bar().Handle(), &origin);
    EXPECT_EQ(origin.x - window.left, c.Widths.left);
    EXPECT_EQ(origin.y - window.top, c.Widths.top);
    EXPECT_EQ(window.right - window.left - client.right, c.Widths.left + c.Widths.right);
    EXPECT_EQ(window.bottom - window.top - client.bottom, c.Widths.top + c.Widths.bottom);
    if (!c.Edge) continue;
    window_dc screen(nullptr);
    unique_hdc memory(CreateCompatibleDC(screen.get()));
    unique_hbitmap strip(CreateCompatibleBitmap(screen.get(), 20, 4));
    select_object chosen(memory.get(), strip.get());
    RECT edge{0, 0, 20, 4};
    FillRect(memory.get(), &edge, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(memory.get(), &edge, c.Edge, BF_TOP);
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(GetPixel(screen.get(), window.left + 30, window.top + y), GetPixel(memory.get(), 10, y))
          << "row " << y;
  }
}

TEST_F(ToolBars, ButtonsShowTheirCaptionsWhenAsked) {
  Load(R"(
    F: TForm {
      Width = 300 Height = 200
      Bar: TToolBar { Height = 40 One: TToolButton { Caption = "Файл" } }
    })");
  auto &one = Get<TToolButton>(L"One");
  auto inkInButton = [&] {
    Repaint();
    window_dc dc(Bar().Handle());
    RECT r = one.BoundsRect();
    int ink = 0;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y)
        ink += GetPixel(dc.get(), x, y) == ColorToRGB(clBtnText);
    return ink;
  };
  EXPECT_EQ(inkInButton(), 0);
  Bar().SetShowCaptions(true);
  EXPECT_GT(inkInButton(), 10);
  wchar_t text[32] = {};
  one.SetCaption(L"Правка");
  SendMessageW(Bar().Handle(), TB_GETBUTTONTEXTW, one.Command(), reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Правка");
}

} // namespace
