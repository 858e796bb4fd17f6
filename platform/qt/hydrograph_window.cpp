#include "platform/qt/hydrograph_window.h"

#include "platform/qt/qt_chart_painter.h"
#include "platform/qt/qt_text.h"
#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "runtime/captions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>

namespace tolvaru::qt {
namespace {

constexpr QSize kLeastPicture(400, 250);

}  // namespace

HydrographWindow::HydrographWindow(ResultList& list, QWidget* owner,
                                   std::span<const std::string_view> inputLabels)
    : QWidget(nullptr, Qt::Window), list_(list), inputLabels_(inputLabels) {
  setFont(owner->font());
  setWindowTitle(toQString(kHydrographTitle));
  setAccessibleName(toQString(kHydrographName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  setMinimumSize(static_cast<int>(kLeastChartWidth), static_cast<int>(kLeastChartHeight));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(640, 400);
  auto* copy = new QAction(toQString(kCopyPictureCaption), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, [this] { copyFigure(); });
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  list_.addObserver(this);
  refresh();
}

HydrographWindow::~HydrographWindow() { list_.removeObserver(this); }

void HydrographWindow::rowsPublished(std::size_t, std::size_t) {
  if (isVisible()) refresh();
}

void HydrographWindow::refresh() {
  const std::string point = QLocale::system().decimalPoint().toStdString();
  const ChartNumbers numbers{point, ""};
  if (cursorMonth_ > 0 && list_.rows().size() == 0) cursorMonth_ = 0;
  setAccessibleDescription(toQString(cursorMonth_ > 0
                                         ? monthReadout(list_.rows(), cursorMonth_, numbers)
                                         : hydrographSummary(list_.rows(), inputLabels_, numbers)));
  update();
}

void HydrographWindow::setCursorMonth(std::int64_t month) {
  if (month == cursorMonth_) return;
  cursorMonth_ = month;
  refresh();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void HydrographWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const ChartRect& plot = shown_.plot;
  const bool inside = at.x() >= plot.left && at.x() <= plot.left + plot.width &&
                      at.y() >= plot.top && at.y() <= plot.top + plot.height;
  setCursorMonth(inside && list_.rows().size() > 0 ? shown_.monthAt(at.x()) : 0);
  QWidget::mouseMoveEvent(event);
}

void HydrographWindow::leaveEvent(QEvent* event) {
  setCursorMonth(0);
  QWidget::leaveEvent(event);
}

QImage HydrographWindow::picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paint(painter, size, screenColours());
  return image;
}

QSize HydrographWindow::figureSize() const { return size().expandedTo(kLeastPicture); }

QImage HydrographWindow::figure() const {
  // Laid out at the window's size, drawn at print resolution.
  const QSize logical = figureSize();
  const double ratio =
      std::max(static_cast<double>(kLeastFigurePixels) / logical.width(), devicePixelRatioF());
  QImage image(logical * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  paint(painter, logical, kReportColours);
  return image;
}

QByteArray HydrographWindow::figureSvg() const {
  const QSize logical = figureSize();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(logical);
  svg.setViewBox(QRect(QPoint(0, 0), logical));
  svg.setTitle(toQString(kHydrographName));
  {
    QPainter painter(&svg);
    paint(painter, logical, kReportColours);
  }
  return buffer.data();
}

void HydrographWindow::copyFigure() const {
  auto* mime = new QMimeData;
  mime->setImageData(figure());
  mime->setData(QStringLiteral("image/svg+xml"), figureSvg());
  QGuiApplication::clipboard()->setMimeData(mime);
}

void HydrographWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  shown_ = paint(painter, size(), screenColours(), cursorMonth_);
}

ChartColours HydrographWindow::screenColours() const {
  return ChartColours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                      palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu};
}

void HydrographWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (list_.rows().size() > 0) {
    const std::int64_t first = shown_.firstMonth;
    const std::int64_t last = shown_.lastMonth;
    const std::int64_t now = cursorMonth_;
    switch (event->key()) {
      case Qt::Key_Left: setCursorMonth(now == 0 ? last : std::max(first, now - 1)); return;
      case Qt::Key_Right: setCursorMonth(now == 0 ? first : std::min(last, now + 1)); return;
      case Qt::Key_Home: setCursorMonth(first); return;
      case Qt::Key_End: setCursorMonth(last); return;
      default: break;
    }
  }
  QWidget::keyPressEvent(event);
}

ChartLayout HydrographWindow::paint(QPainter& painter, QSize size, const ChartColours& colours,
                                    std::int64_t cursorMonth) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  const QLocale locale = QLocale::system();
  const std::string point = locale.decimalPoint().toStdString();
  const std::string group = locale.groupSeparator().toStdString();
  ChartLayout layout = drawHydrograph(chart, list_.rows(), size.width(), size.height(), colours,
                                      ChartNumbers{point, group}, inputLabels_, 1.0, cursorMonth);
  layout.series.clear();
  return layout;
}

}  // namespace tolvaru::qt
