// The multiple-document client's scroll ranges, taken from where its children lie: every part of
// every child can be brought into the part of the client that no bar covers.
#include <gtest/gtest.h>

#include "skin/forms/sMDIScroll.h"

#include <string>
#include <vector>

namespace {

constexpr int Width = 300, Height = 200, Bar = 17;

struct Case {
  const char *Name;
  std::vector<TRect> Children;
  TsClientBar Horz, Vert;
};

TEST(ClientScrollBars, FollowTheChildrensExtentBesideTheVisibleArea) {
  const Case Cases[] = {
      {"no child", {}, {false, 0, Width}, {false, 0, Height}},
      {"a child inside", {{10, 10, 200, 150}}, {false, 0, Width}, {false, 0, Height}},
      {"a child filling the area exactly", {{0, 0, Width, Height}}, {false, 0, Width}, {false, 0, Height}},
      // The vertical bar's page loses nothing: the horizontal one is not shown.
      {"a child past the lower edge",
       {{10, 50, 200, 260}},
       {false, 0, Width - Bar},
       {true, 60, Height, 0, 0}},
      {"a child past the right edge",
       {{250, 10, 400, 100}},
       {true, 100, Width, 0, 0},
       {false, 0, Height - Bar}},
      // Position 0 stands for the child's top, so the view lies 40 further on.
      {"a child above the origin",
       {{10, -40, 200, 150}},
       {false, 0, Width - Bar},
       {true, 40, Height, 40, -40}},
      {"children left of the origin and past the right edge",
       {{-30, 10, 100, 50}, {250, 10, 350, 50}},
       {true, 80, Width, 30, -30},
       {false, 0, Height - Bar}},
      // Its right edge is inside the area but under the vertical bar: the horizontal bar reaches it,
      // and the vertical page shrinks by that bar in turn.
      {"a child past the lower edge and under the vertical bar",
       {{100, 100, 290, 250}},
       {true, 7, Width - Bar, 0, 0},
       {true, 67, Height - Bar, 0, 0}},
  };
  for (const Case &C : Cases) {
    const TsClientBars Bars = ClientScrollBars(C.Children, Width, Height, Bar, Bar);
    EXPECT_EQ(Bars.Horz, C.Horz) << C.Name;
    EXPECT_EQ(Bars.Vert, C.Vert) << C.Name;
  }
}

TEST(ClientScrollBars, AClientWithNoRoomShowsNoBars) {
  const TsClientBars Bars = ClientScrollBars({{10, 10, 400, 400}}, 0, 0, Bar, Bar);
  EXPECT_FALSE(Bars.Horz.Needed);
  EXPECT_FALSE(Bars.Vert.Needed);
}

// Scrolled to its end, a bar shows the children's far edge at the visible area's edge.
TEST(ClientScrollBars, TheEndOfEachBarShowsTheFarEdge) {
  const std::vector<TRect> Children{{-20, -30, 500, 450}};
  const TsClientBars Bars = ClientScrollBars(Children, Width, Height, Bar, Bar);
  ASSERT_TRUE(Bars.Horz.Needed && Bars.Vert.Needed);
  // Moving to position P moves the children by P + Offset.
  EXPECT_EQ(450 - (Bars.Vert.Max + Bars.Vert.Offset), Height - Bar);
  EXPECT_EQ(500 - (Bars.Horz.Max + Bars.Horz.Offset), Width - Bar);
  EXPECT_EQ(-30 - (0 + Bars.Vert.Offset), 0);
}

// A bar keeps clear of the controls lying over the client with it, shortened at its far end only.
TEST(ClientScrollBars, ABarEndsBeforeAControlInItsWay) {
  const TRect Vert{283, 0, 300, 200}, Horz{0, 183, 283, 200};
  struct TCase {
    const char *Name;
    TRect Bar;
    bool Vertical;
    std::vector<TRect> Controls;
    TRect Expected;
  };
  const TCase Cases[] = {
      {"nothing in the way", Vert, true, {{10, 10, 100, 50}}, Vert},
      {"a logo in the lower right corner", Vert, true, {{231, 185, 300, 200}}, {283, 0, 300, 185}},
      {"the higher of two", Vert, true, {{231, 185, 300, 200}, {290, 120, 300, 130}}, {283, 0, 300, 120}},
      {"one only touching the bar's side", Vert, true, {{200, 50, 283, 80}}, Vert},
      {"one over the bar's start stays under it", Vert, true, {{280, 0, 300, 10}}, Vert},
      {"a logo in the horizontal bar's row", Horz, false, {{231, 185, 300, 200}}, {0, 183, 231, 200}},
  };
  for (const TCase &C : Cases) {
    const TRect R = BarClearOf(C.Bar, C.Vertical, C.Controls);
    EXPECT_EQ(std::vector<int>({R.Left, R.Top, R.Right, R.Bottom}),
              std::vector<int>({C.Expected.Left, C.Expected.Top, C.Expected.Right, C.Expected.Bottom}))
        << C.Name;
  }
}

} // namespace
