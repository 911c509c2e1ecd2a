// Today as the code under test read it: the day when the span began or, for a run that crossed
// midnight meanwhile, the day after.
#pragma once
#include <gtest/gtest.h>

#include "ui/DateTime.h"

struct TTodaySpan {
  const TDateTime Before = Date();
  testing::AssertionResult Holds(TDateTime Seen) const {
    const TDateTime After = Date();
    if (Seen == Before || Seen == After) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Seen << " is neither " << Before << " nor " << After;
  }
};
