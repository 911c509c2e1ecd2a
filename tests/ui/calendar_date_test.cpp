/*
 * Checks the calendar's date logic without a window. A recording subclass stands in for the
 * control: it logs each request to re-lay the grid and each change report in one list, which lets
 * the tests compare their order, and it answers questions about the locale with set values. A
 * typical test sets a start date, clears the log with Forget, takes one step and compares both
 * date and log. Forget has to come after the start date, because setting that date is logged as
 * well. Tests that expect today's date open a TTodaySpan before the step, so a run across midnight
 * still passes.
 */
#include "ui/CalendarDate.h"

#include <gtest/gtest.h>

#include "tests/today_span.h"

#include <string>
#include <vector>

namespace {

// The date model alone: the re-lays and changes it reports, in order, and a fixed locale.
class TRecordedDate : public TCalendarDate {
public:
  explicit TRecordedDate(TObject *sender, int localeFirstDay = 0)
      : TCalendarDate(sender), LocaleDay(localeFirstDay) {
    // Bound in the constructor's body, so nothing the base class does while it is built is
    // recorded. The handler reads the date back from the object, which proves that the new date is
    // in place before the report. It captures this, so a copy of the object would go on logging
    // into the original.
    OnChange = [this](TObject *sender) {
      Senders.push_back(sender);
      Changes.push_back(CalendarDate());
      Events.push_back("change");
    };
  }
  // The first day of the week that the pretended locale answers, 0 for Monday to 6 for Sunday. It
  // is public so that a test can change the locale during the object's life.
  int LocaleDay;
  // Counts the questions to the locale; mutable because LocaleFirstDay is const.
  mutable int LocaleQueries = 0;
  std::vector<TDateTime> Changes;
  std::vector<TObject *> Senders;
  std::vector<std::string> Events;

  // Leaves LocaleQueries alone, so that count runs over the whole life of the object.
  void Forget() {
    Changes.clear();
    Senders.clear();
    Events.clear();
  }

protected:
  // Records the request in place of drawing. The flag tells a move of the day within the shown
  // month from a change of the whole grid.
  void UpdateCalendar(bool dayOnly) override { Events.push_back(dayOnly ? "relay day" : "relay"); }
  int LocaleFirstDay() const override {
    ++LocaleQueries;
    return LocaleDay;
  }
  // Puts the weekday's number into the name, so a cell text shows which weekday was asked for.
  std::wstring WeekdayName(int weekday) const override { return L"d" + std::to_wstring(weekday); }
};

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

} // namespace

TEST(CalendarDate, MonthDayCountFollowsTheGregorianLeapRule) {
  const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthDayCount(2001, month), common[month - 1]) << month;
    // The comparison adds 1 for February alone, as 2000 is a leap year. A century year is one only
    // if 400 divides it, which is why 1900 is checked below with 28 days.
    EXPECT_EQ(MonthDayCount(2000, month), common[month - 1] + (month == 2)) << month;
  }
  EXPECT_EQ(MonthDayCount(1900, 2), 28);
  EXPECT_EQ(MonthDayCount(1924, 2), 29);
}

TEST(CalendarDate, StartsAtTodayFollowingTheCurrentDate) {
  // Must come before the date object: the span records the day first, and a date read after
  // midnight then matches the day after.
  const TTodaySpan today;
  TObject sender;
  TRecordedDate date(&sender);
  EXPECT_TRUE(today.Holds(date.CalendarDate()));
  EXPECT_TRUE(date.UseCurrentDate());
  EXPECT_EQ(date.StartOfWeek(), dowLocaleDefault);
}

TEST(CalendarDate, ElementSettersMoveOneElementOrIgnoreTheValue) {
  // The element indexes that SetDateElement takes. Index 4 names no element and appears in the
  // table as a case to be ignored.
  enum { Year = 1, Month = 2, DayOfMonth = 3 };
  struct Case {
    TDateTime Start;
    int Index, Value;
    TDateTime Expected; // 0: ignored
  };
  // A new month or year shortens the day to fit, 31 January becoming 28 or 29 February. A day that
  // the month lacks, such as 31 April, is ignored instead, as are values out of range and values
  // equal to the present one.
  const Case cases[] = {
      {Day(2001, 1, 31), Month, 2, Day(2001, 2, 28)},
      {Day(2000, 1, 31), Month, 2, Day(2000, 2, 29)},
      {Day(2000, 2, 29), Year, 2001, Day(2001, 2, 28)},
      {Day(2000, 1, 1), Year, 1924, Day(1924, 1, 1)},
      {Day(2001, 4, 30), DayOfMonth, 15, Day(2001, 4, 15)},
      {Day(2001, 4, 30), DayOfMonth, 31, 0},
      {Day(2001, 4, 30), Month, 13, 0},
      {Day(2001, 4, 30), Month, 0, 0},
      {Day(2001, 4, 30), Year, 0, 0},
      {Day(2001, 4, 30), DayOfMonth, 0, 0},
      {Day(2001, 4, 30), DayOfMonth, -3, 0},
      {Day(2001, 4, 30), Year, 2001, 0},
      {Day(2001, 4, 30), Month, 4, 0},
      {Day(2001, 4, 30), DayOfMonth, 30, 0},
      {Day(2001, 4, 30), 4, 5, 0},
  };
  for (const Case &c : cases) {
    TObject sender;
    TRecordedDate date(&sender);
    // This setter leaves UseCurrentDate on, so each case starts with the flag true and the checks
    // below can see whether the element setter turned it off.
    date.SetCalendarDate(c.Start);
    date.Forget();
    date.SetDateElement(c.Index, c.Value);
    SCOPED_TRACE(testing::Message() << "index " << c.Index << " value " << c.Value);
    // An ignored value must leave no trace at all: the same date, an empty log and the
    // current-date flag still on.
    if (c.Expected == 0) {
      EXPECT_EQ(date.CalendarDate(), c.Start);
      EXPECT_TRUE(date.Events.empty());
      EXPECT_TRUE(date.UseCurrentDate());
      continue;
    }
    EXPECT_EQ(date.CalendarDate(), c.Expected);
    // The grid is re-laid before the handler runs, and only the day moves for a day.
    const std::vector<std::string> expected{c.Index == DayOfMonth ? "relay day" : "relay", "change"};
    EXPECT_EQ(date.Events, expected);
    EXPECT_EQ(date.Changes, std::vector<TDateTime>{c.Expected});
    EXPECT_EQ(date.Senders, std::vector<TObject *>{&sender});
    EXPECT_FALSE(date.UseCurrentDate());
  }
}

// Indexes on either side of the three elements answer -1. February 1924 has 29 days, so the day
// count also depends on the year.
TEST(CalendarDate, ElementsReadBackTheDate) {
  TObject sender;
  TRecordedDate date(&sender);
  date.SetCalendarDate(Day(1924, 2, 5));
  EXPECT_EQ(date.Year(), 1924);
  EXPECT_EQ(date.Month(), 2);
  EXPECT_EQ(date.Day(), 5);
  EXPECT_EQ(date.GetDateElement(4), -1);
  EXPECT_EQ(date.GetDateElement(0), -1);
  EXPECT_EQ(date.DaysThisMonth(), 29);
}

// The step from 29 February to another year reports twice: the day first drops to the 28th in the
// old year, then the year changes. A month step reports once even when it shortens the day, as
// from 31 January to 28 February, or crosses into another year.
TEST(CalendarDate, MonthAndYearStepsKeepTheDayWhereTheMonthHasIt) {
  struct Case {
    const char *Step;
    TDateTime Start;
    std::vector<TDateTime> Changes;
  };
  const Case cases[] = {
      {"next month", Day(2001, 1, 31), {Day(2001, 2, 28)}},
      {"next month", Day(2001, 4, 30), {Day(2001, 5, 30)}},
      {"next month", Day(2001, 12, 31), {Day(2002, 1, 31)}},
      {"previous month", Day(2001, 3, 31), {Day(2001, 2, 28)}},
      {"previous month", Day(2001, 1, 15), {Day(2000, 12, 15)}},
      {"next year", Day(2000, 2, 29), {Day(2000, 2, 28), Day(2001, 2, 28)}},
      {"previous year", Day(2000, 2, 29), {Day(2000, 2, 28), Day(1999, 2, 28)}},
      {"next year", Day(2001, 6, 15), {Day(2002, 6, 15)}},
      {"previous year", Day(1924, 1, 1), {Day(1923, 1, 1)}},
  };
  for (const Case &c : cases) {
    TObject sender;
    TRecordedDate date(&sender);
    date.SetCalendarDate(c.Start);
    date.Forget();
    // Copied into a string so that the comparisons below look at the text and not at the addresses
    // of the literals.
    const std::string step = c.Step;
    if (step == "next month")
      date.NextMonth();
    else if (step == "previous month")
      date.PrevMonth();
    else if (step == "next year")
      date.NextYear();
    else
      date.PrevYear();
    EXPECT_EQ(date.Changes, c.Changes) << c.Step << " from " << c.Start;
  }
}

TEST(CalendarDate, SettingTheWholeDateReLaysAndReportsOnlyAChange) {
  TObject sender;
  TRecordedDate date(&sender);
  date.SetCalendarDate(Day(2000, 1, 1));
  EXPECT_EQ(date.Events, (std::vector<std::string>{"relay", "change"}));
  EXPECT_TRUE(date.UseCurrentDate()) << "the whole-date setter leaves the current-date flag";
  date.Forget();
  date.SetCalendarDate(Day(2000, 1, 1));
  EXPECT_TRUE(date.Events.empty());
  // Opened before the double click, which sets the date to today. The size is asserted next
  // because front() needs an element.
  const TTodaySpan today;
  date.TitleDblClick(nullptr);
  ASSERT_EQ(date.Changes.size(), 1u);
  EXPECT_TRUE(today.Holds(date.Changes.front()));
}

TEST(CalendarDate, TurningTheCurrentDateOnGoesBackToTodayWithoutAChange) {
  TObject sender;
  TRecordedDate date(&sender);
  // The flag is on from the start. Without turning it off first, setting it to true below would
  // change nothing and the return to today would go untested.
  date.SetUseCurrentDate(false);
  date.SetCalendarDate(Day(2000, 1, 1));
  date.Forget();
  date.SetUseCurrentDate(false);
  EXPECT_TRUE(date.Events.empty());
  const TTodaySpan today;
  date.SetUseCurrentDate(true);
  EXPECT_TRUE(today.Holds(date.CalendarDate()));
  // The date has moved, yet only the grid is re-laid; no change is reported for it.
  EXPECT_EQ(date.Events, std::vector<std::string>{"relay"});
}

TEST(CalendarDate, FirstDayComesFromTheWeekSettingOrTheLocaleAskedEachTime) {
  TObject sender;
  TRecordedDate date(&sender, 0);
  EXPECT_EQ(date.GetFirstDay(), 0);
  date.LocaleDay = 6;
  EXPECT_EQ(date.GetFirstDay(), 6);
  // Two calls, two questions: the answer is not kept, so a changed locale takes effect at the next
  // call.
  EXPECT_EQ(date.LocaleQueries, 2);
  date.Forget();
  date.SetStartOfWeek(dowSunday);
  EXPECT_EQ(date.Events, std::vector<std::string>{"relay"});
  // Sets the locale to Monday so that the 6 below can come only from the week setting. The count
  // stays at 2 to the end, since a fixed first day never asks the locale.
  date.LocaleDay = 0;
  EXPECT_EQ(date.GetFirstDay(), 6);
  date.SetStartOfWeek(dowMonday);
  EXPECT_EQ(date.GetFirstDay(), 0);
  EXPECT_EQ(date.LocaleQueries, 2);
}

// A handler that sets the elements again (as the birth windows' range rules do) ends, because
// a value equal to the present one reports nothing.
TEST(CalendarDate, AHandlerThatSetsElementsAgainComesToRest) {
  TObject sender;
  TRecordedDate date(&sender);
  date.SetCalendarDate(Day(2000, 1, 1));
  int calls = 0;
  // Replaces the recording handler, so from here on only calls counts the reports.
  date.OnChange = [&](TObject *) {
    ++calls;
    if (date.Year() < 1924) date.SetYear(1924);
    if (date.Year() == 1924 && date.Month() < 3) {
      date.SetMonth(2);
      if (date.Day() < 5) date.SetDay(5);
    }
  };
  // The four calls see 3 January 1900, 3 January 1924, 3 February 1924 and 5 February 1924. Each
  // setter calls the handler again before it returns, and the nested calls end once the month and
  // day already fit; the outer ones then find nothing left to change.
  date.SetCalendarDate(Day(1900, 1, 3));
  EXPECT_EQ(date.CalendarDate(), Day(1924, 2, 5));
  EXPECT_EQ(calls, 4);
}

// A locale that cannot be read answers no digit: the week then starts on Monday, and the grid stays
// in its seven columns.
TEST(CalendarDate, ALocaleThatCannotBeReadGivesAWeekStartingOnMonday) {
  TObject sender;
  // Pairs of the locale's answer and the first day to use. Answers from 0 to 6 stand, and anything
  // outside that range becomes 0.
  const std::pair<int, int> Answers[] = {{0, 0}, {6, 6}, {3, 3}, {-48, 0}, {7, 0}, {-1, 0}, {9, 0}};
  for (const auto &[answer, firstDay] : Answers) {
    TRecordedDate date(&sender, answer);
    date.SetCalendarDate(Day(2001, 4, 15));
    EXPECT_EQ(date.GetFirstDay(), firstDay) << answer;
    // Sunday is weekday 6, so with a week starting on day 3 it falls in column 6 - 3 = 3. An
    // unchecked answer such as 9 would give a negative column.
    EXPECT_EQ(date.CellOfDay(1).Col, 6 - firstDay) << answer; // the 1st is a Sunday
  }
}

// Where the days of a month fall in the seven-column grid, and back: the 1st in the column of its
// weekday, the weekday row and the cells outside the month holding no day.
TEST(CalendarDate, TheDayGridPlacesEachDayInTheColumnOfItsWeekday) {
  struct TCase {
    const char *Name;
    TCalDayOfWeek Start;
    TDateTime Month;
    // The day number that column 0 of row 1 would hold, so a cell's day is Offset + 7 * (row - 1)
    // + column. With -5, column 6 of row 1 holds 1 and column 0 of row 6 holds 30. Results outside
    // the month mean an empty cell.
    int Offset;
    TCalendarCell First, Last;
  };
  const TCase Cases[] = {
      {"1st on a Sunday, Monday first", dowMonday, Day(2001, 4, 1), -5, {6, 1}, {0, 6}},
      {"1st on a Monday, Monday first", dowMonday, Day(2001, 1, 1), 1, {0, 1}, {2, 5}},
      {"common February from a Monday", dowMonday, Day(2010, 2, 1), 1, {0, 1}, {6, 4}},
      {"31 days from column 6", dowMonday, Day(2002, 12, 1), -5, {6, 1}, {1, 6}},
      {"1st on a Sunday, Sunday first", dowSunday, Day(2001, 4, 1), 1, {0, 1}, {1, 5}},
      {"1st on a Saturday, Saturday first", dowSaturday, Day(2001, 9, 1), 1, {0, 1}, {1, 5}},
  };
  TObject sender;
  for (const TCase &c : Cases) {
    SCOPED_TRACE(c.Name);
    TRecordedDate date(&sender);
    date.SetStartOfWeek(c.Start);
    date.SetCalendarDate(c.Month);
    EXPECT_EQ(date.FirstDayOffset(), c.Offset);
    EXPECT_EQ(date.CellOfDay(1), c.First);
    EXPECT_EQ(date.CellOfDay(date.DaysThisMonth()), c.Last);
    EXPECT_EQ(date.WeekdayOfColumn(0), c.Start);
    for (int day = 1; day <= date.DaysThisMonth(); ++day) {
      const TCalendarCell cell = date.CellOfDay(day);
      EXPECT_EQ(date.DayOfCell(cell.Col, cell.Row), day);
    }
    // The loop above shows that each day is found in its own cell. Counting the filled cells, with
    // the weekday row and a row below the grid included, shows that no other cell claims a day.
    int days = 0;
    for (int row = 0; row <= 7; ++row)
      for (int col = 0; col < 7; ++col)
        days += date.DayOfCell(col, row) != 0;
    EXPECT_EQ(days, date.DaysThisMonth());
    // Six day rows are enough: with the 1st in the last column, 31 days end at the 37th of 42
    // cells.
    for (int col = 0; col < 7; ++col)
      EXPECT_EQ(date.DayOfCell(col, 7), 0);
  }
}

// A layout sets the date after binding OnChange: the owner's handler must not run on a window that
// is still being read, and runs again once it is whole.
TEST(CalendarDate, NoChangeIsReportedWhileTheCalendarIsLoading) {
  TComponent owner(nullptr);
  TRecordedDate date(&owner);
  // The model knows the loading state only through its sender, here a component with the flag set
  // by hand.
  owner.ComponentState |= csLoading;
  date.SetCalendarDate(Day(2000, 1, 1));
  date.SetDay(5);
  date.NextMonth();
  EXPECT_TRUE(date.Changes.empty());
  // Loading silences the reports but not the setters: the day and month steps have still taken
  // effect.
  EXPECT_EQ(date.CalendarDate(), Day(2000, 2, 5));
  owner.Loaded();
  date.SetDay(6);
  // Nothing held back during loading is reported later; only the step after Loaded appears.
  EXPECT_EQ(date.Changes, (std::vector<TDateTime>{Day(2000, 2, 6)}));
}

// Left and right step one day; at the month's edge the whole date moves, with the grid re-laid for
// the new month and one change reported either way.
TEST(CalendarDate, ADayStepCrossesMonthAndYearEdges) {
  struct TCase {
    TDateTime Start;
    int Step;
    TDateTime Expected;
    const char *Relay;
  };
  const TCase Cases[] = {
      {Day(2001, 3, 1), -1, Day(2001, 2, 28), "relay"},
      {Day(2000, 3, 1), -1, Day(2000, 2, 29), "relay"},
      {Day(2001, 12, 31), 1, Day(2002, 1, 1), "relay"},
      {Day(2001, 1, 1), -1, Day(2000, 12, 31), "relay"},
      {Day(2001, 2, 28), 1, Day(2001, 3, 1), "relay"},
      {Day(2001, 3, 15), -1, Day(2001, 3, 14), "relay day"},
      {Day(2001, 3, 15), 1, Day(2001, 3, 16), "relay day"},
      {Day(1924, 2, 5), 1, Day(1924, 2, 6), "relay day"},
  };
  TObject sender;
  for (const TCase &c : Cases) {
    TRecordedDate date(&sender);
    date.SetCalendarDate(c.Start);
    date.Forget();
    date.StepDay(c.Step);
    EXPECT_EQ(date.CalendarDate(), c.Expected) << c.Start << " by " << c.Step;
    // The log must hold exactly one re-lay and one report, even over New Year, where day, month
    // and year all change at once.
    EXPECT_EQ(date.Events, (std::vector<std::string>{c.Relay, "change"})) << c.Start << " by " << c.Step;
  }
}

// Row 0 names the weekday of each column from the first day of the week on; the day rows hold the
// day numbers of the month and nothing outside it.
TEST(CalendarDate, CellTextsNameTheWeekdaysAndNumberTheDays) {
  struct TCase {
    TCalDayOfWeek Start;
    TCalendarCell Cell;
    const wchar_t *Text;
  };
  // With Monday first, Thursday the 1st stands in column 3, so column 2 of that row is empty and
  // column 3 of row 5 holds -2 + 28 + 3 = 29. Heading columns wrap around the week: from Friday,
  // weekday 4, column 3 is (4 + 3) % 7 = 0, Monday.
  const TCase Cases[] = {
      {dowMonday, {0, 0}, L"d0"}, {dowMonday, {6, 0}, L"d6"}, {dowSunday, {0, 0}, L"d6"},
      {dowSunday, {1, 0}, L"d0"}, {dowFriday, {3, 0}, L"d0"}, {dowMonday, {3, 1}, L"1"},
      {dowMonday, {2, 1}, L""},   {dowMonday, {3, 5}, L"29"}, {dowMonday, {4, 5}, L""},
      {dowMonday, {0, 6}, L""},   {dowSunday, {4, 1}, L"1"},  {dowSunday, {6, 1}, L"3"},
  };
  TObject sender;
  for (const TCase &c : Cases) {
    TRecordedDate date(&sender);
    date.SetStartOfWeek(c.Start);
    date.SetCalendarDate(Day(2024, 2, 10)); // 1 February 2024 is a Thursday; the month has 29 days
    EXPECT_EQ(date.GetCellText(c.Cell.Col, c.Cell.Row), c.Text)
        << "start " << int(c.Start) << " cell " << c.Cell.Col << "," << c.Cell.Row;
  }
}

// The weekend columns follow the weekdays chosen and the first day of the week; a change of the
// weekdays re-lays the grid.
TEST(CalendarDate, WeekendColumnsFollowTheWeekdaysAndTheWeekStart) {
  struct TCase {
    TCalDayOfWeek Start;
    TDaysOfWeek Weekends;
    std::vector<int> Columns;
  };
  // A set of weekdays with one bit for each, bit 5 for Saturday and bit 6 for Sunday.
  const TDaysOfWeek SaturdaySunday = 1u << dowSaturday | 1u << dowSunday;
  const TCase Cases[] = {
      {dowMonday, 1u << dowSunday, {6}},     {dowSunday, 1u << dowSunday, {0}},
      {dowMonday, SaturdaySunday, {5, 6}},   {dowSunday, SaturdaySunday, {0, 6}},
      {dowSaturday, SaturdaySunday, {0, 1}}, {dowMonday, 0, {}},
  };
  TObject sender;
  for (const TCase &c : Cases) {
    TRecordedDate date(&sender);
    date.SetStartOfWeek(c.Start);
    // SetStartOfWeek may have logged a re-lay of its own, which must not count towards the
    // weekends.
    date.Forget();
    date.SetWeekends(c.Weekends);
    std::vector<int> columns;
    for (int col = 0; col < 7; ++col)
      if (date.IsWeekendCol(col)) columns.push_back(col);
    EXPECT_EQ(columns, c.Columns) << "start " << int(c.Start) << " weekends " << c.Weekends;
    // Sunday alone is the setting a new calendar starts with, so choosing it again is no change
    // and re-lays nothing. An empty set is a change like the others. No case reports a date
    // change, as the date stays put.
    const bool changed = c.Weekends != (1u << dowSunday);
    EXPECT_EQ(date.Events, changed ? std::vector<std::string>{"relay"} : std::vector<std::string>{});
  }
}
