// The press and click rules of the skinned push and bit buttons, as sequences of mouse and key events:
// a release outside gives no click, a right press shows no pressed face, a release never pressed
// does nothing, the space key presses and clicks, focus lost in between cancels, a Down button.
#include <gtest/gtest.h>

#include "skin/controls/sButtonPress.h"

#include <map>
#include <sstream>
#include <string>

namespace {

const std::map<std::string, TPressEvent> Events = {
    {"L+", TPressEvent::LeftDown},  {"L-", TPressEvent::LeftUpInside}, {"Lx", TPressEvent::LeftUpOutside},
    {"R+", TPressEvent::RightDown}, {"R-", TPressEvent::RightUp},      {"S+", TPressEvent::SpaceDown},
    {"S-", TPressEvent::SpaceUp},   {"F", TPressEvent::FocusLost},
};

struct TPressCase {
  const char *Name;
  bool Down;
  std::string Steps;
  // After each step: 'p' pressed face, '.' not; 'r' repainted, '-' not; 'c' clicked, '-' not.
  std::string Faces, Repaints, Clicks;
};

const TPressCase PressCases[] = {
    {"click", false, "L+ L-", "p.", "rr", "-c"},
    {"released outside", false, "L+ Lx", "p.", "rr", "--"},
    {"pressed twice before the release", false, "L+ L+ L-", "pp.", "r-r", "--c"},
    {"right button", false, "R+ R-", "..", "--", "--"},
    {"release never pressed", false, "L- Lx", "..", "--", "--"},
    {"release seen once", false, "L+ L- L-", "p..", "rr-", "-c-"},
    {"space", false, "S+ S-", "p.", "rr", "-c"},
    {"space up alone", false, "S-", ".", "-", "-"},
    {"focus lost while space is held", false, "S+ F S-", "p..", "r--", "---"},
    {"a Down button shows no new press", true, "L+ L-", "..", "-r", "-c"},
};

class ButtonPressTest : public testing::TestWithParam<TPressCase> {};

TEST_P(ButtonPressTest, FacesRepaintsAndClicks) {
  const TPressCase &Case = GetParam();
  TButtonPress Press;
  std::string Faces, Repaints, Clicks;
  std::istringstream Steps(Case.Steps);
  for (std::string Step; Steps >> Step;) {
    const TPressResult Result = ApplyPress(Press, Events.at(Step), Case.Down);
    Faces += Press.Pressed ? 'p' : '.';
    Repaints += Result.Repaint ? 'r' : '-';
    Clicks += Result.Click ? 'c' : '-';
  }
  EXPECT_EQ(Faces, Case.Faces) << Case.Name;
  EXPECT_EQ(Repaints, Case.Repaints) << Case.Name;
  EXPECT_EQ(Clicks, Case.Clicks) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Sequences, ButtonPressTest, testing::ValuesIn(PressCases));

} // namespace
