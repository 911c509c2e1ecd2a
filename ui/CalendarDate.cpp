/*
 * Holds a calendar's date and derives its day grid from it: the day in the first cell follows from
 * the weekday of the 1st and the first day of the week, and the other cells count on from there.
 * Steps by day, month and year end in SetCalendarDate or SetDateElement, which ignore an unchanged
 * value, then re-lay the calendar and then fire the change event. The locale and the drawing come
 * from derived classes through virtual methods.
 */
#include "ui/CalendarDate.h"

#include <algorithm>

#include "ui/LayoutReader.h"

int MonthDayCount(int year, int month) { return DaysInMonth(year, month); }

TCalendarDate::TCalendarDate(TObject *sender) : FSender(sender), FCalendarDate(Date()) {}

void TCalendarDate::SetCalendarDate(TDateTime value) {
  if (value == FCalendarDate) return;
  FCalendarDate = value;
  // The grid is re-laid before the event, so a handler sees the calendar already showing the new
  // date.
  UpdateCalendar();
  Change();
}

// Switching on takes today's date and re-lays the grid without firing OnChange; switching off
// keeps the date held.
void TCalendarDate::SetUseCurrentDate(bool value) {
  if (value == FUseCurrentDate) return;
  FUseCurrentDate = value;
  if (!value) return;
  FCalendarDate = Date();
  UpdateCalendar();
}

void TCalendarDate::SetStartOfWeek(TCalDayOfWeek value) {
  if (value == FStartOfWeek) return;
  FStartOfWeek = value;
  UpdateCalendar();
}

void TCalendarDate::SetWeekends(TDaysOfWeek value) {
  if (value == FWeekends) return;
  FWeekends = value;
  UpdateCalendar();
}

int TCalendarDate::GetDateElement(int index) const {
  const TDateParts date = DecodeDate(FCalendarDate);
  switch (index) {
  case 1:
    return date.Year;
  case 2:
    return date.Month;
  case 3:
    return date.Day;
  default:
    return -1;
  }
}

void TCalendarDate::SetDateElement(int index, int value) {
  if (value < 1) return;
  TDateParts date = DecodeDate(FCalendarDate);
  switch (index) {
  case 1:
    if (value == date.Year) return;
    date.Year = value;
    // The day is cut to the new month's length before encoding: 29 February 2024 set to 2023
    // becomes 28 February, and 31 March set to month 4 becomes 30 April.
    date.Day = std::min(date.Day, MonthDayCount(date.Year, date.Month));
    break;
  case 2:
    if (value > 12 || value == date.Month) return;
    date.Month = value;
    date.Day = std::min(date.Day, MonthDayCount(date.Year, date.Month));
    break;
  case 3:
    if (value > DaysThisMonth() || value == date.Day) return;
    date.Day = value;
    break;
  default:
    return;
  }
  FCalendarDate = EncodeDate(date.Year, date.Month, date.Day);
  // Picking an element by hand ends the use of the current date.
  FUseCurrentDate = false;
  // Only a new day leaves the grid's numbers in place, so only index 3 asks for the light update.
  UpdateCalendar(index == 3);
  Change();
}

int TCalendarDate::DaysThisMonth() const {
  const TDateParts date = DecodeDate(FCalendarDate);
  return MonthDayCount(date.Year, date.Month);
}

// A locale that cannot be read (or answers nonsense) gives a week that starts on Monday.
int TCalendarDate::GetFirstDay() const {
  if (FStartOfWeek != dowLocaleDefault) return FStartOfWeek;
  const int localeDay = LocaleFirstDay();
  return localeDay >= dowMonday && localeDay <= dowSunday ? localeDay : dowMonday;
}

// The 1st stands in the column of its weekday, so the day in column 0 is 1 less the cells before it.
int TCalendarDate::FirstDayOffset() const {
  const TDateParts date = DecodeDate(FCalendarDate);
  const int firstOfMonth = DayOfWeek(EncodeDate(date.Year, date.Month, 1));
  // DayOfWeek counts from 1 for Sunday, GetFirstDay from 0 for Monday. For a 1st on Wednesday (4)
  // in a week from Monday (0) the remainder is 3 and the offset -1, so column 2 holds day 1.
  // Adding 7 keeps the remainder from going negative.
  const int offset = 2 - (firstOfMonth - GetFirstDay() - 1 + 7) % 7;
  // Remainder 0 means the 1st stands in the last column with six cells before it, hence 1 - 6 =
  // -5.
  return offset == 2 ? -5 : offset;
}

int TCalendarDate::DayOfCell(int col, int row) const {
  if (row < 1 || col < 0 || col > 6) return 0;
  const int day = col + FirstDayOffset() + (row - 1) * 7;
  return day >= 1 && day <= DaysThisMonth() ? day : 0;
}

TCalendarCell TCalendarDate::CellOfDay(int day) const {
  // The inverse of DayOfCell: with offset -1, day 6 has index 7 and lands in column 0 of row 2.
  // The day is not checked, so callers pass one of the current month.
  const int index = day - FirstDayOffset();
  return {index % 7, index / 7 + 1};
}

std::wstring TCalendarDate::GetCellText(int col, int row) const {
  if (row == 0) return WeekdayName(WeekdayOfColumn(col));
  const int day = DayOfCell(col, row);
  return day ? std::to_wstring(day) : std::wstring();
}

void TCalendarDate::StepDay(int step) {
  const int day = Day() + step;
  // Inside the month the step goes through SetDateElement for the day-only update; past its edge
  // the whole grid must change.
  if (day >= 1 && day <= DaysThisMonth())
    SetDateElement(3, day);
  else
    SetCalendarDate(CalendarDate() + step);
}

// Through the last day of this month or the first day of it into the neighbouring month, whose
// length then limits the day.
void TCalendarDate::ChangeMonth(int step) {
  TDateParts date = DecodeDate(FCalendarDate);
  const int oldDay = date.Day;
  const int edgeDay = step > 0 ? MonthDayCount(date.Year, date.Month) : 1;
  // The step is added in days to the edge day, so 31 January goes to 1 February and the day is
  // then limited to 28 or 29.
  date = DecodeDate(EncodeDate(date.Year, date.Month, edgeDay) + step);
  const int days = MonthDayCount(date.Year, date.Month);
  SetCalendarDate(EncodeDate(date.Year, date.Month, oldDay < days ? oldDay : days));
}

void TCalendarDate::PrevYear() { StepYear(-1); }
void TCalendarDate::NextYear() { StepYear(1); }

// 29 February first becomes 28 February of the same year, as a change of its own.
void TCalendarDate::StepYear(int step) {
  if (IsLeapYear(Year()) && Month() == 2 && Day() == 29) SetDateElement(3, 28);
  // Stepping back from year 1 changes nothing, since SetDateElement refuses values below 1.
  SetDateElement(1, Year() + step);
}

void TCalendarDate::TitleDblClick(TObject *sender) { SetCalendarDate(Date()); }

// A layout that sets the date after binding OnChange must not run the handler of a window that is
// still being read.
void TCalendarDate::Change() {
  // A sender that is not a TComponent has no loading state, so its event is fired.
  if (const auto *component = dynamic_cast<const TComponent *>(FSender); component && component->IsLoading())
    return;
  if (OnChange) OnChange(FSender);
}

bool TCalendarDate::ApplyDateProperty(const std::wstring &path, const TLayoutValue &value,
                                      TLayoutContext &context) {
  if (path == L"CalendarDate")
    SetCalendarDate(context.Real(value));
  else if (path == L"UseCurrentDate")
    SetUseCurrentDate(context.Boolean(value));
  else if (path == L"StartOfWeek")
    SetStartOfWeek(context.Enum(value,
                                {L"dowMonday", L"dowTuesday", L"dowWednesday", L"dowThursday", L"dowFriday",
                                 L"dowSaturday", L"dowSunday", L"dowLocaleDefault"},
                                FStartOfWeek));
  else if (path == L"Weekends")
    SetWeekends(context.Set(value, {L"dowMonday", L"dowTuesday", L"dowWednesday", L"dowThursday",
                                    L"dowFriday", L"dowSaturday", L"dowSunday"}));
  else if (path == L"OnChange")
    OnChange = context.Handler<TNotifyEvent>(value);
  else
    return false;
  return true;
}
