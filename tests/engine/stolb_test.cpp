// The Four Pillars calculator over the installed data files: well-known birth moments against
// their published pillars, the luck pillars that go with them, the range message and rebinding.
#include "engine/StolbUnit.h"

#include "exclusive_files.h"
#include "pillar_window.h"
#include "ui/Bitmap.h"
#include "ui/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A birth by the clock at a place; the zone and longitude say how far true solar time lies off.
struct TBirth {
  TDateParts Date;
  DateAttributes Attributes;
};

// Beijing's clock runs on the meridian 120 degrees east: its clock time is true solar time.
DateAttributes OnChinaMeridian(const wchar_t *hour, const wchar_t *minute) {
  return {hour, minute, L"8", L"120", L"0"};
}

class StolbTest : public ::testing::Test {
protected:
  StolbTest()
      : Stolb(PillarTablePaths(), Window.Images, Window.ElementEdits, Window.AnimalEdits, SunMonthPath(),
              Window.Grid) {}

  void Calculate(const TBirth &birth, bool female = false) {
    Stolb.Calculate(birth.Attributes, female, EncodeDate(birth.Date.Year, birth.Date.Month, birth.Date.Day));
    Stolb.Show();
  }

  // One pillar (0 year, 1 month, 2 day, 3 hour) as the window shows it.
  void ExpectPillar(const TPillarWindow &window, int pillar, const wchar_t *name) {
    SCOPED_TRACE(testing::Message() << "pillar " << pillar << " " << name);
    const int index = CycleIndex(name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(window.ElementEdits[2 * pillar]->Text(), StemAt(index).Element);
    EXPECT_EQ(window.ElementEdits[2 * pillar + 1]->Text(), BranchAt(index).Element);
    EXPECT_EQ(window.AnimalEdits[pillar]->Text(), BranchAt(index).Animal);
  }

  void ExpectPillars(const TPillarWindow &window, const wchar_t *year, const wchar_t *month,
                     const wchar_t *day, const wchar_t *hour) {
    ExpectPillar(window, 0, year);
    ExpectPillar(window, 1, month);
    ExpectPillar(window, 2, day);
    ExpectPillar(window, 3, hour);
  }

  TPillarWindow Window;
  TStolb Stolb;
};

} // namespace

TEST_F(StolbTest, WellKnownBirthMomentsGiveTheirPublishedPillars) {
  struct Case {
    const char *Label;
    TBirth Birth;
    const wchar_t *Year, *Month, *Day, *Hour;
  };
  const Case cases[] = {
      {"founding of the People's Republic, noon",
       {{1949, 10, 1}, OnChinaMeridian(L"12", L"0")},
       L"ji-chou",
       L"gui-you",
       L"jia-zi",
       L"geng-wu"},
      {"1 January 2000, noon",
       {{2000, 1, 1}, OnChinaMeridian(L"12", L"0")},
       L"ji-mao",
       L"bing-zi",
       L"wu-wu",
       L"wu-wu"},
      // Start of Spring 1984 came at 23:19; the late rat hour takes the next day's stem.
      {"Start of Spring 1984",
       {{1984, 2, 4}, OnChinaMeridian(L"23", L"30")},
       L"jia-zi",
       L"bing-yin",
       L"wu-chen",
       L"jia-zi"},
      {"the day before",
       {{1984, 2, 3}, OnChinaMeridian(L"23", L"30")},
       L"gui-hai",
       L"yi-chou",
       L"ding-mao",
       L"ren-zi"},
      // San Francisco, 122 degrees 25 minutes west, zone -8: 7:12 by the clock is 7:02 solar time.
      {"Bruce Lee",
       {{1940, 11, 27}, {L"7", L"12", L"-8", L"-122", L"25"}},
       L"geng-chen",
       L"ding-hai",
       L"jia-xu",
       L"wu-chen"},
      // Beijing, 116 degrees 23 minutes east: 20:00 by the clock is 19:45 solar time.
      {"opening of the 2008 Olympics",
       {{2008, 8, 8}, {L"20", L"0", L"8", L"116", L"23"}},
       L"wu-zi",
       L"geng-shen",
       L"geng-chen",
       L"bing-xu"},
      // Moscow by zone 3 at 30 degrees east: 0:10 is 23:10 of the day before.
      {"true solar time before midnight",
       {{2000, 1, 1}, {L"0", L"10", L"3", L"30", L"0"}},
       L"ji-mao",
       L"bing-zi",
       L"ding-si",
       L"ren-zi"},
      // Summer time took the clock back past midnight.
      {"previous day flag",
       {{2000, 1, 1}, {L"23", L"30", L"8", L"120", L"0", true}},
       L"ji-mao",
       L"bing-zi",
       L"ding-si",
       L"ren-zi"},
      // Before the February start the solar year is still the previous one.
      {"before the Start of Spring 1985",
       {{1985, 2, 1}, OnChinaMeridian(L"12", L"0")},
       L"jia-zi",
       L"ding-chou",
       L"xin-wei",
       L"jia-wu"},
      {"first day of the range",
       {{1924, 2, 5}, OnChinaMeridian(L"12", L"0")},
       L"jia-zi",
       L"bing-yin",
       L"jia-yin",
       L"geng-wu"},
      {"last day of the range",
       {{2005, 12, 31}, OnChinaMeridian(L"12", L"0")},
       L"yi-you",
       L"wu-zi",
       L"ji-chou",
       L"geng-wu"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Label);
    Calculate(c.Birth);
    ExpectPillars(Window, c.Year, c.Month, c.Day, c.Hour);
  }
}

TEST_F(StolbTest, ShowLoadsThePictureOfEveryStemAndBranch) {
  Calculate({{1984, 6, 10}, OnChinaMeridian(L"12", L"0")});
  for (TImage *image : Window.Images) {
    EXPECT_EQ(image->Picture()->Width(), 41);
    EXPECT_EQ(image->Picture()->Height(), 41);
  }
}

TEST_F(StolbTest, LuckPillarsContinueTheMonthPillarFromTheAgeOfTheBirth) {
  // A ji-mao year is yin: a man goes backward from the bing-zi month, which began on
  // 7 December 1999 (25 days before the birth); a woman goes forward to 6 January 2000 (5 days).
  struct Case {
    bool Female;
    int Step;
    int Age;
  };
  const Case cases[] = {{false, -1, 25 / 3}, {true, 1, 5 / 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Female ? "woman" : "man");
    Calculate({{2000, 1, 1}, OnChinaMeridian(L"12", L"0")}, c.Female);
    const int month = CycleIndex(L"bing-zi");
    for (int period = 1; period <= 12; ++period) {
      EXPECT_EQ(Window.Grid->Cells(0, period), IntToStr(c.Age + 10 * (period - 1)));
      EXPECT_EQ(Window.Grid->Cells(1, period), StemAt(month + c.Step * period).Element);
      EXPECT_EQ(Window.Grid->Cells(2, period), BranchAt(month + c.Step * period).Element);
    }
  }
}

TEST_F(StolbTest, BirthsBeforeTheSolarYear1924AreOutOfRangeAndKeepThePreviousResults) {
  TMessageRecorder recorder;
  const TBirth outOfRange[] = {
      {{1923, 12, 31}, OnChinaMeridian(L"12", L"0")},
      // 1 January 1924 by the clock, but still 1923 by true solar time.
      {{1924, 1, 1}, {L"0", L"10", L"3", L"30", L"0"}},
      // 1924, but before its Start of Spring on 5 February: solar year 1923.
      {{1924, 2, 4}, OnChinaMeridian(L"12", L"0")},
  };
  Calculate({{2000, 1, 1}, OnChinaMeridian(L"12", L"0")});
  for (const TBirth &birth : outOfRange) {
    SCOPED_TRACE(testing::Message() << birth.Date.Year << "-" << birth.Date.Month << "-" << birth.Date.Day);
    TMessageRecorder::Messages().clear();
    Calculate(birth);
    EXPECT_EQ(TMessageRecorder::Messages(), std::vector<std::wstring>{RangeMessage});
    ExpectPillars(Window, L"ji-mao", L"bing-zi", L"wu-wu", L"wu-wu");
  }
}

TEST_F(StolbTest, ShowBeforeAnyCalculationClearsTheTextsAndGivesAgesZero) {
  Window.ElementEdits[0]->SetText(L"old");
  Stolb.Show();
  EXPECT_EQ(Window.ElementEdits[0]->Text(), L"");
  EXPECT_EQ(Window.AnimalEdits[0]->Text(), L"");
  EXPECT_EQ(Window.Grid->Cells(0, 12), L"0");
  EXPECT_EQ(Window.Images[0]->Picture()->Width(), 0);
}

TEST_F(StolbTest, AfterSetControlsTheResultsGoToTheOtherWindow) {
  TPillarWindow other;
  Stolb.SetControls(other.Images, other.ElementEdits, other.AnimalEdits, other.Grid);
  Calculate({{1949, 10, 1}, OnChinaMeridian(L"12", L"0")});
  ExpectPillars(other, L"ji-chou", L"gui-you", L"jia-zi", L"geng-wu");
  EXPECT_NE(other.Grid->Cells(1, 1), L"");
  EXPECT_EQ(Window.ElementEdits[4]->Text(), L"");
  EXPECT_EQ(Window.Grid->Cells(1, 1), L"");
}

// While the tables cannot be opened, a new calculator still gets them: it shares what the first
// one read, and both give the same results.
TEST_F(StolbTest, ASecondCalculatorSharesTheTablesAndGivesTheSameResults) {
  TExclusiveFiles held;
  for (const std::wstring &path : PillarTablePaths())
    held.Hold(path);
  held.Hold(SunMonthPath());
  ASSERT_EQ(held.Count(), 10u);
  TPillarWindow other;
  TStolb second(PillarTablePaths(), other.Images, other.ElementEdits, other.AnimalEdits, SunMonthPath(),
                other.Grid);
  const TBirth birth{{1940, 11, 27}, {L"7", L"12", L"-8", L"-122", L"25"}};
  Calculate(birth, true);
  second.Calculate(birth.Attributes, true, EncodeDate(1940, 11, 27));
  second.Show();
  ExpectPillars(other, L"geng-chen", L"ding-hai", L"jia-xu", L"wu-chen");
  for (std::size_t i = 0; i < Window.ElementEdits.size(); ++i)
    EXPECT_EQ(other.ElementEdits[i]->Text(), Window.ElementEdits[i]->Text()) << i;
  for (int row = 1; row <= 12; ++row)
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(other.Grid->Cells(col, row), Window.Grid->Cells(col, row)) << col << " " << row;
}

TEST_F(StolbTest, PicturesAreReadFromDiskOncePerName) {
  const TBirth birth{{1984, 6, 10}, OnChinaMeridian(L"12", L"0")};
  Calculate(birth);
  TExclusiveFiles held;
  for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(DataPath(L"Pic"))))
    if (entry.path().extension() == L".bmp") held.Hold(entry.path().wstring());
  ASSERT_GT(held.Count(), 0u);
  TPillarWindow other;
  Stolb.SetControls(other.Images, other.ElementEdits, other.AnimalEdits, other.Grid);
  Calculate(birth);
  for (std::size_t i = 0; i < other.Images.size(); ++i) {
    ASSERT_EQ(other.Images[i]->Picture()->Width(), 41) << i;
    EXPECT_EQ(other.Images[i]->Picture()->Graphic()->SaveToBytes(),
              Window.Images[i]->Picture()->Graphic()->SaveToBytes())
        << i;
  }
}
