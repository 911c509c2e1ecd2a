// The grid adapter: it finds the window's grids once the window has loaded, skins each once, paints
// its border from the skin and gives it the skin's colours, gives everything back when it goes, and
// keeps no pointer to a grid that was freed before it, whatever order the window frees them in.
#include <gtest/gtest.h>

#include "skin/controls/sCtrlAdapter.h"
#include "skin/controls/sScrollBar.h"
#include "skin/sMessages.h"
#include "tests/pump_until.h"
#include "tests/resource_counts.h"
#include "tests/skin_controls/tiny_skin.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"
#include "ui/StandardControls.h"

#include <utility>

namespace {

struct GridAdapters : ::testing::Test {
  TTinySkin Skin;
  TForm *Form = nullptr;

  void SetUp() override {
    RegisterStandardClasses();
    RegisterStandardControlClasses();
    RegisterComponentClass<TsGridAdapter>(L"TsGridAdapter");
    Form = new TForm(nullptr);
  }
  void TearDown() override {
    delete std::exchange(Form, nullptr);
    Application()->ProcessMessages();
  }
  void Load(const char *Layout) {
    ReadComponentLayoutText(Form, Layout);
    Form->Show();
    Settle();
  }
  static void Settle() { ASSERT_TRUE(PumpUntilIdle()); }
  template <typename T> T &Get(const wchar_t *Name) { return *dynamic_cast<T *>(Form->FindComponent(Name)); }
  static bool AnswersSkinned(TWinControl &Control) {
    return QueryControlFlag(&Control, SkinCommandQuerySkinned);
  }
};

constexpr const char *TwoGrids = R"(F: TForm {
  Width = 400 Height = 300 Color = #00C0C0C0
  Left: TStringGrid { Left = 8 Top = 8 Width = 150 Height = 120 ColCount = 3 RowCount = 4 }
  Right: TDrawGrid { Left = 200 Top = 8 Width = 150 Height = 120 }
  Adapter: TsGridAdapter { }
})";

TEST_F(GridAdapters, FindEveryGridOnceTheWindowHasLoadedAndTakeEachOnce) {
  Load(TwoGrids);
  auto &Adapter = Get<TsGridAdapter>(L"Adapter");
  ASSERT_EQ(Adapter.ItemCount(), 2);
  EXPECT_EQ(Adapter.GetItem(0)->Grid(), &Get<TCustomGrid>(L"Left"));
  EXPECT_EQ(Adapter.IndexOfItem(L"RIGHT"), 1);
  EXPECT_EQ(Adapter.GetItem(1)->SkinData.SkinSection(), L"EDIT");
  EXPECT_TRUE(AnswersSkinned(Get<TCustomGrid>(L"Left")));
  Adapter.AddItem(&Get<TCustomGrid>(L"Left"), L"EDIT");
  EXPECT_EQ(Adapter.ItemCount(), 2);
  EXPECT_EQ(Adapter.GetItem(-1), nullptr);
}

TEST_F(GridAdapters, StoredItemsNamingAbsentGridsAttachNothing) {
  Load(R"(F: TForm {
    Width = 300 Height = 200
    Grid: TStringGrid { Width = 100 Height = 80 }
    Adapter: TsGridAdapter {
      AutoSearch = false
      Controls = < item { CtrlName = "Missing" } item { CtrlName = "" } item { CtrlName = "Grid" } >
    }
  })");
  auto &Adapter = Get<TsGridAdapter>(L"Adapter");
  EXPECT_EQ(Adapter.GetItem(0)->Grid(), nullptr);
  // An empty name ends the walk: the grid named after it stays plain.
  EXPECT_EQ(Adapter.GetItem(2)->Grid(), nullptr);
  EXPECT_FALSE(AnswersSkinned(Get<TCustomGrid>(L"Grid")));
}

TEST_F(GridAdapters, PaintTheBorderFromTheSkinAndGiveTheCellsTheSkinsColours) {
  Load(TwoGrids);
  auto &Grid = Get<TStringGrid>(L"Left");
  EXPECT_EQ(Grid.FixedColor(), GlobalColor);
  EXPECT_EQ(Grid.Color(), GlobalHotColor);
  EXPECT_EQ(Grid.Font.Color(), EditHotFontColor);
  Grid.Perform(WM_NCPAINT, 1, 0);
  const window_dc DC(Grid.Handle(), GetWindowDC);
  for (const POINT P : {POINT{0, 0}, POINT{1, 60}, POINT{Grid.Width() - 1, Grid.Height() - 1}})
    EXPECT_EQ(static_cast<TColor>(GetPixel(DC.get(), P.x, P.y)), EditFaceColor) << P.x << ", " << P.y;
}

// Taking the grids while the layout is read must not make the window: the form would be made with
// every control before its creation handler had filled them, each change then reaching a window.
TEST_F(GridAdapters, ReadingTheLayoutMakesNoWindowAndTheFirstShowingPaintsTheBorder) {
  ReadComponentLayoutText(Form, TwoGrids);
  auto &Grid = Get<TStringGrid>(L"Left");
  EXPECT_FALSE(Form->HandleAllocated());
  EXPECT_TRUE(AnswersSkinned(Grid));
  Form->Show();
  Settle();
  const window_dc DC(Grid.Handle(), GetWindowDC);
  for (const POINT P : {POINT{0, 0}, POINT{1, 60}, POINT{Grid.Width() - 1, Grid.Height() - 1}})
    EXPECT_EQ(static_cast<TColor>(GetPixel(DC.get(), P.x, P.y)), EditFaceColor) << P.x << ", " << P.y;
}

TEST_F(GridAdapters, RemovingTheSkinGivesThePlainColoursBack) {
  Load(TwoGrids);
  auto &Grid = Get<TStringGrid>(L"Left");
  Grid.Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
               reinterpret_cast<LPARAM>(&Skin.Manager));
  EXPECT_EQ(Grid.FixedColor(), Form->Color());
  EXPECT_EQ(Grid.Color(), clWindow);
  EXPECT_TRUE(Grid.ParentFont());
}

// The window frees its components newest first, so the layout's order decides whether the grid or
// the adapter goes first; either way nothing is left pointing at the other.
TEST_F(GridAdapters, KeepNoGridThatWasFreedWhateverGoesFirst) {
  Load(R"(F: TForm {
    Width = 300 Height = 200
    Adapter: TsGridAdapter { }
    Grid: TStringGrid { Width = 100 Height = 80 }
  })");
  auto *Adapter = &Get<TsGridAdapter>(L"Adapter");
  auto *Grid = &Get<TStringGrid>(L"Grid");
  ASSERT_EQ(Adapter->GetItem(0)->Grid(), Grid);
  Free(Grid);
  EXPECT_EQ(Adapter->GetItem(0)->Grid(), nullptr);
  Free(Adapter);
  TearDown();
  SetUp();
  Load(TwoGrids);
  Grid = &Get<TStringGrid>(L"Left");
  Free(&Get<TsGridAdapter>(L"Adapter"));
  EXPECT_FALSE(AnswersSkinned(*Grid));
  Grid->Perform(WM_NCPAINT);
  Grid->Repaint();
}

// A window whose adapter comes first in its layout frees its grids first, and one whose adapter
// comes last frees the adapter first: closing either is clean.
TEST_F(GridAdapters, WindowsCloseCleanlyWithTheAdapterBeforeOrAfterTheirGrids) {
  for (const char *Layout : {TwoGrids, R"(F: TForm {
    Width = 300 Height = 200
    Adapter: TsGridAdapter { }
    Left: TStringGrid { Width = 100 Height = 80 }
    Right: TStringGrid { Left = 120 Width = 100 Height = 80 }
  })"}) {
    TearDown();
    SetUp();
    Load(Layout);
    ASSERT_EQ(Get<TsGridAdapter>(L"Adapter").ItemCount(), 2);
  }
}

TEST(GridAdapterColumns, TheLastColumnsThatFitBesideTheFixedOnesAreCounted) {
  const std::vector<int> Widths{64, 64, 64, 64};
  EXPECT_EQ(FittingColumns(Widths, 1, 130), 2);
  EXPECT_EQ(FittingColumns(Widths, 1, 128), 2);
  EXPECT_EQ(FittingColumns(Widths, 1, 1000), 3);
  EXPECT_EQ(FittingColumns(Widths, 1, 10), 0);
  EXPECT_EQ(FittingColumns(Widths, 4, 1000), 0);
  EXPECT_EQ(FittingColumns({100, 20, 200, 30}, 0, 240), 2);
}

// The bars lie over the grid's native ones, inside its frame, and each follows the other: keys move
// the grid and the bar shows it, a moved bar scrolls the grid. Bars that are not needed are hidden,
// and a bar freed by the window is forgotten.
TEST_F(GridAdapters, SubstituteBarsStayInStepWithTheGridsScrolling) {
  Load(R"(F: TForm {
    Width = 400 Height = 300
    Grid: TStringGrid { Left = 8 Top = 8 Width = 200 Height = 120 ColCount = 8 RowCount = 20 }
    Plain: TStringGrid { Left = 220 Top = 8 Width = 100 Height = 60 ColCount = 8 RowCount = 20 ScrollBars = ssNone }
    Adapter: TsGridAdapter { }
  })");
  auto &Grid = Get<TStringGrid>(L"Grid");
  auto &Adapter = Get<TsGridAdapter>(L"Adapter");
  TsGridItem &Item = *Adapter.GetItem(0);
  ASSERT_NE(Item.VSBar, nullptr);
  ASSERT_NE(Item.HSBar, nullptr);
  EXPECT_EQ(Adapter.GetItem(1)->VSBar, nullptr);
  EXPECT_EQ(Adapter.GetItem(1)->HSBar, nullptr);
  EXPECT_TRUE(Item.VSBar->Visible());
  EXPECT_EQ(Item.VSBar->Parent(), Grid.Parent());
  EXPECT_EQ(Item.VSBar->Left() + Item.VSBar->Width(), Grid.Left() + Grid.Width() - 2);
  EXPECT_EQ(Item.VSBar->Top(), Grid.Top() + 2);
  EXPECT_EQ(Item.VSBar->Min(), Grid.FixedRows());
  EXPECT_EQ(Item.VSBar->Max(), Grid.RowCount() - Grid.VisibleRowCount());

  Grid.SetFocus();
  PostMessageW(Grid.Handle(), WM_KEYDOWN, VK_NEXT, 0);
  Settle();
  ASSERT_GT(Grid.TopRow(), 1);
  EXPECT_EQ(Item.VSBar->Position(), Grid.TopRow());
  Item.VSBar->SetPosition(3);
  EXPECT_EQ(Grid.TopRow(), 3);
  Item.HSBar->SetPosition(2);
  EXPECT_EQ(Grid.LeftCol(), 2);

  Grid.SetBounds(8, 8, 700, 600);
  Settle();
  EXPECT_FALSE(Item.VSBar->Visible());
  EXPECT_FALSE(Item.HSBar->Visible());
  Free(Item.HSBar);
  EXPECT_EQ(Item.HSBar, nullptr);
}

// A grid made after the window has loaded is taken as soon as the window owns it; one the window lets
// go of without freeing it is given back whole, and the adapter forgets it.
TEST_F(GridAdapters, FollowGridsThatJoinOrLeaveTheWindowAfterLoading) {
  // A window that can let go of a component it owns without freeing it.
  struct TLettingGoForm : TForm {
    using TForm::TForm;
    using TComponent::RemoveComponent;
  };
  delete Form;
  auto *Owner = new TLettingGoForm(nullptr);
  Form = Owner;
  Load(TwoGrids);
  auto &Adapter = Get<TsGridAdapter>(L"Adapter");
  auto *Late = NewComponent<TStringGrid>(Form);
  Late->SetName(L"Late");
  Late->SetBounds(8, 150, 150, 100);
  Late->SetParent(Form);
  Settle();
  ASSERT_EQ(Adapter.ItemCount(), 3);
  EXPECT_EQ(Adapter.GetItem(2)->Grid(), Late);
  EXPECT_TRUE(AnswersSkinned(*Late));
  Late->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRefresh),
                reinterpret_cast<LPARAM>(&Skin.Manager));
  EXPECT_EQ(Late->Color(), GlobalHotColor);

  Owner->RemoveComponent(Late);
  EXPECT_EQ(Adapter.ItemCount(), 2);
  EXPECT_EQ(Adapter.IndexOfItem(L"Late"), -1);
  EXPECT_FALSE(AnswersSkinned(*Late));
  EXPECT_EQ(Late->Color(), clWindow);
  Late->Repaint();
  Free(Late);
  // A grid the adapter was not told to search for stays plain.
  Adapter.SetAutoSearch(false);
  auto *Unsought = NewComponent<TStringGrid>(Form);
  Unsought->SetParent(Form);
  EXPECT_FALSE(AnswersSkinned(*Unsought));
  EXPECT_EQ(Adapter.ItemCount(), 2);
}

// The corner between the two bars belongs to no bar: it shows the skinned face, with a border or
// without, and not the native bars' corner beneath.
TEST_F(GridAdapters, TheCornerBetweenBothBarsShowsTheSkinnedFace) {
  for (const TFormBorderStyle Border : {bsSingle, bsNone}) {
    TearDown();
    SetUp();
    Load(R"(F: TForm {
      Width = 400 Height = 300
      Grid: TStringGrid { Left = 8 Top = 8 Width = 200 Height = 120 ColCount = 8 RowCount = 20 }
      Adapter: TsGridAdapter { }
    })");
    auto &Grid = Get<TStringGrid>(L"Grid");
    Grid.SetBorderStyle(Border);
    Settle();
    const TsGridItem &Item = *Get<TsGridAdapter>(L"Adapter").GetItem(0);
    ASSERT_TRUE(Item.VSBar && Item.VSBar->Visible() && Item.HSBar && Item.HSBar->Visible());
    RedrawWindow(Grid.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const window_dc DC(Grid.Handle(), GetWindowDC);
    const int Frame = Border == bsSingle ? 2 : 0;
    const int Right = Grid.Width() - Frame - 1, Bottom = Grid.Height() - Frame - 1;
    for (const POINT P :
         {POINT{Right, Bottom}, POINT{Right - Item.VSBar->Width() + 1, Bottom - Item.HSBar->Height() + 1}})
      EXPECT_EQ(static_cast<TColor>(GetPixel(DC.get(), P.x, P.y)), EditFaceColor)
          << (Border == bsSingle ? "bordered" : "borderless") << " at " << P.x << ", " << P.y;
  }
}

TEST_F(GridAdapters, OpenedAndClosedAgainGiveBackTheirHandles) {
  auto Cycle = [this] {
    TearDown();
    SetUp();
    Load(TwoGrids);
    Get<TStringGrid>(L"Left").Perform(WM_NCPAINT, 1, 0);
  };
  Cycle();
  TearDown();
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 10; ++i)
    Cycle();
  TearDown();
  EXPECT_EQ(CountResources(), Before);
  SetUp();
}

} // namespace
