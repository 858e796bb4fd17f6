#include "runtime/app.h"

#include "platform/qt/app_identity.h"
#include "platform/qt/icon_pixels.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translation.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace tolvaru {
namespace {

// Qt ends in an English abort when no platform plugin starts (a DISPLAY
// nobody answers, a Wayland socket gone): while the application starts, its
// messages give way to the program's own, and a fatal one ends with status 1.
void startupMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  const QByteArray display = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  std::fprintf(
      stderr, "%s (%s)\n", qt::kUnreachableDesktopMessage,
      (display.isEmpty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + display).constData());
  std::_Exit(1);
}

}  // namespace

int runApplication(int argc, char** argv, const FormTable& form) {
  // Without a desktop Qt aborts with an English message about platform
  // plugins: say plainly what is missing instead, and end.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fputs(qt::kNoDesktopMessage, stderr);
    return 1;
  }
  // The program takes no command line: only the program name reaches Qt.
  int qtArgc = argc > 0 ? 1 : 0;
  qInstallMessageHandler(startupMessage);
  QApplication app(qtArgc, argv);
  qInstallMessageHandler(nullptr);
  qt::installQtTurkish(app);
  QApplication::setApplicationName(qt::toQString(qt::kApplicationName));
  QApplication::setApplicationVersion(TOLVARU_VERSION);
  QApplication::setDesktopFileName(qt::kDesktopId);
  // From pixels in the program: decoding a file would load image plugins.
  const QImage icon(qt::kIconPixels, qt::kIconWidth, qt::kIconHeight, qt::kIconWidth * 3,
                    QImage::Format_RGB888);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  qt::QtForm window(form);
  window.start();
  return QApplication::exec();
}

}  // namespace tolvaru
