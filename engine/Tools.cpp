/*
 * Turns the texts of a birth record into local true solar time, moves a date to its solar month
 * and year by a table lookup, and tidies typed number text. Clamping chains the text helpers: the
 * input is filtered, converted for comparison, and replaced only when it lies outside the limits.
 * The value window is reached through a procedure pointer, the only mutable state kept between
 * calls.
 */
#include "engine/Tools.h"

#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/MessageHook.h"
#include "ui/Strings.h"

namespace {

constexpr double MinutesPerDay = 1440;
constexpr int LastYearOutOfRange = 1923;

// The sign is read from the text because "-0" converts to plain 0 and would lose it.
bool StartsWithMinus(const std::wstring &text) {
  const std::size_t first = text.find_first_not_of(L' ');
  return first != std::wstring::npos && text[first] == L'-';
}

// Minutes take the sign of the degrees: 37 degrees 30 minutes west is -37.5, and so is
// "-0" degrees with 30 minutes -0.5.
double Longitude(const DateAttributes &attributes) {
  const int degrees = StrToInt(attributes.LongDegrees);
  const double minutes = StrToInt(attributes.LongMinutes) / 60.0;
  return StartsWithMinus(attributes.LongDegrees) ? degrees - minutes : degrees + minutes;
}

} // namespace

TSunDate::TSunDate(const std::wstring &sunMonthPath) : SunMonth(sunMonthPath) {}

TDateTime TSunDate::GetSolarDate(TDateTime date) const {
  auto [year, month, day] = DecodeDate(date);
  const int startDay = StrToInt(SunMonth.GetValue(IntToStr(month), IntToStr(year)));
  // The lookup needs the Gregorian month and year, so it comes before these changes. With a start
  // day of 6, 3 January 2000 becomes month 0 and then December 1999; 10 January stays in month 1
  // but also moves to 1999.
  if (startDay > day) --month;
  if (month <= 1) --year;
  if (month == 0) month = 12;
  return EncodeDate(year, month, day) + TimeOf(date);
}

bool YearInRange(int year) {
  if (year > LastYearOutOfRange) return true;
  ShowMessage(L"Дата выходит за границы допустимого диапазона");
  return false;
}

TDateTime TrueSolarTime(const DateAttributes &attributes, TDateTime date) {
  if (attributes.PrevDay) date -= 1;
  const int clockMinutes = StrToInt(attributes.Hour) * 60 + StrToInt(attributes.Minute);
  const int zone = StrToInt(attributes.Zone);
  // In zone 3 at longitude 37.5 the shift is (37.5 - 45) * 4 = -30 minutes: 12:00 becomes 11:30,
  // and 0:10 becomes -20, which wraps to 23:40 of the day before.
  double minutes = (Longitude(attributes) - zone * 15) * 4 + clockMinutes;
  if (minutes < 0) {
    minutes += MinutesPerDay;
    date -= 1;
  }
  // Exactly 1440 needs no wrap: it gives hour 24, which adds one whole day below.
  if (minutes > MinutesPerDay) {
    minutes -= MinutesPerDay;
    date += 1;
  }
  const long long hour = Trunc(minutes / 60);
  const long long minute = Trunc(minutes - 60 * hour);
  return date + minute / MinutesPerDay + hour / 24.0;
}

double TextToFloat(const std::wstring &text) {
  std::wstring converted = text;
  for (wchar_t &ch : converted)
    if (ch == L'.' || ch == L',') ch = DecimalSeparator();
  if (const auto value = TryStrToFloat(converted)) return *value;
  ShowMessage(Excerpt(converted) + L" - Ошибка");
  Abort();
}

std::wstring FilterNumberText(const std::wstring &text, bool allowMinus) {
  std::wstring filtered;
  bool separatorSeen = false;
  for (const wchar_t ch : text) {
    const bool digit = ch >= L'0' && ch <= L'9';
    const bool firstSeparator = ch == DecimalSeparator() && !separatorSeen;
    if (digit || firstSeparator || (allowMinus && ch == L'-')) filtered += ch;
    separatorSeen = separatorSeen || firstSeparator;
  }
  return filtered.empty() ? L"0" : filtered;
}

std::wstring ClampNumberText(const std::wstring &text, bool allowMinus, double minimum, double maximum) {
  if (allowMinus && text == L"-") return text;
  std::wstring clamped = FilterNumberText(text, allowMinus);
  if (TextToFloat(clamped) < minimum) clamped = FloatToStr(minimum);
  if (TextToFloat(clamped) > maximum) clamped = FloatToStr(maximum);
  return clamped;
}

TShowValueWindowProc ShowValueWindowProc = nullptr;

void ShowValueWindow(const std::wstring &text, const std::wstring &caption) {
  if (ShowValueWindowProc) ShowValueWindowProc(text, caption);
}
