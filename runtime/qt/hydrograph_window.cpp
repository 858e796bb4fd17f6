#include "runtime/qt/hydrograph_window.h"

#include "report/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/qt/qt_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tolvaru::qt {
namespace {

QColor colourOf(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

constexpr QSize kLeastPicture(400, 250);

}  // namespace

HydrographWindow::HydrographWindow(const FlowRows& rows, QWidget* owner)
    : QWidget(owner, Qt::Window), rows_(rows) {
  setWindowTitle(toQString(kHydrographTitle));
  setAccessibleName(toQString(kHydrographName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  setMinimumSize(320, 200);
  resize(640, 400);
  auto* copy = new QAction(toQString(kCopyPictureCaption), this);
  connect(copy, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setImage(picture(size().expandedTo(kLeastPicture)));
  });
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  refresh();
}

void HydrographWindow::refresh() {
  setAccessibleDescription(toQString(hydrographSummary(rows_)));
  update();
}

QImage HydrographWindow::picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paint(painter, size);
  return image;
}

void HydrographWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, size());
}

void HydrographWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HydrographWindow::paint(QPainter& painter, QSize size) const {
  const QFontMetricsF metrics(font());
  ChartMetrics measure;
  measure.characterWidth = metrics.averageCharWidth();
  measure.lineHeight = metrics.height();
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  const ChartLayout chart =
      layoutHydrograph(rows_, size.width(), size.height(), measure, separator);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Window));
  const QColor text = palette().color(QPalette::WindowText);
  QColor grid = text;
  grid.setAlpha(38);  // 15 %
  const QRectF plot(chart.plot.left, chart.plot.top, chart.plot.width, chart.plot.height);

  painter.setPen(QPen(grid, 1));
  for (const ChartTick& tick : chart.flowTicks) {
    painter.drawLine(QPointF(plot.left(), tick.position), QPointF(plot.right(), tick.position));
  }
  painter.setPen(QPen(text, 1));
  painter.drawRect(plot);
  painter.drawLine(QPointF(plot.left(), chart.zeroY), QPointF(plot.right(), chart.zeroY));

  for (const ChartTick& tick : chart.flowTicks) {
    const QString label = toQString(tick.label);
    painter.drawText(
        QRectF(0, tick.position - measure.lineHeight / 2, plot.left() - 4, measure.lineHeight),
        Qt::AlignRight | Qt::AlignVCenter, label);
  }
  for (const ChartTick& tick : chart.monthTicks) {
    painter.drawLine(QPointF(tick.position, plot.bottom()),
                     QPointF(tick.position, plot.bottom() + 4));
    painter.drawText(QRectF(tick.position - 60, plot.bottom() + 4, 120, measure.lineHeight),
                     Qt::AlignHCenter | Qt::AlignTop, toQString(tick.label));
  }
  painter.drawText(
      QRectF(plot.left(), plot.bottom() + 4 + measure.lineHeight, plot.width(), measure.lineHeight),
      Qt::AlignHCenter | Qt::AlignTop, toQString(chart.monthTitle));
  painter.drawText(QRectF(4, 4, size.width() - 8, measure.lineHeight), Qt::AlignLeft | Qt::AlignTop,
                   toQString(chart.flowTitle));

  painter.save();
  painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
  for (const ChartSeries& series : chart.series) {
    painter.setPen(QPen(colourOf(series.rgb), 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (series.points.size() == 1) {
      painter.setBrush(colourOf(series.rgb));
      painter.drawEllipse(QPointF(series.points[0].x, series.points[0].y), 2.5, 2.5);
      continue;
    }
    QPainterPath path(QPointF(series.points[0].x, series.points[0].y));
    for (std::size_t i = 1; i < series.points.size(); ++i) {
      path.lineTo(series.points[i].x, series.points[i].y);
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.restore();

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const double y = chart.legend.top + (static_cast<double>(i) + 0.5) * measure.lineHeight;
    painter.setPen(QPen(colourOf(chart.series[i].rgb), 3));
    painter.drawLine(QPointF(chart.legend.left, y), QPointF(chart.legend.left + 16, y));
    painter.setPen(text);
    painter.drawText(QRectF(chart.legend.left + 20, y - measure.lineHeight / 2,
                            chart.legend.width - 20, measure.lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, toQString(chart.series[i].legend));
  }
}

}  // namespace tolvaru::qt
