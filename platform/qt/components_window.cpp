/*
 * Connects a components chart to Qt. Pointer, key and list events go to the view, which answers
 * whether its state changed, and a change leads to refresh(). Painting stores the layout it drew,
 * and later pointer positions are looked up in that layout, so they match what is on screen.
 * Figures for the clipboard are drawn separately, at a size derived from the window's. The window
 * observes the list until it is destroyed, so the list must outlive it.
 */
#include "platform/qt/components_window.h"

#include "platform/qt/chart_keys.h"
#include "platform/qt/command_actions.h"
#include "platform/qt/context_menu_key.h"
#include "platform/qt/qt_chart_painter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/system_number_format.h"
#include "results/commands.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace tolvaru::qt {

// The owner lends its font but is not the parent, so Qt does not destroy this window along with
// it.
ComponentsWindow::ComponentsWindow(ResultList& list, QWidget* owner)
    : QWidget(nullptr, Qt::Window), list_(list), view_(list) {
  setFont(owner->font());
  setWindowTitle(toQString(view_.title()));
  setAccessibleName(toQString(kComponentsName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  setMinimumSize(static_cast<int>(kLeastComponentsWidth), static_cast<int>(kLeastComponentsHeight));
  // Without tracking, Qt reports moves only while a mouse button is held, and hovering could not
  // pick a month.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(640, 520);
  commands_ = std::make_unique<CommandActions>(
      this, CommandMenu::components,
      [this] {
        return CommandContext{list_, std::nullopt};
      },
      [this](const Command& command) {
        const std::optional<ChartEffect> effect =
            performChartCommand(command, CommandContext{list_, std::nullopt});
        if (!effect) return;
        std::visit(Overloaded{[this](const effect::Copy& copy) {
                                placeOnClipboard(copy.items,
                                                 [this](QMimeData& mime) { addFigure(mime); });
                              },
                              [](const effect::ToggleTrial&) {}},  // the window has no trial
                   *effect);
      });
  // Registered last, so that a notification finds the window fully built.
  list_.addObserver(this);
}

ComponentsWindow::~ComponentsWindow() { list_.removeObserver(this); }

// The content is renewed before the window appears. Raising and activating serve a window that is
// already open behind others.
void ComponentsWindow::showRow(std::size_t row) {
  view_.show(row);
  refresh();
  show();
  raise();
  activateWindow();
}

void ComponentsWindow::refresh() {
  setWindowTitle(toQString(view_.title()));
  // Qt tells screen readers of the new description, once.
  setAccessibleDescription(toQString(view_.description(systemNumberFormat())));
  update();
}

void ComponentsWindow::rowsPublished(std::size_t, std::size_t) {
  // The published range is not used: the view decides whether what it shows has changed.
  if (view_.rowsPublished()) refresh();
}

void ComponentsWindow::rowsCleared() {
  view_.rowsCleared();
  refresh();
}

void ComponentsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  QtChartPainter chart(painter);
  // QColor::rgb() carries alpha in its top byte, and the mask removes it: 0xFFF0F0F0 becomes
  // 0xF0F0F0.
  shown_ = drawComponents(chart, view_.components(), width(), height(),
                          ChartColours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                                       palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu},
                          systemNumberFormat(), 1.0, view_.month());
}

// Leaves shown_ alone, so a picture of another size does not disturb the lookup of pointer
// positions.
QImage ComponentsWindow::picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(font());
  QtChartPainter chart(painter);
  drawComponents(chart, view_.components(), size.width(), size.height(),
                 ChartColours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                              palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu},
                 systemNumberFormat(), 1.0, view_.month());
  return image;
}

void ComponentsWindow::keyPressEvent(QKeyEvent* event) {
  // Tested before the view sees the key, since viewKey() would reduce F10 to `other`. With no
  // pointer position to go by, the menu opens at the window's centre.
  if (openContextMenuOnShiftF10(this, *event, rect().center())) return;
  const ChartReaction reaction = view_.press(viewKey(event->key()));
  switch (reaction.action) {
    case ViewAction::monthMoved: refresh(); break;
    // The constructor does not set WA_DeleteOnClose, so closing only hides the window and
    // showRow() can bring it back.
    case ViewAction::close: close(); break;
    case ViewAction::none:
    case ViewAction::focus: break;
  }
  if (!reaction.taken) QWidget::keyPressEvent(event);
}

void ComponentsWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (view_.point(shown_, at.x(), at.y())) refresh();
  QWidget::mouseMoveEvent(event);
}

void ComponentsWindow::leaveEvent(QEvent* event) {
  if (view_.leave()) refresh();
  QWidget::leaveEvent(event);
}

QImage ComponentsWindow::figure() const {
  const FigureSize size = componentsFigureSize(width(), height());
  QImage image(size.width, size.height, QImage::Format_RGB32);
  // Set before the painter opens, because fonts sized in points are scaled by the image's
  // resolution.
  image.setDotsPerMeterX(kFigurePixelsPerMetre);
  image.setDotsPerMeterY(kFigurePixelsPerMetre);
  QPainter painter(&image);
  paintFigure(painter, size);
  return image;
}

QByteArray ComponentsWindow::figureSvg() const {
  const FigureSize size = componentsFigureSize(width(), height());
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(size.width, size.height));
  svg.setViewBox(QRect(0, 0, size.width, size.height));
  svg.setResolution(static_cast<int>(kFigureDpi));
  svg.setTitle(toQString(kComponentsName));
  {
    // The inner scope ends the painter first: QSvgGenerator completes the document when painting
    // ends, so the buffer must not be read earlier.
    QPainter painter(&svg);
    paintFigure(painter, size);
  }
  return buffer.data();
}

void ComponentsWindow::addFigure(QMimeData& mime) const {
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  figure().save(&png, "PNG", 80);  // quality 80 is zlib's fastest level, 1
  // Both forms are rendered now, not when a target asks, so later changes in the window do not
  // alter what was copied.
  mime.setData(QStringLiteral("image/png"), png.data());
  mime.setData(QStringLiteral("image/svg+xml"), figureSvg());
}

// Neither the month being read nor the window's colours are passed on to the figure.
void ComponentsWindow::paintFigure(QPainter& painter, const FigureSize& size) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  drawComponentsFigure(chart, size, view_.components(), systemNumberFormat());
}

}  // namespace tolvaru::qt
