#pragma once

#include "results/flow_rows.h"
#include "results/hydrograph.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvaru {

// The chart window's month cursor, the same on every platform: the month
// the user points at or steps to with the keys, 0 for none.

enum class ChartKey { left, right, home, end, pageUp, pageDown };

class ChartCursor {
 public:
  std::int64_t month() const { return month_; }

  // Each returns true when the month changed, for the window to redraw and
  // tell assistive tools.
  bool set(std::int64_t month);
  // Steps within `months` (the chart's months now, which a list that grew
  // since the last paint has already changed); from no month, Left and Page
  // Up start at the last month and every other key at the first. A page is
  // a tenth of the months, at least a year.
  bool press(ChartKey key, const ChartMonths& months);
  // The month under the point (x, y) of the drawing, none off the plot.
  bool point(const ChartLayout& shown, const FlowRows& rows, double x, double y,
             const ChartTrial* trial = nullptr);
  // No month is chosen in an empty chart.
  void forget(const FlowRows& rows, const ChartTrial* trial = nullptr);

 private:
  std::int64_t month_ = 0;
};

// What assistive tools read of the chart: the readout of the chosen month,
// or the summary of every run; the trial's flow or summary after the runs'.
std::string chartDescription(const FlowRows& rows, std::int64_t cursorMonth,
                             std::span<const std::string_view> inputLabels,
                             const ChartNumbers& numbers, const ChartTrial* trial = nullptr);

}  // namespace tolvaru
