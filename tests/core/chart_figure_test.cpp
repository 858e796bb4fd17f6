// The report figure: its size from the chart's shape, and every text of it
// at least 9 pt at 300 dpi, laid out whole, whatever it shows.
#include "results/chart_figure.h"
#include "results/run_inputs.h"
#include "tests/core/case_name.h"
#include "tests/core/recording_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::contains;
using testing::overlap;
using testing::PrintTo;
using testing::RecordingPainter;

// 9 pt at 300 dpi: 9/72 of an inch of 300 pixels.
constexpr double kLeastTextPixels = 9.0 / 72 * 300;

TEST(FigureSize, IsFifteenCentimetresWideAtThreeHundredDpiShapedAsTheChart) {
  struct Case {
    double width, height;  // the chart on screen, standard pixels
    int expectedHeight;    // the figure's, pixels
  };
  const Case cases[] = {
      {640, 400, 1125},   // 1800 × 400 / 640
      {576, 576, 1800},   // square
      {100, 50, 1114},    // the least chart's shape: 1800 × 260 / 420
      {3000, 1000, 813},  // wide: no lower than the least chart at 576 wide, 260 × 3,125
      {640, 4000, 2700},  // tall: at most one and a half times its width
      {1300, 900, 1246},  // 1800 × 900 / 1300
      {-5, 1e308, 2700},  // nothing odd makes an odd figure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " × " + std::to_string(c.height));
    const FigureSize size = figureSize(c.width, c.height);
    EXPECT_EQ(size.width, 1800);
    EXPECT_EQ(size.height, c.expectedHeight);
    EXPECT_DOUBLE_EQ(size.scale, 300.0 / 96);
  }
  EXPECT_DOUBLE_EQ(figureTextPixels(), kLeastTextPixels);
  EXPECT_DOUBLE_EQ(figureHundredthsOfMillimetre(1800), 15240);  // 15,24 cm
  EXPECT_EQ(kFigurePixelsPerMetre, static_cast<int>(std::lround(300 / 0.0254)));
}

struct FigureCase {
  std::string name;
  std::size_t runs;
  bool longLegend;  // six inputs differ between the runs, with long and odd values
  double flowScale;
  double chartWidth, chartHeight;  // the chart on screen
  bool trial = false;
};

FlowRows figureRows(const FigureCase& c) {
  FlowRows rows;
  for (std::size_t run = 0; run < c.runs; ++run) {
    const auto r = static_cast<double>(run + 1);
    RunInputs inputs{false, {10, 0.1, 0.2 + 0.01 * r, 0.1, 0.05, 0, 0}};
    if (c.longLegend) {
      inputs.basin = BasinInputs{12.3456789 * r,    0.1,  0.2 + 1e-12 * r, 1e-320 * r, 1.5e300 * r,
                                 -123456789.25 * r, 7 + r};
    }
    rows.startRun(inputs);
    for (int m = 1; m <= 24; ++m) rows.append(m, c.flowScale * (1 + std::sin(m + r)) * r, 0.1);
  }
  return rows;
}

std::vector<FigureCase> figureCases() {
  std::vector<FigureCase> cases;
  for (std::size_t runs : {1, 5, 40}) {
    cases.push_back({"Runs" + std::to_string(runs), runs, false, 0.5, 640, 400});
    cases.push_back({"Runs" + std::to_string(runs) + "LongLegend", runs, true, 0.5, 640, 400});
  }
  cases.push_back({"FortyRunsLongLegendLeastChart", 40, true, 0.5, 100, 50});
  cases.push_back({"FortyRunsLongLegendWide", 40, true, 0.5, 3000, 500});
  cases.push_back({"FortyRunsLongLegendTall", 40, true, 0.5, 500, 3000});
  cases.push_back({"HugeFlows", 5, true, 1.7e300, 640, 400});
  cases.push_back({"TinyFlows", 5, false, 1e-300, 640, 400});
  cases.push_back({"FiveRunsAndTheTrial", 5, true, 0.5, 640, 400, true});
  cases.push_back({"FortyRunsAndTheTrial", 40, true, 1e300, 640, 400, true});
  return cases;
}

class ChartFigureTextTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ChartFigureTextTest, IsAtLeastNinePointsAndLaidOutWhole) {
  const FigureCase& c = GetParam();
  const FlowRows rows = figureRows(c);
  const std::vector<double> trialFlows(30, 0.2 * c.flowScale);
  const RunInputs trialInputs{false, {10, 0.3, 0.2, 0.1, 0.05, 0, 0}};
  const ChartTrial trial{trialFlows, &trialInputs};
  const FigureSize size = figureSize(c.chartWidth, c.chartHeight);
  // The painter's own font is a screen's, 12 pixels: the figure sets its own.
  RecordingPainter painter(1);
  const ChartLayout chart = drawFigure(painter, size, rows, ChartNumbers{",", "."}, kInputLabels,
                                       c.trial ? &trial : nullptr);
  const ChartRect figure{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};

  ASSERT_FALSE(painter.texts.empty());
  double smallest = painter.texts.front().size;
  for (std::size_t i = 0; i < painter.texts.size(); ++i) {
    const RecordingPainter::Text& text = painter.texts[i];
    smallest = std::min(smallest, text.size);
    EXPECT_GE(text.size, kLeastTextPixels) << text.text;
    const ChartRect a = text.extent(painter);
    EXPECT_TRUE(contains(figure, a)) << text.text;
    for (std::size_t j = i + 1; j < painter.texts.size(); ++j) {
      EXPECT_FALSE(overlap(a, painter.texts[j].extent(painter)))
          << text.text << " | " << painter.texts[j].text;
    }
  }
  RecordProperty("smallest_text_pixels", std::to_string(smallest));

  // Every run in the legend or counted after it, the trial's row kept.
  const ChartLegend& legend = chart.legend;
  ASSERT_FALSE(legend.rows.empty());
  EXPECT_TRUE(contains(figure, legend.box));
  const std::size_t series = c.runs + (c.trial ? 1 : 0);
  const std::size_t hidden = series - legend.rows.size();
  EXPECT_EQ(legend.more.text,
            hidden == 0 ? "" : "… ve " + std::to_string(hidden) + " hesaplama daha");
  if (c.trial) {
    EXPECT_EQ(legend.rows.back().cells.front().text, kTrialName);
  }
  EXPECT_GE(chart.plot.width, size.width / 3.0);
  EXPECT_GE(chart.plot.height, 4 * chart.lineHeight);
  EXPECT_GE(chart.flowTicks.size(), 2u);
  EXPECT_GE(chart.monthTicks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, ChartFigureTextTest, ::testing::ValuesIn(figureCases()),
                         testing::CaseName());

}  // namespace
}  // namespace tolvaru

namespace tolvaru {
namespace {

// A run whose flows the axis scales by 10⁶ (or 10⁻⁶).
FlowRows scaledRun(double flow) {
  FlowRows rows;
  rows.startRun(RunInputs{});
  for (std::int64_t month = 1; month <= 3; ++month)
    rows.append(month, flow * static_cast<double>(month));
  return rows;
}

// The flow axis's "×10⁶" drawn as "Debi (×10", the exponent's digits raised
// in a smaller size of the same font, and " m³/sn)": on screen smaller, in
// the figure no smaller than its 9 pt; no superscript digit, which fonts lack.
TEST(ScaledAxisTitle, TheExponentIsDrawnRaisedAndSmallerAndNeverBelowTheFiguresPoints) {
  struct Case {
    const char* name;
    double flow;
    bool figure;
    const char* exponent;
  };
  const Case cases[] = {
      {"screen, a million", 2e6, false, "6"},
      {"screen, a millionth", 2e-6, false, "−6"},
      {"figure, a million", 2e6, true, "6"},
      {"figure, 10³⁰⁰", 2e300, true, "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPainter painter(1);
    const FlowRows rows = scaledRun(c.flow);
    if (c.figure) {
      drawFigure(painter, figureSize(640, 400), rows, ChartNumbers{",", "."}, kInputLabels);
    } else {
      drawHydrograph(painter, rows, 640, 400, kReportColours, ChartNumbers{",", "."}, kInputLabels,
                     1);
    }
    const RecordingPainter::Text* before = nullptr;
    const RecordingPainter::Text* exponent = nullptr;
    const RecordingPainter::Text* after = nullptr;
    for (std::size_t i = 0; i + 2 < painter.texts.size(); ++i) {
      if (painter.texts[i].text == "Debi (×10") {
        before = &painter.texts[i];
        exponent = &painter.texts[i + 1];
        after = &painter.texts[i + 2];
      }
    }
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(exponent->text, c.exponent);
    EXPECT_EQ(after->text, " m³/sn)");
    EXPECT_LT(exponent->box.top, before->box.top) << "raised";
    EXPECT_EQ(after->box.top, before->box.top);
    EXPECT_EQ(after->size, before->size);
    if (c.figure) {
      EXPECT_GE(exponent->size, kLeastTextPixels);
    } else {
      EXPECT_LT(exponent->size, before->size) << "smaller";
      EXPECT_NEAR(exponent->size, before->size * kExponentShare, 1e-9);
    }
    // Side by side: the exponent where the text before it ends, the rest after it.
    painter.setTextSize(before->size);
    const double exponentLeft = before->box.left + painter.textWidth(before->text);
    EXPECT_DOUBLE_EQ(exponent->box.left, exponentLeft);
    painter.setTextSize(exponent->size);
    EXPECT_DOUBLE_EQ(after->box.left, exponentLeft + painter.textWidth(exponent->text));
    for (const RecordingPainter::Text& text : painter.texts) {
      for (std::string_view superscript : {"⁰", "⁶", "⁻"}) {  // "m³" is Latin-1, in every font
        EXPECT_EQ(text.text.find(superscript), std::string::npos) << text.text;
      }
    }
  }
}

}  // namespace
}  // namespace tolvaru
