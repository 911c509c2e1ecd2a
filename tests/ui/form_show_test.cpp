// What a window does as it is shown: it opens with a control focused, so that typing and Tab work
// at once, and a grid that takes the focus then still paints its cells.
#include "tests/ui/controls_fixture.h"
#include "ui/CommonControls.h"
#include "ui/Edit.h"
#include "ui/Grid.h"

namespace {

// Adds the common control classes to the fixture's set-up, before a layout is loaded that names a
// grid.
struct FormShowing : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCommonControlClasses();
  }
};

// Name labels a failure, Layout is the form to load, and Focused names the edit expected to hold
// the focus.
struct FocusCase {
  const char *Name;
  const char *Layout;
  const wchar_t *Focused;
};

TEST_F(FormShowing, AShownWindowFocusesTheControlChosenForItElseTheFirstInTabOrder) {
  // In the first case A is written first but B has the lower TabOrder, so the order of writing
  // must not decide. In the third the disabled A would come first and has to be passed over.
  const FocusCase cases[] = {
      {"first in tab order", R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
           A: TEdit { Left = 8 Top = 8 TabOrder = 1 } B: TEdit { Left = 8 Top = 40 TabOrder = 0 } })",
       L"B"},
      {"chosen by the layout", R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200 ActiveControl = A
           B: TEdit { Left = 8 Top = 8 } A: TEdit { Left = 8 Top = 40 } })",
       L"A"},
      {"disabled skipped", R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
           A: TEdit { Left = 8 Top = 8 Enabled = false } B: TEdit { Left = 8 Top = 40 } })",
       L"B"},
  };
  for (const FocusCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // Each layout gets a new form, as the focus is chosen while a form is being shown.
    TearDown();
    SetUp();
    Load(c.Layout);
    EXPECT_TRUE(Get<TEdit>(c.Focused).Focused());
  }
}

TEST_F(FormShowing, AGridFocusedAtShowPaintsItsCells) {
  Load(R"(F: TForm { Left = 40 Top = 40 Width = 300 Height = 200
            G: TStringGrid { Align = alClient Color = clWhite FixedColor = #0084C4E4 ColCount = 3 RowCount = 4 } })");
  TStringGrid &grid = Get<TStringGrid>(L"G");
  // Stops here without the focus, since the pixels below are about a grid that has it.
  ASSERT_TRUE(grid.Focused());
  window_dc dc(grid.Handle());
  auto centre = [&](int col, int row) {
    const RECT r = grid.CellRect(col, row);
    return GetPixel(dc.get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // The layout colour is stored as blue, green, red from the high byte down, so 84C4E4 is red E4,
  // green C4, blue 84. Row 0 is a fixed row; cell 2, 2 is an ordinary one.
  EXPECT_EQ(centre(1, 0), RGB(0xE4, 0xC4, 0x84));
  EXPECT_EQ(centre(2, 2), RGB(255, 255, 255));
}

} // namespace
