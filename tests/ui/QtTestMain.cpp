// The main of the user interface modules' test binaries: GoogleTest inside one
// QGuiApplication, which models, timers and views need, on the offscreen
// platform unless the caller chose another, so the tests need no display.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
