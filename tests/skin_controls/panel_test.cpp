// The skinned panel, on which the common control pattern is built: its face from the skin, the face
// cache and when it is rebuilt, the skin commands it takes and passes on, its own drawing, its
// windowless children, and the resources it gives back.
#include "skin/controls/sPanel.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_controls/skin_controls_fixture.h"

#include <functional>

namespace {

using SkinnedPanel = SkinnedControls;

// Paints panels into bitmaps and compares single pixels with the colours of the manager's
// sections. A command carries its manager's address in LParam, which is how a panel tells its own
// manager's commands from those of another; the tests send both through SendFrom. Since a face is
// cached, a change made behind the panel's back shows whether the next paint rebuilt it. A parent
// has to be painted before its child, as a child draws nothing over a stale parent. The resource
// test stands apart from the fixture, with a manager and forms of its own.
void SendFrom(TsSkinManager &Manager, TControl *Control, WORD Command) {
  Control->Perform(SkinCommandMessage, SkinCommandWParam(Command), reinterpret_cast<LPARAM>(&Manager));
}

TEST_F(SkinnedPanel, FaceComesFromItsSectionAndThePlainLookReturnsWhenItsManagerRemovesTheSkin) {
  auto *Panel = Add<TsPanel>(L"PANEL", {10, 10, 110, 60});
  EXPECT_EQ(PixelOf(*Painted(Panel), 50, 25), MakeRGB(40, 80, 120));

  TsSkinManager Other{nullptr};
  SendFrom(Other, Panel, SkinCommandRemoveSkin);
  EXPECT_EQ(PixelOf(*Painted(Panel), 50, 25), MakeRGB(40, 80, 120)) << "another manager's command";

  SendFrom(Manager, Panel, SkinCommandRemoveSkin);
  EXPECT_EQ(PixelOf(*Painted(Panel), 50, 25), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));

  SendFrom(Manager, Panel, SkinCommandSetSkin);
  SendFrom(Manager, Panel, SkinCommandRefresh);
  EXPECT_EQ(PixelOf(*Painted(Panel), 50, 25), MakeRGB(40, 80, 120));
}

TEST_F(SkinnedPanel, FaceIsRebuiltOnlyAfterAChangeUnlessThePanelIsPartlyHidden) {
  struct Case {
    const wchar_t *Section;
    RECT Bounds; // on a 200 x 100 gradient panel
    bool PartlyHidden;
  };
  // The panels are 50 x 30. The third begins 5 pixels above and left of the outer panel, the
  // fourth runs 20 past its right edge and 10 past its bottom. The probe at 25, 15 stays inside
  // the outer panel even in the last case, at 195, 95.
  const Case Cases[] = {
      {L"PANEL", {10, 10, 60, 40}, false},
      {L"GLASS", {10, 10, 60, 40}, false},
      {L"GLASS", {-5, -5, 45, 25}, true},
      {L"GLASS", {170, 80, 220, 110}, true},
  };
  for (const Case &C : Cases) {
    auto *Outer = Add<TsPanel>(L"OUTER", {0, 0, 200, 100});
    auto *Panel = Add<TsPanel>(C.Section, C.Bounds, Outer);
    Painted(Outer);
    const TColor Before = PixelOf(*Painted(Panel), 25, 15);
    // The section is changed without telling the panel. A cached face therefore still shows the
    // old colour at the next paint, and only a panel that rebuilds each time shows the new one.
    Section(C.Section).Color = MakeRGB(200, 0, 0);
    const TColor After = PixelOf(*Painted(Panel), 25, 15);
    EXPECT_EQ(Panel->SkinData->PartlyHidden, C.PartlyHidden) << C.Section << " at " << C.Bounds.left;
    EXPECT_EQ(After != Before, C.PartlyHidden) << C.Section << " at " << C.Bounds.left;
    Panel->SkinData->Invalidate();
    EXPECT_NE(PixelOf(*Painted(Panel), 25, 15), Before) << "a changed panel rebuilds its face";
    // The manager is shared by all the cases, so the red section must not reach the next one.
    Manager.Sections = Sections();
    delete Outer;
  }
}

TEST_F(SkinnedPanel, OnPaintDrawsIntoTheSkinnedFaceAtEveryPaint) {
  auto *Panel = Add<TsPanel>(L"PANEL", {0, 0, 40, 30});
  int Calls = 0;
  Panel->OnPaint = [&Calls](TObject *, TCanvas &Canvas) {
    ++Calls;
    Canvas.SetPixel(1, 1, MakeRGB(255, 0, 0));
  };
  EXPECT_EQ(PixelOf(*Painted(Panel), 1, 1), MakeRGB(255, 0, 0));
  EXPECT_EQ(PixelOf(*Painted(Panel), 1, 1), MakeRGB(255, 0, 0)) << "a paint that does not rebuild the face";
  // The pixel alone would not prove it, as a red dot kept in the cached face would look the same;
  // two calls for two paints do.
  EXPECT_EQ(Calls, 2);
}

TEST_F(SkinnedPanel, UnskinnedPanelWithOnPaintLeavesTheBackgroundAloneAndDrawsAfterThePlainPainting) {
  auto *Panel = Add<TsPanel>(L"MISSING", {0, 0, 40, 30});
  Panel->SetBevelOuter(bvNone);
  Panel->OnPaint = [](TObject *, TCanvas &Canvas) { Canvas.SetPixel(1, 1, MakeRGB(255, 0, 0)); };
  TBitmap Target(40, 30, pf24bit);
  FillSolidRect(Target.Canvas().Handle(), {0, 0, 40, 30}, MakeRGB(0, 255, 0));
  // The bitmap's DC stands in for the window's. A nonzero answer tells Windows that the background
  // has been dealt with, while the green left in the bitmap shows that nothing was drawn.
  EXPECT_NE(Panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Target.Canvas().Handle())), 0);
  EXPECT_EQ(PixelOf(Target, 5, 5), MakeRGB(0, 255, 0)) << "the erase is swallowed";
  const auto Face = Painted(Panel);
  EXPECT_EQ(PixelOf(*Face, 1, 1), MakeRGB(255, 0, 0));
  EXPECT_EQ(PixelOf(*Face, 5, 5), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
}

// The horizontal span of the caption's dark pixels.
int CaptionSpan(TBitmap &Face) {
  // Only pure black counts as dark. Without any such pixel the start values remain and the result
  // is -1 - Width + 1, so a face 160 wide gives -160; callers take anything below 1 as "no black
  // text".
  int Left = Face.Width(), Right = -1;
  for (int Y = 0; Y < Face.Height(); ++Y)
    for (int X = 0; X < Face.Width(); ++X)
      if (PixelOf(Face, X, Y) == 0) Left = std::min(Left, X), Right = std::max(Right, X);
  return Right - Left + 1;
}

TEST_F(SkinnedPanel, CaptionShowsAnAmpersandAsItStands) {
  auto *Panel = Add<TsPanel>(L"WHITE", {0, 0, 160, 40});
  Panel->SetCaption(L"W&W");
  TCanvas &Canvas = Panel->SkinData->CacheBitmap->Canvas();
  Canvas.Font.Assign(Panel->Font);
  // Measured in the panel's own font. An ampersand taken as an accelerator mark would vanish and
  // leave a span of about this width, so the caption has to be wider by more than a small margin.
  const int Plain = Canvas.TextWidth(L"WW");
  EXPECT_GT(CaptionSpan(*Painted(Panel)), Plain + 2);
}

// A change of the font's colour alone gives the window no new font, yet the face is drawn again in it.
TEST_F(SkinnedPanel, CaptionTakesANewFontColourAlone) {
  auto *Panel = Add<TsPanel>(L"WHITE", {0, 0, 160, 40});
  Panel->SetCaption(L"WWW");
  Panel->SkinData->SetCustomFont(true); // the text in the font's colour, not the section's
  Panel->Font.SetColor(clBlack);
  EXPECT_GT(CaptionSpan(*Painted(Panel)), 0);
  Panel->Font.SetColor(MakeRGB(200, 0, 0));
  EXPECT_LT(CaptionSpan(*Painted(Panel)), 1) << "no black text left";
}

TEST_F(SkinnedPanel, StaleFaceAnswersUpdatingUntilItIsPainted) {
  auto *Panel = Add<TsPanel>(L"PANEL", {0, 0, 40, 30});
  EXPECT_TRUE(QueryControlFlag(Panel, SkinCommandQueryUpdating));
  Painted(Panel);
  EXPECT_FALSE(QueryControlFlag(Panel, SkinCommandQueryUpdating));
  Panel->SetCaption(L"new");
  EXPECT_TRUE(QueryControlFlag(Panel, SkinCommandQueryUpdating));
}

TEST_F(SkinnedPanel, SkinChangesOfItsOwnManagerReachTheChildren) {
  auto *Panel = Add<TsPanel>(L"PANEL", {0, 0, 100, 60});
  auto *Child = new TSkinnedProbe(Form);
  Child->SetParent(Panel);
  TsSkinManager Other{nullptr};
  SendFrom(Other, Panel, SkinCommandSetSkin);
  EXPECT_TRUE(Child->Log.Commands.empty());
  for (WORD Command : {SkinCommandSetSkin, SkinCommandRemoveSkin, SkinCommandRefresh}) {
    Child->Log.Commands.clear();
    SendFrom(Manager, Panel, Command);
    EXPECT_TRUE(Child->Log.Holds(Command)) << Command;
  }
}

// The outer panel has not been painted yet, so the inner one leaves the bitmap's green as it was
// and stays updating. Painting the outer panel alone ends that state.
TEST_F(SkinnedPanel, ChildPanelWaitsForItsParentsFaceAndIsPaintedWhenTheParentEndsUpdating) {
  auto *Outer = Add<TsPanel>(L"OUTER", {0, 0, 200, 100});
  auto *Inner = Add<TsPanel>(L"GLASS", {10, 10, 60, 40}, Outer);
  const auto Early = Painted(Inner);
  EXPECT_EQ(PixelOf(*Early, 5, 5), MakeRGB(0, 255, 0)) << "nothing is painted over a stale parent";
  EXPECT_TRUE(Inner->SkinData->Updating);
  Painted(Outer); // ends by telling its children that its face is ready
  EXPECT_FALSE(Inner->SkinData->Updating);
}

// A windowless control of one colour, which may have something else painted once it has painted.
class TColourSpot : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TColor Colour = clRed;
  std::function<void()> WhilePainting;

protected:
  void Paint() override {
    const RECT Whole{0, 0, Width(), Height()};
    Canvas().Brush.Color = Colour;
    Canvas().FillRect(Whole);
    // Runs after the fill but before this paint returns, so a nested paint that spoiled the shared
    // section would wipe out the spot just drawn. The check is needed because calling an empty
    // std::function throws.
    if (WhilePainting) WhilePainting();
  }
};

// Each paint of windowless children goes through one section of the children's area, kept from paint
// to paint: whatever was painted in it before, and whatever paints inside a child's paint, every
// child shows at its own place over its own panel's face.
TEST_F(SkinnedPanel, WindowlessChildrenShowAtTheirPlacesOverTheirOwnPanelsFace) {
  const auto AddSpot = [this](TWinControl *Panel, RECT Bounds, TColor Colour) {
    auto *Spot = NewComponent<TColourSpot>(Form);
    Spot->SetParent(Panel);
    Spot->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    Spot->Colour = Colour;
    return Spot;
  };
  // Neither panel's size holds the other's: 300 x 60 is too low for the tall one and 80 x 200 too
  // narrow for the wide one. A section sized for just one of them would cut off spots of the
  // other.
  auto *Wide = Add<TsPanel>(L"PANEL", {0, 0, 300, 60});
  auto *Tall = Add<TsPanel>(L"WHITE", {0, 0, 80, 200});
  AddSpot(Wide, {200, 20, 240, 40}, MakeRGB(255, 0, 0));
  AddSpot(Wide, {280, 40, 320, 80}, MakeRGB(255, 0, 0)); // partly outside the panel
  AddSpot(Tall, {30, 150, 50, 170}, MakeRGB(0, 0, 255));
  auto *Host = AddSpot(Tall, {10, 10, 30, 30}, MakeRGB(0, 0, 255));
  std::unique_ptr<TBitmap> Inner;
  Host->WhilePainting = [&] { Inner = Painted(Wide); };
  struct Probe {
    int X, Y;
    TColor Colour;
  };
  // 290, 50 lies in the part of the second spot that is inside the panel, and 199, 30 one pixel
  // left of the first, which would catch a spot shifted by one.
  const Probe WideProbes[] = {{220, 30, MakeRGB(255, 0, 0)},
                              {290, 50, MakeRGB(255, 0, 0)},
                              {199, 30, MakeRGB(40, 80, 120)},
                              {260, 30, MakeRGB(40, 80, 120)},
                              {20, 30, MakeRGB(40, 80, 120)}};
  const Probe TallProbes[] = {{40, 160, MakeRGB(0, 0, 255)},
                              {20, 20, MakeRGB(0, 0, 255)},
                              {40, 100, MakeRGB(255, 255, 255)},
                              {60, 20, MakeRGB(255, 255, 255)}};
  const auto Check = [](TBitmap &Face, const auto &Probes, const char *What) {
    for (const Probe &P : Probes)
      EXPECT_EQ(PixelOf(Face, P.X, P.Y), P.Colour) << What << " at " << P.X << ", " << P.Y;
  };
  Check(*Painted(Wide), WideProbes, "wide panel");
  Check(*Painted(Tall), TallProbes, "tall panel");
  // Shows that the hook ran at all, and guards the dereference below.
  ASSERT_TRUE(Inner);
  Check(*Inner, WideProbes, "wide panel painted inside a child's paint");
  Check(*Painted(Wide), WideProbes, "wide panel again");
}

// A control that notes the system command it is sent instead of acting on it.
class TMoveProbe : public TWinControl {
public:
  using TWinControl::TWinControl;
  WPARAM Command = 0;
  // The system command stops here, since the default handling of a move would enter the system's
  // own loop and wait for the mouse.
  void WndProc(TMessage &Message) override {
    if (Message.Msg == WM_SYSCOMMAND)
      Command = Message.WParam;
    else
      TWinControl::WndProc(Message);
  }
};

TEST_F(SkinnedPanel, DragBarStartsTheMoveOfItsControlOnALeftPressOnly) {
  auto *Bar = Add<TsDragBar>(L"DRAGBAR", {0, 0, 100, 20});
  EXPECT_EQ(Bar->DraggedControl, Form) << "by default the form that holds it";
  int Presses = 0;
  Bar->OnMouseDown = [&Presses](TObject *, TMouseButton, TShiftState, int, int) { ++Presses; };
  Bar->DraggedControl = nullptr;
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Presses, 1);
  auto *Moved = new TMoveProbe(Form);
  Moved->SetParent(Form);
  Bar->DraggedControl = Moved;
  Bar->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Moved->Command, 0u);
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Moved->Command, static_cast<WPARAM>(SC_MOVE | HTCAPTION));
  // One press without a dragged control, one right and one left: the handler hears each of them,
  // whether or not a move starts.
  EXPECT_EQ(Presses, 3);
}

TEST(SkinnedPanelResources, PanelsPaintedAndFreedGiveBackTheirGdiObjectsDcsAndWindows) {
  TsSkinManager Manager{nullptr};
  Manager.Sections = {SkinSection(L"PANEL", MakeRGB(40, 80, 120)), SkinSection(L"GLASS", 0xFFFFFF, 50)};
  Manager.LoadedSkin->Active = true;
  const auto Round = [&Manager] {
    auto *Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    for (const wchar_t *Section : {L"PANEL", L"GLASS", L"MISSING"}) {
      auto *Panel = NewComponent<TsPanel>(Form);
      Panel->SetParent(Form);
      Panel->SetCaption(L"Панель");
      Panel->SkinData->SetSkinManager(&Manager);
      Panel->SkinData->SetSkinSection(Section);
      Panel->Loaded();
      Form->Show();
      Painted(Panel);
      // Makes the windows paint at once through their own WM_PAINT, so that this path is counted
      // as well as the painting into a bitmap.
      RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    delete Form;
  };
  // The first round is left out of the count, so that whatever is made once and kept does not pass
  // for a leak. After that, one object lost per round would show as ten.
  Round();
  const TResourceCounts Before = CountResources();
  for (int i = 0; i < 10; ++i)
    Round();
  EXPECT_EQ(CountResources(), Before);
  Manager.LoadedSkin->Active = false;
}

} // namespace
