/*
 * Lays a bar out along one axis and turns points back into positions. AlongBar makes the bar's own
 * rectangles, so the sums work in plain offsets from its start, whichever way it runs. ThumbSize
 * feeds ThumbCenter, the two tracks meet at that centre, and PartAt settles the overlaps by the
 * order of its tests. Nothing is kept between calls; SetPartState alone changes an argument, the
 * state array it is given.
 */
#include "skin/controls/sScrollBarGeometry.h"

#include "ui/Convert.h"

#include <algorithm>

namespace {

constexpr int MinThumbSize = 14;

bool IsButtonOrThumb(int Part) { return Part == spFirstButton || Part == spSecondButton || Part == spThumb; }

// A rectangle from Start to End along the bar, across its whole width.
TRect AlongBar(const TScrollBarMetrics &M, int Start, int End) {
  return M.Vertical ? TRect{0, Start, M.Width, End} : TRect{Start, 0, End, M.Height};
}

} // namespace

bool Contains(const TRect &R, TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

int BarLength(const TScrollBarMetrics &M) { return M.Vertical ? M.Height : M.Width; }

TRect FirstButtonRect(const TScrollBarMetrics &M) {
  // Half the bar is the limit, so the buttons meet but do not overlap: on a bar of 20 with a size
  // of 17 they take 0..10 and 10..20.
  return AlongBar(M, 0, std::min(M.ButtonSize, BarLength(M) / 2));
}

TRect SecondButtonRect(const TScrollBarMetrics &M) {
  const int L = BarLength(M);
  return AlongBar(M, std::max(L - M.ButtonSize, L / 2), L);
}

int TrackLength(const TScrollBarMetrics &M) { return BarLength(M) - 2 * M.ButtonSize; }

int ThumbSize(const TScrollBarMetrics &M) {
  // Max is the last position, not the end of the content, so the page is added: 0..100 with a page
  // of 25 spans 125, and a track of 250 gives a thumb of 50.
  const int Span = M.Max - M.Min + M.PageSize;
  if (M.PageSize == 0 || Span <= 0) return MinThumbSize;
  return int(Round(std::max<double>(MinThumbSize, double(M.PageSize) * TrackLength(M) / Span)));
}

int ThumbCenter(const TScrollBarMetrics &M) {
  if (!M.Enabled) return BarLength(M) / 2;
  if (M.Max == M.Min) return 0;
  const int T = ThumbSize(M);
  const double Free = TrackLength(M) - T;
  // In the same example with buttons of 17, position 50 gives 17 + 25 + 200 / 100 * 50 = 142, the
  // middle of a bar of 284.
  return M.ButtonSize + T / 2 + int(Round(Free / (M.Max - M.Min) * (M.Position - M.Min)));
}

TRect ThumbRect(const TScrollBarMetrics &M) {
  const int T = ThumbSize(M);
  const int Start = ThumbCenter(M) - T / 2;
  return AlongBar(M, Start, Start + T);
}

// Reaches under the first button and half the thumb, which is why PartAt tests those first.
TRect TrackBeforeRect(const TScrollBarMetrics &M) { return AlongBar(M, 0, ThumbCenter(M)); }

TRect TrackAfterRect(const TScrollBarMetrics &M) { return AlongBar(M, ThumbCenter(M), BarLength(M)); }

int CoordToPos(const TScrollBarMetrics &M, TPoint P) {
  if (!M.Enabled) return 0;
  const int T = ThumbSize(M);
  const int Free = TrackLength(M) - T;
  if (Free <= 0) return M.Position;
  const int X = M.Vertical ? P.Y : P.X;
  // Undoes ThumbCenter: 142 gives (142 - 17 - 25) * 100 / 200 = 50. The result is not held to
  // Min..Max; a point at 0 gives -21.
  return M.Min + int(Round((X - M.ButtonSize - T / 2.0) * (M.Max - M.Min) / Free));
}

TScrollPart PartAt(const TScrollBarMetrics &M, TPoint P) {
  if (Contains(FirstButtonRect(M), P)) return spFirstButton;
  if (Contains(SecondButtonRect(M), P)) return spSecondButton;
  if (Contains(ThumbRect(M), P)) return spThumb;
  if (Contains(TrackBeforeRect(M), P)) return spTrackBefore;
  return spTrackAfter;
}

bool SetPartState(TScrollPartStates &States, TScrollPart Part, int State) {
  if (States[Part] == State) return false;
  States[Part] = State;
  if (State == 1 || State == 2) {
    for (int Other = 0; Other < ScrollPartCount; ++Other) {
      if (Other != Part) States[Other] = IsButtonOrThumb(Other) ? 0 : 1;
    }
  }
  return true;
}

int PaintedPartState(const TScrollPartStates &States, TScrollPart Part, bool Active, bool Enabled) {
  if (!Enabled) return 0;
  const bool Track = Part == spTrackBefore || Part == spTrackAfter;
  return States[Part] == 0 && Track && Active ? 1 : States[Part];
}

unsigned IntervalAfterTick(unsigned Interval) { return std::min(Interval, RepeatInterval); }

int LineRepeatStep(const TScrollPartStates &States, int SmallChange) {
  if (States[spFirstButton] == 2) return -SmallChange;
  if (States[spSecondButton] == 2) return SmallChange;
  return 0;
}

int PageRepeatStep(const TScrollPartStates &States, int CursorPos, int Position, int LargeChange) {
  // From 40 with a change of 25 and the cursor at 50, a held track goes to 65, and the next tick
  // gives 0.
  if (States[spTrackBefore] == 2 && CursorPos < Position) return -LargeChange;
  if (States[spTrackAfter] == 2 && CursorPos > Position) return LargeChange;
  return 0;
}

TSubstituteValues SubstituteValues(const TNativeScrollInfo &Info, bool Enabled) {
  TSubstituteValues V;
  V.PageSize = Info.Page;
  // A page larger than the range would give a maximum below the minimum: treat it as all visible.
  const int Max = Info.Max - Info.Page + 1;
  // A native 0..99 with a page of 25 gives 75 as the last position; a page of 100 gives 0, so
  // nothing can scroll. Past this test Min is below Max, as std::clamp needs.
  if (!Enabled || Info.Max < Info.Min || Max <= Info.Min) return V;
  V.Min = Info.Min;
  V.Max = Max;
  V.Position = std::clamp(Info.Pos, V.Min, V.Max);
  V.LargeChange = std::max(Info.Page, 1);
  V.Enabled = true;
  return V;
}

TRect VerticalBarPlace(const TSubstitutePlacement &P) {
  const TRect &C = P.Control;
  const int Left = P.LeftScrollBar ? C.Left + 2 : C.Right - P.VerticalWidth - 2;
  const int Bottom = C.Bottom - 2 - (P.HasHorizontal ? P.HorizontalHeight : 0);
  return {Left, C.Top + 2, Left + P.VerticalWidth, Bottom};
}

TRect HorizontalBarPlace(const TSubstitutePlacement &P) {
  const TRect &C = P.Control;
  const int Right = C.Right - 2 - (P.HasVertical ? P.VerticalButton : 0);
  return {C.Left + 2, C.Bottom - P.HorizontalHeight - 2, Right, C.Bottom - 2};
}

std::vector<TRect> StripsBesideBars(int Width, int Height, bool HasVertical, int VerticalWidth,
                                    bool HasHorizontal, int HorizontalHeight) {
  std::vector<TRect> Strips;
  // Starts one pixel before the bar: in a width of 100 with a bar of 17, the strip is 80..98 and
  // the bar 81..98.
  if (HasVertical) Strips.push_back({Width - VerticalWidth - 3, 2, Width - 2, Height - 2});
  if (HasHorizontal) {
    const int Right = HasVertical ? Width - VerticalWidth - 2 : Width - 2;
    Strips.push_back({2, Height - HorizontalHeight - 3, Right, Height - 2});
  }
  return Strips;
}
