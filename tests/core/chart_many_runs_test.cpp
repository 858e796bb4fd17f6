#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/chart_readout.h"
#include "results/hydrograph.h"
#include "results/run_inputs.h"
#include "tests/core/case_name.h"
#include "tests/core/recording_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;
using testing::RecordingPainter;

const ChartNumbers kComma{",", "."};

// --- The palette -----------------------------------------------------------

double linear(std::uint32_t rgb, int shift) {
  const double c = static_cast<double>((rgb >> shift) & 0xFF) / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double lightnessOf(double y) {  // CIE L* of a relative luminance
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

// The grey a greyscale print makes of a colour (0.3 R + 0.59 G + 0.11 B of
// its encoded channels, as PDF turns RGB into grey), as the L* the eye sees.
double greyLightness(std::uint32_t rgb) {
  const double grey =
      (0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF)) / 255;
  const double y = grey <= 0.04045 ? grey / 12.92 : std::pow((grey + 0.055) / 1.055, 2.4);
  return lightnessOf(y);
}

// CIE L*a*b* (D65) and the distance of two colours in it (CIE76).
std::array<double, 3> lab(std::uint32_t rgb) {
  const double r = linear(rgb, 16), g = linear(rgb, 8), b = linear(rgb, 0);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double colourDistance(std::uint32_t a, std::uint32_t b) {
  const auto p = lab(a);
  const auto q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Greys told apart at a glance: 12 L*, five just-noticeable differences
// (2.3 each, for large patches), since a two-pixel line needs several.
constexpr double kLeastGreyStep = 12;

TEST(Palette, IsOkabeAndItosSevenColoursWithoutTheTrialsBlack) {
  const std::set<std::uint32_t> okabeIto = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442,
                                            0x0072B2, 0xD55E00, 0xCC79A7};
  const auto colours = seriesColours();
  EXPECT_EQ(std::set<std::uint32_t>(colours.begin(), colours.end()), okabeIto);
  EXPECT_EQ(colours.size(), okabeIto.size());
  for (std::size_t run = 0; run < 2 * colours.size(); ++run) {
    EXPECT_NE(seriesColour(run), kTrialColour);
    EXPECT_EQ(seriesDash(run), run < colours.size() ? ChartDash::solid : ChartDash::dashed);
  }
}

// The seven greys span too little to be all apart (orange, sky blue and
// reddish purple fall within 5 L*); the order keeps every run's grey apart
// from the two runs' before and after it, and the dashes change where the
// colours start again.
TEST(Palette, EachRunsGreyStandsApartFromItsNeighbours) {
  const std::size_t count = seriesColours().size();
  for (std::size_t run = 0; run < count; ++run) {
    for (std::size_t next = run + 1; next < std::min(count, run + 3); ++next) {
      EXPECT_GE(std::abs(greyLightness(seriesColour(run)) - greyLightness(seriesColour(next))),
                kLeastGreyStep)
          << "runs " << run + 1 << " and " << next + 1;
    }
  }
  EXPECT_NE(seriesDash(count - 1), seriesDash(count));
}

// Runs 2 and 5 were vermillion and orange (33 apart in L*a*b*): now far apart in
// colour and in grey, and orange and vermillion five runs apart.
TEST(Palette, RunsTwoAndFiveAreToldApartAndOrangeStandsFarFromVermillion) {
  EXPECT_GE(colourDistance(seriesColour(1), seriesColour(4)), 50);
  EXPECT_GE(std::abs(greyLightness(seriesColour(1)) - greyLightness(seriesColour(4))),
            kLeastGreyStep);
  const auto colours = seriesColours();
  const auto orange = std::find(colours.begin(), colours.end(), 0xE69F00u) - colours.begin();
  const auto vermillion = std::find(colours.begin(), colours.end(), 0xD55E00u) - colours.begin();
  EXPECT_GE(std::abs(orange - vermillion), 5);
}

// What the drawing does with a colour that hardly shows on the background:
// the yellow on white gets an edge darker than it, in the plot and in the
// legend; on a dark background, or in any other colour, no edge.
struct EdgeCase {
  const char* name;
  std::size_t run;  // the run drawn in the colour
  ChartColours colours;
  bool edged;
};

class EdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, IsDrawnWhereTheColourHardlyShows) {
  const EdgeCase& c = GetParam();
  FlowRows rows;
  for (std::size_t run = 0; run <= c.run; ++run) {
    rows.startRun(RunInputs{false, {10.0 + static_cast<double>(run), 0.1, 0.2, 0.1, 0.05, 0, 0}});
    for (int m = 1; m <= 40; ++m) rows.append(m, 0.01 * m, 0.1);
  }
  const std::uint32_t colour = seriesColour(c.run);
  RecordingPainter painter(1);
  const ChartLayout chart =
      drawHydrograph(painter, rows, 1000, 700, c.colours, kComma, kInputLabels, 1);
  ASSERT_EQ(chart.legend.rows.size(), c.run + 1);
  // The plot's lines: an edge, wider, under each piece of the yellow's and
  // under nothing else.
  std::size_t lines = 0;
  std::size_t yellowLines = 0;
  std::size_t edges = 0;
  std::uint32_t edge = 0;
  for (const auto& polyline : painter.polylines) {
    if (polyline.pen.width == 4) {
      ++edges;
      edge = polyline.pen.rgb;
    }
    lines += polyline.pen.rgb == colour && polyline.pen.width == 2;
    yellowLines += polyline.pen.rgb == 0xF0E442 && polyline.pen.width == 2;
  }
  EXPECT_GE(lines, 1u);
  const bool light = contrastRatio(c.colours.background, 0xFFFFFF) < 1.5;
  EXPECT_EQ(edges, light ? yellowLines : 0u);
  EXPECT_EQ(c.edged, contrastRatio(colour, c.colours.background) < 1.5);
  std::size_t sampleEdges = 0;
  for (const auto& line : painter.lines) {
    sampleEdges += line.pen.width == kLegendPenWidth + 2 &&
                   line.from.y == chart.legend.rows.back().sampleFrom.y;
  }
  EXPECT_EQ(sampleEdges > 0, c.edged);
  if (c.edged) {
    // The edge stands out of the background as the other colours do.
    EXPECT_GE(contrastRatio(edge, c.colours.background), 3);
    EXPECT_LT(contrastRatio(colour, c.colours.background), 1.5);
  }
}

constexpr std::size_t kYellowRun = 4;
constexpr std::size_t kDashedYellowRun = 11;

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeTest,
    ::testing::Values(EdgeCase{"YellowOnWhite", kYellowRun, kReportColours, true},
                      EdgeCase{"DashedYellowOnWhite", kDashedYellowRun, kReportColours, true},
                      EdgeCase{"YellowOnDark", kYellowRun, ChartColours{0x202020, 0xF0F0F0}, false},
                      EdgeCase{"SkyBlueOnWhite", 3, kReportColours, false},
                      EdgeCase{"OrangeOnLightGrey", 6, ChartColours{0xF0F0F0, 0x000000}, false},
                      EdgeCase{"OrangeOnWhite", 6, kReportColours, false}),
    testing::CaseName());

TEST(Palette, TheYellowRunsAreTheOnesTheEdgeCasesDraw) {
  EXPECT_EQ(seriesColour(kYellowRun), 0xF0E442u);
  EXPECT_EQ(seriesColour(kDashedYellowRun), 0xF0E442u);
  EXPECT_EQ(seriesDash(kDashedYellowRun), ChartDash::dashed);
}

// --- The readout's three decimals -------------------------------------------

struct ValueCase {
  const char* name;
  double flow;
  ChartNumbers numbers;
  const char* text;
};

class ReadoutValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadoutValueTest, HasTheTableCopysThreeDecimalsInTheLocalesFormat) {
  EXPECT_EQ(readoutValueText(GetParam().flow, GetParam().numbers), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadoutValueTest,
    ::testing::Values(ValueCase{"TrailingZero", 0.03, kComma, "0,030"},
                      ValueCase{"Zero", 0, kComma, "0,000"}, ValueCase{"Whole", 2, kComma, "2,000"},
                      ValueCase{"Negative", -0.076, kComma, "-0,076"},
                      ValueCase{"Thousands", 1234.5, kComma, "1.234,500"},
                      ValueCase{"Point", 0.03, ChartNumbers{".", ","}, "0.030"},
                      ValueCase{"NoGroups", 1234567.125, ChartNumbers{".", ""}, "1234567.125"},
                      ValueCase{"Huge", 1.5e300, kComma, "1,5E+300"}),
    testing::CaseName());

TEST(Readout, WritesEachFlowWithThreeDecimals) {
  FlowRows rows;
  rows.startRun(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 0.03, 0.1);
  rows.startRun(RunInputs{false, {11, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 1234.5, 0.1);
  const std::vector<double> trialFlows{0.5};
  const ChartTrial trial{trialFlows};
  EXPECT_EQ(monthReadout(rows, 1, kComma, &trial),
            "1. ay: 1. hesaplama 0,030 m³/sn; 2. hesaplama 1.234,500 m³/sn; Deneme 0,500 m³/sn");
}

// --- The readout's share of the plot and the legend's month column -----------

struct ShareSize {
  const char* name;
  double width, height, scale;
};

// From the least chart to a large window and the report figure's size and scale.
constexpr std::array<ShareSize, 5> kShareSizes = {
    ShareSize{"Least", kLeastChartWidth, kLeastChartHeight, 1}, ShareSize{"Default", 640, 400, 1},
    ShareSize{"Large", 1000, 700, 1}, ShareSize{"FullHd", 1920, 1080, 1},
    ShareSize{"Figure", 1800, 1114, 300.0 / 96}};

struct ShareCase {
  std::string name;
  std::size_t runs;
  ShareSize size;
  bool trial;
};

std::vector<ShareCase> shareCases() {
  std::vector<ShareCase> cases;
  for (const ShareSize& size : kShareSizes) {
    for (std::size_t runs = 1; runs <= 40; ++runs) {
      cases.push_back({std::string(size.name) + std::to_string(runs) + "Runs", runs, size, false});
    }
    cases.push_back({std::string(size.name) + "FortyRunsAndTheTrial", 40, size, true});
  }
  return cases;
}

// Runs of 4 to 13 months (so that some lack the later months), each with
// its own area, so the legend has a column of inputs.
FlowRows shareRows(std::size_t runs) {
  FlowRows rows;
  for (std::size_t run = 0; run < runs; ++run) {
    const auto r = static_cast<double>(run);
    rows.startRun(RunInputs{false, {10 + r, 0.1, 0.2, 0.1, 0.05, 0, 0}});
    const int months = 4 + static_cast<int>(run % 10);
    for (int m = 1; m <= months; ++m) rows.append(m, 0.001 * (m + 3 * r) + 0.03, 0.1);
  }
  return rows;
}

class ReadoutShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ReadoutShareTest, CoversAtMostAQuarterOfThePlotAndElseTheLegendHoldsTheMonth) {
  const ShareCase& c = GetParam();
  const FlowRows rows = shareRows(c.runs);
  const std::vector<double> trialFlows{0.25, 0.5, 0.75, 1.0, 1.25};
  const ChartTrial trial{trialFlows};
  const ChartTrial* shownTrial = c.trial ? &trial : nullptr;
  const ChartMetrics metrics{7 * c.size.scale, 16 * c.size.scale, {}};
  const double width = c.size.width * c.size.scale;
  const double height = c.size.height * c.size.scale;
  const auto layout = [&](std::int64_t month) {
    return layoutHydrograph(rows, width, height, metrics, kComma, kInputLabels, c.size.scale,
                            shownTrial, month);
  };
  const ChartLayout none = layout(0);
  for (const std::int64_t month : {std::int64_t{1}, std::int64_t{5}, chartMonths(rows).last}) {
    SCOPED_TRACE(month);
    const ChartLayout chart = layout(month);
    const ChartRect& plot = chart.plot;
    const ChartReadout& readout = chart.readout;
    const std::string full = monthReadout(rows, month, kComma, shownTrial);
    // The floating readout: within the plot, over at most a quarter of it.
    if (!readout.lines.empty()) {
      const ChartRect& box = readout.box;
      EXPECT_LE(box.width * box.height, plot.width * plot.height / 4 + 1e-6);
      EXPECT_GE(box.left, plot.left);
      EXPECT_LE(box.left + box.width, plot.left + plot.width + 1e-9);
      EXPECT_GE(box.top, plot.top);
    }
    EXPECT_EQ(chart.monthColumn, none.monthColumn) << "the same at every month";
    if (!chart.monthColumn) {
      // All of the readout afloat: its lines make the whole readout.
      std::string joined;
      for (const std::string& line : readout.lines) joined += (joined.empty() ? "" : " ") + line;
      EXPECT_EQ(joined, full);
      continue;
    }
    // The legend's last column: "N. ay", then each run's flow at N as the
    // readout writes it, "–" for a run without it; the legend's place and
    // size, and the plot, the same at every month and with none.
    ASSERT_FALSE(chart.legend.headings.empty());
    EXPECT_EQ(chart.legend.headings.back().text, std::to_string(month) + ". ay");
    EXPECT_EQ(none.legend.headings.back().text, "ay");
    for (const ChartLegendRow& row : chart.legend.rows) {
      ASSERT_GE(row.cells.size(), 2u);
      std::string expected = "–";
      if (row.run < rows.runCount()) {
        const std::size_t months = rows.runEnd(row.run) - rows.runStart(row.run);
        if (month <= static_cast<std::int64_t>(months)) {
          expected = readoutValueText(
              rows.value(rows.runStart(row.run) + static_cast<std::size_t>(month - 1)), kComma);
        }
      } else {
        ASSERT_TRUE(c.trial);
        EXPECT_EQ(row.cells.front().text, "Deneme");
        if (month <= std::ssize(trialFlows)) {
          expected = readoutValueText(trialFlows[static_cast<std::size_t>(month - 1)], kComma);
        }
      }
      EXPECT_EQ(row.cells.back().text, expected) << row.cells.front().text;
      // Set to the right of its column, all on one edge, inside the legend.
      const ChartRect& cell = row.cells.back().box;
      const ChartRect& firstCell = chart.legend.rows.front().cells.back().box;
      EXPECT_NEAR(cell.left + cell.width, firstCell.left + firstCell.width, 1e-9);
      EXPECT_LE(cell.left + cell.width, chart.legend.box.left + chart.legend.box.width + 1e-9);
      EXPECT_GT(cell.left, row.cells[row.cells.size() - 2].box.left);
    }
    const auto same = [](const ChartRect& a, const ChartRect& b) {
      return std::abs(a.left - b.left) + std::abs(a.top - b.top) + std::abs(a.width - b.width) +
                 std::abs(a.height - b.height) <
             1e-9;
    };
    EXPECT_TRUE(same(chart.legend.box, none.legend.box));
    EXPECT_TRUE(same(chart.plot, none.plot));
    EXPECT_EQ(chart.legend.rows.size(), none.legend.rows.size());
    // A floating readout shows what fits, from the first run.
    if (!readout.lines.empty()) {
      std::string first = readout.lines.front();
      if (first.ends_with(" …")) first.resize(first.size() - std::string(" …").size());
      EXPECT_EQ(full.rfind(first, 0), 0u) << first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadoutShareTest, ::testing::ValuesIn(shareCases()),
                         testing::CaseName());

// The table above holds both: one run reads afloat at every size, forty runs
// go to the legend at the least size, and the larger the chart, the more runs
// read afloat.
TEST(ReadoutShare, FewRunsFloatAndManyGoIntoTheLegend) {
  std::vector<std::size_t> mostAfloat;
  for (const ShareSize& size : kShareSizes) {
    const ChartMetrics metrics{7 * size.scale, 16 * size.scale, {}};
    std::size_t afloat = 0;
    for (std::size_t runs = 1; runs <= 40; ++runs) {
      const ChartLayout chart =
          layoutHydrograph(shareRows(runs), size.width * size.scale, size.height * size.scale,
                           metrics, kComma, kInputLabels, size.scale, nullptr, 1);
      if (!chart.monthColumn) afloat = runs;
    }
    SCOPED_TRACE(size.name);
    EXPECT_GE(afloat, 1u);
    mostAfloat.push_back(afloat);
  }
  EXPECT_LT(mostAfloat.front(), 40u);
  EXPECT_LT(mostAfloat[0], mostAfloat[2]);
}

// A report figure reads no month: its legend keeps no room for one, however
// many runs it has.
TEST(ReadoutShare, AFigureHasNoMonthColumn) {
  const FlowRows rows = shareRows(40);
  RecordingPainter painter(1);
  const ChartLayout figure = drawFigure(painter, figureSize(kLeastChartWidth, kLeastChartHeight),
                                        rows, kComma, kInputLabels);
  EXPECT_FALSE(figure.monthColumn);
  EXPECT_TRUE(figure.readout.lines.empty());
  const ChartMetrics metrics{7, 16, {}};
  EXPECT_TRUE(layoutHydrograph(rows, kLeastChartWidth, kLeastChartHeight, metrics, kComma,
                               kInputLabels, 1, nullptr, 0)
                  .monthColumn);
}

}  // namespace
}  // namespace tolvaru
