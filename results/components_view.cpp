/*
 * Keeps which run is shown and which month is chosen, and turns list events, keys and pointer
 * positions into changes of the two. show() picks the run, rowsPublished() rebuilds its components
 * as it grows, and rowsCleared() drops them. Month 0 means none chosen; keys and pointer both set
 * the month through setMonth(), whose result says whether it changed.
 */
#include "results/components_view.h"

#include "results/chart_cursor.h"
#include "results/chart_legend.h"

#include <algorithm>

namespace tolvaru {

void ComponentsView::show(std::size_t row) {
  const FlowRows& rows = list_.rows();
  shown_ = row < list_.published();
  month_ = 0;
  if (!shown_) {
    components_ = RunComponents{};
    return;
  }
  row_ = rows.runStart(rows.runOf(row));
  components_ = runComponents(rows, row_, list_.published());
}

bool ComponentsView::rowsPublished() {
  // row_ keeps its old value once the rows are cleared, so it must not be looked up while nothing
  // is shown.
  if (!shown_) return false;
  const FlowRows& rows = list_.rows();
  // Rows appended but not yet published don't count: with row_ 12, a run end of 40 and 30
  // published, the end is 30, and components already holding 18 months are left as they are.
  const std::size_t end = std::min(rows.runEnd(rows.runOf(row_)), list_.published());
  if (end - row_ == components_.months()) return false;
  components_ = runComponents(rows, row_, list_.published());
  return true;
}

void ComponentsView::rowsCleared() {
  shown_ = false;
  components_ = RunComponents{};
  month_ = 0;
}

bool ComponentsView::setMonth(std::int64_t month) {
  if (month == month_) return false;
  month_ = month;
  return true;
}

ChartReaction ComponentsView::press(ViewKey key) {
  ChartReaction reaction;
  if (key == ViewKey::escape) {
    reaction.action = ViewAction::close;
    reaction.taken = true;
    return reaction;
  }
  ChartKey step = ChartKey::left;
  switch (key) {
    case ViewKey::left: step = ChartKey::left; break;
    case ViewKey::right: step = ChartKey::right; break;
    case ViewKey::home: step = ChartKey::home; break;
    case ViewKey::end: step = ChartKey::end; break;
    case ViewKey::pageUp: step = ChartKey::pageUp; break;
    case ViewKey::pageDown: step = ChartKey::pageDown; break;
    case ViewKey::tab:
    case ViewKey::escape:
    case ViewKey::other: return reaction;
  }
  if (!shown_ || components_.months() == 0) return reaction;
  reaction.taken = true;
  // The hydrograph's cursor, over the run's months.
  ChartCursor cursor;
  cursor.set(month_);
  // A step that leaves the month unchanged is still taken, but reports no move.
  if (cursor.press(step, ChartMonths{components_.firstMonth, components_.lastMonth()}) &&
      setMonth(cursor.month())) {
    reaction.action = ViewAction::monthMoved;
  }
  return reaction;
}

bool ComponentsView::point(const ComponentsLayout& shown, double x, double y) {
  const bool inside = shown_ && components_.months() > 0 && shown.inPlots(x, y);
  // Off the plots the month becomes 0, which clears the choice.
  return setMonth(
      inside ? std::clamp(shown.monthAt(x), components_.firstMonth, components_.lastMonth()) : 0);
}

bool ComponentsView::leave() { return setMonth(0); }

std::string ComponentsView::title() const {
  std::string text(kComponentsTitle);
  if (shown_) text.append(" – " + runName(components_.run));
  return text;
}

std::string ComponentsView::description(const ChartNumbers& system) const {
  if (!shown_) return std::string(kComponentsClearedText);
  const ChartNumbers numbers{system.decimalSeparator, ""};
  if (month_ > 0) return componentsReadout(components_, month_, numbers, false);
  return componentsSummary(components_, numbers);
}

}  // namespace tolvaru
