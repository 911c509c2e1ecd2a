// The skinned scroll bar's arithmetic: button, track and thumb places, positions from points, part
// states, repeat steps, and the values and places of substitute bars.
#include <gtest/gtest.h>

#include "skin/controls/sScrollBarGeometry.h"

#include <tuple>
#include <vector>

namespace {

// Rectangles compared and printed as their four edges.
using TEdges = std::tuple<int, int, int, int>;
TEdges Edges(const TRect &R) { return {R.Left, R.Top, R.Right, R.Bottom}; }
// Keeps the order of the rectangles, so comparing two lists also checks which rectangle comes
// first.
std::vector<TEdges> Edges(const std::vector<TRect> &Rects) {
  std::vector<TEdges> All;
  for (const TRect &R : Rects)
    All.push_back(Edges(R));
  return All;
}

// The braces fill the metrics by position: upright flag, width, height, button length, range,
// position, page and enabled flag. A new or reordered field in TScrollBarMetrics must be matched
// here and in Vertical.
TScrollBarMetrics Horizontal(int Width, int Min = 0, int Max = 100, int Position = 0, int PageSize = 0) {
  return {false, Width, 17, 17, Min, Max, Position, PageSize, true};
}

TScrollBarMetrics Vertical(int Height, int Min = 0, int Max = 100, int Position = 0, int PageSize = 0) {
  return {true, 17, Height, 17, Min, Max, Position, PageSize, true};
}

// Below 34 pixels two full 17-pixel buttons no longer fit, so the bar is split in the middle and
// no track remains. An odd pixel goes to the second button: a length of 21 gives 10 and 11.
TEST(ScrollBarGeometry, ButtonsShareAShortBarHalfAndHalf) {
  const struct {
    TScrollBarMetrics M;
    TRect First, Second;
  } Cases[] = {
      {Horizontal(20), {0, 0, 10, 17}, {10, 0, 20, 17}},
      {Horizontal(121), {0, 0, 17, 17}, {104, 0, 121, 17}},
      {Vertical(21), {0, 0, 17, 10}, {0, 10, 17, 21}},
      {Vertical(200), {0, 0, 17, 17}, {0, 183, 17, 200}},
  };
  for (const auto &Case : Cases) {
    // Every row runs through the same expectations, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << "length " << BarLength(Case.M));
    EXPECT_EQ(Edges(FirstButtonRect(Case.M)), Edges(Case.First));
    EXPECT_EQ(Edges(SecondButtonRect(Case.M)), Edges(Case.Second));
  }
}

// The track is the height less two 17-pixel buttons, and the thumb takes Page / (Max - Min + Page)
// of it: for 200 high, 0..90 and page 10, that is 166 * 10 / 100 = 16.6, rounded to 17. Max is
// therefore the last position, with the page lying beyond it. Results under 14 are raised to 14.
TEST(ScrollBarGeometry, ThumbIsThePagesShareOfTheTrackAndNeverBelowFourteen) {
  const struct {
    TScrollBarMetrics M;
    int Size;
  } Cases[] = {
      {Vertical(200, 0, 90, 0, 0), 14},   // no page: the fixed thumb
      {Vertical(200, 0, 90, 0, 10), 17},  // 10 of 100 on a 166-pixel track: 16.6
      {Vertical(75, 0, 1, 0, 1), 20},     // 20.5: halves go to the even neighbour
      {Vertical(77, 0, 1, 0, 1), 22},     // 21.5
      {Vertical(200, 0, 1000, 0, 5), 14}, // tiny page
      {Vertical(200, 0, 0, 0, 10), 166},  // everything visible: the whole track
      {Vertical(200, 5, 0, 0, 5), 14},    // a range below its minimum gives no division by zero
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "height " << Case.M.Height << " page " << Case.M.PageSize);
    EXPECT_EQ(ThumbSize(Case.M), Case.Size);
  }
}

// The thumb's top is 17 plus the position's share of the free track. At 45 of 90 that is 149 / 2 =
// 74.5, rounded to the even 74, so the top lies at 91.
TEST(ScrollBarGeometry, ThumbTravelsTheFreeTrackWithThePosition) {
  TScrollBarMetrics M = Vertical(200, 0, 90, 0, 10); // thumb 17, free track 149
  const struct {
    int Position;
    TRect Thumb;
  } Cases[] = {{0, {0, 17, 17, 34}}, {45, {0, 91, 17, 108}}, {90, {0, 166, 17, 183}}};
  for (const auto &Case : Cases) {
    M.Position = Case.Position;
    SCOPED_TRACE(testing::Message() << "position " << Case.Position);
    EXPECT_EQ(Edges(ThumbRect(M)), Edges(Case.Thumb));
    // The two tracks meet at one edge with no gap between them, and the later one runs on to the
    // bar's end, beneath the second button. A hit test on these rectangles must therefore ask for
    // the buttons and the thumb first.
    EXPECT_EQ(TrackBeforeRect(M).Bottom, TrackAfterRect(M).Top);
    EXPECT_EQ(TrackAfterRect(M).Bottom, 200);
  }
  // A disabled bar answers with its middle, 200 / 2, whatever its position.
  M.Enabled = false;
  EXPECT_EQ(ThumbCenter(M), 100);
  M.Enabled = true;
  // With Max equal to Min there is no range to divide by, and the centre is given as 0.
  M.Max = M.Min;
  EXPECT_EQ(ThumbCenter(M), 0);
}

// The inverse of the thumb's placing: the point is taken as the thumb's centre, so the button and
// half the thumb come off first. For 100 that is (100 - 17 - 8) * 90 / 149 = 45.3, hence 45. The
// result is not clamped here, and with no free track the current position comes back.
TEST(ScrollBarGeometry, PositionFromAPointAlongTheBar) {
  const struct {
    TScrollBarMetrics M;
    int Coordinate;
    int Position;
  } Cases[] = {
      {Vertical(200, 0, 90, 40, 10), 25, 0},   // the thumb's centre at the track's start
      {Vertical(200, 0, 90, 40, 10), 174, 90}, // and at its end
      {Vertical(200, 0, 90, 40, 10), 100, 45},
      {Vertical(200, 10, 20, 15, 0), 0, 8}, // before the track: below the minimum, held later
      {Vertical(48, 0, 90, 40, 0), 30, 40}, // a track exactly as long as the thumb: nothing moves
      {Vertical(40, 0, 90, 40, 0), 30, 40}, // a track shorter than the thumb
      {Vertical(20, 0, 90, 7, 0), 5, 7},    // no track at all
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "height " << Case.M.Height << " at " << Case.Coordinate);
    // Only the coordinate along the bar counts for an upright bar; the 3 across it plays no part.
    EXPECT_EQ(CoordToPos(Case.M, {3, Case.Coordinate}), Case.Position);
  }
  TScrollBarMetrics Disabled = Vertical(200, 0, 90, 40, 10);
  Disabled.Enabled = false;
  // A disabled bar gives 0, not its current position of 40.
  EXPECT_EQ(CoordToPos(Disabled, {3, 100}), 0);
}

// Right and bottom edges are exclusive: the thumb's rectangle is 91 to 108, so 107 still hits it
// and 108 is already track. The rows take the pixels on both sides of each border.
TEST(ScrollBarGeometry, APressFindsButtonsBeforeTheThumbAndTheTrackOnEitherSide) {
  const TScrollBarMetrics M = Horizontal(200, 0, 90, 45, 10); // thumb 91..107
  const struct {
    int X;
    TScrollPart Part;
  } Cases[] = {{0, spFirstButton},    {16, spFirstButton},  {17, spTrackBefore}, {90, spTrackBefore},
               {91, spThumb},         {107, spThumb},       {108, spTrackAfter}, {182, spTrackAfter},
               {183, spSecondButton}, {199, spSecondButton}};
  for (const auto &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "x " << Case.X);
    EXPECT_EQ(PartAt(M, {Case.X, 8}), Case.Part);
  }
  // On a bar too short for a track the buttons cover it all.
  EXPECT_EQ(PartAt(Horizontal(20), {9, 8}), spFirstButton);
  EXPECT_EQ(PartAt(Horizontal(20), {10, 8}), spSecondButton);
}

// States are listed as first button, second button, track before, track after, thumb. A new
// non-zero state puts the buttons and thumb at 0 and both tracks at 1, then sets the part itself.
// An unchanged state returns false and leaves the rest alone.
TEST(ScrollBarParts, AHotOrPressedPartCalmsTheButtonsAndLightsTheOtherTrack) {
  const struct {
    TScrollPartStates Before;
    TScrollPart Part;
    int State;
    bool Changed;
    TScrollPartStates After;
  } Cases[] = {
      {{0, 0, 0, 0, 0}, spSecondButton, 2, true, {0, 2, 1, 1, 0}},
      {{1, 0, 0, 0, 1}, spTrackBefore, 2, true, {0, 0, 2, 1, 0}},
      {{0, 0, 1, 1, 0}, spThumb, 1, true, {0, 0, 1, 1, 1}},
      {{0, 2, 1, 1, 0}, spSecondButton, 2, false, {0, 2, 1, 1, 0}},
      {{0, 2, 1, 1, 0}, spSecondButton, 0, true, {0, 0, 1, 1, 0}}, // back to normal touches nothing else
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "part " << Case.Part << " state " << Case.State);
    // SetPartState changes the states in place, so each row works on a copy.
    TScrollPartStates States = Case.Before;
    EXPECT_EQ(SetPartState(States, Case.Part, Case.State), Case.Changed);
    EXPECT_EQ(States, Case.After);
  }
}

// With the third argument true, a track stored as 0 is painted as 1, while the thumb stays at 0.
// With the fourth false, even a stored 2 or 1 is painted as 0.
TEST(ScrollBarParts, PaintedStates) {
  const TScrollPartStates States{0, 2, 0, 1, 0};
  EXPECT_EQ(PaintedPartState(States, spTrackBefore, false, true), 0);
  EXPECT_EQ(PaintedPartState(States, spTrackBefore, true, true), 1);
  EXPECT_EQ(PaintedPartState(States, spThumb, true, true), 0);
  EXPECT_EQ(PaintedPartState(States, spSecondButton, true, true), 2);
  EXPECT_EQ(PaintedPartState(States, spSecondButton, true, false), 0);
  EXPECT_EQ(PaintedPartState(States, spTrackAfter, true, false), 0);
}

// Only a state of 2 steps; a hot button at 1 gives 0. Paging compares the cursor's position with
// the bar's and moves only towards the cursor, so a step that overshoots it stops the paging
// instead of swinging back.
TEST(ScrollBarRepeat, HeldButtonsAndTracksStepUntilReleasedOrReached) {
  EXPECT_EQ(LineRepeatStep({2, 0, 1, 1, 0}, 3), -3);
  EXPECT_EQ(LineRepeatStep({0, 2, 1, 1, 0}, 3), 3);
  EXPECT_EQ(LineRepeatStep({1, 0, 1, 1, 0}, 3), 0);
  EXPECT_EQ(PageRepeatStep({0, 0, 1, 2, 0}, 60, 40, 10), 10);
  EXPECT_EQ(PageRepeatStep({0, 0, 1, 2, 0}, 40, 40, 10), 0); // the thumb has reached the cursor
  EXPECT_EQ(PageRepeatStep({0, 0, 2, 1, 0}, 20, 40, 10), -10);
  EXPECT_EQ(PageRepeatStep({0, 0, 2, 1, 0}, 50, 40, 10), 0);
  EXPECT_EQ(PageRepeatStep({0, 0, 1, 1, 0}, 60, 40, 10), 0);
  // The longer-lived setting is the repeat interval: the delay applies to the first tick alone,
  // while a drag keeps its own interval.
  EXPECT_EQ(IntervalAfterTick(RepeatDelay), RepeatInterval);
  EXPECT_EQ(IntervalAfterTick(RepeatInterval), RepeatInterval);
  EXPECT_EQ(IntervalAfterTick(DragInterval), DragInterval);
}

// The native maximum counts the page, the substitute's does not: 99 - 10 + 1 = 90. When nothing
// can scroll, the bar is disabled over 0..1 at position 0, which keeps Max above Min, and only the
// page is carried over.
TEST(SubstituteScrollBars, FollowTheNativeBarsRange) {
  const struct {
    TNativeScrollInfo Info;
    bool Enabled;
    int Min, Max, Position, PageSize, LargeChange;
    bool BarEnabled;
  } Cases[] = {
      {{0, 99, 10, 30}, true, 0, 90, 30, 10, 10, true},
      {{0, 99, 0, 99}, true, 0, 100, 99, 0, 1, true},  // no page: one step at a time
      {{0, 9, 10, 0}, true, 0, 1, 0, 10, 1, false},    // everything visible
      {{0, 5, 10, 3}, true, 0, 1, 0, 10, 1, false},    // a page larger than the range
      {{0, 99, 10, 30}, false, 0, 1, 0, 10, 1, false}, // a control that cannot scroll
      {{0, -1, 0, 0}, true, 0, 1, 0, 0, 1, false},     // an empty range
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(testing::Message() << "max " << Case.Info.Max << " page " << Case.Info.Page);
    const TSubstituteValues V = SubstituteValues(Case.Info, Case.Enabled);
    EXPECT_EQ(V.Min, Case.Min);
    EXPECT_EQ(V.Max, Case.Max);
    EXPECT_EQ(V.Position, Case.Position);
    EXPECT_EQ(V.PageSize, Case.PageSize);
    EXPECT_EQ(V.LargeChange, Case.LargeChange);
    EXPECT_EQ(V.Enabled, Case.BarEnabled);
  }
}

// The bars lie 2 pixels inside the frame: the right one spans 210 - 2 - 17 = 191 to 208. With both
// present each stops 17 short, leaving the corner 191..208 by 101..118 uncovered; a bar on its own
// takes the full length.
TEST(SubstituteScrollBars, LieInsideTheControlsFrameAndLeaveTheCornerFree) {
  TSubstitutePlacement P{{10, 20, 210, 120}, true, true, 17, 17, 17, false};
  EXPECT_EQ(Edges(VerticalBarPlace(P)), Edges(TRect{191, 22, 208, 101}));
  EXPECT_EQ(Edges(HorizontalBarPlace(P)), Edges(TRect{12, 101, 191, 118}));
  P.HasHorizontal = false;
  EXPECT_EQ(Edges(VerticalBarPlace(P)), Edges(TRect{191, 22, 208, 118}));
  P.LeftScrollBar = true;
  EXPECT_EQ(Edges(VerticalBarPlace(P)), Edges(TRect{12, 22, 29, 118}));
  P = {{10, 20, 210, 120}, false, true, 17, 17, 17, false};
  EXPECT_EQ(Edges(HorizontalBarPlace(P)), Edges(TRect{12, 101, 208, 118}));
}

// Strips are in the control's own coordinates, from 0, and one pixel wider than the bar: 198 - 17
// - 1 = 180.
TEST(SubstituteScrollBars, StripsBesideTheBarsTakeTheControlsColour) {
  using Strips = std::vector<TRect>;
  EXPECT_EQ(Edges(StripsBesideBars(200, 100, true, 17, false, 17)), Edges(Strips{{180, 2, 198, 98}}));
  EXPECT_EQ(Edges(StripsBesideBars(200, 100, false, 17, true, 17)), Edges(Strips{{2, 80, 198, 98}}));
  // The upright strip comes first and includes the corner. The lower one ends at 181, where the
  // upright bar begins, so the two overlap by one pixel.
  EXPECT_EQ(Edges(StripsBesideBars(200, 100, true, 17, true, 17)),
            Edges(Strips{{180, 2, 198, 98}, {2, 80, 181, 98}}));
  EXPECT_TRUE(StripsBesideBars(200, 100, false, 17, false, 17).empty());
}

} // namespace
