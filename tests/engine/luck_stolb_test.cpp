// The luck pillars: their direction, the age at which they begin (counted by dates to the
// adjacent solar-month start) and the walk over the month tables.
#include "engine/StolbUnit.h"

#include "pillar_window.h"
#include "temp_folder.h"
#include "ui/Exceptions.h"

#include <gtest/gtest.h>

namespace {

const std::wstring BranchColumn = L"Стихия";
const std::wstring Yang = L">дер";
const std::wstring Yin = L"<мет";

// The first period's age and pillar, read back from the grid.
struct TFirstPeriod {
  int Age;
  std::wstring Pillar;
};

class LuckStolbTest : public ::testing::Test {
protected:
  // Start days that differ from year to year, January most of all, so that a start day read
  // from the wrong year's row changes the age.
  LuckStolbTest()
      : SunMonth(Folder.Write(L"SunMonth", "1 2 3 4 5 6 7 8 9 10 11 12\r\n"
                                           "1983 6 4 6 5 6 6 7 8 8 9 8 8\r\n"
                                           "1984 6 4 5 5 5 5 7 7 7 8 7 7\r\n"
                                           "1985 3 4 5 5 5 6 7 7 8 8 7 7\r\n")),
        MonthEarth(Stolp(L"MonthEarth")), Luck(Window.Grid, &MonthEarth, SunMonth) {}

  TFirstPeriod FirstBranchPeriod(bool female, const std::wstring &yearStem, const std::wstring &solarMonth,
                                 TDateTime birth) {
    Luck.Calculate(female, BranchColumn, yearStem, solarMonth, birth);
    Luck.Show(true);
    return {StrToInt(Window.Grid->Cells(0, 1)), Window.Grid->Cells(2, 1)};
  }

  TTempFolder Folder;
  std::wstring SunMonth;
  TTableReader MonthEarth;
  TPillarWindow Window;
  TLuckStolb Luck;
};

} // namespace

TEST_F(LuckStolbTest, TheAgeIsAThirdOfTheDaysToTheAdjacentSolarMonthStart) {
  struct Case {
    TDateParts Birth;
    const wchar_t *SolarMonth;
    int ForwardAge;  // days to the next start, div 3
    int BackwardAge; // days since the start of the birth's own solar month, div 3
  };
  const Case cases[] = {
      {{1984, 3, 20}, L"3", 16 / 3, 15 / 3},  // to 5 April, from 5 March
      {{1984, 3, 3}, L"2", 2 / 3, 28 / 3},    // before March's start: to 5 March, from 4 February
      {{1984, 3, 5}, L"3", 31 / 3, 0},        // on the start day the new month has begun
      {{1984, 12, 28}, L"12", 6 / 3, 21 / 3}, // to 3 January 1985, from 7 December
      {{1985, 1, 2}, L"12", 1 / 3, 26 / 3},   // to 3 January, from 7 December 1984
      {{1984, 1, 1}, L"12", 5 / 3, 24 / 3},   // to 6 January, from 8 December 1983
      {{1985, 1, 31}, L"1", 4 / 3, 28 / 3},   // to 4 February, from 3 January
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Birth.Year << "-" << c.Birth.Month << "-" << c.Birth.Day);
    // The time of day of the birth does not count.
    const TDateTime birth = EncodeDate(c.Birth.Year, c.Birth.Month, c.Birth.Day) + 0.9;
    EXPECT_EQ(FirstBranchPeriod(false, Yang, c.SolarMonth, birth).Age, c.ForwardAge);
    EXPECT_EQ(FirstBranchPeriod(true, Yang, c.SolarMonth, birth).Age, c.BackwardAge);
  }
}

TEST_F(LuckStolbTest, PeriodsBeginTenYearsApartAndBothCalculatorsWriteTheAges) {
  TTableReader monthSky(Stolp(L"MonthSky"));
  TLuckStolb stems(Window.Grid, &monthSky, SunMonth);
  stems.Calculate(false, monthSky.KeyAt(0), Yang, L"3", EncodeDate(1984, 3, 20));
  stems.Show(false);
  for (int row = 1; row <= 12; ++row) {
    EXPECT_EQ(Window.Grid->Cells(0, row), IntToStr(5 + 10 * (row - 1)));
    EXPECT_NE(Window.Grid->Cells(1, row), L"");
    EXPECT_EQ(Window.Grid->Cells(2, row), L"");
  }
}

TEST_F(LuckStolbTest, YangMenAndYinWomenGoForwardTheOthersBackward) {
  struct Case {
    bool Female;
    const std::wstring &YearStem;
    int Step;
  };
  const Case cases[] = {{false, Yang, 1}, {true, Yin, 1}, {false, Yin, -1}, {true, Yang, -1}};
  const TDateTime birth = EncodeDate(1984, 3, 20);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Female ? "woman" : "man") << ", year stem "
                                    << (c.YearStem == Yang ? "yang" : "yin"));
    // Solar month 3 is the hare month; the next one the dragon, the one before the tiger.
    const int birthMonthBranch = 3;
    EXPECT_EQ(FirstBranchPeriod(c.Female, c.YearStem, L"3", birth).Pillar,
              BranchAt(birthMonthBranch + c.Step).Element);
  }
}

TEST_F(LuckStolbTest, AStartDayMissingFromTheTableRaisesTheConversionError) {
  EXPECT_THROW(Luck.Calculate(false, BranchColumn, Yang, L"12", EncodeDate(1985, 12, 20)), EConvertError);
}

TEST(LuckWalkTest, LuckPillarsAreTheMonthPillarsThatFollowOrPrecedeTheBirthMonth) {
  TPillarWindow window;
  TMonthSky sky(nullptr, nullptr, Stolp(L"MonthSky"), window.Grid, SunMonthPath());
  TMonthEarth earth(nullptr, nullptr, nullptr, Stolp(L"MonthEarth"), window.Grid, SunMonthPath());
  TYearSky yearSky(nullptr, nullptr, Stolp(L"YearSky"));
  // Ten years give every year stem; every month, in both directions, passes a solar year's start.
  for (int year = 1984; year < 1994; ++year) {
    yearSky.Calculate(static_cast<std::uint16_t>(year));
    for (int month = 1; month <= 12; ++month) {
      const TDateTime birth = EncodeDate(month == 1 ? year + 1 : year, month, 15);
      for (const bool female : {false, true}) {
        SCOPED_TRACE(testing::Message() << year << "/" << month << (female ? " woman" : " man"));
        sky.Calculate(yearSky.GetElement(), static_cast<std::uint16_t>(month), birth, female);
        earth.Calculate(yearSky.GetElement(), static_cast<std::uint16_t>(month), birth, female);
        sky.ShowLuck();
        earth.ShowLuck();
        const int index = MonthCycleIndex(year, month);
        ASSERT_EQ(sky.GetElement(), StemAt(index).Element);
        ASSERT_EQ(earth.GetAnimal(), BranchAt(index).Animal);
        const int step = female == (yearSky.GetElement()[0] == L'<') ? 1 : -1;
        for (int period = 1; period <= 12; ++period) {
          ASSERT_EQ(window.Grid->Cells(1, period), StemAt(index + step * period).Element)
              << "period " << period;
          ASSERT_EQ(window.Grid->Cells(2, period), BranchAt(index + step * period).Element)
              << "period " << period;
        }
      }
    }
  }
}
