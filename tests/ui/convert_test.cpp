/*
 * Checks the conversions between text and numbers by tables of inputs and expected results.
 * Integers and floating point values are read through a pair of functions, one that answers an
 * empty optional on bad text and one that throws with the text quoted. Floating point text depends
 * on a decimal separator shared by the process, so the tests that rely on it hold a scope object
 * that restores the old one. The last tests fix the two ways of turning a real number into a whole
 * one.
 */
#include "ui/Convert.h"

#include "ui/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// The separator is process-wide state: every test sets the one it needs and gives the old one back.
class DecimalSeparatorScope {
public:
  // The old separator is saved in the initialiser, before the body replaces it; the other way
  // round it would save the new one.
  explicit DecimalSeparatorScope(wchar_t separator) : FSaved(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  // Runs on each way out of the scope, including an early return from a failed assertion.
  ~DecimalSeparatorScope() { SetDecimalSeparator(FSaved); }

private:
  wchar_t FSaved;
};

} // namespace

TEST(StrToIntTest, ReadsDecimalAndHexadecimalWholeNumbers) {
  struct Case {
    const wchar_t *Text;
    int Value;
  };
  // Leading zeros do not count towards overflow. Hexadecimal text may fill all 32 bits, so
  // $FFFFFFFF is -1. The smallest value is written as -2147483647 - 1 because 2147483648 alone
  // does not fit an int.
  const Case cases[] = {
      {L"0", 0},
      {L"42", 42},
      {L"-12", -12},
      {L"+7", 7},
      {L"  15", 15},
      {L"007", 7},
      {L"2147483647", 2147483647},
      {L"000000000000002147483647", 2147483647},
      {L"-0000000000000000012", -12},
      {L"-2147483648", -2147483647 - 1},
      {L"$FF", 255},
      {L"0x1f", 31},
      {L"0X1F", 31},
      {L"-$10", -16},
      {L"$FFFFFFFF", -1},
      {L"0x00FF00FF", 0x00FF00FF},
  };
  for (const Case &c : cases)
    EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
}

TEST(StrToIntTest, RejectsWhatIsNotAWholeNumberOfThirtyTwoBits) {
  const wchar_t *texts[] = {L"",    L" ",          L"-",           L"12a",         L"1.5",   L"1,5",
                            L"1 ",  L"1 2",        L"--1",         L"$",           L"0x",    L"$1FFFFFFFF",
                            L"1e3", L"2147483648", L"-2147483649", L"99999999999", L"\u0661",
                            L"000000000002147483648"};
  // Both forms must agree on what is bad: the optional is empty exactly where the other throws.
  for (const wchar_t *text : texts) {
    EXPECT_FALSE(TryStrToInt(text).has_value()) << text;
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
  }
}

TEST(StrToIntTest, ErrorQuotesTheText) {
  try {
    StrToInt(L"1,5");
    FAIL() << "no exception";
  } catch (const EConvertError &error) {
    EXPECT_EQ(error.Message(), L"'1,5' is not a valid integer value");
  }
  try {
    StrToInt(L"");
    FAIL() << "no exception";
  } catch (const EConvertError &error) {
    EXPECT_EQ(error.Message(), L"'' is not a valid integer value");
  }
}

TEST(StrToFloatTest, ReadsNumbersWithTheCurrentSeparator) {
  struct Case {
    wchar_t Separator;
    const wchar_t *Text;
    // An empty optional means that the text must be refused.
    std::optional<double> Value;
  };
  // Spaces are accepted on both sides here, unlike for integers. The separator not in force is an
  // error, not an alternative, and 1e999 is refused because it exceeds the range of a double.
  const Case cases[] = {
      {L',', L"1,5", 1.5},
      {L',', L"1.5", std::nullopt},
      {L'.', L"1.5", 1.5},
      {L'.', L"1,5", std::nullopt},
      {L'.', L"-0.25", -0.25},
      {L'.', L"+3", 3.0},
      {L'.', L" 2.5 ", 2.5},
      {L'.', L".5", 0.5},
      {L'.', L"5.", 5.0},
      {L'.', L"1e3", 1000.0},
      {L'.', L"-1.5E-2", -0.015},
      {L',', L"1924", 1924.0},
      {L'.', L"", std::nullopt},
      {L'.', L" ", std::nullopt},
      {L'.', L"-", std::nullopt},
      {L'.', L".", std::nullopt},
      {L'.', L"1.2.3", std::nullopt},
      {L'.', L"1e", std::nullopt},
      {L'.', L"e5", std::nullopt},
      {L'.', L"--5", std::nullopt},
      {L'.', L"5-", std::nullopt},
      {L'.', L"1 5", std::nullopt},
      {L'.', L"inf", std::nullopt},
      {L'.', L"nan", std::nullopt},
      {L'.', L"0x10", std::nullopt},
      {L'.', L"1e999", std::nullopt},
  };
  for (const Case &c : cases) {
    // Built inside the loop, so the separator is put back before the next case sets its own.
    DecimalSeparatorScope scope(c.Separator);
    EXPECT_EQ(TryStrToFloat(c.Text), c.Value) << c.Text << " with " << static_cast<char>(c.Separator);
  }
}

TEST(StrToFloatTest, ErrorQuotesTheText) {
  DecimalSeparatorScope scope(L',');
  try {
    StrToFloat(L"1.5");
    FAIL() << "no exception";
  } catch (const EConvertError &error) {
    EXPECT_EQ(error.Message(), L"'1.5' is not a valid floating point value");
  }
}

TEST(FloatToStrTest, WritesTheGeneralFormWithFifteenSignificantDigits) {
  struct Case {
    double Value;
    const wchar_t *Text;
  };
  // Rounding to fifteen digits comes before the choice of form: 999999999999999.9 rounds up to
  // 1E15 and takes an exponent. Small values stay plain down to 0.00001, while 0.000001 becomes
  // 1E-6. Negative zero loses its sign.
  const Case cases[] = {
      {0.0, L"0"},
      {-0.0, L"0"},
      {1924.0, L"1924"},
      {-12.0, L"-12"},
      {0.5, L"0.5"},
      {0.1 + 0.2, L"0.3"},
      {0.0 - 0.1, L"-0.1"},
      {1.0 / 3.0, L"0.333333333333333"},
      {2.0 / 3.0, L"0.666666666666667"},
      {12345.678, L"12345.678"},
      {123456789012345.0, L"123456789012345"},
      {999999999999999.9, L"1E15"},
      {1e15, L"1E15"},
      {1.5e20, L"1.5E20"},
      {0.00001, L"0.00001"},
      {0.000012345, L"0.000012345"},
      {0.000001, L"1E-6"},
      {-1.25e-7, L"-1.25E-7"},
      {std::numeric_limits<double>::infinity(), L"INF"},
      {-std::numeric_limits<double>::infinity(), L"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), L"NAN"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FloatToStr(c.Value, L'.'), c.Text) << c.Value;
}

TEST(FloatToStrTest, UsesTheCurrentSeparatorUnlessOneIsGiven) {
  DecimalSeparatorScope scope(L',');
  // The separator applies to the exponent form as well, and one passed as an argument overrides
  // the current one.
  EXPECT_EQ(FloatToStr(59.5), L"59,5");
  EXPECT_EQ(FloatToStr(1.5e-7), L"1,5E-7");
  EXPECT_EQ(FloatToStr(3.25, L'.'), L"3.25");
}

TEST(FloatToStrTest, TextReadsBackToTheSameFifteenDigitValue) {
  DecimalSeparatorScope scope(L',');
  // These values have at most fifteen significant digits, so writing them loses nothing that
  // reading back would need.
  const double values[] = {0.1, -273.15, 1234567.89012345, 6.02214076e23, 1.602176634e-19, 359.999999999999};
  for (const double value : values)
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(value)), value) << value;
}

TEST(RoundingTest, RoundTakesHalvesToTheEvenNeighbour) {
  struct Case {
    double Value;
    long long Rounded;
  };
  // Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3. A
  // double still holds 1e12 + 0.5 exactly, so that is a true half too.
  const Case cases[] = {{2.5, 2},   {3.5, 4},     {0.5, 0},    {1.5, 2},
                        {-2.5, -2}, {-3.5, -4},   {2.4999, 2}, {2.5001, 3},
                        {-0.6, -1}, {127.5, 128}, {16.25, 16}, {1e12 + 0.5, 1000000000000}};
  for (const Case &c : cases)
    EXPECT_EQ(Round(c.Value), c.Rounded) << c.Value;
}

TEST(RoundingTest, TruncCutsTowardZero) {
  struct Case {
    double Value;
    long long Truncated;
  };
  // Negative values show the difference from rounding down: -1440.5 gives -1440, where a floor
  // would give -1441.
  const Case cases[] = {{1.7, 1}, {-1.7, -1}, {-0.2, 0}, {5.0, 5}, {23.999999, 23}, {-1440.5, -1440}};
  for (const Case &c : cases)
    EXPECT_EQ(Trunc(c.Value), c.Truncated) << c.Value;
}
