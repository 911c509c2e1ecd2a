// The scroll ranges of a multiple-document client, worked out from where its children lie. The
// client window reports no range of its own, so its substitute bars take theirs from here, by the
// rule the system uses: the children's extent together with the visible area.
#pragma once

#include "skin/SkinTypes.h"

#include <vector>

// One bar: positions run from 0 to Max over a page of Page pixels. Offset is the client coordinate
// that position 0 stands for (the children's lowest edge when it lies before the origin, else 0),
// so the visible area's own place is Position = -Offset.
struct TsClientBar {
  bool Needed = false;
  int Max = 0, Page = 0, Position = 0, Offset = 0;
  bool operator==(const TsClientBar &) const = default;
};

struct TsClientBars {
  TsClientBar Horz, Vert;
  bool operator==(const TsClientBars &) const = default;
};

// Children in client coordinates, the client area Width x Height. A shown vertical bar covers
// BarWidth pixels at the right of the area and a horizontal one BarHeight at the bottom: what lies
// under one bar is out of sight, so it may call for the other.
TsClientBars ClientScrollBars(const std::vector<TRect> &Children, int Width, int Height, int BarWidth,
                              int BarHeight);

// A bar's rectangle kept clear of the controls that lie over the client with it (a logo in a corner):
// a vertical bar ends above the first of them in its column, a horizontal bar before the first in
// its row, so that the bar hides none of them and its own end buttons stay in sight.
TRect BarClearOf(TRect Bar, bool Vertical, const std::vector<TRect> &Controls);

// Whether a rectangle shares any pixel with one of the controls.
bool OverlapsAny(const TRect &R, const std::vector<TRect> &Controls);
