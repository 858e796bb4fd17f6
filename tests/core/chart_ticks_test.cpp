#include "results/chart_ticks.h"
#include "results/chart_legend.h"
#include "results/hydrograph.h"
#include "results/run_inputs.h"
#include "runtime/numbers.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

// A tick value is a round decimal: its shortest text has at most two
// significant digits (drift from a running sum or an inexact power of ten
// shows as seventeen: 0.010000000000000002).
std::size_t digitsOf(double value) {
  std::string text = plainNumberText(value);
  // The digits of an exponent must not count. Where the text has no 'e', find gives npos and
  // substr keeps all of it.
  text = text.substr(0, text.find('e'));
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  const std::size_t first = digits.find_first_not_of('0');
  // Zeros at both ends drop out: 0.06 gives "006", whose first and last other digit is the 6, so
  // 1. Zero itself has no such digit and counts 0.
  return first == std::string::npos ? 0 : digits.find_last_not_of('0') - first + 1;
}

TEST(Ticks, MonthTicksAreWholeMonthsOfEveryRunFromOneToFortyMonths) {
  for (std::int64_t months = 1; months <= 40; ++months) {
    FlowRows rows;
    for (std::int64_t m = 1; m <= months; ++m) rows.append(m, 0.1 * static_cast<double>(m));
    for (double width : {kLeastChartWidth, 640.0, 1800.0}) {
      const ChartLayout chart = layoutHydrograph(rows, width, 400, {}, ChartNumbers{",", "."});
      ASSERT_FALSE(chart.monthTicks.empty()) << months;
      // A run of one month has a single month to mark, so two ticks are asked for only from two
      // months on.
      if (months >= 2) {
        EXPECT_GE(chart.monthTicks.size(), 2u) << months << " months, " << width;
      }
      for (const ChartTick& tick : chart.monthTicks) {
        // stoll stops at the first character that is no digit, so a label such as "2.5" would come
        // back as "2" and fail the comparison below.
        const std::int64_t month = std::stoll(tick.label);
        EXPECT_EQ(tick.label, std::to_string(month));
        EXPECT_GE(month, 1);
        EXPECT_LE(month, months);
        EXPECT_DOUBLE_EQ(tick.position, chart.xOfMonth(month));
      }
    }
    // With fewer than two ticks the loop body never runs, so ticks[1] is not read past the end.
    const std::vector<std::int64_t> ticks = monthTickValues(1, months, 6);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i] - ticks[i - 1], ticks[1] - ticks[0]) << months;
    }
  }
}

TEST(Ticks, FlowTicksAreExactMultiplesOfTheStepFromTinyToHugeFlows) {
  for (int exponent = -300; exponent <= 300; exponent += 3) {
    for (double mantissa : {1.0, 2.3, 7.7}) {
      const double high = mantissa * std::pow(10.0, exponent);
      // The second low, a third of high below zero, makes the range cross zero.
      for (double low : {0.0, -high / 3}) {
        const std::string at = std::to_string(low) + " .. " + plainNumberText(high);
        const std::vector<double> ticks = niceTicks(low, high, 6);
        ASSERT_GE(ticks.size(), 2u) << at;
        ASSERT_LE(ticks.size(), 6u) << at;
        const TickStep step = niceStep(low, high, 6);
        EXPECT_TRUE(step.digit == 1 || step.digit == 2 || step.digit == 5) << at;
        for (double tick : ticks) {
          EXPECT_LE(digitsOf(tick), 2u) << at << ": " << plainNumberText(tick);
          // The slack is a billionth of one step, not a fixed amount: for flows near 1e-300 a
          // fixed slack would let any tick pass.
          EXPECT_GE(tick, low - tickValue(1, step) * 1e-9) << at;
          EXPECT_LE(tick, high + tickValue(1, step) * 1e-9) << at;
        }
        FlowRows rows;
        rows.append(1, low);
        rows.append(2, high);
        const ChartLayout chart = layoutHydrograph(rows, 640, 400, {}, ChartNumbers{",", "."});
        ASSERT_GE(chart.flowTicks.size(), 2u) << at;
        // Positions grow downwards, so the last tick is at the plot's top and the first at its
        // bottom. The axis must end on ticks even where the highest flow is no multiple of the
        // step.
        EXPECT_NEAR(chart.flowTicks.back().position, chart.plot.top, 1e-6) << at;
        EXPECT_NEAR(chart.flowTicks.front().position, chart.plot.top + chart.plot.height, 1e-6)
            << at;
        for (const ChartTick& tick : chart.flowTicks) {
          EXPECT_LE(tick.label.size(), 7u) << at << ": " << tick.label;  // "-0,0005"
          EXPECT_GE(tick.position, chart.plot.top - 1e-6) << at;
          EXPECT_LE(tick.position, chart.plot.top + chart.plot.height + 1e-6) << at;
        }
      }
    }
  }
}

TEST(Ticks, AStepIsItsDecimalExactly) {
  // A step is a digit and a power of ten, so three steps of {2, -2} are 3 × 2 × 10^-2 = 0.06. The
  // comparison is exact on purpose: 7 * 0.1 in doubles is 0.7000000000000001, not 0.7.
  EXPECT_EQ(tickValue(1, {1, -2}), 0.01);
  EXPECT_EQ(tickValue(3, {2, -2}), 0.06);
  EXPECT_EQ(tickValue(7, {1, -1}), 0.7);
  EXPECT_EQ(tickValue(-3, {5, 299}), -1.5e300);
  // 5e-400 is too small for a double, yet no steps of it must still be zero.
  EXPECT_EQ(tickValue(0, {5, -400}), 0.0);
  EXPECT_EQ(tickLabel(3, {2, -2}, ChartNumbers{",", "."}), "0,06");
  EXPECT_EQ(tickLabel(4, {5, 5}, ChartNumbers{",", "."}), "2.000.000");
}

struct ValueCase {
  const char* name;
  double value;
  const char* text;
};

class LegendValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LegendValueTest, HasAtMostSixSignificantDigitsInTheLocalesFormat) {
  EXPECT_EQ(legendValueText(GetParam().value, ChartNumbers{",", "."}), GetParam().text);
}

// Rounding to six digits fills with zeros, so 1234567 shows as 1.234.570. The subnormal 1e-320 is
// held with few bits, and its nearest double reads 9.99989e-321.
INSTANTIATE_TEST_SUITE_P(
    Table, LegendValueTest,
    ::testing::Values(ValueCase{"Zero", 0, "0"}, ValueCase{"Short", 12.5, "12,5"},
                      ValueCase{"Long", 12.3456789, "12,3457"},
                      ValueCase{"Thousands", 1234567, "1.234.570"},
                      ValueCase{"Negative", -0.25, "-0,25"},
                      ValueCase{"Huge", 1.8667861409796895e300, "1,86679e+300"},
                      ValueCase{"Subnormal", 1e-320, "9,99989e-321"},
                      ValueCase{"Small", 0.000123456789, "0,000123457"},
                      ValueCase{"Tiny", 0.0000123, "1,23e-05"}),
    testing::CaseName());

TEST(Readout, BreaksBetweenRunsToFitItsWidthAndSaysWhereRunsAreLeftOut) {
  const ChartMetrics metrics;  // 7 pixels a character
  const std::string readout =
      "4. ay: 1. hesaplama 0,932 m³/sn; 2. hesaplama 0,5 m³/sn; "
      "3. hesaplama 12 m³/sn";
  EXPECT_EQ(readoutLines(readout, 1000, metrics, 5), std::vector<std::string>{readout});
  // Forty characters fit on a line. The first run takes 32 with its prefix and the second 23, so
  // they cannot share one; nor can the second and the third, at 23 + 1 + 21 = 45.
  EXPECT_EQ(readoutLines(readout, 7 * 40, metrics, 5),
            (std::vector<std::string>{"4. ay: 1. hesaplama 0,932 m³/sn;", "2. hesaplama 0,5 m³/sn;",
                                      "3. hesaplama 12 m³/sn"}));
  EXPECT_EQ(
      readoutLines(readout, 7 * 40, metrics, 2),
      (std::vector<std::string>{"4. ay: 1. hesaplama 0,932 m³/sn;", "2. hesaplama 0,5 m³/sn; …"}));
  // A run wider than the box goes on in its words.
  EXPECT_EQ(readoutLines("4. ay: 1. hesaplama 0,932 m³/sn", 7 * 20, metrics, 5),
            (std::vector<std::string>{"4. ay: 1. hesaplama", "0,932 m³/sn"}));
}

// Whatever the width and the lines allowed, no line of the readout is wider
// than its box, unless it is a single word wider than the box itself.
TEST(Readout, NoLineIsWiderThanItsBox) {
  const ChartMetrics metrics;  // 7 pixels a character
  const std::string readout =
      "4. ay: 1. hesaplama 0,932 m³/sn; 2. hesaplama 0,5 m³/sn; 3. hesaplama 12 m³/sn; "
      "4. hesaplama 1.234,56 m³/sn; Deneme 0,25 m³/sn";
  std::size_t cut = 0;
  for (double width = 7 * 8; width <= 7 * 90; width += 3.5) {
    for (std::size_t most : {1u, 2u, 3u, 4u, 9u}) {
      for (bool keepLast : {false, true}) {
        const std::vector<std::string> lines =
            readoutLines(readout, width, metrics, most, keepLast);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), most) << width;
        for (const std::string& line : lines) {
          const bool oneWord = line.find(' ') == std::string::npos;
          EXPECT_TRUE(metrics.widthOf(line) <= width || oneWord)
              << "\"" << line << "\" in " << width << ", at most " << most;
        }
        if (lines.back().ends_with("…")) ++cut;
      }
    }
  }
  EXPECT_GT(cut, 0u);  // the cases left runs out
}

// A legend's heading breaks between its words only where the table would
// not fit: a table exactly as wide as its box keeps it in one line and one
// band; a heading whose column is exactly as wide as its first words keeps
// them on one line.
TEST(Legend, HeadingsBreakOnlyPastTheirWidth) {
  ChartMetrics metrics;
  metrics.characterWidth = 10;
  const LegendTable table{{"aa bbb cccccc"}, {{"r", "1"}}, false, {}, false};
  auto headingTexts = [](const ChartLegend& legend) {
    std::vector<std::string> texts;
    for (const ChartText& heading : legend.headings) texts.push_back(heading.text);
    return texts;
  };
  // The sample, the gap, the name, the column gap, the heading: the whole table.
  const double whole = legendSampleLength(1) + 4 + 10 + 8 + 130;
  const ChartLegend fits = arrangeLegend(table, metrics, 1, 0, 0, whole, 400);
  EXPECT_EQ(fits.bands, 1u);
  EXPECT_EQ(headingTexts(fits), std::vector<std::string>{"aa bbb cccccc"});
  EXPECT_LE(fits.box.width, whole);
  // Narrower by the heading's last word: its column is as wide as that word,
  // which is as wide as "aa bbb".
  const ChartLegend narrow = arrangeLegend(table, metrics, 1, 0, 0, whole - 70, 400);
  EXPECT_EQ(narrow.bands, 1u);
  EXPECT_EQ(headingTexts(narrow), (std::vector<std::string>{"aa bbb", "cccccc"}));
  EXPECT_LE(narrow.box.width, whole - 70);
}

// The legend stands beside the plot wherever it fits there and shows as
// many runs as below.
TEST(Legend, StandsBesideThePlotWhereItFits) {
  FlowRows rows;
  for (int run = 0; run < 2; ++run) {
    rows.startRun(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}});
    for (int m = 1; m <= 3; ++m) rows.append(m, 0.1 * m);
  }
  for (double width : {640.0, 1000.0}) {
    const ChartLayout chart = layoutHydrograph(rows, width, 400, {}, ChartNumbers{",", "."});
    EXPECT_TRUE(chart.legend.beside) << width;
    EXPECT_EQ(chart.legend.rows.size(), 2u) << width;
    EXPECT_GE(chart.legend.box.left, chart.plot.left + chart.plot.width) << width;
  }
}

}  // namespace
}  // namespace tolvaru
