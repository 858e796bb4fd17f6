#include "runtime/qt/hydrograph_window.h"

#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/qt/qt_chart_painter.h"
#include "runtime/qt/qt_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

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
  connect(copy, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setImage(picture(size().expandedTo(kLeastPicture)));
  });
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
  setAccessibleDescription(
      toQString(hydrographSummary(list_.rows(), inputLabels_, ChartNumbers{point, ""})));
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
  painter.setFont(font());
  QtChartPainter chart(painter);
  const ChartColours colours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                             palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu};
  const QLocale locale = QLocale::system();
  const std::string point = locale.decimalPoint().toStdString();
  const std::string group = locale.groupSeparator().toStdString();
  drawHydrograph(chart, list_.rows(), size.width(), size.height(), colours,
                 ChartNumbers{point, group}, inputLabels_, 1.0);
}

}  // namespace tolvaru::qt
