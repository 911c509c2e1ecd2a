// The plain month calendar: a title with the month and year between four navigation buttons
// ("<<" a year back, "<" a month back, ">" and ">>" forward), a row of weekday names and six
// week rows to click a day in. The date rules are TCalendarDate's.
#pragma once
#include <string>

#include "ui/CalendarDate.h"
#include "ui/Control.h"

// The user locale's long name of a month (1..12) and short name of a weekday (0 Monday ..
// 6 Sunday), with a capital first letter.
std::wstring LongMonthName(int month);
std::wstring ShortDayName(int day);
// The user locale's first day of the week, 0 (Monday) to 6 (Sunday), as the locale writes it: a value
// outside that range when the locale cannot be read.
int UserFirstDayOfWeek();

class TMonthCalendar : public TCustomControl, public TCalendarDate {
public:
  explicit TMonthCalendar(TComponent *owner);
  std::wstring ClassName() const override { return L"TMonthCalendar"; }

  // The user cannot pick another day in the grid (navigation still works).
  bool ReadOnly = false;
  TColor WeekendColor = clRed;

  // The day grid: columns 0..6, the weekday row 0 and the week rows 1..6.
  RECT CellRect(int col, int row) const;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  using TCalendarDate::UpdateCalendar;
  void UpdateCalendar(bool dayOnly) override;
  int LocaleFirstDay() const override;
  std::wstring WeekdayName(int weekday) const override { return ShortDayName(weekday); }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD &key, TShiftState shift) override;
  void KeyPress(wchar_t &key) override;

private:
  enum TNavigation { navPrevYear, navPrevMonth, navNextMonth, navNextYear };
  RECT TitleRect() const;
  RECT GridRect() const;
  RECT NavigationRect(TNavigation button) const;
  void Navigate(TNavigation button);
  void PickCell(POINT p);
  void PaintTitle();
  void PaintCell(int col, int row);
};
