#include <gtest/gtest.h>

#include <cstdio>

// The suites' output goes to a file, which the C library fills in blocks: a suite stopped while it
// hangs would lose its last lines, the name of the test it hung in among them.
int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
