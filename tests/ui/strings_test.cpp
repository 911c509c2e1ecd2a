/*
 * Checks text conversions against fixed values: wide text to and from code page 1251, to UTF-8, to
 * ASCII lower case, and integers to decimal. Known byte and text pairs catch what a round trip
 * alone would miss, a mistake made alike in both directions. The tests share no state.
 */
#include "ui/Strings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Cp1251Test, DecodesCyrillicAndPunctuationByTable) {
  struct Case {
    std::string Bytes;
    std::wstring Text;
  };
  const Case cases[] = {
      {"plain ASCII 09", L"plain ASCII 09"}, {"\xCF\xF0\xE8\xE2\xE5\xF2", L"Привет"},
      {"\xC0\xDF\xE0\xFF", L"АЯая"},         {"\xA8\xB8\xB9\x88", L"Ёё№€"},
      {"\x96\x97\xAB\xBB", L"–—«»"},         {"\xA0", L"\u00A0"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Cp1251ToWide(c.Bytes), c.Text) << c.Bytes;
    EXPECT_EQ(WideToCp1251(c.Text), c.Bytes) << c.Bytes;
  }
}

TEST(Cp1251Test, EveryByteSurvivesARoundTripAndDecodesToItsOwnCharacter) {
  std::set<std::wstring> decoded;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    const std::wstring text = Cp1251ToWide(bytes);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(WideToCp1251(text), bytes) << byte;
    decoded.insert(text);
  }
  // A set drops duplicates, so 256 entries mean no two bytes decode to the same character.
  EXPECT_EQ(decoded.size(), 256u);
}

TEST(Cp1251Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(WideToCp1251(L"a\u00E9b\u65E5"), "a?b?");
  // Each wchar_t unit is replaced by itself: a surrogate pair gives two marks, a single 4-byte
  // unit one.
  EXPECT_EQ(WideToCp1251(L"\U0001F600"), std::string(sizeof(wchar_t) == 2 ? "??" : "?"));
}

TEST(Utf8Test, EncodesEveryPlaneIncludingSurrogatePairs) {
  EXPECT_EQ(WideToUtf8(L"Tables"), "Tables");
  EXPECT_EQ(WideToUtf8(L"Таблица"), "\xD0\xA2\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0");
  EXPECT_EQ(WideToUtf8(L"€"), "\xE2\x82\xAC");
  // With 2-byte wchar_t, D83D DE00 must be joined into one code point before encoding.
  EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(AsciiLowerCaseTest, LowersLatinLettersOnly) {
  EXPECT_EQ(AsciiLowerCase(L"ABC xyz 09"), L"abc xyz 09");
  EXPECT_EQ(AsciiLowerCase(L">МЕТ Metal"), L">МЕТ metal");
  EXPECT_EQ(AsciiLowerCase(L"ÀÉ"), L"ÀÉ");
}

TEST(IntToStrTest, WritesSignedDecimal) {
  EXPECT_EQ(IntToStr(0), L"0");
  EXPECT_EQ(IntToStr(-12), L"-12");
  EXPECT_EQ(IntToStr(9223372036854775807LL), L"9223372036854775807");
}
