#include "platform/qt/qt_chart_painter.h"

#include "platform/qt/qt_text.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainterPath>

#include <cmath>

namespace tolvaru::qt {
namespace {

QRectF toQRect(const ChartRect& box) { return QRectF(box.left, box.top, box.width, box.height); }

Qt::PenStyle penStyle(ChartDash dash) {
  switch (dash) {
    case ChartDash::solid: return Qt::SolidLine;
    case ChartDash::dashed: return Qt::DashLine;
    case ChartDash::dotted: return Qt::DotLine;
    case ChartDash::dashDotted: return Qt::DashDotLine;
  }
  return Qt::SolidLine;
}

// Whether `font` itself, without fallback fonts, has every character of `text`.
bool covers(QFont font, const QString& text) {
  font.setStyleStrategy(QFont::NoFontMerging);
  const QFontMetricsF measure(font);
  for (const char32_t character : text.toUcs4()) {
    if (!QChar::isSpace(character) && !measure.inFontUcs4(character)) return false;
  }
  return true;
}

// The font a text is set in: `font`, or where it lacks a character (the
// superscript digits of "×10²⁹⁷" in many fonts), the first installed family
// that has them all, at the same size and weight. Qt would take each missing
// character from a fallback font, and QSvgGenerator writes each font's piece
// as a text of its own, which an SVG renderer sets apart.
QFont fontFor(const QFont& font, const QString& text) {
  if (covers(font, text)) return font;
  for (const QString& family : QFontDatabase::families()) {
    QFont candidate = font;
    candidate.setFamilies({family});
    if (covers(candidate, text)) return candidate;
  }
  return font;
}

}  // namespace

QColor toQColor(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

QtChartPainter::QtChartPainter(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setBrush(Qt::NoBrush);
}

ChartMetrics QtChartPainter::metrics() const {
  const QFontMetricsF measure(painter_.font());
  ChartMetrics metrics;
  metrics.characterWidth = measure.averageCharWidth();
  metrics.lineHeight = measure.height();
  return metrics;
}

double QtChartPainter::textWidth(std::string_view text) const {
  const QString shown = toQString(text);
  return QFontMetricsF(fontFor(painter_.font(), shown)).horizontalAdvance(shown);
}

void QtChartPainter::setTextSize(double pixels) {
  // In points of the device's resolution, which Qt sets fractional sizes in
  // (a pixel size is whole) and an SVG writes back as pixels.
  const QPaintDevice* device = painter_.device();
  const int dpi = device != nullptr ? device->logicalDpiY() : 0;
  QFont font = painter_.font();
  if (dpi > 0) {
    font.setPointSizeF(pixels * 72 / dpi);
  } else {
    font.setPixelSize(static_cast<int>(std::ceil(pixels)));
  }
  painter_.setFont(font);
}

double QtChartPainter::textSize() const {
  const QFont font = painter_.font();
  if (font.pixelSize() > 0) return font.pixelSize();
  const QPaintDevice* device = painter_.device();
  const int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  return font.pointSizeF() * dpi / 72;
}

void QtChartPainter::fill(const ChartRect& box, std::uint32_t rgb) {
  painter_.fillRect(toQRect(box), toQColor(rgb));
}

void QtChartPainter::bars(std::span<const ChartRect> boxes, std::uint32_t rgb) {
  QList<QRectF> rects;
  rects.reserve(static_cast<qsizetype>(boxes.size()));
  for (const ChartRect& box : boxes) rects.push_back(toQRect(box));
  const QPen pen = painter_.pen();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(toQColor(rgb));
  painter_.drawRects(rects.constData(), static_cast<int>(rects.size()));
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(pen);
}

void QtChartPainter::setPen(const ChartPen& pen) {
  painter_.setPen(
      QPen(toQColor(pen.rgb), pen.width, penStyle(pen.dash), Qt::RoundCap, Qt::RoundJoin));
}

void QtChartPainter::line(ChartPoint from, ChartPoint to) {
  painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtChartPainter::polyline(std::span<const ChartPoint> points) {
  if (points.empty()) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  painter_.drawPath(path);
}

void QtChartPainter::frame(const ChartRect& box) {
  const QPen pen = painter_.pen();
  painter_.setPen(QPen(pen.color(), pen.widthF(), pen.style(), Qt::SquareCap, Qt::MiterJoin));
  painter_.drawRect(toQRect(box));
  painter_.setPen(pen);
}

void QtChartPainter::dot(ChartPoint centre, double radius) {
  painter_.setBrush(painter_.pen().color());
  painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
  painter_.setBrush(Qt::NoBrush);
}

void QtChartPainter::text(const ChartRect& box, std::string_view text, ChartAlign align,
                          ChartVertical vertical) {
  Qt::Alignment flags = vertical == ChartVertical::top ? Qt::AlignTop : Qt::AlignVCenter;
  switch (align) {
    case ChartAlign::left: flags |= Qt::AlignLeft; break;
    case ChartAlign::centre: flags |= Qt::AlignHCenter; break;
    case ChartAlign::right: flags |= Qt::AlignRight; break;
  }
  const QString shown = toQString(text);
  const QFont font = painter_.font();
  painter_.setFont(fontFor(font, shown));
  painter_.drawText(toQRect(box), static_cast<int>(flags) | Qt::TextDontClip, shown);
  painter_.setFont(font);
}

void QtChartPainter::clip(const ChartRect* box) {
  if (box == nullptr) {
    painter_.setClipping(false);
  } else {
    painter_.setClipRect(toQRect(*box));
  }
}

}  // namespace tolvaru::qt
