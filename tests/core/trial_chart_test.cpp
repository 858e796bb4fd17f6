// The trial in the chart: a series of its own after the runs', named in the
// legend, the readout and the description.
#include "results/chart_cursor.h"
#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "results/run_inputs.h"
#include "results/trial_editor.h"
#include "tests/core/recording_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

const ChartNumbers kComma{",", "."};

// Two runs of the small basin, 3 and 2 months, whose second differs in Katsayı2.
FlowRows twoRuns() {
  FlowRows rows;
  const std::vector<double> flows = {0.038, 0.076, 0.115};
  for (std::size_t run = 0; run < 2; ++run) {
    // Only Katsayı2 differs, 0.1 against 0.2, which makes it the one input the legend and the
    // description have to show.
    rows.startRun(RunInputs{false, {10, 0.1, 0.2, run == 0 ? 0.1 : 0.2, 0.05, 0, 0}});
    // The second run stops after month 2 and repeats the first run's flows for the months they
    // share.
    for (std::size_t m = 0; m < 3 - run; ++m) {
      rows.append(static_cast<std::int64_t>(m + 1), flows[m], 0.1);
    }
  }
  return rows;
}

// Two months longer than the longest run of twoRuns, and with a peak of 0.5 against 0.115, so
// there the trial sets the end of both axes.
const std::vector<double> kTrialFlows = {0.05, 0.1, 0.15, 0.2, 0.5};

TEST(TrialChart, IsTheLastSeriesBlackDashedAndTheLegendsLastRow) {
  const FlowRows rows = twoRuns();
  const ChartTrial trial{kTrialFlows};
  const ChartLayout chart = layoutHydrograph(rows, 640, 400, {}, kComma, kInputLabels, 1, &trial);
  ASSERT_EQ(chart.series.size(), 3u);
  const ChartSeries& series = chart.series.back();
  EXPECT_EQ(series.legend, "Deneme");
  EXPECT_EQ(series.rgb, 0x000000u);
  EXPECT_EQ(series.dash, ChartDash::dashed);
  ASSERT_EQ(series.points.size(), kTrialFlows.size());
  // The months run on to the trial's last, the flow axis up to its peak.
  EXPECT_EQ(chart.lastMonth, 5);
  // Month 5 is the last on the axis, so its point lies on the plot's right edge.
  EXPECT_DOUBLE_EQ(series.points.back().x, chart.plot.left + chart.plot.width);
  EXPECT_GE(series.points.back().y, chart.plot.top);
  // y grows downwards: the trial's 0.5 must lie above the first run's last flow, 0.115, and so
  // have the smaller y.
  EXPECT_LT(series.points.back().y, chart.series[0].points.back().y);
  ASSERT_EQ(chart.legend.rows.size(), 3u);
  // Runs are counted from 0 here, so the trial takes the number after the last run: 2 beside runs
  // 0 and 1.
  EXPECT_EQ(chart.legend.rows.back().run, 2u);
  EXPECT_EQ(chart.legend.rows.back().cells.at(0).text, "Deneme");
  EXPECT_EQ(chart.legend.rows.back().cells.size(), 1u);  // no inputs given: its name alone
  // With its inputs, its value under the column of the input that differs.
  const RunInputs inputs{false, {10, 0.1, 0.2, 0.3, 0.05, 0, 0}};
  // The inputs are given by address, so they must live until the layout is made. Katsayı2 is 0.3
  // here, unlike either run, so the cell can't have been taken from one of them.
  const ChartTrial named{kTrialFlows, &inputs};
  const ChartLayout withValues =
      layoutHydrograph(rows, 640, 400, {}, kComma, kInputLabels, 1, &named);
  ASSERT_EQ(withValues.legend.rows.back().cells.size(), 2u);
  EXPECT_EQ(withValues.legend.rows.back().cells[1].text, "0,3");
  // The runs keep what they had without a trial, but for the longer month axis.
  const ChartLayout without = layoutHydrograph(rows, 640, 400, {}, kComma, kInputLabels, 1);
  ASSERT_EQ(without.series.size(), 2u);
  EXPECT_EQ(without.series[1].legend, chart.series[1].legend);
  EXPECT_EQ(without.lastMonth, 3);
}

// Under the runs: drawn before them, no wider, so that a run of the same
// flows stays in sight over it.
TEST(TrialChart, IsDrawnUnderTheRunsAndItsSampleStandsInTheLegend) {
  const FlowRows rows = twoRuns();
  const std::vector<double> sameAsTheFirstRun = {0.038, 0.076, 0.115};
  const ChartTrial trial{sameAsTheFirstRun};
  testing::RecordingPainter painter(1);
  drawHydrograph(painter, rows, 640, 400, kReportColours, kComma, kInputLabels, 1, 0, &trial);
  ASSERT_EQ(painter.polylines.size(), 3u);
  EXPECT_EQ(painter.polylines[0].pen.rgb, kTrialColour);
  EXPECT_EQ(painter.polylines[0].pen.dash, kTrialDash);
  for (std::size_t run = 0; run < 2; ++run) {
    const testing::RecordingPainter::Polyline& drawn = painter.polylines[run + 1];
    EXPECT_EQ(drawn.pen.rgb, seriesColour(run));
    EXPECT_EQ(drawn.points.size(), rows.runEnd(run) - rows.runStart(run));
    EXPECT_LE(painter.polylines[0].pen.width, drawn.pen.width);
  }
  const bool sample = std::any_of(painter.lines.begin(), painter.lines.end(), [](const auto& l) {
    return l.pen.rgb == kTrialColour && l.pen.dash == ChartDash::dashed;
  });
  EXPECT_TRUE(sample);
  const bool named = std::any_of(painter.texts.begin(), painter.texts.end(),
                                 [](const auto& t) { return t.text == "Deneme"; });
  EXPECT_TRUE(named);
  testing::RecordingPainter plain(1);
  drawHydrograph(plain, rows, 640, 400, kReportColours, kComma, kInputLabels, 1);
  EXPECT_TRUE(std::none_of(plain.texts.begin(), plain.texts.end(),
                           [](const auto& t) { return t.text == "Deneme"; }));
}

// Black where black shows: on white and a light desktop; on a dark desktop
// it takes the ink of the texts, as the frame does.
TEST(TrialChart, IsBlackButOnADarkGroundTheInk) {
  const FlowRows rows = twoRuns();
  const ChartTrial trial{kTrialFlows};
  struct Case {
    ChartColours colours;
    std::uint32_t trialColour;
  };
  // Each pair is the ground and the ink. The light desktop's ink is 0x202020 and not pure black,
  // so that row tells a black trial from one that merely takes the ink.
  for (const Case& c : {Case{kReportColours, 0x000000}, Case{{0xF0F0F0, 0x202020}, 0x000000},
                        Case{{0x1E1E1E, 0xE6E6E6}, 0xE6E6E6}}) {
    SCOPED_TRACE(c.colours.background);
    testing::RecordingPainter painter(1);
    drawHydrograph(painter, rows, 640, 400, c.colours, kComma, kInputLabels, 1, 0, &trial);
    std::size_t dashed = 0;
    for (const auto& l : painter.lines) {
      if (l.pen.dash != ChartDash::dashed) continue;
      ++dashed;
      EXPECT_EQ(l.pen.rgb, c.trialColour);
    }
    // Without this count, a drawing with no dashed line at all would pass the loop.
    EXPECT_GT(dashed, 0u);
  }
}

// Among forty runs at the least size, the trial keeps its legend row and
// every text stays apart from the others.
TEST(TrialChart, KeepsItsLegendRowAmongManyRuns) {
  // Forty areas from 10 to 49 give every run a legend value of its own. The flows reach 0.01 * 3 *
  // 40 = 1.2, so here the runs and not the trial have the highest peak.
  FlowRows rows;
  for (int run = 0; run < 40; ++run) {
    rows.startRun(RunInputs{false, {10.0 + run, 0.1, 0.2, 0.1, 0.05, 0, 0}});
    for (int m = 1; m <= 3; ++m) rows.append(m, 0.01 * m * (run + 1), 0.1);
  }
  const ChartTrial trial{kTrialFlows};
  testing::RecordingPainter painter(1);
  // Month 2 is passed so that the readout is drawn too and its texts take part in the overlap
  // check below.
  const ChartLayout chart = drawHydrograph(painter, rows, kLeastChartWidth, kLeastChartHeight,
                                           kReportColours, kComma, kInputLabels, 1, 2, &trial);
  const ChartLegend& legend = chart.legend;
  ASSERT_GE(legend.rows.size(), 2u);
  // All forty runs and the trial would need 41 rows; fewer means that some runs were left out.
  ASSERT_LT(legend.rows.size(), 41u);
  EXPECT_EQ(legend.rows.back().run, 40u);
  EXPECT_EQ(legend.rows.back().cells.at(0).text, "Deneme");
  // The row before the trial's holds the run whose number equals its own place, so the runs kept
  // are the first ones. With 12 rows, row 10 is run 10, row 11 is the trial, and 40 - 11 = 29 runs
  // are hidden.
  EXPECT_EQ(legend.rows[legend.rows.size() - 2].run, legend.rows.size() - 2);
  const std::size_t hidden = 40 - (legend.rows.size() - 1);
  EXPECT_EQ(legend.more.text, "… ve " + std::to_string(hidden) + " hesaplama daha");
  for (std::size_t i = 0; i < painter.texts.size(); ++i) {
    const ChartRect a = painter.texts[i].extent(painter);
    for (std::size_t j = i + 1; j < painter.texts.size(); ++j) {
      const ChartRect b = painter.texts[j].extent(painter);
      // Two texts are apart if one ends beside, above or below the other; an overlap of up to half
      // a unit is let pass.
      const bool apart = a.left + 0.5 >= b.left + b.width || b.left + 0.5 >= a.left + a.width ||
                         a.top + 0.5 >= b.top + b.height || b.top + 0.5 >= a.top + a.height;
      EXPECT_TRUE(apart) << painter.texts[i].text << " | " << painter.texts[j].text;
    }
  }
}

// A readout crowded by forty runs leaves runs out, not the trial: the
// legend's month column keeps the trial's row, and a floating readout of
// more than a line keeps the trial's flow last.
TEST(TrialChart, KeepsItsFlowInACrowdedReadout) {
  FlowRows rows;
  for (int run = 0; run < 40; ++run) {
    rows.startRun(RunInputs{false, {10.0 + run, 0.1, 0.2, 0.1, 0.05, 0, 0}});
    for (int m = 1; m <= 3; ++m) rows.append(m, 0.01 * m * (run + 1), 0.1);
  }
  const ChartTrial trial{kTrialFlows};
  std::size_t crowded = 0;  // readouts of more than a line with runs left out
  for (const auto& [width, height] : {std::pair{kLeastChartWidth, kLeastChartHeight},
                                      std::pair{640.0, 400.0}, std::pair{900.0, 420.0}}) {
    for (std::int64_t month : {2, 3}) {
      SCOPED_TRACE(std::to_string(width) + " " + std::to_string(month));
      testing::RecordingPainter painter(1);
      const ChartLayout chart = drawHydrograph(painter, rows, width, height, kReportColours, kComma,
                                               kInputLabels, 1, month, &trial);
      const std::string trialFlow = month == 2 ? "0,100" : "0,150";
      ASSERT_TRUE(chart.monthColumn);
      EXPECT_EQ(chart.legend.rows.back().cells.at(0).text, "Deneme");
      EXPECT_EQ(chart.legend.rows.back().cells.back().text, trialFlow);
      std::vector<std::string> readout;  // the texts drawn inside the plot
      for (const auto& t : painter.texts) {
        if (t.clip) readout.push_back(t.text);
      }
      EXPECT_EQ(readout, chart.readout.lines);
      if (readout.size() < 2) continue;
      ++crowded;
      EXPECT_EQ(readout.back(), "Deneme " + trialFlow + " m³/sn");
      EXPECT_TRUE(readout[readout.size() - 2].ends_with("…")) << readout[readout.size() - 2];
    }
  }
  EXPECT_GT(crowded, 0u);
}

TEST(TrialChart, TheReadoutAndTheDescriptionNameIt) {
  const FlowRows rows = twoRuns();
  const ChartTrial trial{kTrialFlows};
  EXPECT_EQ(monthReadout(rows, 2, kComma, &trial),
            "2. ay: 1. hesaplama 0,076 m³/sn; 2. hesaplama 0,076 m³/sn; Deneme 0,100 m³/sn");
  EXPECT_EQ(monthReadout(rows, 5, kComma, &trial), "5. ay: Deneme 0,500 m³/sn");
  EXPECT_EQ(monthReadout(rows, 6, kComma, &trial), "6. ay:");
  EXPECT_EQ(chartDescription(rows, 3, kInputLabels, kComma, &trial),
            "3. ay: 1. hesaplama 0,115 m³/sn; Deneme 0,150 m³/sn");
  EXPECT_EQ(chartDescription(rows, 0, kInputLabels, kComma, &trial),
            "2 hesaplama, 5 ay; en yüksek debi 0,115 m³/sn (1. hesaplama, 3. ay); 1. hesaplama "
            "— Katsayı2: 0,1; 2. hesaplama — Katsayı2: 0,2; Deneme: 5 ay, en yüksek debi 0,5 "
            "m³/sn (5. ay)");
  EXPECT_EQ(chartDescription(FlowRows{}, 0, kInputLabels, kComma, &trial),
            "Henüz sonuç yok; Deneme: 5 ay, en yüksek debi 0,5 m³/sn (5. ay)");
  EXPECT_EQ(chartDescription(rows, 0, kInputLabels, kComma),
            "2 hesaplama, 5 ay; en yüksek debi 0,115 m³/sn (1. hesaplama, 3. ay); 1. hesaplama "
            "— Katsayı2: 0,1; 2. hesaplama — Katsayı2: 0,2");
}

TEST(TrialChart, TheCursorReachesTheTrialsMonthsAlsoInAnEmptyList) {
  const ChartTrial trial{kTrialFlows};
  const FlowRows empty;
  ChartCursor cursor;
  // The list has no months of its own, so the End key can reach 5 only through the trial's length.
  EXPECT_TRUE(cursor.press(ChartKey::end, chartMonths(empty, &trial)));
  EXPECT_EQ(cursor.month(), 5);
  const ChartLayout chart = layoutHydrograph(empty, 640, 400, {}, kComma, kInputLabels, 1, &trial);
  EXPECT_TRUE(cursor.point(chart, empty, chart.xOfMonth(2), chart.plot.top + 1, &trial));
  EXPECT_EQ(cursor.month(), 2);
  // Forgetting keeps a month the chart still has. Month 2 is within the trial's five and stays;
  // without the trial the empty list has no months, and the cursor goes back to 0, no month
  // chosen.
  cursor.forget(empty, &trial);
  EXPECT_EQ(cursor.month(), 2);
  cursor.forget(empty);
  EXPECT_EQ(cursor.month(), 0);
}

// The flow axis as a layout has it: its ticks' labels and places.
std::vector<std::pair<std::string, double>> flowAxisOf(const ChartLayout& chart) {
  std::vector<std::pair<std::string, double>> ticks;
  for (const ChartTick& tick : chart.flowTicks) ticks.emplace_back(tick.label, tick.position);
  return ticks;
}

// "Ekseni sabitle": the flow axis stays as the trial grows and shrinks while
// it is held, and follows the trial once let go; a run beyond the held
// flows still takes the axis along.
TEST(TrialChart, AHeldAxisStaysAsTheTrialChangesAndFollowsItOnceLetGo) {
  const BasinInputs small{10, 0.1, 0.2, 0.1, 0.05, 0, 0};  // its peak: 0.115 m³/s
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "let go");
    TrialEditor editor;
    editor.holdAxis(held);
    editor.start(Trial{RunInputs{false, small}, 3}, NumberFormat{",", "."});
    const auto axis = [&editor](const FlowRows& rows) {
      return flowAxisOf(
          layoutHydrograph(rows, 640, 400, {}, kComma, kInputLabels, 1, &editor.chartTrial()));
    };
    const FlowRows none;
    const auto first = axis(none);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().first, "0,12");
    editor.type(1, "0,4");  // the rainfall four times: the trial grows
    const auto grown = axis(none);
    editor.type(1, "0,02");  // a fifth: it shrinks
    const auto shrunk = axis(none);
    if (held) {
      EXPECT_EQ(grown, first);
      EXPECT_EQ(shrunk, first);
    } else {
      EXPECT_EQ(grown.back().first, "0,5");
      EXPECT_EQ(shrunk.back().first, "0,025");
    }
    // A run above every flow the trial had: the axis reaches its peak.
    FlowRows rows;
    rows.startRun(RunInputs{false, small});
    rows.append(1, 3.5, 0.1);
    EXPECT_EQ(axis(rows).back().first, "4");
  }
}

}  // namespace
}  // namespace tolvaru
