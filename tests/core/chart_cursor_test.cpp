/*
 * Exercises a cursor that holds one chosen month of a chart, with 0 standing for none, and the
 * readout text chosen from it. Keys move the cursor within a month range taken from the flow rows,
 * while the pointer goes through a drawn layout's plot rectangle and month span. Each test builds
 * its own cursor, so the steps inside a test depend on the ones before them.
 */
#include "results/chart_cursor.h"

#include "results/chart_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvaru {
namespace {

// The plot covers x from 50 to 350 and y from 20 to 220, which the pointer test's edge points rely
// on.
ChartLayout shownMonths(std::int64_t first, std::int64_t last) {
  ChartLayout layout;
  layout.plot = ChartRect{50, 20, 300, 200};
  layout.firstMonth = first;
  layout.lastMonth = last;
  return layout;
}

// Keys pressed one after another from no month, and the month after each.
TEST(ChartCursor, KeysStepWithinTheMonthsShown) {
  using K = ChartKey;
  struct Case {
    const char* name;
    std::int64_t first, last;
    std::vector<K> keys;
    std::vector<std::int64_t> months;
  };
  const Case cases[] = {
      {"Right starts at the first month", 1, 12, {K::right, K::right, K::left}, {1, 2, 1}},
      {"Left starts at the last month", 1, 12, {K::left, K::left}, {12, 11}},
      {"Left and Right stop at the ends", 1, 3, {K::home, K::left, K::end, K::right}, {1, 1, 3, 3}},
      {"a page is a year in a short run", 1, 36, {K::pageDown, K::pageDown, K::pageUp}, {1, 13, 1}},
      {"Page Up starts at the last month", 1, 36, {K::pageUp, K::pageUp}, {36, 24}},
      {"a page is a tenth of a long run",
       1,
       1'000'000,
       {K::home, K::pageDown, K::end, K::pageUp},
       {1, 100'001, 1'000'000, 900'000}},
      {"pages stop at the ends", 1, 20, {K::end, K::pageDown, K::home, K::pageUp}, {20, 20, 1, 1}},
      {"a run of one month", 1, 1, {K::right, K::pageDown, K::left}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    // A fresh cursor per case, kept through all its keys: each expected month follows from the one
    // before. In the million-month case a page is 100,000 months, so Page Down from 1 gives
    // 100,001.
    ChartCursor cursor;
    std::vector<std::int64_t> months;
    for (K key : c.keys) {
      cursor.press(key, ChartMonths{c.first, c.last});
      months.push_back(cursor.month());
    }
    EXPECT_EQ(months, c.months) << c.name;
  }
}

TEST(ChartCursor, SaysWhenTheMonthChanged) {
  const ChartMonths months{1, 3};
  ChartCursor cursor;
  EXPECT_TRUE(cursor.press(ChartKey::end, months));
  EXPECT_FALSE(cursor.press(ChartKey::right, months));  // already at the end
  EXPECT_FALSE(cursor.set(3));
  // Going from month 3 to none counts as a change too.
  EXPECT_TRUE(cursor.set(0));
}

// The keys step within the rows as they are now, though the chart was last
// drawn before a longer run: End goes to the longest run's last month.
TEST(ChartMonths, SpanFromOneToTheLastMonthOfAnyRun) {
  FlowRows rows;
  // Without rows the range is still 1 to 1, not empty.
  EXPECT_EQ(chartMonths(rows).last, 1);
  for (std::int64_t m = 1; m <= 3; ++m) rows.append(m, 0.1);
  EXPECT_EQ(chartMonths(rows).last, 3);
  // The runs last 3, 24 and 1 months, so neither the first nor the latest run could give the
  // expected 24.
  rows.startRun(RunInputs{});
  for (std::int64_t m = 1; m <= 24; ++m) rows.append(m, 0.1);
  rows.startRun(RunInputs{});
  rows.append(1, 0.1);
  EXPECT_EQ(chartMonths(rows).first, 1);
  EXPECT_EQ(chartMonths(rows).last, 24);
  ChartCursor cursor;
  cursor.press(ChartKey::end, chartMonths(rows));
  EXPECT_EQ(cursor.month(), 24);
}

TEST(ChartCursor, PointsAtTheMonthUnderThePointerOnlyInsideThePlot) {
  FlowRows rows;
  for (std::int64_t m = 1; m <= 11; ++m) rows.append(m, 0.1);
  const ChartLayout shown = shownMonths(1, 11);  // 30 pixels a month from x = 50
  ChartCursor cursor;
  struct Point {
    double x, y;
    std::int64_t month;
  };
  // The nearest month wins: x = 94 is 44 / 30 = 1.47 months past the first, giving month 2, and x
  // = 96 is 1.53, giving month 3. The plot's edges count as inside.
  for (const Point& p :
       {Point{50, 100, 1}, Point{94, 100, 2}, Point{96, 100, 3}, Point{350, 220, 11},
        Point{351, 100, 0}, Point{200, 19, 0}, Point{200, 221, 0}, Point{49, 100, 0}}) {
    cursor.point(shown, rows, p.x, p.y);
    EXPECT_EQ(cursor.month(), p.month) << p.x << ", " << p.y;
  }
  // A month is set first so that the 0 below shows it was cleared; the point itself lies inside
  // the plot.
  cursor.set(5);
  cursor.point(shown, FlowRows(), 200, 100);  // nothing to point at in an empty chart
  EXPECT_EQ(cursor.month(), 0);
}

TEST(ChartCursor, ForgetsItsMonthOnlyWhenTheChartIsEmpty) {
  ChartCursor cursor;
  cursor.set(4);
  FlowRows rows;
  rows.append(1, 0.1);
  cursor.forget(rows);
  // Month 4 stays although the rows hold only month 1: forgetting does not clamp to the range.
  EXPECT_EQ(cursor.month(), 4);
  cursor.forget(FlowRows());
  EXPECT_EQ(cursor.month(), 0);
}

TEST(ChartDescription, IsTheMonthsReadoutWhileOneIsChosenElseTheSummary) {
  FlowRows rows;
  rows.append(1, 0.038);
  rows.append(2, 0.076);
  const ChartNumbers numbers{",", "."};
  EXPECT_EQ(chartDescription(rows, 2, {}, numbers), monthReadout(rows, 2, numbers));
  EXPECT_EQ(chartDescription(rows, 0, {}, numbers), hydrographSummary(rows, {}, numbers));
}

}  // namespace
}  // namespace tolvaru
