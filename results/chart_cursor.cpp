/*
 * Keeps which month of the chart is chosen, by key or by a point on the drawing, and picks the
 * text that describes the chart. Key steps and pointing both end in set(), whose result tells the
 * caller whether anything changed; forget() clears the month directly and reports nothing. Month 0
 * means no choice throughout.
 */
#include "results/chart_cursor.h"

#include <algorithm>

namespace tolvaru {
namespace {

constexpr std::int64_t kLeastPage = 12;  // a year

}  // namespace

bool ChartCursor::set(std::int64_t month) {
  if (month == month_) return false;
  month_ = month;
  return true;
}

bool ChartCursor::press(ChartKey key, const ChartMonths& months) {
  const std::int64_t first = months.first;
  const std::int64_t last = months.last;
  // Whole division: 600 months page by 60, and up to 129 months the page stays at 12.
  const std::int64_t page = std::max(kLeastPage, (last - first + 1) / 10);
  const std::int64_t now = month_;
  std::int64_t next = now;
  switch (key) {
    case ChartKey::left: next = now == 0 ? last : now - 1; break;
    case ChartKey::right: next = now == 0 ? first : now + 1; break;
    case ChartKey::pageUp: next = now == 0 ? last : now - page; break;
    case ChartKey::pageDown: next = now == 0 ? first : now + page; break;
    case ChartKey::home: next = first; break;
    case ChartKey::end: next = last; break;
  }
  // A step past an end stops there: with months 1 to 600, Page Up from 30 gives -30, then 1.
  // std::clamp needs first <= last.
  return set(std::clamp(next, first, last));
}

bool ChartCursor::point(const ChartLayout& shown, const FlowRows& rows, double x, double y,
                        const ChartTrial* trial) {
  const ChartRect& plot = shown.plot;
  const bool inside =
      x >= plot.left && x <= plot.left + plot.width && y >= plot.top && y <= plot.top + plot.height;
  return set(inside && hasFlows(rows, trial) ? shown.monthAt(x) : 0);
}

void ChartCursor::forget(const FlowRows& rows, const ChartTrial* trial) {
  if (!hasFlows(rows, trial)) month_ = 0;
}

std::string chartDescription(const FlowRows& rows, std::int64_t cursorMonth,
                             std::span<const std::string_view> inputLabels,
                             const ChartNumbers& numbers, const ChartTrial* trial) {
  return cursorMonth > 0 ? monthReadout(rows, cursorMonth, numbers, trial)
                         : hydrographSummary(rows, inputLabels, numbers, trial);
}

}  // namespace tolvaru
