// Another X client reading the clipboard: writes the bytes of the target
// named on the command line to standard output, as a paste into another
// program would get them. Usage: tolvaru_clipboard_reader TARGET
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return 2;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return 1;
  const QByteArray bytes = data->data(QString::fromLocal8Bit(argv[1]));
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  return bytes.isEmpty() ? 1 : 0;
}
