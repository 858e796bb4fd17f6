// A bare Qt window of the main window's size: the start-up time to beat.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Window");
  window.resize(546, 298);
  window.show();
  return QApplication::exec();
}
