/*
 * Checks dates and times held as a count of days, with the time of day as the fraction. Encoding
 * and decoding are run against each other, first on known dates and then on each day of a long
 * span. The later tests look at the fraction: sums that miss a minute by a hair, moments that
 * round up to midnight, and negative values. Date and time of one moment are decoded by separate
 * calls, so those tests ask for both and require them to agree.
 */
#include "ui/DateTime.h"

#include "ui/Exceptions.h"

#include <gtest/gtest.h>

TEST(DateTimeTest, EncodeDateCountsDaysFromThirtiethDecember1899) {
  struct Case {
    int Year, Month, Day;
    double Days;
  };
  // 1 March 1900 is day 61 because 1 January is day 2 and that February had 28 days. Dates before
  // day 0 are negative, down to the first day of year 1.
  const Case cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},  {1900, 1, 1, 2},
      {1900, 3, 1, 61},    {1924, 2, 5, 8802}, {2000, 1, 1, 36526},
      {2000, 3, 1, 36586}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Days) << c.Year << "-" << c.Month << "-" << c.Day;
    const TDateParts parts = DecodeDate(c.Days);
    EXPECT_EQ(parts.Year, c.Year);
    EXPECT_EQ(parts.Month, c.Month);
    EXPECT_EQ(parts.Day, c.Day);
  }
}

TEST(DateTimeTest, EveryDayOfEightCenturiesFollowsTheDayBefore) {
  // Starts one day early, so that the first day of the loop has a predecessor to be compared with.
  TDateParts previous = DecodeDate(EncodeDate(1600, 1, 1) - 1);
  ASSERT_EQ(previous.Year, 1599);
  for (TDateTime day = EncodeDate(1600, 1, 1); day <= EncodeDate(2400, 12, 31); day += 1) {
    const TDateParts parts = DecodeDate(day);
    // A day may follow the one before in three ways: the next day of the month, the first of the
    // next month after a full month, or 1 January after 31 December.
    const bool nextDay =
        parts.Year == previous.Year && parts.Month == previous.Month && parts.Day == previous.Day + 1;
    const bool nextMonth = parts.Year == previous.Year && parts.Month == previous.Month + 1 &&
                           parts.Day == 1 && previous.Day == DaysInMonth(previous.Year, previous.Month);
    const bool nextYear = parts.Year == previous.Year + 1 && parts.Month == 1 && parts.Day == 1 &&
                          previous.Month == 12 && previous.Day == 31;
    // An assertion that stops the test, since after one wrong day the following days could fail in
    // their thousands.
    ASSERT_TRUE(nextDay || nextMonth || nextYear) << parts.Year << "-" << parts.Month << "-" << parts.Day;
    ASSERT_EQ(EncodeDate(parts.Year, parts.Month, parts.Day), day);
    previous = parts;
  }
}

TEST(DateTimeTest, LeapYearsFollowTheGregorianRule) {
  struct Case {
    int Year;
    bool Leap;
  };
  // Century years are leap only when divisible by 400: 1900 and 2100 are not, 2000 and 2400 are.
  const Case cases[] = {{1900, false}, {1984, true},  {2000, true}, {2001, false},
                        {2004, true},  {2100, false}, {2400, true}};
  for (const Case &c : cases) {
    EXPECT_EQ(IsLeapYear(c.Year), c.Leap) << c.Year;
    EXPECT_EQ(DaysInMonth(c.Year, 2), c.Leap ? 29 : 28) << c.Year;
  }
  EXPECT_EQ(DaysInMonth(2001, 1), 31);
  EXPECT_EQ(DaysInMonth(2001, 4), 30);
  EXPECT_EQ(DaysInMonth(2001, 12), 31);
}

TEST(DateTimeTest, EncodeRejectsDatesAndTimesThatDoNotExist) {
  EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2000, 4, 31), EConvertError);
  EXPECT_THROW(EncodeDate(2000, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2000, 0, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2000, 1, 0), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  // The throw for this date is already required above; this part looks at the wording.
  try {
    EncodeDate(2001, 2, 29);
  } catch (const EConvertError &error) {
    EXPECT_EQ(error.Message(), L"Invalid argument to date encode");
  }
}

// A time of day made of sums of fractions lies a hair below the exact minute for many minutes;
// decoding must still give that minute, not the one before with 59.999 seconds.
TEST(DateTimeTest, EveryMinuteBuiltFromFractionsDecodesExactly) {
  const TDateTime day = EncodeDate(1984, 2, 4);
  for (int hour = 0; hour < 24; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      // The fractions are added one after the other, so their rounding errors end up in the sum.
      const TDateTime moment = day + minute / 1440.0 + hour / 24.0;
      const TDateParts date = DecodeDate(moment);
      const TTimeParts time = DecodeTime(moment);
      ASSERT_EQ(date.Day, 4) << hour << ":" << minute;
      ASSERT_EQ(time.Hour, hour);
      ASSERT_EQ(time.Minute, minute);
      ASSERT_EQ(time.Second, 0);
      ASSERT_EQ(time.MSec, 0);
      // Exact equality of doubles: TimeOf has to give the same value that encoding the minute
      // gives, not one close to it.
      ASSERT_EQ(TimeOf(moment), EncodeTime(hour, minute, 0, 0));
    }
  }
}

TEST(DateTimeTest, EncodeTimeDecodesToItsParts) {
  // The last millisecond of a day, added to a date of five digits, must not spill into the next
  // day.
  const TTimeParts time = DecodeTime(EncodeDate(2000, 1, 1) + EncodeTime(23, 59, 59, 999));
  EXPECT_EQ(time.Hour, 23);
  EXPECT_EQ(time.Minute, 59);
  EXPECT_EQ(time.Second, 59);
  EXPECT_EQ(time.MSec, 999);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(DateTimeTest, AMomentThatRoundsToMidnightBelongsToTheNextDay) {
  // This lies about 0.0000086 seconds before midnight, far less than half a millisecond. The date
  // must move on together with the time, or the result would be midnight of the wrong day.
  const TDateTime moment = EncodeDate(2000, 1, 1) + 0.9999999999;
  const TDateParts date = DecodeDate(moment);
  const TTimeParts time = DecodeTime(moment);
  EXPECT_EQ(date.Day, 2);
  EXPECT_EQ(time.Hour, 0);
  EXPECT_EQ(time.Minute, 0);
  EXPECT_EQ(TimeOf(moment), 0.0);
}

TEST(DateTimeTest, MomentsBeforeTheEpochCountTheirTimeForwardFromMidnight) {
  // -0.25 is day -1 plus 0.75, so the date is 29 December 1899 and the time 18:00, not 6:00 of the
  // day after.
  const TDateParts date = DecodeDate(-0.25);
  const TTimeParts time = DecodeTime(-0.25);
  EXPECT_EQ(date.Year, 1899);
  EXPECT_EQ(date.Month, 12);
  EXPECT_EQ(date.Day, 29);
  EXPECT_EQ(time.Hour, 18);
  EXPECT_EQ(TimeOf(-0.25), 0.75);
}
