/*
 * Checks the path from flow rows to a drawn chart without drawing anything: round ticks and their
 * labels, thinning of points, legend texts, the full layout, the month readout and the spoken
 * summary. Helpers build FlowRows by stepping the basin model month by month, either as bare rows
 * or as runs that carry their inputs. layoutHydrograph turns the rows into positions and texts,
 * and the tests compare these with the plot rectangle. Vertical positions grow downward, so a
 * higher flow has a smaller y. The model's state carries over from month to month, so rows must be
 * appended in month order.
 */
#include "results/hydrograph.h"

#include "model/basin.h"
#include "results/run_inputs.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

// The expected ticks lie inside low to high, and the ends get one just where they are multiples of
// the step: 0 to 0.115 stops at 0.1.
struct TickCase {
  const char* name;
  double low, high;
  std::vector<double> ticks;
};

class NiceTicksTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTicksTest, AreRoundStepsCoveringTheRange) {
  // The 6 acts as a ceiling in this table. For 0 to 3e-7 a step of 5e-8 would need seven ticks, so
  // 1e-7 with four is expected.
  const std::vector<double> ticks = niceTicks(GetParam().low, GetParam().high, 6);
  ASSERT_EQ(ticks.size(), GetParam().ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // The tolerance grows with the tick: 5e-5 at 5e7, but a mere 1e-300 at 0, so a zero tick left
    // over as rounding noise fails.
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

// A label is made from a tick index and a step given as digit and power of ten: index 2 with {5,
// -2} is 2 × 0.05 = 0.10. The power sets the decimals, which is why the trailing zero stays and
// zero itself reads "0,0" with {2, -1}. An empty group separator turns grouping off.
TEST(TickText, UsesTheStepsDecimalsAndTheLocalesSeparators) {
  const ChartNumbers turkish{",", "."};
  EXPECT_EQ(tickLabel(1, {5, -2}, turkish), "0,05");
  EXPECT_EQ(tickLabel(2, {5, -2}, ChartNumbers{".", ","}), "0.10");
  EXPECT_EQ(tickLabel(-2, {2, -2}, turkish), "-0,04");
  EXPECT_EQ(tickLabel(1, {2, 5}, turkish), "200.000");
  EXPECT_EQ(tickLabel(-1234567, {1, 0}, ChartNumbers{".", ","}), "-1,234,567");
  EXPECT_EQ(tickLabel(999, {1, 0}, turkish), "999");
  EXPECT_EQ(tickLabel(1, {2, 5}, ChartNumbers{".", ""}), "200000");
  EXPECT_EQ(tickLabel(0, {2, -1}, turkish), "0,0");
}

// A column is one whole unit of x. The 100,000 points span x from 0 to 99.999, which makes 100
// columns and at most 400 kept points.
TEST(Decimate, KeepsAtMostFourPointsPerColumnAndEveryPeak) {
  std::vector<ChartPoint> points;
  for (int i = 0; i < 100'000; ++i) {
    const double x = i / 1000.0;                             // 1,000 points in each of 100 columns
    // The spikes come 997 points apart and a column holds 1,000 points, so no column is without
    // one. Thinning that took points at regular intervals would lose most of them.
    const double y = (i % 997 == 0) ? 0.0 : 50.0 + (i % 7);  // rare spikes to the top
    points.push_back({x, y});
  }
  const std::vector<ChartPoint> kept = decimate(points);
  EXPECT_LE(kept.size(), 400u);
  EXPECT_EQ(kept.front().x, points.front().x);
  EXPECT_EQ(kept.back().x, points.back().x);
  // Each column's highest point (smallest y) and lowest survive.
  for (int column = 0; column < 100; ++column) {
    // The starting values lie far outside the data, so a column from which nothing was kept fails
    // the comparisons below.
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

// Appends rows without startRun, so the rows carry no inputs. A new run shows by its month numbers
// beginning at 1 again: {3, 2} gives months 1, 2, 3, 1, 2 and two series.
FlowRows smallBasinRuns(std::initializer_list<int> months, double rainfall = 0.1) {
  FlowRows rows;
  for (int count : months) {
    const BasinInputs inputs{10, rainfall, 0.2, 0.1, 0.05, 0, 0};
    // A fresh state for each run, since the stored water left by one run would otherwise raise the
    // flows of the next.
    BasinState state = initialState(inputs);
    for (std::int64_t m = 1; m <= count; ++m) rows.append(m, stepMonth(state, inputs, rainfall));
  }
  return rows;
}

// The form's own labels of the inputs.
constexpr const auto& kLabels = kInputLabels;
const ChartNumbers kPoint{".", ""};

// Runs of `months` months each, one per set of inputs.
FlowRows runsOf(const std::vector<RunInputs>& runs, int months = 3) {
  FlowRows rows;
  for (const RunInputs& run : runs) {
    // Has to come before the run's first append, so that the rows that follow belong to these
    // inputs.
    rows.startRun(run);
    BasinInputs inputs = run.basin;
    // A variable run has no single rainfall, so its months use 0.1 whatever the field holds. The
    // 999 in the legend table therefore never reaches the model.
    if (run.variableRainfall) inputs.rainfall = 0.1;
    BasinState state = initialState(inputs);
    for (std::int64_t m = 1; m <= months; ++m) {
      rows.append(m, stepMonth(state, inputs, inputs.rainfall), inputs.rainfall);
    }
  }
  return rows;
}

// Entries are expected in run order, one for each run, whether or not an input sets it apart.
struct LegendCase {
  const char* name;
  std::vector<RunInputs> runs;
  std::vector<std::string> entries;
};

class LegendTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendTest, NamesWhatSetsEachRunApart) {
  EXPECT_EQ(legendEntries(runsOf(GetParam().runs), kLabels, ChartNumbers{",", "."}),
            GetParam().entries);
}

const RunInputs kBase{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};

// The field counts from 0 in kInputOrder: 0 is the area, 1 the rainfall, 3 Katsayı2 and 5 the
// surface store. The other inputs keep the values of kBase.
RunInputs with(std::size_t field, double value, bool variable = false) {
  RunInputs run = kBase;
  run.basin.*kInputOrder[field] = value;
  run.variableRainfall = variable;
  return run;
}

// An input that differs in any run is named for all of them: in TwoInputs the area changes in the
// second run alone, yet the first and third state it too. A variable run among constant ones shows
// a phrase in place of its rainfall value, and between two variable runs the differing 5 and 7 do
// not count as a difference.
INSTANTIATE_TEST_SUITE_P(
    Table, LegendTest,
    ::testing::Values(
        LegendCase{"SameInputs", {kBase, kBase}, {"1. hesaplama", "2. hesaplama"}},
        LegendCase{"OneCoefficient",
                   {with(3, 0), with(3, 0.1)},
                   {"1. hesaplama — Katsayı2: 0", "2. hesaplama — Katsayı2: 0,1"}},
        LegendCase{"TwoInputs",
                   {kBase, with(0, 25), with(5, 1e6)},
                   {"1. hesaplama — Havza Alanı (km2): 10, Başlangıçta yüzeyde depolanmış su "
                    "miktarı: 0",
                    "2. hesaplama — Havza Alanı (km2): 25, Başlangıçta yüzeyde depolanmış su "
                    "miktarı: 0",
                    "3. hesaplama — Havza Alanı (km2): 10, Başlangıçta yüzeyde depolanmış su "
                    "miktarı: 1000000"}},
        LegendCase{"VariableAmongConstant",
                   {kBase, with(1, 999, true)},
                   {"1. hesaplama — Yağış (m3/m2/ay): 0,1", "2. hesaplama — değişken yağış"}},
        LegendCase{
            "AllVariable", {with(1, 5, true), with(1, 7, true)}, {"1. hesaplama", "2. hesaplama"}}),
    testing::CaseName());

TEST(Legend, ManyRunsEndWithHowManyMoreAndKeepColourAndDashApart) {
  // Forty identical runs, so the entries are bare run numbers and the legend is limited by height,
  // not by long texts.
  const FlowRows rows = runsOf(std::vector<RunInputs>(40, kBase), 2);
  const ChartLayout chart = layoutHydrograph(rows, 640, 400, {}, kPoint, kLabels);
  ASSERT_EQ(chart.series.size(), 40u);
  ASSERT_LT(chart.legend.rows.size(), 40u);
  const std::size_t shown = chart.legend.rows.size();
  // The rows shown and the number in the closing line must add up to 40, so that no run drops out
  // unmentioned.
  EXPECT_EQ(chart.legend.more.text, "… ve " + std::to_string(40 - shown) + " hesaplama daha");
  ASSERT_FALSE(chart.legend.rows.front().cells.empty());
  EXPECT_EQ(chart.legend.rows.front().cells[0].text, "1. hesaplama");
  EXPECT_LE(chart.legend.box.top + chart.legend.box.height, 400 + 1e-9);
  // The set merges equal pairs, so a size of 28 means that no two of the first 28 runs share both
  // colour and dash.
  std::set<std::pair<std::uint32_t, ChartDash>> looks;
  for (std::size_t run = 0; run < 28; ++run) looks.insert({seriesColour(run), seriesDash(run)});
  EXPECT_EQ(looks.size(), 28u);
}

// The axis is extended past the data to the next tick: with a step of 0.02, ticks inside the data
// would end at 0.10, below the peak of 0.115, so the axis goes on to 0.12 and that tick sits
// exactly on the plot's top edge.
TEST(Hydrograph, TheFlowAxisEndsOnARoundTickAtOrAboveTheLargestFlow) {
  const FlowRows rows = smallBasinRuns({3});  // largest flow 0.115
  const ChartLayout chart = layoutHydrograph(rows, 600, 400, {}, kPoint, kLabels);
  EXPECT_DOUBLE_EQ(chart.flowTicks.back().position, chart.plot.top);
  EXPECT_GE(std::stod(chart.flowTicks.back().label), 0.115);
  EXPECT_EQ(chart.flowTicks.back().label, "0.12");
}

// Points 12 months apart in total leave room for markers on a chart 600 wide, while 300 of them
// would run together.
TEST(Hydrograph, FewMonthsAreMarkedAndManyAreNot) {
  EXPECT_TRUE(layoutHydrograph(smallBasinRuns({12}), 600, 400, {}, kPoint).series[0].marked);
  EXPECT_FALSE(layoutHydrograph(smallBasinRuns({300}), 600, 400, {}, kPoint).series[0].marked);
}

TEST(Hydrograph, VeryLargeAndVerySmallFlowsAreWrittenScaledWithThePowerInTheTitle) {
  FlowRows huge;
  // The largest flow is 3 × 2.3e8 = 6.9e8. With 10⁶ taken into the title the axis runs in steps of
  // 200, and the first tick at or above 690 is 800.
  for (std::int64_t m = 1; m <= 3; ++m) huge.append(m, 2.3e8 * static_cast<double>(m));
  const ChartLayout big = layoutHydrograph(huge, 600, 400, {}, ChartNumbers{",", "."});
  EXPECT_EQ(big.flowTitle, "Debi (×10⁶ m³/sn)");
  EXPECT_EQ(big.flowTicks.back().label, "800");  // 6.9e8 up to the next tick, 2e8 apart
  FlowRows vast;
  vast.append(1, 3.7e300);
  const ChartLayout far = layoutHydrograph(vast, 600, 400, {}, kPoint);
  EXPECT_EQ(far.flowTitle, "Debi (×10³⁰⁰ m³/sn)");
  for (const ChartTick& tick : far.flowTicks) EXPECT_LE(tick.label.size(), 4u) << tick.label;
  // Written out, 3.7e300 would have about 300 digits and its label would leave no room for the
  // plot. The scaled labels keep more than half of the width free.
  EXPECT_GT(far.plot.width, 300);
  FlowRows tiny;
  tiny.append(1, 0.000003);
  tiny.append(2, 0.000004);
  EXPECT_EQ(layoutHydrograph(tiny, 600, 400, {}, kPoint).flowTitle, "Debi (×10⁻⁶ m³/sn)");
}

TEST(Hydrograph, MarginsFollowTheLabelsRealWidthsAndNothingOverlapsAtTheLeastSize) {
  ChartMetrics wide;
  // Counts bytes, not characters, so Turkish letters and superscripts measure wider still. That
  // makes this a harder test of the margins at the least size.
  wide.textWidth = [](std::string_view text) { return 11.0 * static_cast<double>(text.size()); };
  FlowRows rows;
  rows.append(1, 123456);
  rows.append(2, 654321);
  const ChartLayout chart =
      layoutHydrograph(rows, kLeastChartWidth, kLeastChartHeight, wide, ChartNumbers{",", "."});
  for (const ChartTick& tick : chart.flowTicks) {
    EXPECT_GE(chart.plot.left, wide.widthOf(tick.label)) << tick.label;
  }
  // The legend stands beside the plot or under the month title, inside the chart.
  const ChartRect& legend = chart.legend.box;
  // Under the plot the legend has to leave 2.5 line heights free for the month labels and the axis
  // title.
  EXPECT_TRUE(legend.left >= chart.plot.left + chart.plot.width ||
              legend.top >= chart.plot.top + chart.plot.height + 2.5 * wide.lineHeight);
  EXPECT_LE(legend.left + legend.width, kLeastChartWidth);
  EXPECT_LE(legend.top + legend.height, kLeastChartHeight);
  EXPECT_LE(chart.plot.top + chart.plot.height + 2.5 * wide.lineHeight, kLeastChartHeight);
  EXPECT_GT(chart.plot.width, 100);
}

// Both runs share one month axis set by the longer of them, so month 3 of the first run reaches
// the right edge. The slack of 1e-9 allows for rounding at the edges, where points are meant to
// lie.
TEST(Hydrograph, OneSeriesPerRunInsideThePlotWithItsLegend) {
  const FlowRows rows = smallBasinRuns({3, 2});
  const ChartLayout chart = layoutHydrograph(rows, 600, 400, {}, ChartNumbers{",", "."});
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
  // Without negative flows the zero line coincides with the bottom of the plot.
  EXPECT_DOUBLE_EQ(chart.zeroY, p.top + p.height);
  EXPECT_EQ(chart.monthTitle, "Ay");
  EXPECT_EQ(chart.flowTitle, "Debi (m³/sn)");
}

// A negative rainfall drives the flows below zero. The axis then ends at zero on top, so its last
// label is "0.00", and the points lie under the zero line with a larger y.
TEST(Hydrograph, NegativeFlowsLieBelowTheZeroLine) {
  const FlowRows rows = smallBasinRuns({2}, -0.1);
  const ChartLayout chart = layoutHydrograph(rows, 600, 400, {}, kPoint);
  EXPECT_LT(chart.zeroY, chart.plot.top + chart.plot.height);
  for (const ChartPoint& point : chart.series[0].points) EXPECT_GT(point.y, chart.zeroY);
  EXPECT_EQ(chart.flowTicks.back().label, "0.00");
}

// A single month spans no distance on the month axis, so dividing by that span would give an
// infinite or undefined x. An empty list still gets flow ticks, which lets an empty chart show its
// axes.
TEST(Hydrograph, OneMonthAndAnEmptyListStillLayOut) {
  const ChartLayout one = layoutHydrograph(smallBasinRuns({1}), 400, 250, {}, kPoint);
  ASSERT_EQ(one.series.size(), 1u);
  ASSERT_EQ(one.series[0].points.size(), 1u);
  EXPECT_TRUE(std::isfinite(one.series[0].points[0].x));
  EXPECT_TRUE(std::isfinite(one.series[0].points[0].y));
  const ChartLayout none = layoutHydrograph(FlowRows(), 400, 250, {}, kPoint);
  EXPECT_TRUE(none.series.empty());
  EXPECT_FALSE(none.flowTicks.empty());
}

TEST(Hydrograph, AMillionRowsDrawAsAFewPointsPerColumn) {
  const FlowRows rows = smallBasinRuns({1'000'000});
  const ChartLayout chart = layoutHydrograph(rows, 800, 500, {}, kPoint);
  ASSERT_EQ(chart.series.size(), 1u);
  // The bound follows from the width: at most four points per column, with two columns to spare
  // for the edges, however many rows there are.
  EXPECT_LE(chart.series[0].points.size(), static_cast<std::size_t>(chart.plot.width + 2) * 4);
  EXPECT_EQ(chart.monthTicks.back().label, "1000000");
  // The last month's flow is the highest and stands at the top.
  EXPECT_NEAR(chart.series[0].points.back().y, chart.plot.top, chart.plot.height * 0.1);
}

// Twelve months of the base run end at 0,484; with Katsayı2 at 0 the same month gives 0,448. In
// the uneven rows the second run has one month, so the readout for month 2 names the first run
// alone and leaves no gap or zero for the other.
TEST(Readout, GivesEachRunsFlowAtTheMonthAndLeavesOutRunsWithoutIt) {
  const FlowRows rows = runsOf({kBase, with(3, 0)}, 12);
  EXPECT_EQ(monthReadout(rows, 12, ChartNumbers{",", "."}),
            "12. ay: 1. hesaplama 0,484 m³/sn; 2. hesaplama 0,448 m³/sn");
  FlowRows uneven = smallBasinRuns({3, 1});
  EXPECT_EQ(monthReadout(uneven, 2, kPoint), "2. ay: 1. hesaplama 0.076 m³/sn");
  EXPECT_EQ(monthReadout(uneven, 1, kPoint),
            "1. ay: 1. hesaplama 0.038 m³/sn; 2. hesaplama 0.038 m³/sn");
}

TEST(Readout, PointingAtAnXGivesTheNearestMonthShown) {
  const ChartLayout chart = layoutHydrograph(smallBasinRuns({12}), 600, 400, {}, kPoint);
  EXPECT_EQ(chart.monthAt(chart.plot.left), 1);
  EXPECT_EQ(chart.monthAt(chart.plot.left + chart.plot.width), 12);
  // One unit right of month 7 is still far nearer to it than to month 8. Positions outside the
  // plot are held to the first and last month, as the next two checks show.
  EXPECT_EQ(chart.monthAt(chart.xOfMonth(7) + 1), 7);
  EXPECT_EQ(chart.monthAt(-100), 1);
  EXPECT_EQ(chart.monthAt(1e6), 12);
}

TEST(Hydrograph, SummarySaysRunsMonthsAndThePeak) {
  EXPECT_EQ(hydrographSummary(smallBasinRuns({3, 2})),
            "2 hesaplama, 5 ay; en yüksek debi 0.115 m³/sn (1. hesaplama, 3. ay); 1. hesaplama; "
            "2. hesaplama");
  EXPECT_EQ(hydrographSummary(runsOf({with(3, 0), with(3, 0.1)}), kLabels, ChartNumbers{",", "."}),
            "2 hesaplama, 6 ay; en yüksek debi 0,115 m³/sn (2. hesaplama, 3. ay); 1. hesaplama — "
            "Katsayı2: 0; 2. hesaplama — Katsayı2: 0,1");
  EXPECT_EQ(hydrographSummary(FlowRows()), "Henüz sonuç yok");
}

}  // namespace
}  // namespace tolvaru
