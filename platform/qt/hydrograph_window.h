#pragma once

#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/chart_view.h"
#include "results/commands.h"
#include "results/result_list.h"
#include "results/trial.h"
#include "runtime/form_host.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class QPushButton;

namespace tolvaru::qt {

class CommandActions;
class TrialPanel;

// The hydrograph of a results list in a window of its own, beside the main
// window (`owner`, whose font it takes) and never blocking it: one line per run, redrawn as the
// list grows. Resizes freely, follows the desktop's colours, copies with Ctrl+C, closes
// with Esc.
class HydrographWindow final : public QWidget, private ResultList::Observer {
 public:
  // `inputLabels` name a run's inputs in the legend.
  HydrographWindow(ResultList& list, QWidget* owner, std::span<const std::string_view> inputLabels,
                   TrialSource trialSource = {});
  ~HydrographWindow() override;

  // Redraws and tells assistive tools the summary of the rows published so
  // far, or the readout of the month chosen (pointing at the chart, or
  // Left, Right, Home and End).
  void refresh();
  std::int64_t cursorMonth() const { return view_.month(); }
  // The chart as last painted on screen, without its series.
  const ChartLayout& shownChart() const { return shown_; }
  // The chart as a picture of `size` pixels in the window's colours, legend included.
  QImage picture(QSize size) const;
  // "Resmi kopyala": the chart shaped as the window shows it, for a report
  // (results/chart_figure.h): 1,800 pixels wide at 300 dpi, dark ink on
  // white, texts at 9 pt; and the same drawing as SVG, 152,4 mm wide.
  QImage figure() const;
  QByteArray figureSvg() const;
  // The figure's formats, the bitmap and the SVG, put into `mime`.
  void addFigure(QMimeData& mime) const;
  void copyFigure() const;

  // The trial panel ("Deneme"): shown beside the chart, started from the
  // selected line's run, else the last run, else the form's fields; hidden,
  // the chart is as without it.
  void toggleTrial();
  bool trialShown() const;
  TrialPanel* trialPanel() const { return trialPanel_; }
  QPushButton* trialButton() const { return trialButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Tab and Shift+Tab, from the chart or any of its controls.
  bool focusNextPrevChild(bool next) override;

 private:
  // Draws the chart; its layout, without the series.
  ChartLayout paint(QPainter& painter, QSize size, const ChartColours& colours,
                    std::int64_t cursorMonth = 0) const;
  // After the month cursor moved: redraws and says so to screen readers.
  void cursorMoved();
  ChartColours screenColours() const;
  FigureSize figureSize() const;
  // Draws the figure at `size` in the figure's pixels.
  void paintFigure(QPainter& painter, const FigureSize& size) const;
  // The part of the window the chart is drawn in: all of it, less the panel.
  QSize chartSize() const;
  // The panel as its layout sizes it, and where the window's parts stand.
  PanelExtent panelExtent() const;
  ViewPlaces places() const;
  // A key's reaction (results/chart_view.h) done: true when the key is taken.
  bool react(const ChartKeyPress& press);
  // The part of the window with the focus, and the widget of a part.
  ChartStop focusStop() const;
  QWidget* stopWidget(const ChartStop& stop) const;
  // The trial while its panel shows, else null.
  const ChartTrial* shownTrial() const;
  void placeTrialControls();
  // What the chart's commands read: the list, and the trial panel it has.
  CommandContext chartContext() const;
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override;

  ResultList& list_;
  std::span<const std::string_view> inputLabels_;
  ChartView view_;
  std::unique_ptr<CommandActions> commands_;
  ChartLayout shown_;  // the plot and months as last painted on screen, without the series
  TrialSource trialSource_;
  TrialPanel* trialPanel_;
  QPushButton* trialButton_;
};

}  // namespace tolvaru::qt
