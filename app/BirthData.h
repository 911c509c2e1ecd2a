// The rules of the birth-data input set that the pillars, Gua and directions windows share: what
// each field keeps of what the user types, the years the calculators cover, the birth calendar's
// range and the birth-time record handed to the calculators. No Win32 here: the windows apply
// these rules to their controls.
#pragma once
#include <string>

#include "engine/Tools.h"

class TCalendarDate;

constexpr int FirstBirthYear = 1924;
constexpr int LastBirthYear = 2005;

// A number field's range and whether a minus may be typed into it.
struct TNumberFieldRule {
  double Minimum, Maximum;
  bool AllowMinus;
};
constexpr TNumberFieldRule ZoneFieldRule{-12, 12, true};
constexpr TNumberFieldRule HourFieldRule{0, 23, false};
constexpr TNumberFieldRule MinuteFieldRule{0, 59, false};
constexpr TNumberFieldRule LongDegreesFieldRule{-180, 180, true};
constexpr TNumberFieldRule LongMinutesFieldRule{0, 59, false};

// The field's text held to its rule while it is typed.
std::wstring NumberFieldText(const std::wstring &text, const TNumberFieldRule &rule);

// The year field keeps digits only ("0" when none is left): a year is read as a whole number,
// so a decimal separator must not get in.
std::wstring YearFieldText(const std::wstring &text);
// The year of a digits-only text; digits too many for a number count as a year beyond every
// range.
int YearOfText(const std::wstring &digits);
bool IsBirthYear(int year);
int HeldToBirthYears(int year);

// "Ж" and "М" stay; any other text becomes "Ж".
std::wstring SexFieldText(const std::wstring &text);
bool IsFemaleText(const std::wstring &sexText);

// The birth calendar's range, applied through the calendar's own element setters (each of
// which reports its change again): years before the first birth year and after the last are
// moved into the range and, where the pillars need the solar year 1924 begun, a date before
// 5 February 1924 moves into February, on the 5th at the earliest.
void HoldBirthCalendar(TCalendarDate &calendar, bool fromSolarYear1924);

// The fields of the input set as they stand.
struct TBirthFields {
  std::wstring Hour, Minute, Zone, LongDegrees, LongMinutes;
  bool SummerTime = false, DecreeTime = false;
};

// Empty fields, in the order the windows ask for them: the message for the first one, or an
// empty text when every field is filled.
std::wstring MissingFieldMessage(const TBirthFields &fields);

// The record for the calculators: the clock hour less one for each ticked time box, wrapped
// back past midnight into the day before. The hour is read as a whole number (EConvertError
// otherwise); the other fields go as they stand.
DateAttributes CollectDateAttributes(const TBirthFields &fields);

// The longitude of the zone's meridian (zone x 15 degrees, 0 minutes), for the windows that do
// not ask for the birthplace: there the zone alone must not move the birth moment.
void PlaceAtZoneMeridian(TBirthFields &fields);
