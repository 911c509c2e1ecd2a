// The installed data files carry what the calculators look up: the solar-month starts of every
// year that a birth of 1924-2005 can reach, the Gua descriptions, and the stem, branch and
// directions pictures under the names the calculators build.
#include "engine/Reader.h"
#include "engine/TableReader.h"

#include "pillar_reference.h"
#include "ui/Picture.h"
#include "ui/Strings.h"

#include <gtest/gtest.h>

TEST(DataFilesTest, SunMonthHoldsAStartDayForEveryMonthOf1923To2006) {
  const TTableReader table(SunMonthPath());
  ASSERT_EQ(table.KeyHigh(0), 11);
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(table.KeyAt(month - 1), IntToStr(month));
  for (int year = 1923; year <= 2006; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const std::wstring cell = table.GetValue(IntToStr(month), IntToStr(year));
      const int day = TryStrToInt(cell).value_or(0);
      EXPECT_TRUE(day >= 3 && day <= 9) << year << "/" << month << ": " << WideToUtf8(cell);
    }
  }
}

TEST(DataFilesTest, GuaDescriptionsHaveTheKeysOneToNine) {
  const TValueReader descriptions(DataPath(L"Tables\\Gua"));
  for (int number = 1; number <= 9; ++number)
    EXPECT_GT(descriptions.FindText(IntToStr(number)).size(), 100u) << number;
}

TEST(DataFilesTest, EveryStemAndBranchPictureIsA41By41Bitmap) {
  const wchar_t *names[] = {
      L"s_jia", L"s_yi",  L"s_bing", L"s_ding", L"s_wu",  L"s_ji",  L"s_geng", L"s_xin",
      L"s_ren", L"s_gui", L"b_zi",   L"b_chou", L"b_yin", L"b_mao", L"b_chen", L"b_si",
      L"b_wu",  L"b_wei", L"b_shen", L"b_you",  L"b_xu",  L"b_hai",
  };
  for (const wchar_t *name : names) {
    TPicture picture;
    picture.LoadFromFile(DataPath(L"Pic\\") + name + L".bmp");
    EXPECT_EQ(picture.Width(), 41) << WideToUtf8(name);
    EXPECT_EQ(picture.Height(), 41) << WideToUtf8(name);
  }
}

TEST(DataFilesTest, EveryDirectionsPictureLoadsUnderItsKey) {
  for (const wchar_t *key : {L"1", L"2", L"3", L"4", L"5ж", L"5м", L"6", L"7", L"8", L"9"}) {
    TPicture picture;
    picture.LoadFromFile(DataPath(L"Pic\\Navigate\\") + key + L".jpg");
    EXPECT_GT(picture.Width(), 0) << WideToUtf8(key);
  }
}
