// Test entry point for logic tests: a QCoreApplication, no display.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  const int status = RUN_ALL_TESTS();
  pgtest::dropCreatedDatabases();
  return status;
}
