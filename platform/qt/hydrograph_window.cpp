#include "platform/qt/hydrograph_window.h"

#include "platform/qt/command_actions.h"
#include "platform/qt/context_menu_key.h"
#include "platform/qt/qt_chart_painter.h"
#include "platform/qt/qt_text.h"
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
namespace {

ChartKey chartKey(int key, bool* known) {
  *known = true;
  switch (key) {
    case Qt::Key_Left: return ChartKey::left;
    case Qt::Key_Right: return ChartKey::right;
    case Qt::Key_Home: return ChartKey::home;
    case Qt::Key_End: return ChartKey::end;
    case Qt::Key_PageUp: return ChartKey::pageUp;
    case Qt::Key_PageDown: return ChartKey::pageDown;
    default: *known = false; return ChartKey::left;
  }
}

// The system's decimal and group separators.
ChartNumbers chartNumbers() {
  const QLocale locale = QLocale::system();
  return ChartNumbers{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace

HydrographWindow::HydrographWindow(ResultList& list, QWidget* owner,
                                   std::span<const std::string_view> inputLabels,
                                   TrialSource trialSource)
    : QWidget(nullptr, Qt::Window),
      list_(list),
      inputLabels_(inputLabels),
      trialSource_(std::move(trialSource)) {
  setFont(owner->font());
  setWindowTitle(toQString(kHydrographTitle));
  setAccessibleName(toQString(kHydrographName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  setMinimumSize(static_cast<int>(kLeastChartWidth), static_cast<int>(kLeastChartHeight));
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
  trialPanel_->hide();
  const Command* trialCommand = findCommand(CommandMenu::chart, kTrialCaption);
  trialButton_ = new QPushButton(toQString(menuText(*trialCommand)), this);
  trialButton_->setCheckable(true);
  trialButton_->setFocusPolicy(Qt::TabFocus);
  // Toggled, not clicked: assistive tools toggle it without a click.
  connect(trialButton_, &QPushButton::toggled, this, [this](bool on) {
    if (on != trialShown()) toggleTrial();
  });
  placeTrialControls();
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
  cursor_.forget(list_.rows(), shownTrial());
  setAccessibleDescription(toQString(
      chartDescription(list_.rows(), cursor_.month(), inputLabels_, numbers, shownTrial())));
  update();
}

CommandContext HydrographWindow::chartContext() const {
  CommandContext context{list_, std::nullopt};
  context.trialPanel = true;
  return context;
}

void HydrographWindow::rowsCleared() {
  trialPanel_->listCleared();  // redraws
  refresh();
}

bool HydrographWindow::trialShown() const { return trialPanel_->isVisibleTo(this); }

const ChartTrial* HydrographWindow::shownTrial() const {
  return trialShown() ? &trialPanel_->chartTrial() : nullptr;
}

QSize HydrographWindow::chartSize() const {
  if (!trialShown()) return size();
  return QSize(std::max(1, width() - trialPanel_->width()), height());
}

void HydrographWindow::placeTrialControls() {
  const QSize panel = trialPanel_->sizeHint();
  const int panelWidth = std::max(panel.width(), 220);
  trialPanel_->setGeometry(width() - panelWidth, 0, panelWidth, height());
  const int chartWidth = trialShown() ? width() - panelWidth : width();
  const QSize button = trialButton_->sizeHint();
  trialButton_->setGeometry(chartWidth - button.width() - 4, 2, button.width(), button.height());
}

void HydrographWindow::resizeEvent(QResizeEvent* event) {
  placeTrialControls();
  QWidget::resizeEvent(event);
}

void HydrographWindow::toggleTrial() {
  const int panelWidth = std::max(trialPanel_->sizeHint().width(), 220);
  const int least = static_cast<int>(kLeastChartWidth);
  if (trialShown()) {
    trialPanel_->hide();
    setMinimumSize(least, static_cast<int>(kLeastChartHeight));
    resize(width() - panelWidth, height());
  } else {
    trialPanel_->start(startingTrial(list_.rows(), trialSource_));
    const int panelHeight = trialPanel_->sizeHint().height();
    setMinimumSize(least + panelWidth, std::max(static_cast<int>(kLeastChartHeight), panelHeight));
    resize(width() + panelWidth, std::max(height(), panelHeight));
    trialPanel_->show();
    trialPanel_->inputBox(0)->setFocus(Qt::OtherFocusReason);
  }
  trialButton_->setChecked(trialShown());
  placeTrialControls();
  refresh();
}

void HydrographWindow::cursorMoved() {
  refresh();  // the new description tells screen readers, once
}

void HydrographWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (cursor_.point(shown_, list_.rows(), at.x(), at.y(), shownTrial())) cursorMoved();
  QWidget::mouseMoveEvent(event);
}

void HydrographWindow::leaveEvent(QEvent* event) {
  if (cursor_.set(0)) cursorMoved();
  QWidget::leaveEvent(event);
}

QImage HydrographWindow::picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paint(painter, size, screenColours());
  return image;
}

FigureSize HydrographWindow::figureSize() const {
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

void HydrographWindow::copyFigure() const {
  placeOnClipboard({ClipboardItem{ClipboardFormat::figure, {}}},
                   [this](QMimeData& mime) { addFigure(mime); });
}

void HydrographWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  shown_ = paint(painter, chartSize(), screenColours(), cursor_.month());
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
  if (openContextMenuOnShiftF10(this, *event, rect().center())) return;
  bool known = false;
  const ChartKey key = chartKey(event->key(), &known);
  if (known && hasFlows(list_.rows(), shownTrial())) {
    if (cursor_.press(key, chartMonths(list_.rows(), shownTrial()))) cursorMoved();
    return;
  }
  QWidget::keyPressEvent(event);
}

ChartLayout HydrographWindow::paint(QPainter& painter, QSize size, const ChartColours& colours,
                                    std::int64_t cursorMonth) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  ChartLayout layout = drawHydrograph(chart, list_.rows(), size.width(), size.height(), colours,
                                      chartNumbers(), inputLabels_, 1.0, cursorMonth, shownTrial());
  layout.series.clear();
  return layout;
}

void HydrographWindow::paintFigure(QPainter& painter, const FigureSize& size) const {
  painter.setFont(font());
  QtChartPainter chart(painter);
  drawFigure(chart, size, list_.rows(), chartNumbers(), inputLabels_, shownTrial());
}

}  // namespace tolvaru::qt
