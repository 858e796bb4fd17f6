#pragma once

#include "results/chart_cursor.h"
#include "results/flow_rows.h"
#include "results/hydrograph.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The hydrograph window's state and rules, the same on every platform: what
// its keys do, the order Tab takes through its parts, what screen readers
// read of it, and where its parts stand, its least size with and without
// the trial panel. The platforms translate their keys into ViewKey and
// their widgets into ChartStop, and do what a ChartReaction says.

// The keys the chart window acts on; every other key is `other`.
enum class ViewKey { left, right, home, end, pageUp, pageDown, tab, escape, other };

// A part of the window that takes the focus: the chart itself, a box of
// the trial panel (`box`: its input, kInputCount the month count),
// "Alanlara aktar", the check "Ekseni sabitle", the "Deneme" button.
enum class ChartStopKind { chart, trialBox, copyToFields, holdAxis, trialButton };
struct ChartStop {
  ChartStopKind kind = ChartStopKind::chart;
  std::size_t box = 0;
  friend bool operator==(const ChartStop&, const ChartStop&) = default;
};

// The stops in the order Tab takes them: the chart, the panel's boxes,
// "Alanlara aktar" and "Ekseni sabitle" while the panel shows, then
// "Deneme" (when the window has it); round again after the last.
std::vector<ChartStop> chartTabOrder(bool hasTrialButton, bool trialShown);

// The stop after `from` (or, `back`, before it) in `order` that `takesFocus`
// (shown and enabled now); `from` when no other does.
ChartStop nextStop(std::span<const ChartStop> order, const ChartStop& from, bool back,
                   const std::function<bool(const ChartStop&)>& takesFocus);

struct ChartKeyPress {
  ViewKey key = ViewKey::other;
  bool shift = false;
  ChartStop at;  // where the focus is
};

// What the platform does after a key: nothing (the key goes on to the
// control that has the focus), redraw the chart and tell assistive tools
// (the month moved), give `focus` the focus, or close (hide) the window.
enum class ViewAction { none, monthMoved, focus, close };
struct ChartReaction {
  ViewAction action = ViewAction::none;
  ChartStop focus;
  // The key is taken: the platform passes it no further (also for a month
  // key that finds the month already there).
  bool taken = false;
};

// The chart window's state: the month chosen, and the readout and
// description it gives.
class ChartView {
 public:
  explicit ChartView(std::span<const std::string_view> inputLabels = {})
      : inputLabels_(inputLabels) {}

  std::int64_t month() const { return cursor_.month(); }

  // A key with the focus at `press.at`: Esc closes from anywhere, Tab and
  // Shift+Tab go round `chartTabOrder`, the month keys step the month in
  // the chart itself while it has flows.
  ChartReaction press(const ChartKeyPress& press, const FlowRows& rows, const ChartTrial* trial,
                      bool hasTrialButton, bool trialShown,
                      const std::function<bool(const ChartStop&)>& takesFocus);
  // The month under the pointer at (x, y) of the chart as `shown`; none off
  // the plot, and none once the pointer leaves. True when the month changed.
  bool point(const ChartLayout& shown, const FlowRows& rows, double x, double y,
             const ChartTrial* trial);
  bool leave();
  // No month stays chosen in an empty chart.
  void forget(const FlowRows& rows, const ChartTrial* trial);

  // What screen readers read of the chart: the readout of the month chosen,
  // or the summary of every run, the trial's after the runs'; its numbers
  // with the system's decimal mark and no group marks, which readers would
  // speak as pauses.
  std::string description(const FlowRows& rows, const ChartNumbers& system,
                          const ChartTrial* trial) const;

 private:
  std::span<const std::string_view> inputLabels_;
  ChartCursor cursor_;
};

// Sizes in a platform's pixels (Qt's device-independent pixels, Windows'
// physical ones).
struct ViewSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

// The trial panel's size as the platform lays out its controls, margins
// included (a wider panel is laid out at kLeastTrialPanelWidth).
struct PanelExtent {
  double width = 0;
  double height = 0;
};
inline constexpr double kLeastTrialPanelWidth = 220;  // standard pixels

// The panel's width at `scale` (pixels per standard pixel): as laid out,
// no narrower than kLeastTrialPanelWidth.
int trialPanelWidth(const PanelExtent& panel, double scale);

// The least client area at `scale`: the least chart (kLeastChartWidth ×
// kLeastChartHeight) and, when `panel` is given, the panel beside it, as
// tall as the taller of the two, so that neither is ever cut.
ViewSize leastViewSize(double scale, const PanelExtent* panel);

// The client area after the panel is shown (`shown`) or hidden: the panel's
// width more or less, and never below the least size.
ViewSize toggledViewSize(const ViewSize& client, double scale, const PanelExtent& panel,
                         bool shown);

// Where the parts stand in a client area `client`: the chart at the left,
// less the panel while it shows; the panel at the right edge, full height
// (where it would show, while hidden); the "Deneme" button, of `button`'s
// size, at the chart's top right.
struct ViewPlaces {
  ChartRect chart;
  ChartRect panel;
  ChartRect trialButton;
};
ViewPlaces placeView(const ViewSize& client, double scale, const PanelExtent& panel,
                     bool trialShown, const ViewSize& button);

}  // namespace tolvaru
