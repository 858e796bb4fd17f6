#include "results/hydrograph.h"

#include "model/basin.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

using testing::PrintTo;

struct TickCase {
  const char* name;
  double low, high;
  std::vector<double> ticks;
};

class NiceTicksTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTicksTest, AreRoundStepsCoveringTheRange) {
  const std::vector<double> ticks = niceTicks(GetParam().low, GetParam().high, 6);
  ASSERT_EQ(ticks.size(), GetParam().ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_NEAR(ticks[i], GetParam().ticks[i], std::abs(GetParam().ticks[i]) * 1e-12 + 1e-300);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NiceTicksTest,
    ::testing::Values(TickCase{"UnitRange", 0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
                      TickCase{"SmallFlows", 0, 0.115, {0, 0.02, 0.04, 0.06, 0.08, 0.1}},
                      TickCase{"Tiny", 0, 3e-7, {0, 1e-7, 2e-7, 3e-7}},
                      TickCase{"Huge", 0, 2.3e8, {0, 5e7, 1e8, 1.5e8, 2e8}},
                      TickCase{"Negative", -0.076, 0, {-0.06, -0.04, -0.02, 0}},
                      TickCase{"AcrossZero", -3, 7, {-2, 0, 2, 4, 6}},
                      TickCase{"Months", 1, 12, {2, 4, 6, 8, 10, 12}},
                      TickCase{"MillionMonths", 1, 1e6, {2e5, 4e5, 6e5, 8e5, 1e6}},
                      TickCase{"NoRange", 5, 5, {5}}),
    testing::CaseName());

TEST(TickText, UsesTheStepsDecimalsAndTheSeparator) {
  EXPECT_EQ(tickText(0.05, 0.05, ","), "0,05");
  EXPECT_EQ(tickText(0.1, 0.05, "."), "0.10");
  EXPECT_EQ(tickText(-0.04, 0.02, ","), "-0,04");
  EXPECT_EQ(tickText(200000, 200000, ","), "200000");
  EXPECT_EQ(tickText(0, 0.2, ","), "0,0");
}

TEST(Decimate, KeepsAtMostFourPointsPerColumnAndEveryPeak) {
  std::vector<ChartPoint> points;
  for (int i = 0; i < 100'000; ++i) {
    const double x = i / 1000.0;                             // 1,000 points in each of 100 columns
    const double y = (i % 997 == 0) ? 0.0 : 50.0 + (i % 7);  // rare spikes to the top
    points.push_back({x, y});
  }
  const std::vector<ChartPoint> kept = decimate(points);
  EXPECT_LE(kept.size(), 400u);
  EXPECT_EQ(kept.front().x, points.front().x);
  EXPECT_EQ(kept.back().x, points.back().x);
  // Each column's highest point (smallest y) and lowest survive.
  for (int column = 0; column < 100; ++column) {
    double top = 1e9, bottom = -1e9, keptTop = 1e9, keptBottom = -1e9;
    for (const ChartPoint& p : points) {
      if (std::floor(p.x) == column) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    for (const ChartPoint& p : kept) {
      if (std::floor(p.x) == column)
        keptTop = std::min(keptTop, p.y), keptBottom = std::max(keptBottom, p.y);
    }
    EXPECT_EQ(keptTop, top) << column;
    EXPECT_EQ(keptBottom, bottom) << column;
  }
}

FlowRows smallBasinRuns(std::initializer_list<int> months, double rainfall = 0.1) {
  FlowRows rows(appendFlowLine);
  for (int count : months) {
    const BasinInputs inputs{10, rainfall, 0.2, 0.1, 0.05, 0, 0};
    BasinState state = initialState(inputs);
    for (std::int64_t m = 1; m <= count; ++m) rows.append(m, stepMonth(state, inputs, rainfall));
  }
  return rows;
}

TEST(Hydrograph, OneSeriesPerRunInsideThePlotWithItsLegend) {
  const FlowRows rows = smallBasinRuns({3, 2});
  const ChartLayout chart = layoutHydrograph(rows, 600, 400, {}, ",");
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].legend, "1. hesaplama");
  EXPECT_EQ(chart.series[1].legend, "2. hesaplama");
  EXPECT_NE(chart.series[0].rgb, chart.series[1].rgb);
  EXPECT_EQ(chart.series[0].points.size(), 3u);
  const ChartRect& p = chart.plot;
  for (const ChartSeries& s : chart.series) {
    for (const ChartPoint& point : s.points) {
      EXPECT_GE(point.x, p.left - 1e-9);
      EXPECT_LE(point.x, p.left + p.width + 1e-9);
      EXPECT_GE(point.y, p.top - 1e-9);
      EXPECT_LE(point.y, p.top + p.height + 1e-9);
    }
  }
  // Higher flows stand higher; month 1 at the left edge, month 3 at the right.
  EXPECT_LT(chart.series[0].points[2].y, chart.series[0].points[0].y);
  EXPECT_DOUBLE_EQ(chart.series[0].points[0].x, p.left);
  EXPECT_DOUBLE_EQ(chart.series[0].points[2].x, p.left + p.width);
  EXPECT_EQ(chart.flowTicks.front().label, "0,00");
  EXPECT_DOUBLE_EQ(chart.zeroY, p.top + p.height);
  EXPECT_EQ(chart.monthTitle, "Ay");
  EXPECT_EQ(chart.flowTitle, "Debi (m3/sn)");
}

TEST(Hydrograph, NegativeFlowsLieBelowTheZeroLine) {
  const FlowRows rows = smallBasinRuns({2}, -0.1);
  const ChartLayout chart = layoutHydrograph(rows, 600, 400, {}, ".");
  EXPECT_LT(chart.zeroY, chart.plot.top + chart.plot.height);
  for (const ChartPoint& point : chart.series[0].points) EXPECT_GT(point.y, chart.zeroY);
  EXPECT_EQ(chart.flowTicks.back().label, "0.00");
}

TEST(Hydrograph, OneMonthAndAnEmptyListStillLayOut) {
  const ChartLayout one = layoutHydrograph(smallBasinRuns({1}), 400, 250, {}, ".");
  ASSERT_EQ(one.series.size(), 1u);
  ASSERT_EQ(one.series[0].points.size(), 1u);
  EXPECT_TRUE(std::isfinite(one.series[0].points[0].x));
  EXPECT_TRUE(std::isfinite(one.series[0].points[0].y));
  const ChartLayout none = layoutHydrograph(FlowRows(appendFlowLine), 400, 250, {}, ".");
  EXPECT_TRUE(none.series.empty());
  EXPECT_FALSE(none.flowTicks.empty());
}

TEST(Hydrograph, AMillionRowsDrawAsAFewPointsPerColumn) {
  const FlowRows rows = smallBasinRuns({1'000'000});
  const ChartLayout chart = layoutHydrograph(rows, 800, 500, {}, ".");
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_LE(chart.series[0].points.size(), static_cast<std::size_t>(chart.plot.width + 2) * 4);
  EXPECT_EQ(chart.monthTicks.back().label, "1000000");
  // The last month's flow is the highest and stands at the top.
  EXPECT_NEAR(chart.series[0].points.back().y, chart.plot.top, chart.plot.height * 0.1);
}

TEST(Hydrograph, SummarySaysRunsMonthsAndThePeak) {
  EXPECT_EQ(hydrographSummary(smallBasinRuns({3, 2})),
            "2 hesaplama, 5 ay; en yüksek debi 0.115 m3/sn (1. hesaplama, 3. ay)");
  EXPECT_EQ(hydrographSummary(FlowRows(appendFlowLine)), "Henüz sonuç yok");
}

}  // namespace
}  // namespace tolvaru
