// Another X client owning the clipboard: puts the text given on the command
// line on it, as copying in another program does, or offers each TARGET with
// the bytes of its FILE, as a spreadsheet offers its formats; says "ready" on
// standard output, and serves requests until another client takes the
// clipboard or 30 seconds pass.
// Usage: tolvaru_clipboard_writer TEXT | tolvaru_clipboard_writer TARGET FILE [TARGET FILE ...]
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return 2;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (argc == 2) {
    clipboard->setText(QString::fromUtf8(argv[1]));
  } else {
    if (argc % 2 == 0) return 2;
    auto* data = new QMimeData;
    for (int i = 1; i + 1 < argc; i += 2) {
      QFile file(QString::fromLocal8Bit(argv[i + 1]));
      if (!file.open(QIODevice::ReadOnly)) return 3;
      const QString target = QString::fromLocal8Bit(argv[i]);
      if (target.startsWith(QLatin1StringView("text/plain"))) {
        data->setText(QString::fromUtf8(file.readAll()));  // as every text target
      } else {
        data->setData(target, file.readAll());
      }
    }
    clipboard->setMimeData(data);
  }
  QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
    if (!clipboard->ownsClipboard()) QCoreApplication::quit();
  });
  QTimer::singleShot(30'000, &app, &QCoreApplication::quit);
  std::puts("ready");
  std::fflush(stdout);
  return QGuiApplication::exec();
}
