#pragma once

#include "results/chart_view.h"
#include "results/components.h"
#include "results/components_chart.h"
#include "results/result_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvaru {

// The components window's state, the same on every platform: the run it
// shows (that of the line selected when it opened), its series as the list
// grows or is cleared, the month chosen by pointer or keys, its title and
// what screen readers read of it. A platform's window keeps the widgets,
// translates its keys into ViewKey and does what a ChartReaction says.
class ComponentsView {
 public:
  explicit ComponentsView(const ResultList& list) : list_(list) {}

  // The run of `row` (among the rows the list shows); no month chosen.
  void show(std::size_t row);
  // The list told its views of new rows: the run shown, when it is still
  // running, takes its new months. True when the series changed.
  bool rowsPublished();
  // Every row is gone: the view shows none, and reads none again.
  void rowsCleared();

  // The series shown; null before show() and once the list is cleared.
  const RunComponents* components() const { return shown_ ? &components_ : nullptr; }
  std::int64_t month() const { return month_; }

  // Esc closes; Left, Right, Home, End, Page Up and Page Down step the
  // month within the run's; every other key goes on.
  ChartReaction press(ViewKey key);
  // The month under the pointer at (x, y) of the chart as `shown`; none off
  // its plots, and none once the pointer leaves. True when the month changed.
  bool point(const ComponentsLayout& shown, double x, double y);
  bool leave();

  // "Havza Modeli – Bileşenler – 1. hesaplama"; the title alone with no run.
  std::string title() const;
  // The readout of the month chosen, or the run's summary, or the cleared
  // note; with the system's decimal mark and no group marks, which readers
  // would speak as pauses.
  std::string description(const ChartNumbers& system) const;

 private:
  bool setMonth(std::int64_t month);

  const ResultList& list_;
  bool shown_ = false;
  std::size_t row_ = 0;  // the run's first row
  RunComponents components_;
  std::int64_t month_ = 0;
};

}  // namespace tolvaru
