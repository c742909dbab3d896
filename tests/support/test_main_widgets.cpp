// Test entry point for widget tests. Test discovery runs without the offscreen
// platform, so it must not create the application. The application is the
// station's own, so tests can run the start program and its error routing.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"

#include "app/ui/start/station_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  StationApplication app(argc, argv);
  const int status = RUN_ALL_TESTS();
  pgtest::dropCreatedDatabases();
  return status;
}
