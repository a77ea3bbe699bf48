// The window tests' main: the QApplication first (every widget needs it), then the tests.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // CTest runs these on the offscreen platform; so does a plain run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
