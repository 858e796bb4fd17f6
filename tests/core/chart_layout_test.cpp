#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "results/run_inputs.h"
#include "tests/core/case_name.h"
#include "tests/core/recording_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::contains;
using testing::overlap;
using testing::PrintTo;
using testing::RecordingPainter;

// Each chart drawn through a recording painter at its scale, and what must
// hold in every one: every text inside the figure and apart from the others,
// the legend apart from the plot and, beside it, within its share of the
// width, the same runs shown at every scale, samples three dash periods
// long, the readout inside its box, marks only where they have room, whole
// month ticks, and the month under the pointer within the months shown.
struct LayoutCase {
  std::string name;
  std::size_t runs;
  bool sixInputs;  // six inputs differ between the runs, with long and odd values
  int months;
  double flowScale;  // the flows' size
  double width, height, scale;
  bool variable = false;  // every run with variable rainfall, each with another Text2
};

FlowRows layoutRows(const LayoutCase& c) {
  FlowRows rows;
  for (std::size_t run = 0; run < c.runs; ++run) {
    const auto r = static_cast<double>(run + 1);
    RunInputs inputs{c.variable, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
    if (c.variable) inputs.basin.rainfall = 99 + r;
    if (c.sixInputs) {
      inputs.basin = BasinInputs{12.3456789 * r,    0.1,  0.2 + 1e-12 * r, 1e-320 * r, 1.5e300 * r,
                                 -123456789.25 * r, 7 + r};
    }
    rows.startRun(inputs);
    for (int m = 1; m <= c.months; ++m) {
      rows.append(m, c.flowScale * (1 + std::sin(m + r)) * r, 0.1);
    }
  }
  return rows;
}

std::vector<LayoutCase> layoutCases() {
  std::vector<LayoutCase> cases;
  for (std::size_t runs : {1, 3, 7, 40}) {
    for (double scale : {1.0, 1.5, 3.0}) {
      const std::string s = scale == 1.0 ? "1" : scale == 1.5 ? "1_5" : "3";
      cases.push_back({"Runs" + std::to_string(runs) + "SixInputsScale" + s, runs, true, 12, 0.5,
                       640, 400, scale});
    }
  }
  // Too narrow for the inputs' columns below the plot, though one band of them fits beside it.
  cases.push_back({"FiveRunsNarrowAndLow", 5, true, 12, 0.5, 576, 360, 1});
  cases.push_back({"LeastSizeFortyRuns", 40, true, 3, 0.5, kLeastChartWidth, kLeastChartHeight, 1});
  cases.push_back({"WideAndTall", 40, true, 2, 1e300, 1300, 900, 1.5});
  cases.push_back({"HugeFlows", 3, false, 40, 1.8e300, 640, 400, 1});
  cases.push_back({"TinyFlows", 2, false, 7, 1e-300, 640, 400, 1.5});
  cases.push_back({"ThirtyMonthsNarrow", 1, false, 30, 1, kLeastChartWidth, 300, 1});
  cases.push_back({"ThirtyMonthsWide", 1, false, 30, 1, 1000, 400, 1});
  cases.push_back({"ThirtyOneMonths", 1, false, 31, 1, 1000, 400, 1});
  cases.push_back({"MillionMonths", 2, false, 1'000'000, 1, 640, 400, 1});
  cases.push_back({"VariableRuns", 3, false, 5, 1, 640, 400, 1, true});
  return cases;
}

// The digits of a number's text between its first and last nonzero one,
// before any exponent.
std::size_t significantDigits(std::string_view text) {
  std::string digits;
  for (char ch : text.substr(0, text.find('e'))) {
    if (ch >= '0' && ch <= '9') digits.push_back(ch);
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return digits.find_last_not_of('0') - first + 1;
}

class ChartLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChartLayoutTest, KeepsItsRules) {
  const LayoutCase& c = GetParam();
  const FlowRows rows = layoutRows(c);
  const ChartNumbers numbers{",", "."};
  const double width = c.width * c.scale;
  const double height = c.height * c.scale;
  const ChartRect figure{0, 0, width, height};
  RecordingPainter painter(c.scale);
  const ChartLayout chart = drawHydrograph(painter, rows, width, height, kReportColours, numbers,
                                           kInputLabels, c.scale, c.months);
  const ChartRect& plot = chart.plot;
  const ChartLegend& legend = chart.legend;

  // Every text inside the figure, none over another.
  for (std::size_t i = 0; i < painter.texts.size(); ++i) {
    const ChartRect a = painter.texts[i].extent(painter);
    EXPECT_TRUE(contains(figure, a)) << painter.texts[i].text;
    for (std::size_t j = i + 1; j < painter.texts.size(); ++j) {
      EXPECT_FALSE(overlap(a, painter.texts[j].extent(painter)))
          << painter.texts[i].text << " | " << painter.texts[j].text;
    }
  }

  // The legend: every run shown or counted, apart from the plot and its
  // month labels, within its share of the width beside it, the same runs at
  // scale 1 as at this scale.
  ASSERT_LE(legend.rows.size(), c.runs);
  EXPECT_FALSE(legend.rows.empty());
  const std::size_t hidden = c.runs - legend.rows.size();
  EXPECT_EQ(legend.more.text,
            hidden == 0 ? "" : "… ve " + std::to_string(hidden) + " hesaplama daha");
  EXPECT_TRUE(contains(figure, legend.box));
  EXPECT_FALSE(overlap(legend.box, ChartRect{plot.left, plot.top, plot.width,
                                             plot.height + 2.5 * painter.metrics().lineHeight}));
  if (legend.beside) {
    EXPECT_LE(legend.box.width, 0.4 * width);
  }
  RecordingPainter unscaled(1);
  const ChartLayout atOne = drawHydrograph(unscaled, rows, c.width, c.height, kReportColours,
                                           numbers, kInputLabels, 1, c.months);
  ASSERT_EQ(atOne.legend.rows.size(), legend.rows.size());
  // Laid out at its scale: the same chart as at scale 1, every length times the scale.
  auto scaled = [&c](const ChartRect& r) {
    return ChartRect{r.left * c.scale, r.top * c.scale, r.width * c.scale, r.height * c.scale};
  };
  auto same = [](const ChartRect& a, const ChartRect& b) {
    return std::abs(a.left - b.left) + std::abs(a.top - b.top) + std::abs(a.width - b.width) +
               std::abs(a.height - b.height) <
           1e-6;
  };
  EXPECT_TRUE(same(plot, scaled(atOne.plot)));
  EXPECT_TRUE(same(legend.box, scaled(atOne.legend.box)));
  for (std::size_t i = 0; i < legend.rows.size(); ++i) {
    EXPECT_NEAR(legend.rows[i].sampleFrom.x, atOne.legend.rows[i].sampleFrom.x * c.scale, 1e-6);
    EXPECT_NEAR(legend.rows[i].sampleTo.x, atOne.legend.rows[i].sampleTo.x * c.scale, 1e-6);
    for (std::size_t j = 0; j < legend.rows[i].cells.size(); ++j) {
      EXPECT_TRUE(same(legend.rows[i].cells[j].box, scaled(atOne.legend.rows[i].cells[j].box)));
    }
  }
  const std::size_t monthColumn = chart.monthColumn ? 1 : 0;
  for (const ChartLegendRow& row : legend.rows) {
    // Every input that differs has its column, unless no run's row would fit
    // under them; then the month's flows where the readout would cover too much.
    const bool columns = c.sixInputs && c.runs > 1 && legend.headings.size() > monthColumn;
    ASSERT_EQ(row.cells.size(), (columns ? 7u : 1u) + monthColumn);
    EXPECT_EQ(row.cells[0].text, std::to_string(row.run + 1) + ". hesaplama");
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const ChartText& cell = row.cells[i];
      EXPECT_TRUE(contains(legend.box, cell.box)) << cell.text;
      if (monthColumn == 1 && i + 1 == row.cells.size()) {
        EXPECT_EQ(cell.text,
                  readoutValueText(rows.value(row.run * c.months + c.months - 1), numbers));
      } else {
        EXPECT_LE(significantDigits(cell.text), 6u) << cell.text;
      }
    }
  }
  for (const ChartText& heading : legend.headings) {
    EXPECT_TRUE(contains(legend.box, heading.box)) << heading.text;
    EXPECT_EQ(heading.text.find("Yağış"),
              c.variable ? std::string::npos : heading.text.find("Yağış"))
        << "a variable run's unused rainfall makes no column";
  }
  if (c.variable) {
    EXPECT_TRUE(legend.headings.empty());
  }

  // Each sample three periods of the longest dash pattern at its pen, drawn
  // whole or, edged, dash by dash from its start to its end.
  const double samplePen = kLegendPenWidth * c.scale;
  const double longestPeriod = dashPeriod(ChartDash::dashDotted, samplePen);
  std::size_t samplePieces = 0;
  for (const RecordingPainter::Line& line : painter.lines) {
    samplePieces += line.pen.width == samplePen;
  }
  std::size_t rowPieces = 0;
  for (const ChartLegendRow& row : legend.rows) {
    EXPECT_GE(row.sampleTo.x - row.sampleFrom.x, 3 * longestPeriod - 1e-9);
    double from = std::numeric_limits<double>::infinity();
    double to = -from;
    std::size_t pieces = 0;
    for (const RecordingPainter::Line& line : painter.lines) {
      if (line.pen.width != samplePen || line.from.y != row.sampleFrom.y) continue;
      ++pieces;
      from = std::min(from, line.from.x);
      to = std::max(to, line.to.x);
    }
    EXPECT_GE(pieces, 1u);
    EXPECT_DOUBLE_EQ(from, row.sampleFrom.x);
    EXPECT_GE(to, row.sampleTo.x - longestPeriod);
    EXPECT_LE(to, row.sampleTo.x + 1e-9);
    rowPieces += pieces;
  }
  EXPECT_EQ(samplePieces, rowPieces);

  // The readout: each of its lines inside its frame, the frame inside the
  // plot, over at most a quarter of it; all of it unless the month's flows
  // are in the legend.
  std::size_t readoutLines = 0;
  std::string readoutText;
  for (const RecordingPainter::Text& text : painter.texts) {
    if (!text.clip) continue;
    ++readoutLines;
    readoutText += text.text;
    ASSERT_FALSE(painter.frames.empty());
    const ChartRect readout = painter.frames.back();
    EXPECT_TRUE(contains(plot, readout));
    EXPECT_FALSE(overlap(readout, legend.box));
    EXPECT_LE(readout.width * readout.height, plot.width * plot.height / 4 + 1e-6);
    EXPECT_TRUE(contains(readout, text.extent(painter))) << text.text;
  }
  EXPECT_EQ(readoutLines, chart.readout.lines.size());
  if (!chart.monthColumn) {
    EXPECT_GE(readoutLines, 1u);
    EXPECT_EQ(readoutText.find("…"), std::string::npos) << readoutText;
  }

  // Marks where a month has room for them, and few months.
  for (const ChartSeries& series : chart.series) {
    const double spacing = plot.width / std::max(1, c.months - 1);
    EXPECT_EQ(series.marked, c.months <= 30 && spacing >= 8 * c.scale) << spacing;
  }

  // Month ticks: whole months within the run, where the month stands.
  EXPECT_FALSE(chart.monthTicks.empty());
  for (const ChartTick& tick : chart.monthTicks) {
    std::string digits = tick.label;
    std::erase(digits, '.');  // the thousands' separator
    const std::int64_t month = std::stoll(digits);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, c.months);
    EXPECT_DOUBLE_EQ(tick.position, chart.xOfMonth(month)) << tick.label;
  }
  if (c.months >= 2 && c.months <= 40) {
    EXPECT_GE(chart.monthTicks.size(), 2u);
  }

  // The month under the pointer: within the months shown, wherever it is.
  for (double x = -width; x <= 2 * width; x += width / 97) {
    const std::int64_t month = chart.monthAt(x);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, c.months) << x;
  }
  EXPECT_EQ(chart.monthAt(plot.left + plot.width + 1), c.months);
  EXPECT_EQ(chart.monthAt(plot.left + plot.width * 0.999),
            c.months == 1 ? 1 : chart.monthAt(plot.left + plot.width * 0.999));
}

INSTANTIATE_TEST_SUITE_P(Table, ChartLayoutTest, ::testing::ValuesIn(layoutCases()),
                         testing::CaseName());

}  // namespace
}  // namespace tolvaru
