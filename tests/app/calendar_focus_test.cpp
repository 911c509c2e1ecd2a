// The birth-data windows' calendar shows its chosen day in a dotted focus box drawn around the day's
// digits: read back from the screen, the box's pixels never touch the digits' ink and stay inside
// the day's cell, off the calendar's border, under each skin the program ships.
#include "app/GuaF.h"
#include "program_skins.h"
#include "skin/controls/sMonthCalendar.h"

#include <algorithm>

namespace {

// The smallest rectangle holding every point added, right and bottom exclusive.
struct TBounds {
  RECT R{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  void Add(int X, int Y) {
    R = {std::min<LONG>(R.left, X), std::min<LONG>(R.top, Y), std::max<LONG>(R.right, X + 1),
         std::max<LONG>(R.bottom, Y + 1)};
  }
  bool Empty() const { return R.left > R.right; }
};

// Two rectangles that share no pixel.
bool Apart(const RECT &A, const RECT &B) {
  RECT Common;
  return !IntersectRect(&Common, &A, &B);
}

using CalendarFocus = UnderEachSkin;

// The chosen day's digits are written in a colour of their own and the other days' in another, so
// that the box's black and white dots and the digits' ink can be told apart wherever they lie below
// the weekday row: there every black or white pixel that differs from the calendar's face is a dot.
TEST_P(CalendarFocus, TheBoxSurroundsTheDigitsInsideTheCell) {
  Application()->CreateForm(GuaForm);
  auto &Calendar = Part<TsMonthCalendar>(GuaForm, L"sMonthCalendar");
  TsCalendGrid &Grid = *Calendar.Grid();
  const TColor InkColor = MakeRGB(0, 255, 0), OtherDays = MakeRGB(0, 0, 255);
  Calendar.OnGetCellParams = [&](TObject *, TDateTime Date, TFont &Font, TColor &) {
    Font.SetColor(Date == Calendar.CalendarDate() ? InkColor : OtherDays);
  };
  // 1 January 2000 was a Saturday; the 2nd lies in the last column, the 31st in the last row.
  for (const int Day : {1, 2, 31, 18}) {
    SCOPED_TRACE("day " + std::to_string(Day));
    Calendar.SetCalendarDate(EncodeDate(2000, 1, Day));
    const std::unique_ptr<TBitmap> Shot = ShownClient(Grid.Handle());
    TBitmap &Face = *Calendar.CurrentFace();
    // The last column and row take what is left of the grid.
    RECT Cell = Grid.CellRect(Grid.Col(), Grid.Row());
    if (Grid.Col() == 6) Cell.right = Grid.ClientWidth();
    if (Grid.Row() == 6) Cell.bottom = Grid.ClientHeight();
    TBounds Ink, Box;
    bool BoxOutsideCell = false;
    for (int Y = Grid.CellRect(0, 1).top; Y < Grid.ClientHeight(); ++Y)
      for (int X = 0; X < Grid.ClientWidth(); ++X) {
        const auto Shown = static_cast<TColor>(Shot->Canvas().Pixel(X, Y));
        if (Shown == InkColor) Ink.Add(X, Y);
        if (Shown == static_cast<TColor>(Face.Canvas().Pixel(Grid.Left() + X, Grid.Top() + Y)) ||
            (Shown != 0 && Shown != 0xFFFFFF))
          continue;
        Box.Add(X, Y);
        BoxOutsideCell |= !PtInRect(&Cell, {X, Y});
      }
    ASSERT_FALSE(Ink.Empty());
    ASSERT_FALSE(Box.Empty());
    EXPECT_FALSE(BoxOutsideCell);
    RECT Around;
    UnionRect(&Around, &Box.R, &Ink.R);
    EXPECT_TRUE(EqualRect(&Around, &Box.R)) << "the digits are not inside the box";
    // Each side of the box is a row or column of dots with another beside it, one pixel apart: no
    // dot of either lies over the digits.
    const RECT &B = Box.R;
    for (const RECT Side :
         {RECT{B.left, B.top, B.right, B.top + 2}, RECT{B.left, B.bottom - 2, B.right, B.bottom},
          RECT{B.left, B.top, B.left + 2, B.bottom}, RECT{B.right - 2, B.top, B.right, B.bottom}})
      EXPECT_TRUE(Apart(Side, Ink.R)) << "a side of the box crosses the digits";
    EXPECT_LT(Box.R.right, Grid.ClientWidth()) << "the box touches the calendar's border";
    EXPECT_LT(Box.R.bottom, Grid.ClientHeight()) << "the box touches the calendar's border";
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramSkins, CalendarFocus, ::testing::ValuesIn(ProgramSkins), SkinTestName);

} // namespace
