#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

#include "ui/Application.h"
#include "ui/Exceptions.h"

namespace {

// An exception that reaches the application would show its message box, and the test would wait for
// a click that never comes: it fails the test instead. The silent abort stays silent, and a test that
// expects an exception sets its own handler.
void FailTheTest(TObject *, const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort &) {
  } catch (const std::exception &e) {
    ADD_FAILURE() << "An exception reached the application: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "An exception of no known type reached the application";
  }
}

class ExceptionsFailTheTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo &) override { Application()->OnException = FailTheTest; }
};

} // namespace

int main(int argc, char **argv) {
  // The output goes to a file, which the C library fills in blocks: a suite stopped while it hangs
  // would lose its last lines, the name of the test it hung in among them.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ExceptionsFailTheTest);
  return RUN_ALL_TESTS();
}
