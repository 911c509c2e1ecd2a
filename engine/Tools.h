#pragma once

// The engine's toolbox: the birth-time record, true solar time, the solar date of a moment and
// the number-text helpers of the input fields.

#include "engine/TableReader.h"
#include "ui/DateTime.h"

#include <string>

// Filled by a birth-data window. The hour is already corrected for summer time and decree time;
// PrevDay tells that the correction wrapped the hour back past midnight. All texts are read as
// whole numbers.
struct DateAttributes {
  std::wstring Hour;
  std::wstring Minute;
  std::wstring Zone;        // hours east of Greenwich, -12..12
  std::wstring LongDegrees; // -180..180, negative to the west
  std::wstring LongMinutes; // 0..59, taking the sign of the degrees
  bool PrevDay = false;
};

// Base of the calculators that need the solar month and year of a date.
class TSunDate {
public:
  // The solar-month start table: keys "1".."12" (Gregorian month), rows by year, each cell the
  // day of that month on which the solar month opening in it begins.
  explicit TSunDate(const std::wstring &sunMonthPath);

  // The solar year and month packed as a date with the day and time of day unchanged; the solar
  // year begins with solar month 2. A missing table cell raises EConvertError, and so does a
  // packed date that does not exist.
  TDateTime GetSolarDate(TDateTime date) const;

protected:
  TTableReader SunMonth;
};

// Births up to 1923 lie before the calculators' tables: for such a year this shows the range
// message and answers false.
bool YearInRange(int year);

// The birth moment in local true solar time: the clock time moved by 4 minutes for each degree
// between the birthplace and its zone's meridian. The date is the birth date without time of day.
TDateTime TrueSolarTime(const DateAttributes &attributes, TDateTime date);

// "." and "," both count as the decimal separator. A text that is not a number is reported in a
// message ("<text> - Ошибка") and then ends the operation with EAbort.
double TextToFloat(const std::wstring &text);

// Keeps the digits, the first decimal separator and, when allowed, minus signs; "0" when
// nothing is left.
std::wstring FilterNumberText(const std::wstring &text, bool allowMinus);

// The filtered text held to minimum..maximum; a lone "-" stays when minus is allowed, so that
// the user can begin a negative number.
std::wstring ClampNumberText(const std::wstring &text, bool allowMinus, double minimum, double maximum);

// Opens a new value window with the text. The value window's module installs the procedure.
using TShowValueWindowProc = void (*)(const std::wstring &text, const std::wstring &caption);
extern TShowValueWindowProc ShowValueWindowProc;

void ShowValueWindow(const std::wstring &text, const std::wstring &caption);
