// Owner-drawn and custom-drawn controls, opened, painted and closed again and again, give back
// every GDI object, DC and window they took.
#include "tests/resource_counts.h"
#include "tests/ui/controls_fixture.h"
#include "ui/BitBtn.h"
#include "ui/ComboBox.h"
#include "ui/CommonControls.h"
#include "ui/ToolBar.h"

namespace {

struct ControlResources : ControlsFixture {
  // Serves as the object tied to a combo box item. It belongs to the test, so it outlives every
  // form opened here.
  TObject Marked;

  // One full round, from a new form to its deletion. No form may be open at the start, as SetUp
  // overwrites the pointer.
  void OpenPaintAndClose() {
    SetUp();
    RegisterCommonControlClasses();
    Form->RegisterMethod(L"DrawBar",
                         TTBAdvancedCustomDrawEvent([](TToolBar *bar, const RECT &rect, TCustomDrawStage,
                                                       bool &) { bar->Canvas().FrameRect(rect); }));
    Load(R"(
      F: TForm {
        Width = 400 Height = 300
        Bar: TToolBar {
          EdgeBorders = [ebLeft, ebTop, ebRight, ebBottom] BorderWidth = 2 ShowCaptions = true
          OnAdvancedCustomDraw = DrawBar
          One: TToolButton { Caption = "Файл" }
        }
        Box: TComboBox { Top = 80 Style = csOwnerDrawFixed Items.Strings = ("один", "два") ItemIndex = 0 }
        Button: TBitBtn { Top = 120 Width = 90 Kind = bkOK }
      })");
    auto &box = Get<TComboBox>(L"Box");
    box.Items().AddObject(L"три", &Marked);
    // Opens and closes the list, so that its window is shown too.
    box.SetDroppedDown(true);
    box.SetDroppedDown(false);
    box.Canvas().FillRect({0, 0, 4, 4});
    Get<TBitBtn>(L"Button").Glyph().Assign(TBitmap(32, 16));
    // Paints frames, backgrounds and children before it returns, so the drawing code has run when
    // the form is deleted.
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    TearDown();
  }
};

TEST_F(ControlResources, ComboBitButtonAndToolBarGiveBackWhatTheyTake) {
  // Drops the form the framework's SetUp made, so that it is not in the counts.
  TearDown();
  OpenPaintAndClose(); // the first opening may fill Wine's cache of released DCs
  const TResourceCounts before = CountResources();
  for (int i = 0; i < 4; ++i)
    OpenPaintAndClose();
  EXPECT_EQ(CountResources(), before);
  // Gives the framework's own TearDown a live form to delete; the pointer left by the last round
  // is stale.
  SetUp();
}

} // namespace
