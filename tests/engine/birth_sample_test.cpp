// Births spread over 1924-2005 at places east and west of their zone meridians: the Four Pillars,
// the luck pillars and the Gua number computed from the installed data against a reckoning of
// the sexagenary cycle by counting: solar months one by one from the solar-month starts, days
// from a jia-zi day, double hours without a break.
#include "engine/GuaUnit.h"
#include "engine/StolbUnit.h"

#include "pillar_window.h"
#include "ui/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TPlace {
  const char *Name;
  int Zone;
  int Degrees; // negative to the west
  int Minutes; // further from the meridian 0, whichever side
};

const TPlace Places[] = {
    {"Moscow", 3, 37, 37},           {"Beijing", 8, 116, 23},      {"Novosibirsk", 7, 82, 55},
    {"New York", -5, -73, 56},       {"Vladivostok", 10, 131, 53}, {"Reykjavik", 0, -21, 56},
    {"Rio de Janeiro", -3, -43, 12},
};

struct TBirthSample {
  TDateTime Date; // by the calendar, without time of day
  int Hour, Minute;
  const TPlace *Place;
  bool Female;
};

// The day on which each solar month begins, in order, with the month that it opens.
struct TMonthStart {
  TDateTime Day;
  int Year, Month;
};

std::vector<TMonthStart> MonthStarts() {
  const TTableReader table(SunMonthPath());
  std::vector<TMonthStart> starts;
  for (int year = 1923; year <= 2006; ++year)
    for (int month = 1; month <= 12; ++month)
      starts.push_back(
          {EncodeDate(year, month, StrToInt(table.GetValue(IntToStr(month), IntToStr(year)))), year, month});
  return starts;
}

// What the standard reckoning gives for a birth.
struct TExpected {
  int Year, Month, Day, Hour; // cycle indexes of the four pillars
  int LuckStep, LuckAge;
  int Gua;
};

class BirthSampleTest : public ::testing::Test {
protected:
  BirthSampleTest()
      : Starts(MonthStarts()), Stolb(PillarTablePaths(), Window.Images, Window.ElementEdits,
                                     Window.AnimalEdits, SunMonthPath(), Window.Grid),
        Gua(false, EncodeDate(2000, 1, 1), DataPath(L"tables\\Gua"), SunMonthPath(), Attributes(Noon())) {}

  static TBirthSample Noon() { return {EncodeDate(2000, 1, 1), 12, 0, &Places[1], false}; }

  static DateAttributes Attributes(const TBirthSample &birth) {
    return {IntToStr(birth.Hour), IntToStr(birth.Minute), IntToStr(birth.Place->Zone),
            IntToStr(birth.Place->Degrees), IntToStr(birth.Place->Minutes)};
  }

  // The sample: every 47th day at a changing hour and place, and the start day of a solar month
  // and the day before it in every year (the start day itself belongs to the new month).
  std::vector<TBirthSample> Sample() const {
    std::vector<TBirthSample> sample;
    int i = 0;
    for (TDateTime day = EncodeDate(1924, 2, 6); day <= EncodeDate(2005, 12, 31); day += 47, ++i)
      sample.push_back({day, (i * 5) % 24, (i * 17) % 60, &Places[i % 7], i % 2 == 1});
    for (const TMonthStart &start : Starts) {
      if (start.Year < 1925 || start.Year > 2005 || start.Month != start.Year % 12 + 1) continue;
      for (const TDateTime day : {start.Day, start.Day - 1})
        sample.push_back({day, 12, 0, &Places[1], start.Year % 2 == 0});
    }
    return sample;
  }

  TExpected Reckon(const TBirthSample &birth) const {
    const TPlace &place = *birth.Place;
    const double longitude = place.Degrees + (place.Degrees < 0 ? -1 : 1) * place.Minutes / 60.0;
    const double offset = (longitude - place.Zone * 15) * 4;
    const long long minutes = static_cast<long long>(Round(birth.Date)) * 1440 +
                              static_cast<long long>(std::floor(birth.Hour * 60 + birth.Minute + offset));
    const long long dayCount = (minutes - Modulo(minutes, 1440)) / 1440;
    const TDateTime day = static_cast<TDateTime>(dayCount);
    const int hour = Modulo(minutes, 1440) / 60;

    const auto after = std::upper_bound(Starts.begin(), Starts.end(), day,
                                        [](TDateTime d, const TMonthStart &start) { return d < start.Day; });
    const auto own = after - 1;
    const auto tiger1984 = std::find_if(Starts.begin(), Starts.end(),
                                        [](const TMonthStart &s) { return s.Year == 1984 && s.Month == 2; });
    const int solarYear = own->Month >= 2 ? own->Year : own->Year - 1;
    const int yearIndex = YearCycleIndex(solarYear);
    const int dayIndex = DayCycleIndex(day);
    const bool yangYear = Modulo(yearIndex, 10) % 2 == 0;
    const int step = yangYear != birth.Female ? 1 : -1;
    const int days = static_cast<int>(Round(step > 0 ? after->Day - day : day - own->Day));
    return {yearIndex, Modulo(2 + (own - tiger1984), 60),    dayIndex, HourCycleIndex(dayIndex, hour), step,
            days / 3,  ReferenceGua(solarYear, birth.Female)};
  }

  // Every pillar, every luck period and the Gua number; the first difference is reported.
  ::testing::AssertionResult Agrees(const TExpected &expected) const {
    const int pillars[4] = {expected.Year, expected.Month, expected.Day, expected.Hour};
    for (int p = 0; p < 4; ++p) {
      if (Window.ElementEdits[2 * p]->Text() != StemAt(pillars[p]).Element ||
          Window.ElementEdits[2 * p + 1]->Text() != BranchAt(pillars[p]).Element ||
          Window.AnimalEdits[p]->Text() != BranchAt(pillars[p]).Animal)
        return ::testing::AssertionFailure()
               << "pillar " << p << " should be " << StemAt(pillars[p]).Name.data() << "-"
               << BranchAt(pillars[p]).Name.data();
    }
    for (int period = 1; period <= 12; ++period) {
      const int month = expected.Month + expected.LuckStep * period;
      if (Window.Grid->Cells(0, period) != IntToStr(expected.LuckAge + 10 * (period - 1)) ||
          Window.Grid->Cells(1, period) != StemAt(month).Element ||
          Window.Grid->Cells(2, period) != BranchAt(month).Element)
        return ::testing::AssertionFailure()
               << "luck period " << period << ": age " << WideToUtf8(Window.Grid->Cells(0, period))
               << ", expected " << expected.LuckAge + 10 * (period - 1) << ", step " << expected.LuckStep;
    }
    if (Gua.Number() != expected.Gua)
      return ::testing::AssertionFailure() << "Gua " << int(Gua.Number()) << ", expected " << expected.Gua;
    return ::testing::AssertionSuccess();
  }

  std::vector<TMonthStart> Starts;
  TPillarWindow Window;
  TStolb Stolb;
  TGua Gua;
};

} // namespace

TEST_F(BirthSampleTest, PillarsLuckPillarsAndGuaAgreeWithTheCountedCycle) {
  TMessageRecorder recorder;
  const std::vector<TBirthSample> sample = Sample();
  ASSERT_GT(sample.size(), 700u);
  for (const TBirthSample &birth : sample) {
    const DateAttributes attributes = Attributes(birth);
    Stolb.Calculate(attributes, birth.Female, birth.Date);
    Stolb.Show();
    Gua.Calculate(birth.Female, attributes, birth.Date);
    const TDateParts date = DecodeDate(birth.Date);
    ASSERT_TRUE(Agrees(Reckon(birth)))
        << date.Year << "-" << date.Month << "-" << date.Day << " " << birth.Hour << ":" << birth.Minute
        << " " << birth.Place->Name << (birth.Female ? ", woman" : ", man");
  }
  EXPECT_TRUE(TMessageRecorder::Messages().empty());
}
