/*
 * Converts between calendar dates, times of day and a fractional count of days. Dates go through
 * the whole-day arithmetic of DayCountOf and DatePartsOf, which undo each other and start the year
 * in March so that the leap day comes last. Decoding first turns the moment into whole
 * milliseconds in TotalMSecs and then splits day from time with FloorDiv, so both halves come from
 * the same rounded number.
 */
#include "ui/DateTime.h"

#include "ui/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr long long MSecsPerDay = 24LL * 60 * 60 * 1000;

// Days from 1 March of year 0 of the proleptic Gregorian calendar are counted in 400-year eras
// of 146097 days; the epoch shift puts day 0 on 30 December 1899.
constexpr long long DaysFromCivilEpochTo18991230 = 693899;

// Rounds toward minus infinity where plain division cuts toward zero: FloorDiv(-1, 7) is -1, not
// 0. Moments before day 0 depend on it.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 1 January 2000 falls in month 10 of the March year 1999: era 4, yearOfEra 399, dayOfYear 306 and
// dayOfEra 146037, which gives 584388 + 146037 - 693899 = 36526.
long long DayCountOf(int year, int month, int day) {
  const long long y = month <= 2 ? year - 1 : year;
  const long long era = FloorDiv(y, 400);
  const long long yearOfEra = y - era * 400;
  const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
  const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - DaysFromCivilEpochTo18991230;
}

TDateParts DatePartsOf(long long dayCount) {
  const long long z = dayCount + DaysFromCivilEpochTo18991230;
  const long long era = FloorDiv(z, 146097);
  const long long dayOfEra = z - era * 146097;
  // The divisions take out the leap days before dividing by 365. On the last day of an era,
  // 146096, this leaves 145999 and gives year 399; without the last term it would give 400.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

long long TotalMSecs(TDateTime dateTime) { return std::llround(dateTime * static_cast<double>(MSecsPerDay)); }

long long DayCountOf(TDateTime dateTime) { return FloorDiv(TotalMSecs(dateTime), MSecsPerDay); }

// -0.25 is -21600000 milliseconds and lies on day -1; what remains is 64800000, 18:00 on 29
// December 1899.
long long MSecsOfDay(TDateTime dateTime) {
  const long long total = TotalMSecs(dateTime);
  return total - FloorDiv(total, MSecsPerDay) * MSecsPerDay;
}

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1..12, as it indexes the table; EncodeDate tests it before calling.
int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

TDateTime EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw EConvertError(L"Invalid argument to date encode");
  return static_cast<TDateTime>(DayCountOf(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999)
    throw EConvertError(L"Invalid argument to time encode");
  const long long msecs = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
  return static_cast<TDateTime>(msecs) / static_cast<TDateTime>(MSecsPerDay);
}

TDateParts DecodeDate(TDateTime dateTime) { return DatePartsOf(DayCountOf(dateTime)); }

TTimeParts DecodeTime(TDateTime dateTime) {
  const long long msecs = MSecsOfDay(dateTime);
  return {static_cast<int>(msecs / 3600000), static_cast<int>(msecs / 60000 % 60),
          static_cast<int>(msecs / 1000 % 60), static_cast<int>(msecs % 1000)};
}

TDateTime TimeOf(TDateTime dateTime) {
  return static_cast<TDateTime>(MSecsOfDay(dateTime)) / static_cast<TDateTime>(MSecsPerDay);
}

int DayOfWeek(TDateTime dateTime) {
  // Day 0, 30 December 1899, was a Saturday.
  const long long days = DayCountOf(dateTime);
  // FloorDiv keeps the remainder in 0..6 for days before the epoch too: day 1 gives 1, a Sunday,
  // and day 0 gives 7.
  return static_cast<int>(days - 1 - FloorDiv(days - 1, 7) * 7) + 1;
}

TDateTime Now() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  const int msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // A leap second can make tm_sec 60, which EncodeTime would refuse, so it is counted as second
  // 59.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
}

TDateTime Date() {
  const TDateParts today = DecodeDate(Now());
  return EncodeDate(today.Year, today.Month, today.Day);
}
