// Runs the window tests on real widgets on Qt's offscreen platform, or on
// the one TOLVARU_TEST_PLATFORM names (xcb, for the tests of another X client).
#include "platform/qt/qt_translation.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("TOLVARU_TEST_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
  QApplication app(argc, argv);
  tolvaru::qt::installQtTurkish(app);  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
