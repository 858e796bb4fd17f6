// "Bileşenleri göster": the run's series against its water balance, their
// chart as the painter is asked to draw it, the view's months and texts,
// and values too large, too small or no number at all.
#include "results/components.h"
#include "results/components_chart.h"
#include "results/components_view.h"

#include "model/basin.h"
#include "results/table_text.h"
#include "tests/core/recording_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::contains;
using testing::overlap;
using testing::RecordingPainter;

const RunInputs kSmallBasin{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
const RunInputs kVariableBasin{true, {3.5, 0, 0.3, 0.15, 0.02, 1000, 250}};
const std::vector<double> kVariableRain = {0.1, 0.3, 0, 0.25, 0.05};

// A run appended to `list` as a run appends it: each month's reported flow.
void appendRun(ResultList& list, const RunInputs& inputs, const std::vector<double>& rainfall) {
  list.startRun(inputs);
  BasinState state = initialState(inputs.basin);
  std::int64_t month = 1;
  for (const double rain : rainfall)
    list.append(month++, stepMonth(state, inputs.basin, rain), rain);
  list.publish();
}

// The water balance's numbers as its table writes them, a row per month.
struct BalanceRows final : TableWriter {
  std::vector<std::vector<double>> rows;
  std::vector<double> row;
  void text(std::string_view) override {}
  void number(double value, int) override { row.push_back(value); }
  void whole(std::size_t value) override { row.push_back(static_cast<double>(value)); }
  void endRow() override {
    if (!row.empty()) rows.push_back(row);
    row.clear();
  }
};

// The series of a constant and of a variable run are the rows of their
// water balance: rainfall, S, G and Q as they stand there, Qs and Qg over
// the seconds of a month.
TEST(Components, SeriesAreTheRunsWaterBalanceRows) {
  ResultList list;
  appendRun(list, kSmallBasin, {0.1, 0.1, 0.1, 0.1});
  appendRun(list, kVariableBasin, kVariableRain);
  const double seconds = static_cast<double>(kSecondsPerMonth);
  for (const std::size_t row : {std::size_t{2}, std::size_t{6}}) {
    SCOPED_TRACE(row);
    BalanceRows balance;
    writeRunBalance(list.rows(), row, balance);
    const RunComponents components = runComponents(list.rows(), row, list.published());
    ASSERT_EQ(components.months(), balance.rows.size());
    EXPECT_EQ(components.run, row < 4 ? 0u : 1u);
    for (std::size_t m = 0; m < balance.rows.size(); ++m) {
      // Ay, Yağış, V, S, Qs, I, G, Qg, T, Q, Debi.
      const std::vector<double>& b = balance.rows[m];
      const auto month = static_cast<std::int64_t>(b[0]);
      EXPECT_EQ(month, components.firstMonth + static_cast<std::int64_t>(m));
      EXPECT_EQ(components.at(Component::rainfall, month), b[1]);
      EXPECT_EQ(components.at(Component::surface, month), b[3]);
      EXPECT_EQ(components.at(Component::surfaceFlow, month), b[4] / seconds);
      EXPECT_EQ(components.at(Component::ground, month), b[6]);
      EXPECT_EQ(components.at(Component::groundFlow, month), b[7] / seconds);
      EXPECT_EQ(components.at(Component::flow, month), b[9]);
    }
  }
  // The small basin's stores in its third month, as worked out by hand.
  const RunComponents small = runComponents(list.rows(), 0, list.published());
  EXPECT_EQ(small.at(Component::surface, 3), 1'500'000);
  EXPECT_EQ(small.at(Component::ground, 3), 150'000);
  // Only the months the list shows.
  EXPECT_EQ(runComponents(list.rows(), 0, 2).months(), 2u);
}

// What the painter is asked to draw, for each run: three panels over one
// month axis, the rainfall's bars hanging from the top of theirs, as deep
// as the month's rain, no text over another.
TEST(Components, ChartHangsTheRainfallsBarsAboveTheFlowsAndTheStores) {
  ResultList list;
  appendRun(list, kSmallBasin, {0.1, 0.1, 0.1});
  appendRun(list, kVariableBasin, kVariableRain);
  for (const double scale : {1.0, 2.0}) {
    for (const std::size_t row : {std::size_t{0}, std::size_t{3}}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", row " + std::to_string(row));
      const RunComponents components = runComponents(list.rows(), row, list.published());
      RecordingPainter painter(scale);
      const ComponentsLayout chart =
          drawComponents(painter, &components, kLeastComponentsWidth * scale,
                         kLeastComponentsHeight * scale, ChartColours{0xFFFFFF, 0}, {}, scale);
      const ChartRect& rain = chart.panel(ComponentPanel::rainfall).plot;
      const ChartRect& flows = chart.panel(ComponentPanel::flows).plot;
      const ChartRect& stores = chart.panel(ComponentPanel::stores).plot;
      EXPECT_LT(rain.top + rain.height, flows.top);
      EXPECT_LT(flows.top + flows.height, stores.top);
      for (const ChartRect* plot : {&rain, &flows, &stores}) {
        EXPECT_EQ(plot->left, rain.left);
        EXPECT_EQ(plot->width, rain.width);
      }
      // A bar a month in the rainfall's colour, from the top, inside the plot.
      const std::vector<double>& rainfall = components.of(Component::rainfall);
      std::vector<const RecordingPainter::Bar*> bars;
      for (const RecordingPainter::Bar& bar : painter.filledBars) {
        if (bar.clip && contains(rain, bar.box)) bars.push_back(&bar);
      }
      ASSERT_EQ(bars.size(), rainfall.size());
      double deepest = 0;
      for (double r : rainfall) deepest = std::max(deepest, r);
      for (std::size_t m = 0; m < bars.size(); ++m) {
        EXPECT_EQ(bars[m]->rgb, componentStyle(Component::rainfall).rgb);
        EXPECT_NEAR(bars[m]->box.top, rain.top, 1e-9);
        EXPECT_NEAR(bars[m]->box.left + bars[m]->box.width / 2,
                    chart.xOfMonth(components.firstMonth + static_cast<std::int64_t>(m)), 1e-9);
        // As deep as its rain, against the deepest month's.
        const ChartRect& deep =
            bars[static_cast<std::size_t>(std::max_element(rainfall.begin(), rainfall.end()) -
                                          rainfall.begin())]
                ->box;
        EXPECT_NEAR(bars[m]->box.height / deep.height, rainfall[m] / deepest, 1e-9);
      }
      // The rainfall's axis reads 0 at the top and grows downwards.
      const std::vector<ChartTick>& ticks = chart.panel(ComponentPanel::rainfall).ticks;
      ASSERT_GE(ticks.size(), 2u);
      EXPECT_EQ(std::stod(ticks.front().label), 0) << ticks.front().label;
      EXPECT_NEAR(ticks.front().position, rain.top, 1e-9);
      EXPECT_GT(ticks.back().position, ticks.front().position);
      // The flows' and stores' axes grow upwards.
      for (ComponentPanel panel : {ComponentPanel::flows, ComponentPanel::stores}) {
        const std::vector<ChartTick>& up = chart.panel(panel).ticks;
        ASSERT_GE(up.size(), 2u);
        EXPECT_LT(up.back().position, up.front().position);
      }
      // Its titles, its legend's names, a line per flow and store.
      std::vector<std::string> written;
      for (const RecordingPainter::Text& text : painter.texts) written.push_back(text.text);
      // The stores' scaled: "Depolar (×10", "6", " m³)".
      EXPECT_EQ(chart.panel(ComponentPanel::stores).titleBefore, "Depolar (×10");
      for (const char* expected : {"Yağış (m3/m2/ay)", "Debi (m³/sn)", "Depolar (×10", " m³)", "Ay",
                                   "Q", "Qs/2678400", "Qg/2678400", "S", "G"}) {
        EXPECT_NE(std::find(written.begin(), written.end(), expected), written.end()) << expected;
      }
      EXPECT_EQ(painter.polylines.size(), 5u);
      for (std::size_t a = 0; a < painter.texts.size(); ++a) {
        for (std::size_t b = a + 1; b < painter.texts.size(); ++b) {
          EXPECT_FALSE(overlap(painter.texts[a].extent(painter), painter.texts[b].extent(painter)))
              << painter.texts[a].text << " over " << painter.texts[b].text;
        }
      }
    }
  }
}

// The view reads the run of the line selected, steps its months, follows
// the run as it grows and lets it go when the list is cleared.
TEST(Components, ViewReadsTheMonthFollowsTheRunAndForgetsItOnAClear) {
  ResultList list;
  appendRun(list, kSmallBasin, {0.1, 0.1, 0.1});
  ComponentsView view(list);
  EXPECT_EQ(view.components(), nullptr);
  view.show(1);
  ASSERT_NE(view.components(), nullptr);
  EXPECT_EQ(view.title(), "Havza Modeli – Bileşenler – 1. hesaplama");
  const ChartNumbers turkish{",", "."};
  EXPECT_EQ(view.description(turkish).rfind("1. hesaplama, 3 ay; Yağış en yüksek 0,1 m3/m2/ay", 0),
            0u)
      << view.description(turkish);
  EXPECT_EQ(view.press(ViewKey::end).action, ViewAction::monthMoved);
  EXPECT_EQ(view.month(), 3);
  const std::string month3 = view.description(turkish);
  EXPECT_EQ(month3.rfind("3. ay: Yağış 0,1 m3/m2/ay; Q ", 0), 0u) << month3;
  EXPECT_NE(month3.find("; S 1500000 m³; G 150000 m³"), std::string::npos) << month3;
  EXPECT_NE(month3.find("; Qs/2678400 0,112007168459 m³/sn"), std::string::npos) << month3;
  EXPECT_TRUE(view.press(ViewKey::end).taken);  // there already
  EXPECT_EQ(view.press(ViewKey::escape).action, ViewAction::close);
  EXPECT_FALSE(view.press(ViewKey::other).taken);
  // Drawn: six digits, grouped.
  EXPECT_EQ(panelReadout(*view.components(), ComponentPanel::stores, 3, turkish, true),
            "S 1.500.000 m³; G 150.000 m³");

  // The run goes on: its new month is taken.
  list.append(4, 0.1, 0.1);
  list.publish();
  EXPECT_TRUE(view.rowsPublished());
  EXPECT_EQ(view.components()->months(), 4u);
  EXPECT_FALSE(view.rowsPublished());

  list.clear();
  view.rowsCleared();
  EXPECT_EQ(view.components(), nullptr);
  EXPECT_EQ(view.month(), 0);
  EXPECT_EQ(view.description(turkish), kComponentsClearedText);
  EXPECT_EQ(view.title(), kComponentsTitle);
  EXPECT_FALSE(view.press(ViewKey::end).taken);
  EXPECT_FALSE(view.rowsPublished());  // a new run is not the one shown
}

// The pointer's month: each month's slot around its x, none off the plots.
TEST(Components, PointerReadsTheMonthWhoseSlotItIsIn) {
  ResultList list;
  appendRun(list, kSmallBasin, {0.1, 0.1, 0.1, 0.1, 0.1});
  ComponentsView view(list);
  view.show(0);
  RecordingPainter painter(1);
  const ComponentsLayout chart =
      drawComponents(painter, view.components(), 640, 520, ChartColours{0xFFFFFF, 0}, {}, 1);
  const ChartRect& flows = chart.panel(ComponentPanel::flows).plot;
  for (std::int64_t month = 1; month <= 5; ++month) {
    EXPECT_EQ(chart.monthAt(chart.xOfMonth(month)), month);
    view.point(chart, chart.xOfMonth(month), flows.top + 1);
    EXPECT_EQ(view.month(), month);
  }
  EXPECT_TRUE(view.point(chart, 1, 1));  // off the plots
  EXPECT_EQ(view.month(), 0);
}

// Stores far beyond the flows, near the largest double, the least one, and
// values that are no number: nothing drawn is off the page or no number,
// the axes read, and a line breaks where its value is none.
TEST(Components, HugeTinyInfiniteAndNotANumberDrawOnlyNumbers) {
  const double most = std::numeric_limits<double>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  RunComponents components;
  components.values = {{
      {1e300, 5e-324, nan, 0.1},   // rainfall
      {1, 2, inf, 3},              // Q
      {-most, most, 1, nan},       // Qs
      {5e-324, 0, 0, 0},           // Qg
      {1.7e308, 1.7e308, nan, 1},  // S
      {-inf, 0, 1, 2},             // G
  }};
  RecordingPainter painter(1);
  const ComponentsLayout chart =
      drawComponents(painter, &components, 640, 520, ChartColours{0xFFFFFF, 0}, {}, 1, 3);
  const auto finite = [](ChartPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  for (const RecordingPainter::Polyline& line : painter.polylines) {
    for (const ChartPoint& p : line.points) EXPECT_TRUE(finite(p));
  }
  for (const RecordingPainter::Bar& bar : painter.filledBars) {
    EXPECT_TRUE(std::isfinite(bar.box.top) && std::isfinite(bar.box.height));
  }
  for (const RecordingPainter::Line& line : painter.lines) {
    EXPECT_TRUE(finite(line.from) && finite(line.to));
  }
  for (const RecordingPainter::Text& text : painter.texts) {
    EXPECT_TRUE(std::isfinite(text.box.top)) << text.text;
    for (const char* none : {"nan", "inf", "NaN"}) {
      EXPECT_EQ(text.text.find(none), std::string::npos) << text.text;
    }
  }
  for (const ComponentsPanelLayout& panel : chart.panels) {
    EXPECT_GE(panel.ticks.size(), 2u);
    for (const ChartTick& tick : panel.ticks) EXPECT_TRUE(std::isfinite(tick.position));
  }
  // Scaled axes for the huge values: a power of ten in the title.
  EXPECT_FALSE(chart.panel(ComponentPanel::stores).exponent.empty());
  EXPECT_FALSE(chart.panel(ComponentPanel::rainfall).exponent.empty());
  // S breaks at its third month; Qs at its fourth leaves three points.
  const ComponentLine& surface = chart.panel(ComponentPanel::stores).lines[0];
  EXPECT_EQ(surface.component, Component::surface);
  EXPECT_EQ(surface.pieces.size(), 2u);
  // The readout and the summary write no "nan".
  const std::string readout = componentsReadout(components, 3, {}, false);
  EXPECT_EQ(readout.find("nan"), std::string::npos) << readout;
  EXPECT_NE(readout.find("S — m³"), std::string::npos) << readout;
  const std::string summary = componentsSummary(components, {});
  EXPECT_EQ(summary.find("nan"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("inf"), std::string::npos) << summary;
}

// A run stopped at its overflow: its one month shown, the store near the
// largest double on a readable axis.
TEST(Components, ARunStoppedAtItsOverflowShowsItsMonths) {
  ResultList list;
  const RunInputs inputs{false, {1e301, 1, 0.1, 0.1, 0.1, 1.7e308, 0}};
  appendRun(list, inputs, {1});  // the run's second month overflowed and was not appended
  const RunComponents components = runComponents(list.rows(), 0, list.published());
  ASSERT_EQ(components.months(), 1u);
  EXPECT_TRUE(std::isfinite(components.at(Component::surface, 1)));
  RecordingPainter painter(1);
  const ComponentsLayout chart =
      drawComponents(painter, &components, 640, 520, ChartColours{0xFFFFFF, 0}, {}, 1, 1);
  const ComponentsPanelLayout& stores = chart.panel(ComponentPanel::stores);
  EXPECT_FALSE(stores.exponent.empty());
  for (const ChartTick& tick : stores.ticks) {
    EXPECT_TRUE(std::isfinite(tick.position));
    EXPECT_LE(tick.label.size(), 8u) << tick.label;
  }
}

// Cleared: no series, the note in their place.
TEST(Components, AClearedListDrawsItsNote) {
  RecordingPainter painter(1);
  drawComponents(painter, nullptr, 640, 520, ChartColours{0xFFFFFF, 0}, {}, 1);
  ASSERT_EQ(painter.texts.size(), 1u);
  EXPECT_EQ(painter.texts[0].text, kComponentsClearedText);
  EXPECT_TRUE(painter.polylines.empty());
  EXPECT_TRUE(painter.filledBars.empty());
}

// The figure: chart_figure.h's width and resolution, never below the least chart.
TEST(Components, FigureIsTheHydrographsWidthAndNoLowerThanTheLeastChart) {
  const FigureSize small = componentsFigureSize(640, 200);
  EXPECT_EQ(small.width, kLeastFigurePixels);
  EXPECT_GE(small.height, std::lround(kLeastComponentsHeight * small.scale));
  const FigureSize tall = componentsFigureSize(640, 900);
  EXPECT_EQ(tall.width, kLeastFigurePixels);
  EXPECT_LE(tall.height, kLeastFigurePixels * kMostFigureAspect);
}

// The description writes what the arithmetic holds: no binary tails, and a
// tiny value in exponent form, not hundreds of zeros.
TEST(Components, TheDescriptionWritesNumbersToTwelveDigits) {
  const ChartNumbers numbers{",", ""};
  EXPECT_EQ(componentValueText(128895.67000000001, numbers, false), "128895,67");
  EXPECT_EQ(componentValueText(6444.783500000001, numbers, false), "6444,7835");
  EXPECT_EQ(componentValueText(5e-324, numbers, false), "5E-324");
  EXPECT_EQ(componentValueText(1.851851835e10, ChartNumbers{",", "."}, true), "18.518.500.000");
}

}  // namespace
}  // namespace tolvaru
