// Where a control puts its text: the alignment enums the standard controls
// share, their layout names and their DrawText flags.
#pragma once
#include <windows.h>

#include "ui/Graphics.h"
#include "ui/PlacementKinds.h"

class TLayoutContext;
struct TLayoutValue;

// An alignment as a layout names it.
TAlignment ReadAlignment(TLayoutContext &context, const TLayoutValue &value);

inline UINT AlignmentDrawFlags(TAlignment alignment) {
  static const UINT flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return flags[alignment];
}

// The height of a line of text in the font, measured as on the screen.
inline int FontTextHeight(const TFont &font) {
  const unique_hdc dc = MeasuringDC();
  select_object use(dc.get(), font.Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), L"0", 1, &size);
  return size.cy;
}
