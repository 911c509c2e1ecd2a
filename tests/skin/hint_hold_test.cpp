// The hint switch around presses: overlapping holds of two controls, a holder that takes twice or
// releases without a hold, one destroyed while holding, and an application whose hints were off.
#include <gtest/gtest.h>

#include "skin/sHintHold.h"
#include "ui/Application.h"

#include <cctype>
#include <memory>
#include <string>

namespace {

struct THoldCase {
  const char *Name;
  bool HintsBefore;
  // Steps on holders A and B: "A+" takes, "A-" releases, "A~" destroys A.
  std::string Steps;
  // The application's ShowHint after each step, one character per step ('1' on, '0' off).
  std::string Expected;
};

const THoldCase HoldCases[] = {
    {"one press", true, "A+ A-", "01"},
    {"overlapping presses released in order", true, "A+ B+ A- B-", "0001"},
    {"overlapping presses released out of order", true, "A+ B+ B- A-", "0001"},
    {"menu returns while the button is held", true, "A+ A+ A-", "001"},
    {"release without a press", true, "A- A+ A-", "101"},
    {"release after release", true, "A+ A- A- B+ B-", "01101"},
    {"holder destroyed while holding", true, "A+ B+ A~ B-", "0001"},
    {"hints were off before", false, "A+ B+ A- B-", "0000"},
};

class HintHoldTest : public testing::TestWithParam<THoldCase> {};

TEST_P(HintHoldTest, RestoresExactlyWhatTheFirstHoldSaved) {
  const THoldCase &Case = GetParam();
  const bool Original = Application()->ShowHint;
  Application()->ShowHint = Case.HintsBefore;
  {
    std::unique_ptr<THintHold> Holders[2] = {std::make_unique<THintHold>(), std::make_unique<THintHold>()};
    std::string Seen;
    for (size_t At = 0; At < Case.Steps.size(); At += 3) {
      std::unique_ptr<THintHold> &Holder = Holders[Case.Steps[At] - 'A'];
      switch (Case.Steps[At + 1]) {
      case '+':
        Holder->Take();
        break;
      case '-':
        Holder->Release();
        break;
      default:
        Holder.reset();
        break;
      }
      Seen += Application()->ShowHint ? '1' : '0';
    }
    EXPECT_EQ(Seen, Case.Expected);
  }
  EXPECT_EQ(Application()->ShowHint, Case.HintsBefore) << "every hold ended";
  Application()->ShowHint = Original;
}

INSTANTIATE_TEST_SUITE_P(Presses, HintHoldTest, testing::ValuesIn(HoldCases),
                         [](const testing::TestParamInfo<THoldCase> &Info) {
                           std::string Name;
                           for (const char *C = Info.param.Name; *C; ++C)
                             Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                           return Name;
                         });

} // namespace
