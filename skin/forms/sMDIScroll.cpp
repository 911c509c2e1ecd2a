#include "skin/forms/sMDIScroll.h"

#include <algorithm>

namespace {

// Low and High: the children's extent along one axis.
TsClientBar BarOver(int Low, int High, int Page) {
  TsClientBar Bar;
  Bar.Page = Page;
  const int Start = std::min(Low, 0), End = std::max(High, Page);
  if (Page <= 0 || End - Start <= Page) return Bar;
  Bar.Needed = true;
  Bar.Max = End - Start - Page;
  Bar.Offset = Start;
  Bar.Position = -Start;
  return Bar;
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
    Bars.Vert = BarOver(Extent.Top, Extent.Bottom, Height - (Bars.Horz.Needed ? BarHeight : 0));
    Bars.Horz = BarOver(Extent.Left, Extent.Right, Width - (Bars.Vert.Needed ? BarWidth : 0));
  }
  return Bars;
}
