// Snapping of a skinned form to the work area: within the buffer of an edge the form lands flush with
// it, at the buffer's width or farther it stays where it was dropped.
#include "skin/forms/sFormSnap.h"
#include "tests/skin_forms/form_fixture.h"

namespace {

struct TSnapCase {
  const char *Name;
  POINT Dropped, Lands;
};

// A form of 200 x 100 on a work area of (0, 0, 800, 570), buffer 10.
TEST(ScreenSnap, AFormWithinTheBufferOfAnEdgeLandsOnIt) {
  const TSnapCase Cases[] = {
      {"9 from the right", {591, 200}, {600, 200}},    {"10 from the right", {590, 200}, {590, 200}},
      {"past the right by 9", {609, 200}, {600, 200}}, {"9 from the bottom", {300, 461}, {300, 470}},
      {"10 from the bottom", {300, 460}, {300, 460}},  {"9 from the left", {9, 200}, {0, 200}},
      {"past the left by 9", {-9, 200}, {0, 200}},     {"10 from the top", {300, 10}, {300, 10}},
      {"into the top left corner", {5, -3}, {0, 0}},   {"in the middle", {300, 200}, {300, 200}},
  };
  for (const TSnapCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    WINDOWPOS Pos{};
    Pos.x = Case.Dropped.x;
    Pos.y = Case.Dropped.y;
    SnapToWorkArea(Pos, {200, 100}, {0, 0, 800, 570}, {0, 0}, 10);
    EXPECT_EQ(Pos.x, Case.Lands.x);
    EXPECT_EQ(Pos.y, Case.Lands.y);
  }
}

// Only a form whose provider asks for it snaps, and only when it moves.
TEST_F(SkinnedForm, AMovedFormSnapsToTheWorkAreaWhenItsProviderAsksForIt) {
  RECT Work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
  const int Flush = Work.right - Form->Width();
  auto DroppedAt = [&](int X) {
    SetWindowPos(Wnd(), nullptr, X, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT R{};
    GetWindowRect(Wnd(), &R);
    return R.left;
  };
  EXPECT_EQ(DroppedAt(Flush - 9), Flush - 9) << "no snapping unless asked";
  Provider->ScreenSnap = true;
  EXPECT_EQ(DroppedAt(Flush - 9), Flush);
  EXPECT_EQ(DroppedAt(Flush - 10), Flush - 10);
}

} // namespace
