// Draws the program's picture: a green steel stream-gauging structure
// standing in a mountain river. Run once to regenerate the PNGs in assets/.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

void drawScene(QPainter& p) {
  // Coordinates are in a 100 × 100 square; the caller scales to the image.
  QLinearGradient sky(0, 0, 0, 45);
  sky.setColorAt(0, QColor(120, 170, 225));
  sky.setColorAt(1, QColor(205, 225, 245));
  p.fillRect(QRectF(0, 0, 100, 100), sky);

  auto polygon = [&p](std::initializer_list<QPointF> points, QColor colour) {
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    p.fillPath(path, colour);
  };

  // Far mountains with snow, then near green slopes.
  polygon({{-5, 48}, {22, 12}, {45, 48}}, QColor(112, 122, 140));
  polygon({{15, 21}, {22, 12}, {29, 21}, {24, 19}, {20, 22}}, QColor(245, 248, 252));
  polygon({{30, 48}, {62, 6}, {98, 48}}, QColor(98, 108, 128));
  polygon({{54, 16}, {62, 6}, {70, 16}, {64, 14}, {59, 18}}, QColor(245, 248, 252));
  polygon({{70, 48}, {92, 20}, {110, 48}}, QColor(120, 130, 146));
  polygon({{-5, 58}, {18, 36}, {46, 58}}, QColor(58, 110, 62));
  polygon({{52, 58}, {84, 34}, {110, 58}}, QColor(64, 118, 66));

  // River banks and the river narrowing into the distance.
  p.fillRect(QRectF(0, 56, 100, 44), QColor(86, 140, 72));
  polygon({{40, 56}, {60, 56}, {100, 100}, {0, 100}}, QColor(52, 118, 178));
  polygon({{44, 62}, {56, 62}, {70, 80}, {30, 80}}, QColor(70, 140, 196));
  p.setPen(QPen(QColor(235, 245, 255), 1.2));
  p.drawLine(QPointF(30, 90), QPointF(42, 88));
  p.drawLine(QPointF(58, 93), QPointF(72, 90));
  p.drawLine(QPointF(45, 70), QPointF(53, 69));
  // Grey stones on the banks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 145));
  p.drawEllipse(QRectF(6, 84, 10, 6));
  p.drawEllipse(QRectF(84, 86, 11, 6));

  // The gauging structure: two lattice pylons on the banks, a truss across
  // the river and a gauge post standing in the water.
  const QColor steel(36, 150, 60);
  const QColor steelDark(20, 100, 38);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(steel, 2.6, Qt::SolidLine, Qt::SquareCap));
  for (double x : {14.0, 86.0}) {
    p.drawLine(QPointF(x - 5, 86), QPointF(x - 1.5, 34));
    p.drawLine(QPointF(x + 5, 86), QPointF(x + 1.5, 34));
  }
  p.drawLine(QPointF(12, 40), QPointF(88, 40));
  p.drawLine(QPointF(12, 48), QPointF(88, 48));
  p.setPen(QPen(steelDark, 1.3));
  for (double x : {14.0, 86.0}) {
    for (double y = 40; y < 84; y += 11) {
      p.drawLine(QPointF(x - 4.5, y + 11), QPointF(x + 4.0, y));
      p.drawLine(QPointF(x + 4.5, y + 11), QPointF(x - 4.0, y));
    }
  }
  for (double x = 12; x < 88; x += 8) {
    p.drawLine(QPointF(x, 48), QPointF(x + 4, 40));
    p.drawLine(QPointF(x + 4, 40), QPointF(x + 8, 48));
  }
  // Gauge post with level marks, and its cable car under the truss.
  p.setPen(QPen(steel, 3.0));
  p.drawLine(QPointF(50, 48), QPointF(50, 88));
  p.setPen(QPen(QColor(250, 250, 250), 1.0));
  for (double y = 58; y < 86; y += 5) p.drawLine(QPointF(48.5, y), QPointF(51.5, y));
  p.setPen(Qt::NoPen);
  p.setBrush(steelDark);
  p.drawRect(QRectF(62, 50, 7, 5));
}

QImage drawImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(width / 100.0, height / 100.0);
  drawScene(painter);
  painter.end();
  return image;
}

bool writeImage(int width, int height, const char* path) {
  return drawImage(width, height).save(path, "PNG");
}

// The same picture as bare RGB rows, which the Linux program compiles in.
bool writeRaw(int width, int height, const char* path) {
  const QImage image = drawImage(width, height);
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  bool ok = true;
  for (int y = 0; y < height; ++y) {
    const auto bytes = static_cast<std::size_t>(width) * 3;
    ok = std::fwrite(image.constScanLine(y), 1, bytes, out) == bytes && ok;
  }
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_icon ASSETS_DIRECTORY\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  bool ok = writeImage(100, 101, (dir + "/icon.png").toLocal8Bit().constData());
  ok = writeRaw(100, 101, (dir + "/icon.rgb").toLocal8Bit().constData()) && ok;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString path = dir + QString("/icon-%1.png").arg(size);
    ok = writeImage(size, size, path.toLocal8Bit().constData()) && ok;
  }
  return ok ? 0 : 1;
}
