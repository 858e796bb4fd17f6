/*
 * Shows the listed runs as a chart, with a trial panel that a button or a menu command opens.
 * Pointer, key and Tab events go to the view together with the current rows and the trial on show,
 * and the reaction it returns is carried out here. The panel's visibility decides whether a trial
 * counts as shown, and the button's checked state follows it. State changes end in refresh(),
 * which renews the accessible description and schedules a repaint. Each paint stores its layout
 * for later pointer lookups. The list must outlive the window, which observes it until
 * destruction.
 */
#include "platform/qt/hydrograph_window.h"

#include "platform/qt/chart_keys.h"
#include "platform/qt/command_actions.h"
#include "platform/qt/context_menu_key.h"
#include "platform/qt/qt_chart_painter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/system_number_format.h"
#include "platform/qt/trial_panel.h"
#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/commands.h"
#include "results/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/numbers.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>

#include <algorithm>

namespace tolvaru::qt {

// The labels are a span, not copies, so the strings behind them must live as long as the window.
// The owner gives only its font and does not become the parent.
HydrographWindow::HydrographWindow(ResultList& list, QWidget* owner,
                                   std::span<const std::string_view> inputLabels,
                                   TrialSource trialSource)
    : QWidget(nullptr, Qt::Window),
      list_(list),
      inputLabels_(inputLabels),
      view_(inputLabels),
      trialSource_(std::move(trialSource)) {
  setFont(owner->font());
  setWindowTitle(toQString(kHydrographTitle));
  setAccessibleName(toQString(kHydrographName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  // The least size without the panel; toggleTrial() sets it anew whenever the panel opens or
  // closes.
  const ViewSize least = leastViewSize(1, nullptr);
  setMinimumSize(least.width, least.height);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(640, 400);
  commands_ = std::make_unique<CommandActions>(
      this, CommandMenu::chart, [this] { return chartContext(); },
      [this](const Command& command) {
        const std::optional<ChartEffect> effect = performChartCommand(command, chartContext());
        if (!effect) return;
        std::visit(Overloaded{[this](const effect::Copy& copy) {
                                placeOnClipboard(copy.items,
                                                 [this](QMimeData& mime) { addFigure(mime); });
                              },
                              [this](const effect::ToggleTrial&) { toggleTrial(); }},
                   *effect);
      });
  trialPanel_ = new TrialPanel(
      this, [this] { refresh(); },
      [this](const TrialEditor& trial) { trial.copyToFields(trialSource_); });
  // Needed even though the window is not shown yet: a child that was never hidden counts as
  // visible to its parent, and trialShown() would start out true.
  trialPanel_->hide();
  // The chart's command table must hold an entry for kTrialCaption, as the button takes its text
  // from it.
  const Command* trialCommand = findCommand(CommandMenu::chart, kTrialCaption);
  trialButton_ = new QPushButton(toQString(menuText(*trialCommand)), this);
  trialButton_->setCheckable(true);
  // Reached by Tab but not by clicking, so a click leaves the keyboard focus where it was.
  trialButton_->setFocusPolicy(Qt::TabFocus);
  // Toggled, not clicked: assistive tools toggle it without a click.
  connect(trialButton_, &QPushButton::toggled, this, [this](bool on) {
    // toggleTrial() itself sets the button's check, which emits this signal again, and the
    // comparison stops the echo. After a click, `on` is true while the panel is hidden, so it
    // opens. After the menu command the panel is already open when `on` turns true, so nothing
    // more happens.
    if (on != trialShown()) toggleTrial();
  });
  placeTrialControls();
  // The controls must exist by now, since both a notification and refresh() consult the trial
  // panel.
  list_.addObserver(this);
  refresh();
}

HydrographWindow::~HydrographWindow() { list_.removeObserver(this); }

void HydrographWindow::rowsPublished(std::size_t, std::size_t) {
  // A hidden window skips the work. It keeps no copy of the rows, so its next paint reads the list
  // as it then stands.
  if (isVisible()) refresh();
}

void HydrographWindow::refresh() {
  // Comes first, so that the description is worded from the state this call leaves behind.
  view_.forget(list_.rows(), shownTrial());
  setAccessibleDescription(
      toQString(view_.description(list_.rows(), systemNumberFormat(), shownTrial())));
  update();
}

CommandContext HydrographWindow::chartContext() const {
  CommandContext context{list_, std::nullopt};
  // Set whether or not the panel is open at the moment.
  context.trialPanel = true;
  return context;
}

void HydrographWindow::rowsCleared() {
  // The panel goes first, so that refresh() describes the trial as the clearing left it.
  trialPanel_->listCleared(trialSource_);  // redraws
  refresh();
}

// isVisibleTo() leaves the window's own visibility out, so an open panel still counts while the
// window is hidden.
bool HydrographWindow::trialShown() const { return trialPanel_->isVisibleTo(this); }

// Null means that no trial is shown. Otherwise the pointer refers to the panel's own trial, so
// callers use it at once and do not keep it.
const ChartTrial* HydrographWindow::shownTrial() const {
  return trialShown() ? &trialPanel_->chartTrial() : nullptr;
}

// Taken from the size hint, not the present geometry, so it can be worked out while the panel is
// still closed.
PanelExtent HydrographWindow::panelExtent() const {
  const QSize hint = trialPanel_->sizeHint();
  return PanelExtent{static_cast<double>(hint.width()), static_cast<double>(hint.height())};
}

ViewPlaces HydrographWindow::places() const {
  const QSize button = trialButton_->sizeHint();
  return placeView(ViewSize{width(), height()}, 1, panelExtent(), trialShown(),
                   ViewSize{button.width(), button.height()});
}

QSize HydrographWindow::chartSize() const {
  // The casts drop fractions: a chart 480.7 wide counts as 480 pixels.
  const ChartRect chart = places().chart;
  return QSize(static_cast<int>(chart.width), static_cast<int>(chart.height));
}

void HydrographWindow::placeTrialControls() {
  const ViewPlaces at = places();
  const auto rect = [](const ChartRect& box) {
    return QRect(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width),
                 static_cast<int>(box.height));
  };
  trialPanel_->setGeometry(rect(at.panel));
  trialButton_->setGeometry(rect(at.trialButton));
}

void HydrographWindow::resizeEvent(QResizeEvent* event) {
  placeTrialControls();
  QWidget::resizeEvent(event);
}

// The order matters. The trial is started before the panel is measured, and both sizes are
// computed while the window still has its old size. The panel's visibility changes before the
// resize, so resizeEvent() already places the controls for the new state.
void HydrographWindow::toggleTrial() {
  const bool show = !trialShown();
  if (show) trialPanel_->start(startingTrial(list_.rows(), trialSource_));
  const PanelExtent panel = panelExtent();
  const ViewSize least = leastViewSize(1, show ? &panel : nullptr);
  const ViewSize next = toggledViewSize(ViewSize{width(), height()}, 1, panel, show);
  trialPanel_->setVisible(show);
  // The minimum changes before the resize because resize() respects it: on closing, the larger
  // minimum of the open panel would keep the window from shrinking.
  setMinimumSize(least.width, least.height);
  resize(next.width, next.height);
  if (show) trialPanel_->inputBox(0)->setFocus(Qt::OtherFocusReason);
  trialButton_->setChecked(trialShown());
  // Repeated here because a resize to the size the window already has sends no event, and the
  // controls would keep their old places.
  placeTrialControls();
  refresh();
}

void HydrographWindow::cursorMoved() {
  refresh();  // the new description tells screen readers, once
}

void HydrographWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // The position is looked up in the layout of the last paint, but against the rows as they are
  // now.
  if (view_.point(shown_, list_.rows(), at.x(), at.y(), shownTrial())) cursorMoved();
  QWidget::mouseMoveEvent(event);
}

void HydrographWindow::leaveEvent(QEvent* event) {
  if (view_.leave()) cursorMoved();
  QWidget::leaveEvent(event);
}

QImage HydrographWindow::picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paint(painter, size, screenColours());
  return image;
}

FigureSize HydrographWindow::figureSize() const {
  // The qualifier is needed, as the member of the same name hides the free function. The chart's
  // area is passed, not the window's, so an open panel takes no part in the figure.
  return tolvaru::figureSize(chartSize().width(), chartSize().height());
}

QImage HydrographWindow::figure() const {
  const FigureSize size = figureSize();
  QImage image(size.width, size.height, QImage::Format_RGB32);
  // Its resolution, which the PNG states, and which its texts' points are of.
  image.setDotsPerMeterX(kFigurePixelsPerMetre);
  image.setDotsPerMeterY(kFigurePixelsPerMetre);
  QPainter painter(&image);
  paintFigure(painter, size);
  return image;
}

QByteArray HydrographWindow::figureSvg() const {
  const FigureSize size = figureSize();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // Drawn in the figure's pixels; its width and height in millimetres at its resolution.
  svg.setSize(QSize(size.width, size.height));
  svg.setViewBox(QRect(0, 0, size.width, size.height));
  svg.setResolution(static_cast<int>(kFigureDpi));
  svg.setTitle(toQString(kHydrographName));
  {
    // The painter must end before the buffer is read, since the generator completes the SVG only
    // then.
    QPainter painter(&svg);
    paintFigure(painter, size);
  }
  return buffer.data();
}

void HydrographWindow::addFigure(QMimeData& mime) const {
  // Each target its own bytes: set as image data, the bitmap would answer
  // every image/* request (Wayland's plugin gives the SVG's target a BMP).
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  figure().save(&png, "PNG", 80);  // quality 80 is zlib's fastest level, 1
  mime.setData(QStringLiteral("image/png"), png.data());
  mime.setData(QStringLiteral("image/svg+xml"), figureSvg());
}

// Uses the same route as the menu's copy, but with the figure as the single item, so no text
// accompanies it.
void HydrographWindow::copyFigure() const {
  placeOnClipboard({ClipboardItem{ClipboardFormat::figure, {}}},
                   [this](QMimeData& mime) { addFigure(mime); });
}

void HydrographWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Keeps the layout for mouseMoveEvent(). Unlike picture(), this passes the month being read, so
  // the screen can mark it.
  shown_ = paint(painter, chartSize(), screenColours(), view_.month());
}

ChartColours HydrographWindow::screenColours() const {
  return ChartColours{palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                      palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu};
}

void HydrographWindow::keyPressEvent(QKeyEvent* event) {
  if (openContextMenuOnShiftF10(this, *event, rect().center())) return;
  // A key the control with the focus leaves reaches the window: the chart's.
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  if (react(ChartKeyPress{viewKey(event->key()), shift, ChartStop{}})) return;
  QWidget::keyPressEvent(event);
}

// Qt calls this for Tab and Shift+Tab, also when a child control has the focus. Shift+Tab arrives
// with `next` false and so becomes a press with shift true. Returning false tells Qt that the
// focus did not move.
bool HydrographWindow::focusNextPrevChild(bool next) {
  return react(ChartKeyPress{ViewKey::tab, !next, focusStop()});
}

bool HydrographWindow::react(const ChartKeyPress& press) {
  const ChartReaction reaction = view_.press(
      press, list_.rows(), shownTrial(), true, trialShown(), [this](const ChartStop& stop) {
        // The view asks this about a stop before moving there, so controls of a closed panel and
        // disabled ones can be passed over.
        const QWidget* widget = stopWidget(stop);
        return widget != nullptr && widget->isVisibleTo(this) && widget->isEnabled();
      });
  switch (reaction.action) {
    case ViewAction::none: break;
    case ViewAction::monthMoved: cursorMoved(); break;
    case ViewAction::focus:
      // The Tab reason lets a control behave as it does for a real Tab; a line edit, for example,
      // selects its text.
      if (QWidget* widget = stopWidget(reaction.focus)) widget->setFocus(Qt::TabFocusReason);
      break;
    case ViewAction::close: close(); break;
  }
  return reaction.taken;
}

// Searches the full order, panel and button included, whatever is shown. A focus on none of these
// widgets gives the default stop.
ChartStop HydrographWindow::focusStop() const {
  const QWidget* focus = QApplication::focusWidget();
  for (const ChartStop& stop : chartTabOrder(true, true)) {
    if (stopWidget(stop) == focus) return stop;
  }
  return ChartStop{};
}

// The reverse lookup of focusStop(), which compares these pointers, so each stop must map to the
// widget that actually takes the focus. The const_cast is there because react() sets the focus
// through the result.
QWidget* HydrographWindow::stopWidget(const ChartStop& stop) const {
  switch (stop.kind) {
    case ChartStopKind::chart: return const_cast<HydrographWindow*>(this);
    case ChartStopKind::trialBox:
      // Indexes below kInputCount are the input boxes; kInputCount itself gives the months box.
      if (stop.box < kInputCount) return trialPanel_->inputBox(stop.box);
      return trialPanel_->monthsBox();
    case ChartStopKind::copyToFields: return trialPanel_->copyButton();
    case ChartStopKind::holdAxis: return trialPanel_->holdAxisCheck();
    case ChartStopKind::trialButton: return trialButton_;
  }
  return nullptr;
}

ChartLayout HydrographWindow::paint(QPainter& painter, QSize size, const ChartColours& colours,
                                    std::int64_t cursorMonth) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  ChartLayout layout =
      drawHydrograph(chart, list_.rows(), size.width(), size.height(), colours,
                     systemNumberFormat(), inputLabels_, 1.0, cursorMonth, shownTrial());
  // The series are dropped before the layout is kept, so shown_ does not hold them between paints;
  // pointer lookups are given the rows afresh.
  layout.series.clear();
  return layout;
}

// The trial on show goes into the figure, but the month being read and the screen's colours are
// not passed.
void HydrographWindow::paintFigure(QPainter& painter, const FigureSize& size) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  drawFigure(chart, size, list_.rows(), systemNumberFormat(), inputLabels_, shownTrial());
}

}  // namespace tolvaru::qt
