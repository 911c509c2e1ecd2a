// The pillar parts over the installed pillar tables, against the standard reckoning, and the
// parts' rules over small tables of the tests' own.
#include "engine/StolbUnit.h"

#include "pillar_reference.h"
#include "temp_folder.h"
#include "ui/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A stem repeats every ten places, so any index will do, negative ones too: StemAt wraps it.
void ExpectStem(const TVetvStolb &part, int cycleIndex) {
  EXPECT_EQ(part.GetElement(), StemAt(cycleIndex).Element);
}

// The animal is needed besides the element because branches share elements: both the dragon and
// the dog are yang earth.
void ExpectBranch(const TStihEarth &part, int cycleIndex) {
  EXPECT_EQ(part.GetElement(), BranchAt(cycleIndex).Element);
  EXPECT_EQ(part.GetAnimal(), BranchAt(cycleIndex).Animal);
}

} // namespace

// The 108 years cover the whole cycle of sixty and reach back before 1984, where the index wraps:
// 1923 is -61, which becomes 59.
TEST(PillarPartsTest, YearPillarsFollowTheCycleFromTheJiaZiYear1984) {
  TYearSky sky(nullptr, nullptr, Stolp(L"YearSky"));
  TYearEarth earth(nullptr, nullptr, nullptr, Stolp(L"YearEarth"));
  for (int year = 1923; year <= 2030; ++year) {
    SCOPED_TRACE(year);
    sky.Calculate(static_cast<std::uint16_t>(year));
    earth.Calculate(static_cast<std::uint16_t>(year));
    ExpectStem(sky, YearCycleIndex(year));
    ExpectBranch(earth, YearCycleIndex(year));
  }
}

// The branch has no date of its own. It is reckoned from the DayNumber that the stem's Calculate
// leaves behind, so sky must be calculated before earth for each day.
TEST(PillarPartsTest, DayPillarsFollowTheUnbrokenSixtyDayCycle) {
  TDaySky sky(nullptr, nullptr, Stolp(L"DaySky"), Stolp(L"K5"));
  TDayEarth earth(nullptr, nullptr, nullptr, Stolp(L"DayEarth"));
  for (TDateTime day = EncodeDate(1924, 1, 1); day <= EncodeDate(2030, 12, 31); day += 1) {
    const TDateParts date = DecodeDate(day);
    sky.Calculate(static_cast<std::uint16_t>(date.Year), static_cast<std::uint16_t>(date.Month),
                  static_cast<std::uint16_t>(date.Day));
    earth.Calculate(sky.DayNumber());
    // A plain comparison that stops at the first wrong day, since one break in the cycle would
    // otherwise fail for thousands of the days that follow. Element and animal are enough, as each
    // stem has its own element and each branch its own animal.
    if (sky.GetElement() != StemAt(DayCycleIndex(day)).Element ||
        earth.GetAnimal() != BranchAt(DayCycleIndex(day)).Animal) {
      ADD_FAILURE() << "day pillar of " << date.Year << "-" << date.Month << "-" << date.Day;
      return;
    }
  }
}

TEST(PillarPartsTest, DayNumberAddsTheMonthConstantToTheCountOfYearsAndDays) {
  TDaySky sky(nullptr, nullptr, Stolp(L"DaySky"), Stolp(L"K5"));
  // The constant is read from the installed table, so the expected sum follows the file and only
  // the count of years and days is fixed here.
  const int k = StrToInt(TTableReader(Stolp(L"K5")).GetValue(L"1", L"К5_ви"));
  sky.Calculate(2000, 1, 1);
  EXPECT_EQ(sky.DayNumber(), k + 10480);
  // 1 January 2000 is 18354 days after the jia-zi day of 1 October 1949, and 18354 mod 60 = 54,
  // which is wu-wu. Only its stem is compared here.
  ExpectStem(sky, CycleIndex(L"wu-wu"));
}

// Ten day stems cover every case, as the hour stems repeat after ten days. At 23 on a jia day the
// index is (23 + 1) / 2 = 12: the rat again, but with the stem bing of the next day. The branch
// depends on the hour alone.
TEST(PillarPartsTest, HourPillarsFollowTheDoubleHoursWithTheLateRatHourOfTheNextDay) {
  THourSky sky(nullptr, nullptr, Stolp(L"HourSky"));
  THourEarth earth(nullptr, nullptr, nullptr, Stolp(L"HourEarth"));
  for (int day = 0; day < 10; ++day) {
    for (int hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(testing::Message() << "day stem " << day << ", hour " << hour);
      sky.Calculate(static_cast<std::uint8_t>(hour), std::wstring(StemAt(day).Element));
      earth.Calculate(static_cast<std::uint8_t>(hour));
      ExpectStem(sky, HourCycleIndex(day, hour));
      ExpectBranch(earth, HourCycleIndex(day, hour));
    }
  }
}

TEST(PillarPartsTest, HourInRangeReadsTheRowNameAsAHalfOpenRange) {
  struct Case {
    const wchar_t *Name;
    int Hour;
    bool InRange;
  };
  // The lower bound counts and the upper does not. A range does not wrap round midnight: no hour
  // is both at least 23 and below 1, so 23-1 matches nothing and a table needs 23-24 and 0-1 as
  // separate rows.
  const Case cases[] = {
      {L"0-1", 0, true},    {L"0-1", 1, false},  {L"21-23", 23, false}, {L"23-24", 23, true},
      {L"23-1", 23, false}, {L"23-1", 0, false}, {L"1-2-0", 15, true}, // further dashes are dropped: 1-20
  };
  for (const Case &c : cases)
    EXPECT_EQ(TVetvStolb::HourInRange(c.Hour, c.Name), c.InRange) << c.Name << " " << c.Hour;
  // A name without two numbers is an error, not a mismatch, so a heading must not be passed in as
  // a row name.
  EXPECT_THROW(TVetvStolb::HourInRange(3, L"Стихия"), EConvertError);
  EXPECT_THROW(TVetvStolb::HourInRange(3, L"3"), EConvertError);
}

// Hour 11 lies in all three rows and the third gives c, so the search may not stop at the first
// match. Hour 12 is past the open end of two of them, which leaves b.
TEST(PillarPartsTest, OfOverlappingHourRowsTheLastOneWins) {
  TTempFolder folder;
  THourEarth earth(
      nullptr, nullptr, nullptr,
      folder.Write(L"HourEarth", WideToCp1251(L"Стихия Животное\r\n0-12 a x\r\n10-24 b y\r\n11-12 c z\r\n")));
  earth.Calculate(11);
  EXPECT_EQ(earth.GetElement(), L"c");
  earth.Calculate(12);
  EXPECT_EQ(earth.GetElement(), L"b");
}

// Unlike a name that is no range, a blank line raises nothing, and it does not displace the row
// already found.
TEST(PillarPartsTest, AnEmptyLineInAnHourTableIsNoRange) {
  TTempFolder folder;
  THourEarth earth(nullptr, nullptr, nullptr,
                   folder.Write(L"HourEarth", WideToCp1251(L"Стихия Животное\r\n0-24 a x\r\n\r\n")));
  EXPECT_NO_THROW(earth.Calculate(5));
  EXPECT_EQ(earth.GetElement(), L"a");
}

TEST(PillarPartsTest, TheGroupColumnIsTheFirstOfFiveKeysHoldingTheElementElseTheFifth) {
  TTempFolder folder;
  THourSky sky(nullptr, nullptr,
               folder.Write(L"HourSky", "k0 k1>z k2>z<y k3 k4<w k5>q\r\n0-24 v0 v1 v2 v3 v4 v5\r\n"));
  struct Case {
    const wchar_t *Element;
    const wchar_t *Stem;
  };
  // >z stands in k1 and k2, and the earlier one wins. >q stands only in the sixth key, which is
  // not searched, so it falls back to k4 just as an unknown element does.
  const Case cases[] = {{L">z", L"v1"}, {L"<y", L"v2"}, {L"<w", L"v4"}, {L">q", L"v4"}, {L">none", L"v4"}};
  for (const Case &c : cases) {
    sky.Calculate(5, c.Element);
    EXPECT_EQ(sky.GetElement(), c.Stem) << c.Element;
  }
}

// Cyrillic letters keep the case they have in the table, so a table must hold them in the case
// that comparisons expect.
TEST(PillarPartsTest, ElementsAreLoweredInTheirLatinLettersOnly) {
  TTempFolder folder;
  TYearSky sky(nullptr, nullptr, folder.Write(L"YearSky", WideToCp1251(L"0 1\r\nСтихия >AbC >ДЕР\r\n")));
  sky.Calculate(1980);
  EXPECT_EQ(sky.GetElement(), L">abc");
  sky.Calculate(1981);
  EXPECT_EQ(sky.GetElement(), L">ДЕР");
}

TEST(PillarPartsTest, AMissingTableGivesEmptyTextsAndAMissingK5CellRaises) {
  TTempFolder folder;
  TYearEarth earth(nullptr, nullptr, nullptr, folder.PathOf(L"missing"));
  earth.Calculate(1984);
  EXPECT_EQ(earth.GetElement(), L"");
  EXPECT_EQ(earth.GetAnimal(), L"");
  // Only the K5 path is wrong here. Its cell is converted to a number, so the empty text that is
  // harmless for a year pillar raises an error for a day pillar.
  TDaySky sky(nullptr, nullptr, Stolp(L"DaySky"), folder.PathOf(L"missing"));
  EXPECT_THROW(sky.Calculate(2000, 1, 1), EConvertError);
}
