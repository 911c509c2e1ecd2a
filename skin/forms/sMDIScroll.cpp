/*
 * Plain rectangle arithmetic with no window involved. ClientScrollBars merges the children into
 * one extent and has BarOver compare each axis with its visible page, while the other two
 * functions keep a placed bar off neighbouring controls.
 */
#include "skin/forms/sMDIScroll.h"

#include <algorithm>

namespace {

// Low and High: the children's extent along one axis.
TsClientBar BarOver(int Low, int High, int Page) {
  TsClientBar Bar;
  Bar.Page = Page;
  const int Start = std::min(Low, 0), End = std::max(High, Page);
  // For edges -30 and 250 on a page of 200, the span is 280, so Max is 80, Offset -30 and Position
  // 30.
  if (Page <= 0 || End - Start <= Page) return Bar;
  Bar.Needed = true;
  Bar.Max = End - Start - Page;
  Bar.Offset = Start;
  Bar.Position = -Start;
  return Bar;
}

bool Overlap(const TRect &A, const TRect &B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

TsClientBars ClientScrollBars(const std::vector<TRect> &Children, int Width, int Height, int BarWidth,
                              int BarHeight) {
  TRect Extent = Children.empty() ? TRect{} : Children.front();
  for (const TRect &R : Children)
    Extent = {std::min(Extent.Left, R.Left), std::min(Extent.Top, R.Top), std::max(Extent.Right, R.Right),
              std::max(Extent.Bottom, R.Bottom)};
  TsClientBars Bars;
  // Each bar narrows the other's page; a bar once needed stays needed, so two rounds settle it.
  for (int Round = 0; Round < 2; ++Round) {
    // In a 200 x 200 area with 16-pixel bars, content 190 x 250 needs the vertical bar; that
    // leaves 184 across, so the horizontal one follows, and round two corrects the vertical Max
    // from 50 to 66.
    Bars.Vert = BarOver(Extent.Top, Extent.Bottom, Height - (Bars.Horz.Needed ? BarHeight : 0));
    Bars.Horz = BarOver(Extent.Left, Extent.Right, Width - (Bars.Vert.Needed ? BarWidth : 0));
  }
  return Bars;
}

TRect BarClearOf(TRect Bar, bool Vertical, const std::vector<TRect> &Controls) {
  for (const TRect &Control : Controls) {
    if (!Overlap(Bar, Control)) continue;
    if (Vertical && Control.Top > Bar.Top) Bar.Bottom = Control.Top;
    if (!Vertical && Control.Left > Bar.Left) Bar.Right = Control.Left;
  }
  return Bar;
}

bool OverlapsAny(const TRect &R, const std::vector<TRect> &Controls) {
  return std::any_of(Controls.begin(), Controls.end(),
                     [&R](const TRect &Control) { return Overlap(R, Control); });
}
