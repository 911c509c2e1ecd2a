/*
 * Checks the rules that turn what is typed into the birth form into usable values: cleaned field
 * texts, a bounded year, the recorded hour after clock shifts, and a date the calendar may hold.
 * Most tests walk a table of typed and expected values and name the failing row in the message.
 * The year test swaps the global decimal separator for each row, and the calendar test attaches
 * the rule as a live change handler, so both depend on the order of their setup.
 */
#include "app/BirthData.h"

#include <gtest/gtest.h>

#include "ui/CalendarDate.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/Strings.h"

namespace {

struct TDecimalSeparator {
  // The old separator is saved before the body replaces it, and the destructor puts it back, so
  // later tests see the setting they started with.
  explicit TDecimalSeparator(wchar_t separator) : Saved(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~TDecimalSeparator() { SetDecimalSeparator(Saved); }
  wchar_t Saved;
};

// A calendar without a window, Monday first.
class TBareCalendar : public TCalendarDate {
public:
  TBareCalendar() : TCalendarDate(nullptr) {}

protected:
  // A fixed first day keeps the calendar independent of the regional settings of the machine
  // running the test.
  int LocaleFirstDay() const override { return 0; }
  std::wstring WeekdayName(int) const override { return {}; }
};

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

} // namespace

// Characters the rule does not allow are dropped first, then the number is held to its range:
// "1-2" becomes 12 and "99" minutes becomes 59. Signed fields keep a lone "-", since it may be the
// start of a negative number still being typed. Unsigned fields lose the sign, so "-5" gives 5 and
// "-" gives 0.
TEST(BirthInputRules, NumberFieldsKeepWhatTheirRuleAllows) {
  struct Case {
    const char *Field;
    TNumberFieldRule Rule;
    std::wstring Typed, Kept;
  };
  const Case cases[] = {
      {"minute", MinuteFieldRule, L"99", L"59"},
      {"minute", MinuteFieldRule, L"7", L"7"},
      {"minute", MinuteFieldRule, L"", L"0"},
      {"minute", MinuteFieldRule, L"3x", L"3"},
      {"zone", ZoneFieldRule, L"-20", L"-12"},
      {"zone", ZoneFieldRule, L"20", L"12"},
      {"zone", ZoneFieldRule, L"-", L"-"},
      {"zone", ZoneFieldRule, L"-3", L"-3"},
      {"hour", HourFieldRule, L"-5", L"5"},
      {"hour", HourFieldRule, L"-", L"0"},
      {"hour", HourFieldRule, L"24", L"23"},
      {"hour", HourFieldRule, L"1-2", L"12"},
      {"degrees", LongDegreesFieldRule, L"-", L"-"},
      {"degrees", LongDegreesFieldRule, L"-200", L"-180"},
      {"degrees", LongDegreesFieldRule, L"181", L"180"},
      {"minutes", LongMinutesFieldRule, L"-30", L"30"},
      {"minutes", LongMinutesFieldRule, L"60", L"59"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NumberFieldText(c.Typed, c.Rule), c.Kept) << c.Field << " typed " << WideToUtf8(c.Typed);
}

// A decimal separator is dropped like any other non-digit, not treated as the end of the number:
// "198.4" gives 1984, not 198. A text left with no digits becomes "0".
TEST(BirthInputRules, YearFieldTakesDigitsOnly) {
  struct Case {
    wchar_t Separator;
    std::wstring Typed, Kept;
  };
  const Case cases[] = {
      {L'.', L"1984", L"1984"},   {L'.', L"198.4", L"1984"}, {L',', L"198,4", L"1984"},
      {L',', L"19,8,4", L"1984"}, {L'.', L"-1984", L"1984"}, {L'.', L"19a84", L"1984"},
      {L'.', L"", L"0"},          {L'.', L".", L"0"},        {L',', L",", L"0"},
  };
  for (const Case &c : cases) {
    // Lives for one pass of the loop, so each row runs under its own separator.
    TDecimalSeparator separator(c.Separator);
    EXPECT_EQ(YearFieldText(c.Typed), c.Kept) << WideToUtf8(c.Typed);
  }
}

TEST(BirthInputRules, YearsAreHeldToTheTablesRange) {
  EXPECT_FALSE(IsBirthYear(1923));
  EXPECT_TRUE(IsBirthYear(1924));
  EXPECT_TRUE(IsBirthYear(2005));
  EXPECT_FALSE(IsBirthYear(2006));
  EXPECT_EQ(HeldToBirthYears(1923), 1924);
  EXPECT_EQ(HeldToBirthYears(0), 1924);
  EXPECT_EQ(HeldToBirthYears(1984), 1984);
  EXPECT_EQ(HeldToBirthYears(2010), 2005);
  // Fourteen digits do not fit a 32-bit number; the result must still land at the upper limit
  // instead of wrapping round to a small or negative year.
  EXPECT_EQ(HeldToBirthYears(YearOfText(L"99999999999999")), 2005) << "too many digits for a number";
  EXPECT_EQ(YearOfText(L"1984"), 1984);
}

// The match is exact and Cyrillic: the lower-case letter, the Latin M that looks the same, an
// empty text and both letters together all fall back to Ж.
TEST(BirthInputRules, SexFieldKeepsTheTwoLettersOnly) {
  const std::pair<std::wstring, std::wstring> cases[] = {{L"М", L"М"}, {L"Ж", L"Ж"}, {L"м", L"Ж"},
                                                         {L"M", L"Ж"}, {L"", L"Ж"},  {L"МЖ", L"Ж"}};
  for (const auto &[typed, kept] : cases)
    EXPECT_EQ(SexFieldText(typed), kept) << WideToUtf8(typed);
  EXPECT_TRUE(IsFemaleText(L"Ж"));
  EXPECT_FALSE(IsFemaleText(L"М"));
  // There is no fallback here: an unknown text is not female, although SexFieldText would turn it
  // into Ж.
  EXPECT_FALSE(IsFemaleText(L"x"));
}

// Each flag takes one hour off, and PrevDay is set when the result drops below zero. Hour 0 with
// both flags gives -2, recorded as 22 of the day before; hour 23 with both gives 21 of the same
// day.
TEST(BirthInputRules, SummerAndDecreeTimeTakeAnHourEachWrappingIntoTheDayBefore) {
  struct Case {
    std::wstring Hour;
    bool Summer, Decree;
    std::wstring RecordedHour;
    bool PrevDay;
  };
  const Case cases[] = {
      {L"0", true, true, L"22", true},   {L"1", true, false, L"0", false},  {L"1", false, true, L"0", false},
      {L"0", true, false, L"23", true},  {L"0", false, true, L"23", true},  {L"1", true, true, L"23", true},
      {L"23", true, true, L"21", false}, {L"5", false, false, L"5", false}, {L"0", false, false, L"0", false},
  };
  for (const Case &c : cases) {
    // The fields are filled by position: hour, minute, zone, degrees, minutes, then the two flags.
    // The checks below use different values for the last four texts, so a mix-up between them
    // would show.
    TBirthFields fields{c.Hour, L"30", L"3", L"37", L"15", c.Summer, c.Decree};
    const DateAttributes attributes = CollectDateAttributes(fields);
    SCOPED_TRACE(testing::Message() << WideToUtf8(c.Hour) << " summer " << c.Summer << " decree "
                                    << c.Decree);
    EXPECT_EQ(attributes.Hour, c.RecordedHour);
    EXPECT_EQ(attributes.PrevDay, c.PrevDay);
    EXPECT_EQ(attributes.Minute, L"30");
    EXPECT_EQ(attributes.Zone, L"3");
    EXPECT_EQ(attributes.LongDegrees, L"37");
    EXPECT_EQ(attributes.LongMinutes, L"15");
  }
  // A fractional hour is refused with an exception, not cut to 1.
  EXPECT_THROW(CollectDateAttributes({L"1.5", L"0", L"0", L"0", L"0"}), EConvertError);
}

// Without the birthplace the zone's meridian stands in, so the birth moment stays the clock time.
TEST(BirthInputRules, ZoneMeridianLeavesTheClockTimeUncorrected) {
  // The meridian lies 15 degrees from the next for each hour of the zone: 3 gives 45 and -5 gives
  // -75.
  const std::pair<std::wstring, std::wstring> zones[] = {
      {L"3", L"45"}, {L"-12", L"-180"}, {L"12", L"180"}, {L"0", L"0"}, {L"-5", L"-75"}};
  for (const auto &[zone, degrees] : zones) {
    TBirthFields fields{L"0", L"30", zone, L"0", L"0"};
    PlaceAtZoneMeridian(fields);
    EXPECT_EQ(fields.LongDegrees, degrees);
    EXPECT_EQ(fields.LongMinutes, L"0");
    // With the place on its zone's meridian the longitude correction is zero, so 00:30 must come
    // back as 00:30 on the same day, even at the far zones -12 and 12.
    const TDateTime moment = TrueSolarTime(CollectDateAttributes(fields), Day(1924, 1, 1));
    EXPECT_DOUBLE_EQ(moment, Day(1924, 1, 1) + EncodeTime(0, 30, 0, 0)) << WideToUtf8(zone);
  }
  // A lone "-" is a zone still being typed and has no meridian, so the degrees stay as they were.
  TBirthFields unfinished{L"0", L"0", L"-", L"0", L"0"};
  PlaceAtZoneMeridian(unfinished);
  EXPECT_EQ(unfinished.LongDegrees, L"0");
}

// Fields are emptied from the last one asked for to the first and are not filled again. Each new
// message therefore also proves that its field comes before those already empty: zone, minute,
// hour, degrees, minutes.
TEST(BirthInputRules, EmptyFieldsAreAskedForInTurn) {
  const TBirthFields filled{L"1", L"2", L"3", L"4", L"5"};
  EXPECT_EQ(MissingFieldMessage(filled), L"");
  TBirthFields fields = filled;
  fields.LongMinutes.clear();
  EXPECT_EQ(MissingFieldMessage(fields), L"Введите координаты места рождения (Минуты)");
  fields.LongDegrees.clear();
  EXPECT_EQ(MissingFieldMessage(fields), L"Введите координаты места рождения (Градусы)");
  fields.Hour.clear();
  EXPECT_EQ(MissingFieldMessage(fields), L"Введите час рождения");
  fields.Minute.clear();
  EXPECT_EQ(MissingFieldMessage(fields), L"Введите минуту рождения");
  fields.Zone.clear();
  EXPECT_EQ(MissingFieldMessage(fields), L"Введите номер часового пояса");
}

// The rule runs as the calendar's change handler, nested for every element it moves.
TEST(BirthInputRules, CalendarIsHeldToTheBirthYears) {
  struct Case {
    TDateTime Chosen;
    bool FromSolarYear1924;
    TDateTime Held;
  };
  // The year is held first, then the start of solar year 1924 if asked for. January 3, 1924 moves
  // to February and then up to the 5th, while January 20 keeps its day as February 20. December
  // 31, 1923 only changes its year. February 29, 2008 becomes February 28, since 2005 is no leap
  // year. January 3, 1984 stays, as the February limit concerns 1924 alone.
  const Case cases[] = {
      {Day(1924, 1, 3), true, Day(1924, 2, 5)},     {Day(1924, 1, 3), false, Day(1924, 1, 3)},
      {Day(1924, 1, 20), true, Day(1924, 2, 20)},   {Day(1924, 2, 4), true, Day(1924, 2, 5)},
      {Day(1924, 2, 29), true, Day(1924, 2, 29)},   {Day(1924, 3, 3), true, Day(1924, 3, 3)},
      {Day(1900, 1, 1), true, Day(1924, 2, 5)},     {Day(1900, 1, 1), false, Day(1924, 1, 1)},
      {Day(1923, 12, 31), true, Day(1924, 12, 31)}, {Day(2010, 6, 15), true, Day(2005, 6, 15)},
      {Day(2008, 2, 29), false, Day(2005, 2, 28)},  {Day(1984, 1, 3), true, Day(1984, 1, 3)},
  };
  for (const Case &c : cases) {
    TBareCalendar calendar;
    // Set before the handler is attached, so the rule first runs on the move to the chosen date.
    // The start differs from every chosen date, which makes that move a real change.
    calendar.SetCalendarDate(Day(2000, 1, 1));
    calendar.OnChange = [&](TObject *) { HoldBirthCalendar(calendar, c.FromSolarYear1924); };
    calendar.SetCalendarDate(c.Chosen);
    EXPECT_EQ(calendar.CalendarDate(), c.Held) << c.Chosen << (c.FromSolarYear1924 ? " pillars" : " Gua");
  }
}
