// Runs the widget tests in an application set up exactly as the program
// sets up its own. Listing the tests needs no application, so that CTest
// can find them where there is no display to connect to.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "application.h"
#include "pelk/fpu_setting.h"

namespace {

// Deletes what a test left to deleteLater(), as the program's event loop
// would, before the next test's windows appear.
class DeferredDeletes : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The engine's arithmetic relies on this setting before anything else runs.
  pelk::ApplyStandardFpuSetting();
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  pelk::PrepareApplication();
  pelk::TApplication application(argc, argv);
  pelk::SetUpApplication(application);
  testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes);
  return RUN_ALL_TESTS();
}
