// Coin-throw hexagrams: the coin-to-line rule, the line codes, and whole throws through the stop
// buttons, with the lines read back from the drawn picture and the text from the installed book.
#include "engine/BookUnit.h"

#include "ui/Animate.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Memo.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

TEST(CoinRuleTest, TwoOrMoreOnesGiveAYangLine) {
  EXPECT_EQ(LineOfCoins(1 + 1 + 0), 1);
  EXPECT_EQ(LineOfCoins(1 + 0 + 0), 0);
  EXPECT_EQ(LineOfCoins(0 + 0 + 0), 0);
  EXPECT_EQ(LineOfCoins(1 + 1 + 1), 1);
}

TEST(HexagramCodeTest, CodesGiveTheirNumbers) {
  EXPECT_EQ(HexagramNumber(L"111111"), 1);
  EXPECT_EQ(HexagramNumber(L"000000"), 2);
  EXPECT_EQ(HexagramNumber(L"110100"), 54);
  EXPECT_EQ(HexagramNumber(L"100010"), 3);
  EXPECT_EQ(HexagramNumber(L"010101"), 64);
  EXPECT_EQ(HexagramNumber(L"11010"), 0);
}

TEST(HexagramCodeTest, EverySixLineCodeIsExactlyOneHexagram) {
  std::set<int> numbers;
  for (int bits = 0; bits < 64; ++bits) {
    std::wstring code;
    for (int line = 0; line < 6; ++line)
      code += (bits >> line) & 1 ? L'1' : L'0';
    numbers.insert(HexagramNumber(code));
  }
  EXPECT_EQ(numbers.size(), 64u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 64);
}

class BookTest : public ::testing::Test {
protected:
  BookTest() {
    Image.SetBounds(0, 0, ImageWidth, ImageHeight);
    Calc.Toss = [this] {
      const int result = Falls.front();
      Falls.pop_front();
      return result;
    };
  }

  // One throw: start, then the coins stopped in the order given, falling as given.
  void Throw(int first, int second, int third) {
    Falls = {first, second, third};
    Calc.Start();
    for (TButton *stop : {&Stop1, &Stop2, &Stop3})
      stop->Click();
  }
  // The line drawn in band i: 1 for a solid bar, 0 for one broken in the middle, -1 for none.
  int DrawnLine(int index) {
    const int band = ImageHeight / 8, middle = ImageWidth / 2, y = index * band + 10;
    TCanvas &canvas = Image.Picture()->Bitmap().Canvas();
    if (canvas.Pixel(middle - middle / 2 + 2, y) != RGB(0, 0, 0)) return -1;
    return canvas.Pixel(middle, y) == RGB(0, 0, 0) ? 1 : 0;
  }
  std::wstring Book(const wchar_t *key) { return TValueReader(BookPath()).FindText(key); }
  static std::wstring BookPath() { return Application()->ProgramFolder() + L"tables\\book"; }

  static constexpr int ImageWidth = 256, ImageHeight = 200;
  TImage Image{nullptr};
  TAnimate Animate1{nullptr}, Animate2{nullptr}, Animate3{nullptr};
  TButton Stop1{nullptr}, Stop2{nullptr}, Stop3{nullptr}, StartButton{nullptr};
  TMemo Memo{nullptr};
  TCoinControls Coins{{{&Animate1, &Stop1}, {&Animate2, &Stop2}, {&Animate3, &Stop3}}};
  TBook Calc{&Image, Coins, &Memo, BookPath(), &StartButton};
  std::deque<int> Falls;
};

TEST_F(BookTest, SixThrowsBuildTheHexagramFromTheBottomAndShowItsText) {
  // Yang, yang, yin, yang, yin, yin, first cast first: "110100", hexagram 54.
  Throw(1, 1, 0);
  Throw(1, 1, 1);
  Throw(0, 1, 0);
  Throw(1, 0, 1);
  Throw(0, 0, 0);
  EXPECT_EQ(Memo.Text(), L"");
  Throw(0, 0, 1);
  EXPECT_EQ(Memo.Text(), Book(L"54"));
  EXPECT_NE(Memo.Text(), L"");
  const int drawn[] = {DrawnLine(6), DrawnLine(5), DrawnLine(4), DrawnLine(3), DrawnLine(2), DrawnLine(1)};
  EXPECT_EQ(std::vector<int>(std::begin(drawn), std::end(drawn)), (std::vector<int>{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(DrawnLine(0), -1);
  EXPECT_EQ(DrawnLine(7), -1);
}

TEST_F(BookTest, AllYangAndAllYinAreTheFirstTwoHexagrams) {
  for (int i = 0; i < 6; ++i)
    Throw(1, 1, 0);
  EXPECT_EQ(Memo.Text(), Book(L"1"));
  for (int i = 0; i < 6; ++i)
    Throw(0, 0, 1);
  EXPECT_EQ(Memo.Text(), Book(L"2"));
  EXPECT_NE(Book(L"1"), Book(L"2"));
}

TEST_F(BookTest, ButtonsFollowTheThrow) {
  Falls = {1, 0, 1};
  Calc.Start();
  EXPECT_FALSE(StartButton.Enabled());
  EXPECT_TRUE(Stop1.Enabled() && Stop2.Enabled() && Stop3.Enabled());
  Stop2.Click();
  EXPECT_FALSE(Stop2.Enabled());
  EXPECT_EQ(Calc.GetCoin(2), 1);
  EXPECT_EQ(Calc.GetCoin(1), TBook::Spinning);
  EXPECT_FALSE(StartButton.Enabled());
  Stop2.Click(); // a fallen coin does not fall again
  EXPECT_EQ(Falls.size(), 2u);
  Stop1.Click();
  Stop3.Click();
  EXPECT_TRUE(StartButton.Enabled());
  EXPECT_EQ(Calc.GetLine(6), 1);
}

TEST_F(BookTest, StartClearsThePictureOnlyAfterAFinishedHexagram) {
  for (int i = 0; i < 6; ++i)
    Throw(1, 1, 1);
  Falls = {0, 0, 0};
  Calc.Start();
  EXPECT_EQ(Memo.Text(), L"");
  EXPECT_EQ(DrawnLine(1), -1);
  EXPECT_EQ(DrawnLine(6), -1);
  for (TButton *stop : {&Stop1, &Stop2, &Stop3})
    stop->Click();
  EXPECT_EQ(DrawnLine(6), 0);
  Memo.SetText(L"текст");
  Falls = {1, 1, 1};
  Calc.Start(); // in the middle of a hexagram: only the text goes
  EXPECT_EQ(Memo.Text(), L"");
  EXPECT_EQ(DrawnLine(6), 0);
}

TEST_F(BookTest, RebindingInTheMiddleOfAThrowLetsItBeFinished) {
  Falls = {1, 1, 0};
  Calc.Start();
  Stop1.Click();
  Calc.SetControls(&Image, Coins, &Memo, &StartButton);
  EXPECT_FALSE(Stop1.Enabled());
  EXPECT_TRUE(Stop2.Enabled() && Stop3.Enabled());
  Stop2.Click();
  Stop3.Click();
  EXPECT_TRUE(StartButton.Enabled());
  EXPECT_EQ(Calc.GetLine(6), 1);
}

TEST_F(BookTest, RebindingBetweenThrowsWaitsForStart) {
  Throw(1, 1, 1);
  Calc.SetControls(&Image, Coins, &Memo, &StartButton);
  EXPECT_FALSE(Stop1.Enabled() || Stop2.Enabled() || Stop3.Enabled());
  EXPECT_TRUE(StartButton.Enabled());
  EXPECT_EQ(Calc.GetCoin(1), TBook::Spinning);
}

// Stops in quick succession, within one second, still fall both ways, also in a second
// calculator made at the same moment.
TEST(CoinTossTest, QuickStopsDoNotRepeatEachOther) {
  TImage image(nullptr);
  TAnimate a1(nullptr), a2(nullptr), a3(nullptr);
  TButton s1(nullptr), s2(nullptr), s3(nullptr), start(nullptr);
  TMemo memo(nullptr);
  const TCoinControls coins{{{&a1, &s1}, {&a2, &s2}, {&a3, &s3}}};
  TBook first(&image, coins, &memo, L"", &start), second(&image, coins, &memo, L"", &start);
  std::wstring firstFalls, secondFalls;
  for (int i = 0; i < 64; ++i) {
    firstFalls += first.Toss() ? L'1' : L'0';
    secondFalls += second.Toss() ? L'1' : L'0';
  }
  EXPECT_NE(firstFalls.find(L'0'), std::wstring::npos);
  EXPECT_NE(firstFalls.find(L'1'), std::wstring::npos);
  EXPECT_NE(firstFalls, secondFalls);
}

} // namespace
