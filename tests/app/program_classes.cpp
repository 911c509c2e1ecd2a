// The windows' layouts name the skin's classes too (every one carries its form skin provider): the
// window tests know every class the program registers before any layout is read.
#include "app/MainUnit.h"

#include <gtest/gtest.h>

namespace {

struct TProgramClasses : ::testing::Environment {
  void SetUp() override { RegisterProgramClasses(); }
};

[[maybe_unused]] const auto *const ProgramClasses = ::testing::AddGlobalTestEnvironment(new TProgramClasses);

} // namespace
