#pragma once

// Dates and times as a real number of days since 30 December 1899, the time of day being the
// fraction (so 1 January 2000 12:00 is 36526.5). The count is continuous: a value below zero
// is a moment before that day, its time of day still counted forward from its midnight.

using TDateTime = double;

struct TDateParts {
  int Year;
  int Month;
  int Day;
};

struct TTimeParts {
  int Hour;
  int Minute;
  int Second;
  int MSec;
};

// Gregorian rule: divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);
// Month 1..12.
int DaysInMonth(int year, int month);

// Years 1..9999; raises EConvertError "Invalid argument to date encode" for a date that does
// not exist.
TDateTime EncodeDate(int year, int month, int day);
// Raises EConvertError "Invalid argument to time encode" outside 0:00:00.000..23:59:59.999.
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// Decoding first rounds the moment to the nearest millisecond, so that a time of day built
// from sums of fractions (h / 24 + m / 1440) decodes to the very minute it was made from, and
// a moment that rounds up to midnight belongs to the next day in all three functions alike.
TDateParts DecodeDate(TDateTime dateTime);
TTimeParts DecodeTime(TDateTime dateTime);
// The time of day alone, as a fraction of a day.
TDateTime TimeOf(TDateTime dateTime);

// 1 for Sunday to 7 for Saturday.
int DayOfWeek(TDateTime dateTime);
// The local clock's moment, to the millisecond, and its whole day.
TDateTime Now();
TDateTime Date();
