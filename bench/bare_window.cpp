// A bare Qt window of the main window's size: the start-up time to beat.
// With --label it also shows one line of text, which makes Qt load its font
// database, as every window with text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  const bool withLabel = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Window");
  window.resize(546, 298);
  if (withLabel) new QLabel("Havza Modeli", &window);
  window.show();
  return QApplication::exec();
}
