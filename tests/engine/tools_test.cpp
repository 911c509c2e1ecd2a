/*
 * Checks the steps from a birth by the clock to its solar date, and the helpers that read and
 * limit typed numbers. TrueSolarTime shifts the clock time by longitude and may change the day;
 * TSunDate then replaces year and month with those of the solar calendar, using a table of start
 * days. The number tests run once for each decimal separator, because filtering and clamping
 * depend on the one in use. They swap global settings and the message hook, so the fixture has to
 * put both back after each test.
 */
#include "engine/Tools.h"

#include "temp_folder.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"
#include "ui/MessageHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lies outside the fixture because RecordMessage is a free function with no fixture at hand. It
// outlives a single test, so SetUp empties it.
std::vector<std::wstring> ShownMessages;

void RecordMessage(const std::wstring &text) { ShownMessages.push_back(text); }

// Sets the decimal separator and catches the message boxes for one test.
class NumberTextTest : public ::testing::TestWithParam<wchar_t> {
protected:
  void SetUp() override {
    // The old values must be saved before they are replaced; TearDown gives them back to the tests
    // that follow.
    FSavedSeparator = DecimalSeparator();
    SetDecimalSeparator(GetParam());
    FSavedProc = ShowMessageProc;
    ShowMessageProc = RecordMessage;
    ShownMessages.clear();
  }
  void TearDown() override {
    SetDecimalSeparator(FSavedSeparator);
    ShowMessageProc = FSavedProc;
  }

  // Writes a text of the test with "," standing for the separator in use.
  static std::wstring Localised(std::wstring text) {
    // Replaces every comma, so a test text may hold one only where a separator is meant. Points
    // stay as they are.
    for (wchar_t &ch : text)
      if (ch == L',') ch = GetParam();
    return text;
  }

private:
  wchar_t FSavedSeparator = L'.';
  TShowMessageProc FSavedProc = nullptr;
};

struct TMoment {
  int Year, Month, Day, Hour, Minute;
};

// Seconds and milliseconds must be zero too: a moment is a fraction of a day, and a part of a
// minute that was not cut off would show up here.
void ExpectMoment(TDateTime actual, const TMoment &expected) {
  const TDateParts date = DecodeDate(actual);
  const TTimeParts time = DecodeTime(actual);
  EXPECT_EQ(date.Year, expected.Year);
  EXPECT_EQ(date.Month, expected.Month);
  EXPECT_EQ(date.Day, expected.Day);
  EXPECT_EQ(time.Hour, expected.Hour);
  EXPECT_EQ(time.Minute, expected.Minute);
  EXPECT_EQ(time.Second, 0);
  EXPECT_EQ(time.MSec, 0);
}

} // namespace

TEST(TrueSolarTimeTest, MovesTheClockByFourMinutesPerDegreeFromTheZoneMeridian) {
  struct Case {
    DateAttributes Attributes;
    TMoment Expected; // for a birth date of 10 June 1984
  };
  // The minutes of the day are (longitude - 15 * zone) * 4 + 60 * hour + minute; below 0 they
  // belong to the day before, above 1440 to the next. For the longitude -37 degrees 30 minutes in
  // zone -2 that is (-37.5 + 30) * 4 + 720 = 690, or 11:30. The text "-0" must keep its sign
  // though its number is 0: it gives 718 minutes where "0" gives 722.
  const Case cases[] = {
      // (37 - 45) * 4 + 1430 = 1398 minutes: the same day at 23:18.
      {{L"23", L"50", L"3", L"37", L"0"}, {1984, 6, 10, 23, 18}},
      // -60 + 10 = -50 minutes: the day before at 23:10.
      {{L"0", L"10", L"3", L"30", L"0"}, {1984, 6, 9, 23, 10}},
      // The previous-day flag and a negative count take two days off.
      {{L"0", L"10", L"3", L"30", L"0", true}, {1984, 6, 8, 23, 10}},
      // Exactly 1440 minutes is not corrected: it is the next midnight through hour 24.
      {{L"23", L"59", L"0", L"0", L"15"}, {1984, 6, 11, 0, 0}},
      // 120 + 1430 = 1550 minutes: the next day at 01:50.
      {{L"23", L"50", L"0", L"30", L"0"}, {1984, 6, 11, 1, 50}},
      // A part of a minute is cut off: (37 + 7/60 - 45) * 4 + 600 = 568.47 minutes.
      {{L"10", L"0", L"3", L"37", L"7"}, {1984, 6, 10, 9, 28}},
      // West of Greenwich the minutes take the sign of the degrees: -37.5, not -36.5.
      {{L"12", L"0", L"-2", L"-37", L"30"}, {1984, 6, 10, 11, 30}},
      {{L"12", L"0", L"0", L"-0", L"30"}, {1984, 6, 10, 11, 58}},
      {{L"12", L"0", L"0", L"0", L"30"}, {1984, 6, 10, 12, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Attributes.Hour << ":" << c.Attributes.Minute << " zone "
                                    << c.Attributes.Zone << " longitude " << c.Attributes.LongDegrees << " "
                                    << c.Attributes.LongMinutes);
    ExpectMoment(TrueSolarTime(c.Attributes, EncodeDate(1984, 6, 10)), c.Expected);
  }
}

// Each call spoils a different field: a fraction with a comma, an empty text and a fraction with a
// point.
TEST(TrueSolarTimeTest, FieldsThatAreNotWholeNumbersRaiseTheConversionError) {
  EXPECT_THROW(TrueSolarTime({L"1,5", L"0", L"3", L"37", L"0"}, EncodeDate(1984, 6, 10)), EConvertError);
  EXPECT_THROW(TrueSolarTime({L"12", L"", L"3", L"37", L"0"}, EncodeDate(1984, 6, 10)), EConvertError);
  EXPECT_THROW(TrueSolarTime({L"12", L"0", L"3", L"37.5", L"0"}, EncodeDate(1984, 6, 10)), EConvertError);
}

class SolarDateTest : public ::testing::Test {
protected:
  // The header numbers the months, a row is named by its year, and a cell is the day on which that
  // solar month starts. March 1985 has the start day 31 only to provoke a date that does not
  // exist.
  SolarDateTest()
      : SunDate(Folder.Write(L"SunMonth", "1 2 3 4 5 6 7 8 9 10 11 12\r\n"
                                          "1984 6 4 5 4 5 5 7 7 7 8 7 7\r\n"
                                          "1985 5 4 31 5 5 6 7 7 8 8 7 7\r\n")) {}

  // Must stay declared before SunDate: members are built in this order, and SunDate's initializer
  // writes its table into the folder.
  TTempFolder Folder;
  TSunDate SunDate;
};

TEST_F(SolarDateTest, TheSolarMonthBeginsOnItsStartDay) {
  struct Case {
    TMoment Date;
    TMoment Solar;
  };
  // The day number never changes, only month and year do: 4 March 1984 lies before the start day 5
  // and becomes 4 February. The solar year runs from February to January, so 5 January 1985 comes
  // out as January 1984, although it follows December 1984.
  const Case cases[] = {
      {{1984, 3, 5, 0, 0}, {1984, 3, 5, 0, 0}},
      {{1984, 3, 4, 0, 0}, {1984, 2, 4, 0, 0}},
      {{1984, 2, 4, 0, 0}, {1984, 2, 4, 0, 0}},
      {{1984, 12, 31, 0, 0}, {1984, 12, 31, 0, 0}},
      // January on or after its start day is solar month 1 of the year before.
      {{1985, 1, 5, 0, 0}, {1984, 1, 5, 0, 0}},
      // Before it, solar month 12 of the year before.
      {{1985, 1, 4, 0, 0}, {1984, 12, 4, 0, 0}},
      // February before its start day is still solar month 1 of the year before.
      {{1985, 2, 1, 0, 0}, {1984, 1, 1, 0, 0}},
      {{1985, 2, 4, 0, 0}, {1985, 2, 4, 0, 0}},
      // The time of day stays.
      {{1984, 3, 5, 23, 18}, {1984, 3, 5, 23, 18}},
  };
  for (const Case &c : cases) {
    const TMoment &d = c.Date;
    SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day);
    // A moment counts in days, so 23:18 adds 18/1440 and 23/24.
    const TDateTime moment = EncodeDate(d.Year, d.Month, d.Day) + d.Minute / 1440.0 + d.Hour / 24.0;
    ExpectMoment(SunDate.GetSolarDate(moment), c.Solar);
  }
}

TEST_F(SolarDateTest, AYearMissingFromTheTableRaisesTheConversionError) {
  try {
    SunDate.GetSolarDate(EncodeDate(1990, 5, 1));
    FAIL() << "no exception";
  } catch (const EConvertError &error) {
    // The quoted text is empty because the lookup of 1990 finds no cell, and that empty text then
    // fails as a number.
    EXPECT_EQ(error.Message(), L"'' is not a valid integer value");
  }
}

TEST_F(SolarDateTest, APackedDateThatDoesNotExistRaisesTheConversionError) {
  // March 1985 starts on the 31st, so 30 March would be a 30 February.
  EXPECT_THROW(SunDate.GetSolarDate(EncodeDate(1985, 3, 30)), EConvertError);
}

// The values are exact in binary, so they can be compared without a tolerance.
TEST_P(NumberTextTest, TextToFloatTakesPointAndCommaAlike) {
  EXPECT_EQ(TextToFloat(L"1.5"), 1.5);
  EXPECT_EQ(TextToFloat(L"1,5"), 1.5);
  EXPECT_EQ(TextToFloat(L"-12"), -12.0);
  EXPECT_TRUE(ShownMessages.empty());
}

TEST_P(NumberTextTest, TextToFloatReportsAFailureAndAbortsTheCaller) {
  // The message shows the text after its points and commas became the separator in use, so the one
  // for "1.2.3" depends on the test parameter.
  const struct {
    const wchar_t *Text;
    std::wstring Message;
  } cases[] = {
      {L"abc", L"abc - Ошибка"},
      {L"", L" - Ошибка"},
      {L"1.2.3", Localised(L"1,2,3 - Ошибка")},
      {L"5-", L"5- - Ошибка"},
  };
  for (const auto &c : cases) {
    ShownMessages.clear();
    EXPECT_THROW(TextToFloat(c.Text), EAbort) << c.Text;
    EXPECT_EQ(ShownMessages, std::vector<std::wstring>{c.Message}) << c.Text;
  }
}

TEST_P(NumberTextTest, FilterKeepsDigitsTheFirstSeparatorAndAllowedMinusSigns) {
  struct Case {
    const wchar_t *Text;
    bool AllowMinus;
    const wchar_t *Filtered;
  };
  // Filtering drops characters but does not check the result: with minus allowed, "5-" and "--5"
  // pass unchanged, and so does a lone separator. If nothing is left, the result is "0". Only the
  // digits 0 to 9 count, so the Arabic digit is dropped.
  const Case cases[] = {
      {L"-5", true, L"-5"},       {L"5-", true, L"5-"},    {L"--5", true, L"--5"},       {L"-5", false, L"5"},
      {L"-", false, L"0"},        {L"1a2b", false, L"12"}, {L"ab", true, L"0"},          {L"", true, L"0"},
      {L"1,2,3", false, L"1,23"}, {L",", false, L","},     {L"12 345", false, L"12345"}, {L"٣", false, L"0"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FilterNumberText(Localised(c.Text), c.AllowMinus), Localised(c.Filtered)) << c.Text;
}

TEST_P(NumberTextTest, FilterDropsTheSeparatorThatTheLocaleDoesNotUse) {
  // Picks the separator not in use; losing it joins the digits, so 1.5 turns into 15 instead of
  // being rounded.
  const std::wstring other = GetParam() == L',' ? L"1.5" : L"1,5";
  EXPECT_EQ(FilterNumberText(other, false), L"15");
}

TEST_P(NumberTextTest, ClampHoldsTheFilteredTextToTheRange) {
  struct Case {
    const wchar_t *Text;
    bool AllowMinus;
    double Minimum, Maximum;
    const wchar_t *Clamped;
  };
  // The limits apply after filtering: "-20" without minus becomes 20 and is cut to 12, and "abc"
  // becomes 0 and is raised to 1924. A lone minus is returned as it stands when minus is allowed,
  // without a message. A limit that replaces the text is written with the separator in use.
  const Case cases[] = {
      {L"-", true, -12, 12, L"-"},          {L"99", false, 0, 59, L"59"},
      {L"-20", true, -12, 12, L"-12"},      {L"abc", false, 0, 59, L"0"},
      {L"abc", false, 1924, 2005, L"1924"}, {L"30", false, 0, 59, L"30"},
      {L"-20", false, -12, 12, L"12"},      {L"1,5", false, 0, 59, L"1,5"},
      {L"100", false, 0, 59.5, L"59,5"},    {L"12x", true, -12, 12, L"12"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ClampNumberText(Localised(c.Text), c.AllowMinus, c.Minimum, c.Maximum), Localised(c.Clamped))
        << c.Text;
  EXPECT_TRUE(ShownMessages.empty());
}

// Both texts pass the filter unchanged and fail only when read as numbers, with the same message
// and EAbort as TextToFloat gives.
TEST_P(NumberTextTest, ClampOfATextThatIsStillNoNumberReportsItAndAborts) {
  EXPECT_THROW(ClampNumberText(Localised(L","), false, 0, 59), EAbort);
  EXPECT_EQ(ShownMessages, std::vector<std::wstring>{Localised(L", - Ошибка")});
  ShownMessages.clear();
  EXPECT_THROW(ClampNumberText(L"--5", true, -12, 12), EAbort);
  EXPECT_EQ(ShownMessages, std::vector<std::wstring>{L"--5 - Ошибка"});
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, NumberTextTest, ::testing::Values(L',', L'.'),
                         [](const ::testing::TestParamInfo<wchar_t> &param) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the separator itself cannot serve as one.
                           return param.param == L',' ? std::string("Comma") : std::string("Point");
                         });
