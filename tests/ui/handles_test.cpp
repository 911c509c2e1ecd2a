#include "ui/Handles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ScopeGuard, RunsOnceOnNormalAndExceptionPathsUnlessReleased) {
  int runs = 0;
  {
    scope_exit guard([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);

  EXPECT_THROW(
      {
        scope_exit guard([&] { ++runs; });
        throw std::runtime_error("paint failed");
      },
      std::runtime_error);
  EXPECT_EQ(runs, 2);

  {
    scope_exit guard([&] { ++runs; });
    guard.release();
  }
  EXPECT_EQ(runs, 2);
}

TEST(ScopeGuard, MovedGuardRunsOnlyInItsNewOwner) {
  int runs = 0;
  auto make = [&] { return scope_exit([&] { ++runs; }); };
  {
    scope_exit kept = make();
    scope_exit moved(std::move(kept));
    EXPECT_EQ(runs, 0);
  }
  EXPECT_EQ(runs, 1);
}

TEST(ScopedFlag, ThrowInsideLeavesTheFlagAsItWasFound) {
  bool updating = false;
  auto update = [&] {
    scoped_flag busy(updating);
    EXPECT_TRUE(updating);
    throw std::runtime_error("OnResize failed");
  };
  EXPECT_THROW(update(), std::runtime_error);
  EXPECT_FALSE(updating);

  // A nested scope must not clear a flag an outer scope still holds.
  {
    scoped_flag outer(updating);
    { scoped_flag inner(updating); }
    EXPECT_TRUE(updating);
  }
  EXPECT_FALSE(updating);
}

TEST(ScopedIncrement, DepthComesBackAfterNestingAndThrow) {
  int depth = 0;
  auto nested = [&] {
    scoped_increment outer(depth);
    scoped_increment inner(depth);
    EXPECT_EQ(depth, 2);
    throw std::runtime_error("alignment failed");
  };
  EXPECT_THROW(nested(), std::runtime_error);
  EXPECT_EQ(depth, 0);
}

} // namespace
