/*
 * Shows the runs of a results list as a line chart, on screen and as a copied picture. The
 * constructor and the list's notifications lead to refresh(), which renews the spoken summary and
 * asks for a repaint. The window, picture(), figure() and figureSvg() all draw through paint(),
 * which reads the list's rows afresh, so no chart is stored between calls. The list is held by
 * reference and must outlive the window.
 */
#include "runtime/qt/hydrograph_window.h"

#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/qt/qt_chart_painter.h"
#include "runtime/qt/qt_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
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
  resize(640, 400);
  auto* copy = new QAction(toQString(kCopyPictureCaption), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, [this] { copyFigure(); });
  // Adding the action to the window makes its shortcut work there, and the policy on the next line
  // builds the context menu from the same action.
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  list_.addObserver(this);
  refresh();
}

HydrographWindow::~HydrographWindow() { list_.removeObserver(this); }

void HydrographWindow::rowsPublished(std::size_t, std::size_t) {
  // A hidden window skips the work for each publication; paintEvent() still draws the current rows
  // once it is shown.
  if (isVisible()) refresh();
}

void HydrographWindow::refresh() {
  const std::string point = QLocale::system().decimalPoint().toStdString();
  setAccessibleDescription(
      toQString(hydrographSummary(list_.rows(), inputLabels_, ChartNumbers{point, ""})));
  update();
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
  // The ratio brings the width to at least kLeastFigurePixels, and is larger only where the
  // screen's own ratio is.
  const double ratio =
      std::max(static_cast<double>(kLeastFigurePixels) / logical.width(), devicePixelRatioF());
  QImage image(logical * ratio, QImage::Format_RGB32);
  // Must be set before the painter starts, so that paint() works in logical units while the image
  // holds more pixels.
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
    // The painter ends with this block, because the SVG is complete in the buffer only once
    // painting has ended.
    QPainter painter(&svg);
    paint(painter, logical, kReportColours);
  }
  return buffer.data();
}

void HydrographWindow::copyFigure() const {
  auto* mime = new QMimeData;
  mime->setImageData(figure());
  mime->setData(QStringLiteral("image/svg+xml"), figureSvg());
  // The clipboard takes ownership of the data, which is why it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

void HydrographWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, size(), screenColours());
}

ChartColours HydrographWindow::screenColours() const {
  // rgb() carries alpha in its top byte; the mask leaves 0xRRGGBB, so opaque white 0xFFFFFFFF
  // becomes 0xFFFFFF.
  return ChartColours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                      palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu};
}

void HydrographWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HydrographWindow::paint(QPainter& painter, QSize size, const ChartColours& colours) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  const QLocale locale = QLocale::system();
  const std::string point = locale.decimalPoint().toStdString();
  const std::string group = locale.groupSeparator().toStdString();
  drawHydrograph(chart, list_.rows(), size.width(), size.height(), colours,
                 ChartNumbers{point, group}, inputLabels_, 1.0);
}

}  // namespace tolvaru::qt
