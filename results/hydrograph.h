#pragma once

#include "results/flow_rows.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The hydrograph of every run in a results list, laid out for a drawing
// area of a given size: the platform layers only draw its lines, rectangles
// and texts (see chart_drawing.h).

struct ChartPoint {
  double x, y;  // pixels from the drawing area's top-left corner
};

struct ChartRect {
  double left, top, width, height;
};

struct ChartTick {
  double position;  // pixels: x for the month axis, y for the flow axis
  std::string label;
};

enum class ChartDash { solid, dashed, dotted, dashDotted };

struct ChartSeries {
  std::string legend;  // "1. hesaplama — Katsayı2: 0,1", ...
  std::uint32_t rgb;   // 0xRRGGBB
  ChartDash dash = ChartDash::solid;
  bool marked = false;  // few months: each point gets a mark
  std::vector<ChartPoint> points;
};

// What the platform's text measures, in pixels: an average character
// width, a line height, and the width of a text (estimated from the
// average width when the platform gives none).
struct ChartMetrics {
  double characterWidth = 7;
  double lineHeight = 16;
  std::function<double(std::string_view)> textWidth;
  double widthOf(std::string_view text) const;
};

// How the locale writes numbers.
struct ChartNumbers {
  std::string_view decimalSeparator = ".";
  std::string_view groupSeparator = "";  // between groups of three digits
};

struct ChartLayout {
  ChartRect plot;
  std::vector<ChartTick> monthTicks;
  std::vector<ChartTick> flowTicks;
  double zeroY = 0;  // the zero line, inside the plot
  std::vector<ChartSeries> series;
  std::string monthTitle = "Ay";
  // With "×10ⁿ " before the unit when the labels are scaled.
  std::string flowTitle = "Debi (m³/sn)";
  ChartRect legend;                      // where the legend's lines stand
  std::vector<std::string> legendLines;  // one per series shown, then "… ve N hesaplama daha"
  std::int64_t firstMonth = 1;           // at the plot's left edge
  std::int64_t lastMonth = 1;            // at its right edge

  double xOfMonth(std::int64_t month) const;
  // The month nearest to `x`, within the months shown.
  std::int64_t monthAt(double x) const;
};

// The smallest chart that lays out without overlapping texts.
inline constexpr double kLeastChartWidth = 420;
inline constexpr double kLeastChartHeight = 260;

// Round tick values (1, 2 or 5 × 10^n apart) covering [low, high], at most
// about `most` of them.
std::vector<double> niceTicks(double low, double high, int most);

// A tick value as its axis shows it: as many decimals as the step needs,
// the locale's separators, "-" before negatives.
std::string tickText(double value, double step, const ChartNumbers& numbers);

// At most four points per pixel column (first, lowest, highest, last), so
// a million rows draw as fast as a few hundred and every peak stays.
std::vector<ChartPoint> decimate(const std::vector<ChartPoint>& points);

// What tells each run apart from the other runs of the list: "n. hesaplama",
// then the inputs whose values differ between the runs, under their labels
// ("1. hesaplama — Katsayı2: 0"), and "değişken yağış" for a variable run
// among constant ones; nothing more where all runs share their inputs.
std::vector<std::string> legendEntries(const FlowRows& rows,
                                       std::span<const std::string_view> inputLabels,
                                       const ChartNumbers& numbers);

ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& metrics, const ChartNumbers& numbers,
                             std::span<const std::string_view> inputLabels = {});

// For screen readers: "2 hesaplama, 5 ay; en yüksek debi 0.115 m3/sn (1. hesaplama, 3. ay)",
// then the legend's entries.
std::string hydrographSummary(const FlowRows& rows,
                              std::span<const std::string_view> inputLabels = {},
                              const ChartNumbers& numbers = {});

// The readout of a month the user points at or steps to: the flow of each
// run at that month, "12. ay: 1. hesaplama 0,415 m³/sn; 2. hesaplama
// 0,398 m³/sn"; runs without that month are left out.
std::string monthReadout(const FlowRows& rows, std::int64_t month, const ChartNumbers& numbers);

// The colour and the dash of the series of run `run` (from 0): together
// distinct for 28 runs, the colours distinct for colour-blind eyes too.
std::uint32_t seriesColour(std::size_t run);
ChartDash seriesDash(std::size_t run);

}  // namespace tolvaru
