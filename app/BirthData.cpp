/*
 * Turns the texts of the birth-data controls into values the calculators take, and keeps no state
 * between calls. Texts are first held to their rules while they are typed, then checked for gaps,
 * and last collected into one record. The hour must have passed the check before collection,
 * because it is converted to a number there. A window without longitude fields calls
 * PlaceAtZoneMeridian before collecting, since the record copies the longitude texts.
 */
#include "app/BirthData.h"

#include <algorithm>
#include <climits>

#include "ui/CalendarDate.h"
#include "ui/Convert.h"
#include "ui/Strings.h"

namespace {

constexpr int MonthsOfFirstBirthYearBeforeMarch = 2; // January and February
constexpr int FirstSolarDayOf1924 = 5;               // 5 February 1924

} // namespace

std::wstring NumberFieldText(const std::wstring &text, const TNumberFieldRule &rule) {
  return ClampNumberText(text, rule.AllowMinus, rule.Minimum, rule.Maximum);
}

std::wstring YearFieldText(const std::wstring &text) {
  std::wstring digits = FilterNumberText(text, false);
  std::erase(digits, DecimalSeparator());
  // An emptied field reads as year 0, which is no birth year, so the calendar stays where it is.
  return digits.empty() ? L"0" : digits;
}

int YearOfText(const std::wstring &digits) {
  const std::optional<int> year = TryStrToInt(digits);
  // INT_MAX fails IsBirthYear and is clamped to 2005 by HeldToBirthYears, so callers need no
  // separate error path.
  return year ? *year : INT_MAX;
}

bool IsBirthYear(int year) { return year >= FirstBirthYear && year <= LastBirthYear; }

int HeldToBirthYears(int year) { return std::clamp(year, FirstBirthYear, LastBirthYear); }

std::wstring SexFieldText(const std::wstring &text) { return text == L"Ж" || text == L"М" ? text : L"Ж"; }

bool IsFemaleText(const std::wstring &sexText) { return sexText == L"Ж"; }

void HoldBirthCalendar(TCalendarDate &calendar, bool fromSolarYear1924) {
  if (calendar.Year() < FirstBirthYear) calendar.SetYear(FirstBirthYear);
  // The month is moved before the day is tested: 3 January 1924 ends on 5 February, 20 January on
  // 20 February.
  if (fromSolarYear1924 && calendar.Year() == FirstBirthYear &&
      calendar.Month() <= MonthsOfFirstBirthYearBeforeMarch) {
    calendar.SetMonth(2);
    if (calendar.Day() < FirstSolarDayOf1924) calendar.SetDay(FirstSolarDayOf1924);
  }
  if (calendar.Year() > LastBirthYear) calendar.SetYear(LastBirthYear);
}

std::wstring MissingFieldMessage(const TBirthFields &fields) {
  if (fields.Zone.empty()) return L"Введите номер часового пояса";
  if (fields.Minute.empty()) return L"Введите минуту рождения";
  if (fields.Hour.empty()) return L"Введите час рождения";
  if (fields.LongDegrees.empty()) return L"Введите координаты места рождения (Градусы)";
  if (fields.LongMinutes.empty()) return L"Введите координаты места рождения (Минуты)";
  return {};
}

DateAttributes CollectDateAttributes(const TBirthFields &fields) {
  DateAttributes attributes;
  // Each flag subtracts 0 or 1. Hour 1 with both set gives -1, stored as 23 with PrevDay true;
  // from hour 0 the lowest result is -2, so adding 24 once is enough.
  int hour = StrToInt(fields.Hour) - fields.SummerTime - fields.DecreeTime;
  attributes.PrevDay = hour < 0;
  if (hour < 0) hour += 24;
  attributes.Hour = IntToStr(hour);
  attributes.Minute = fields.Minute;
  attributes.Zone = fields.Zone;
  attributes.LongDegrees = fields.LongDegrees;
  attributes.LongMinutes = fields.LongMinutes;
  return attributes;
}

// A zone that is not a whole number is left to the calculation to report.
void PlaceAtZoneMeridian(TBirthFields &fields) {
  const std::optional<int> zone = TryStrToInt(fields.Zone);
  if (!zone) return;
  // Zone 3 gives 45 degrees and zone -12 gives -180.
  fields.LongDegrees = IntToStr(*zone * 15);
  fields.LongMinutes = L"0";
}
