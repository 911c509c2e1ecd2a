// The Gua number over the installed solar-month table and descriptions, and the direction group
// with its picture.
#include "engine/GuaUnit.h"
#include "engine/Navigate.h"

#include "pillar_reference.h"
#include "ui/Image.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Greenwich by zone 0: the clock time is true solar time.
const DateAttributes AtGreenwichNoon{L"12", L"0", L"0", L"0", L"0"};

// The descriptions that GetDescription reads by number, installed beside the test program like the
// month table.
std::wstring GuaPath() { return DataPath(L"tables\\Gua"); }

class GuaTest : public ::testing::Test {
protected:
  // Day 36444 counts from 30 December 1899 and is 11 October 1999. The constructor already
  // calculates from it, so every test starts with a valid number, 5 for a woman, even before its
  // own first Calculate.
  GuaTest() : Gua(true, 36444.0, GuaPath(), SunMonthPath(), {L"0", L"0", L"0", L"0", L"0"}) {}

  // Returns the number and also leaves it in Gua together with the sex. The noon default keeps the
  // birth far from midnight, so the date given is the date reckoned with.
  int Calculate(bool female, TDateParts date, const DateAttributes &attributes = AtGreenwichNoon) {
    return Gua.Calculate(female, attributes, EncodeDate(date.Year, date.Month, date.Day));
  }

  TGua Gua;
};

} // namespace

TEST_F(GuaTest, CreationCalculatesTheNumberToFallBackOn) {
  // 11 October 1999, a woman: 9 + 9 = 18, 1 + 8 = 9, 9 + 5 = 14, 1 + 4 = 5.
  EXPECT_EQ(Gua.Number(), 5);
  EXPECT_TRUE(Gua.Female());
}

TEST_F(GuaTest, KnownYearsGiveTheirNumbers) {
  struct Case {
    TDateParts Date;
    bool Female;
    int Gua;
  };
  // 1984 gives 8 + 4 = 12 and 1 + 2 = 3, so a man has 10 - 3 = 7 and a woman 3 + 5 = 8. From 2000
  // on the constants change: with a digit sum of 0 a man has 9 - 0 = 9 and a woman 0 + 6 = 6.
  const Case cases[] = {
      {{1984, 6, 10}, false, 7},
      {{1984, 6, 10}, true, 8},
      {{1999, 6, 10}, false, 1},
      {{1999, 6, 10}, true, 5},
      {{2000, 6, 10}, false, 9},
      {{2000, 6, 10}, true, 6},
      // Before the Start of Spring on 4 February 1985 the solar year is still 1984.
      {{1985, 2, 1}, false, 7},
      {{1985, 2, 3}, true, 8},
      // On the start day the new solar year counts: 8 + 5 = 13, 1 + 3 = 4, 10 - 4 = 6.
      {{1985, 2, 4}, false, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day
                                    << (c.Female ? " woman" : " man"));
    EXPECT_EQ(Calculate(c.Female, c.Date), c.Gua);
    // The returned number must also be the stored one, since later calls read the stored state.
    EXPECT_EQ(Gua.Number(), c.Gua);
    EXPECT_EQ(Gua.Female(), c.Female);
  }
}

// Summing digits keeps the remainder by 9, so both ways must meet: for 1984 a man has (100 - 84)
// mod 9 = 7 and a woman (84 - 4) mod 9 = 8. 10 June lies well after the Start of Spring, so
// calendar and solar year are the same, and the years run over both sides of the change of rule at
// 2000.
TEST_F(GuaTest, EveryYearOfTheRangeAgreesWithTheReckoningByNines) {
  for (int year = 1924; year <= 2005; ++year)
    for (const bool female : {false, true})
      EXPECT_EQ(Calculate(female, {year, 6, 10}), ReferenceGua(year, female))
          << year << (female ? " woman" : " man");
}

TEST_F(GuaTest, BirthsBefore1924AreOutOfRangeAndKeepTheLastNumber) {
  // Must exist before the failing call, so that the range message is recorded instead of shown.
  TMessageRecorder recorder;
  // A man's 7 is stored first. The failing call asks for a woman, so the checks below show that
  // neither the number nor the sex is overwritten when 0 is returned.
  Calculate(false, {1984, 6, 10});
  // 1 January 1924 at 0:10 by zone 3 at 30 degrees east is still 1923 by true solar time.
  EXPECT_EQ(Calculate(true, {1924, 1, 1}, {L"0", L"10", L"3", L"30", L"0"}), 0);
  EXPECT_EQ(TMessageRecorder::Messages(), std::vector<std::wstring>{RangeMessage});
  EXPECT_EQ(Gua.Number(), 7);
  EXPECT_FALSE(Gua.Female());
}

// The text for 5 depends on the sex left by the last Calculate, not on the argument alone. The
// descriptions of 2 and 8 are first shown to differ, as otherwise the two equalities would prove
// nothing.
TEST_F(GuaTest, FiveIsDescribedAsTwoForAManAndAsEightForAWoman) {
  EXPECT_NE(Gua.GetDescription(1), L"");
  EXPECT_NE(Gua.GetDescription(2), Gua.GetDescription(8));
  Calculate(true, {1999, 6, 10});
  EXPECT_EQ(Gua.GetDescription(5), Gua.GetDescription(8));
  Calculate(false, {1999, 6, 10});
  EXPECT_EQ(Gua.GetDescription(5), Gua.GetDescription(2));
}

TEST(NavigateTest, TheGroupCaptionAndPictureFollowTheNumber) {
  const std::unique_ptr<TForm> form(new TForm(nullptr));
  auto *panel = new TPanel(form.get());
  auto *image = new TImage(form.get());
  TNavigate navigate(panel, image);
  struct Case {
    const wchar_t *Gua;
    bool Female;
    const wchar_t *Caption;
  };
  // 1, 3, 4 and 9 belong to the eastern group, the others to the western. 5 is tried for both
  // sexes because it stands for 2 or 8, and both of those are western.
  const Case cases[] = {
      {L"1", false, L"ВОСТОЧНАЯ ГРУППА"}, {L"2", false, L"ЗАПАДНАЯ ГРУППА"},
      {L"3", true, L"ВОСТОЧНАЯ ГРУППА"},  {L"4", true, L"ВОСТОЧНАЯ ГРУППА"},
      {L"5", false, L"ЗАПАДНАЯ ГРУППА"},  {L"5", true, L"ЗАПАДНАЯ ГРУППА"},
      {L"6", false, L"ЗАПАДНАЯ ГРУППА"},  {L"7", true, L"ЗАПАДНАЯ ГРУППА"},
      {L"8", false, L"ЗАПАДНАЯ ГРУППА"},  {L"9", true, L"ВОСТОЧНАЯ ГРУППА"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Gua << (c.Female ? " woman" : " man"));
    // Taken before the new choice, so that each step, even from a man's 5 to a woman's 5, must put
    // another graphic in place.
    const auto *before = image->Picture()->Graphic();
    navigate.SetGua(c.Gua, c.Female);
    navigate.Show();
    EXPECT_EQ(panel->Caption(), c.Caption);
    EXPECT_NE(image->Picture()->Graphic(), before);
    EXPECT_GT(image->Picture()->Width(), 0);
  }
}

TEST(NavigateTest, ZeroKeepsTheLastGroupAndPicture) {
  const std::unique_ptr<TForm> form(new TForm(nullptr));
  auto *panel = new TPanel(form.get());
  auto *image = new TImage(form.get());
  TNavigate navigate(panel, image);
  navigate.SetGua(L"2", false);
  navigate.Show();
  const int width = image->Picture()->Width();
  // Zero is what a calculation out of range returns. It must not count as a choice, so the western
  // group of 2 stays although Show runs again.
  navigate.SetGua(L"0", true);
  navigate.Show();
  EXPECT_EQ(panel->Caption(), L"ЗАПАДНАЯ ГРУППА");
  EXPECT_EQ(image->Picture()->Width(), width);
}

// Show may be called before SetGua: the caption then starts with the eastern group, while the
// image gets no graphic at all.
TEST(NavigateTest, AMissingPictureLeavesThePictureControlAsItWas) {
  const std::unique_ptr<TForm> form(new TForm(nullptr));
  auto *panel = new TPanel(form.get());
  auto *image = new TImage(form.get());
  TNavigate navigate(panel, image);
  // Nothing chosen yet: there is no picture of an empty key.
  navigate.Show();
  EXPECT_EQ(image->Picture()->Graphic(), nullptr);
  EXPECT_EQ(panel->Caption(), L"ВОСТОЧНАЯ ГРУППА");
}
