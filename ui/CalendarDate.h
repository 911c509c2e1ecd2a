// The date a month calendar holds: one whole day, read and set as a whole or element by element,
// stepped by months and years, with the first day of the week and a change event. The calendar
// windows (plain and skinned) carry it and supply the locale and the re-lay of their day grid.
// No Win32 here, so the date rules build and test natively.
#pragma once
#include <string>

#include "ui/Component.h"
#include "ui/DateTime.h"

struct TLayoutValue;
class TLayoutContext;

enum TCalDayOfWeek : unsigned char {
  dowMonday,
  dowTuesday,
  dowWednesday,
  dowThursday,
  dowFriday,
  dowSaturday,
  dowSunday,
  dowLocaleDefault
};

// A cell of the day grid: columns 0..6, the weekday row 0 and the week rows 1..6.
struct TCalendarCell {
  int Col = 0, Row = 0;
  bool operator==(const TCalendarCell &) const = default;
};

// A set of weekdays: bit i stands for the TCalDayOfWeek i.
using TDaysOfWeek = unsigned;

// Days of the month (1..12) in that year.
int MonthDayCount(int year, int month);

class TCalendarDate {
public:
  // The sender is the calendar control that OnChange reports.
  explicit TCalendarDate(TObject *sender);
  virtual ~TCalendarDate() = default;
  TCalendarDate(const TCalendarDate &) = delete;
  TCalendarDate &operator=(const TCalendarDate &) = delete;

  TDateTime CalendarDate() const { return FCalendarDate; }
  void SetCalendarDate(TDateTime value);
  bool UseCurrentDate() const { return FUseCurrentDate; }
  void SetUseCurrentDate(bool value);
  TCalDayOfWeek StartOfWeek() const { return FStartOfWeek; }
  void SetStartOfWeek(TCalDayOfWeek value);
  // Fired after every effective change of the date.
  TNotifyEvent OnChange;

  int Year() const { return GetDateElement(1); }
  void SetYear(int value) { SetDateElement(1, value); }
  int Month() const { return GetDateElement(2); }
  void SetMonth(int value) { SetDateElement(2, value); }
  int Day() const { return GetDateElement(3); }
  void SetDay(int value) { SetDateElement(3, value); }

  // Index 1 year, 2 month, 3 day; -1 for any other index.
  int GetDateElement(int index) const;
  // Out-of-range and unchanged values are ignored without an event.
  void SetDateElement(int index, int value);
  int DaysThisMonth() const;
  // The weekday in the first column: 0 (Monday) to 6 (Sunday).
  int GetFirstDay() const;
  // The day grid of the date's month. The day number that falls in column 0 of week row 1 (-5..1).
  int FirstDayOffset() const;
  // The day a cell holds; 0 for the weekday row and for cells outside the month.
  int DayOfCell(int col, int row) const;
  TCalendarCell CellOfDay(int day) const;
  // The weekday (0 Monday .. 6 Sunday) a column shows.
  int WeekdayOfColumn(int col) const { return (GetFirstDay() + col) % 7; }
  // The weekday's short name in row 0, the day's number in a cell of the month, else empty.
  std::wstring GetCellText(int col, int row) const;
  // The weekdays drawn in the weekend colour.
  TDaysOfWeek Weekends() const { return FWeekends; }
  void SetWeekends(TDaysOfWeek value);
  bool IsWeekendCol(int col) const { return FWeekends & (1u << WeekdayOfColumn(col)); }
  // One day back or forward; across the month's edge the date moves as a whole.
  void StepDay(int step);
  void ChangeMonth(int step);
  void PrevMonth() { ChangeMonth(-1); }
  void NextMonth() { ChangeMonth(1); }
  void PrevYear();
  void NextYear();
  // Back to today.
  void TitleDblClick(TObject *sender);

  // The date's layout properties (CalendarDate, UseCurrentDate, StartOfWeek, Weekends, OnChange); false
  // for any other.
  bool ApplyDateProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context);

protected:
  virtual void Change();
  // Re-lays the calendar for the date; only the selected day moved when dayOnly is set.
  virtual void UpdateCalendar(bool dayOnly) {}
  void UpdateCalendar() { UpdateCalendar(false); }
  // The user's first day of the week, 0 (Monday) to 6 (Sunday).
  virtual int LocaleFirstDay() const = 0;
  // The user's short name of a weekday, 0 (Monday) to 6 (Sunday).
  virtual std::wstring WeekdayName(int weekday) const = 0;

private:
  void StepYear(int step);
  TObject *FSender;
  TDateTime FCalendarDate;
  bool FUseCurrentDate = true;
  TCalDayOfWeek FStartOfWeek = dowLocaleDefault;
  TDaysOfWeek FWeekends = 1u << dowSunday;
};
