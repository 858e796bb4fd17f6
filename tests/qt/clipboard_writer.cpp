// Another X client owning the clipboard: puts the text given on the command
// line on it, as copying in another program does, says "ready" on standard
// output, and serves requests for it until another client takes the
// clipboard or 30 seconds pass. Usage: tolvaru_clipboard_writer TEXT
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return 2;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromUtf8(argv[1]));
  QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
    if (!clipboard->ownsClipboard()) QCoreApplication::quit();
  });
  QTimer::singleShot(30'000, &app, &QCoreApplication::quit);
  std::puts("ready");
  std::fflush(stdout);
  return QGuiApplication::exec();
}
