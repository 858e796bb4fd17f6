#pragma once

#include "results/flow_rows.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The hydrograph of every run in a results list, laid out for a drawing
// area of a given size: the platform layers only draw its lines, rectangles
// and texts.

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

struct ChartSeries {
  std::string legend;  // "1. hesaplama", ...
  std::uint32_t rgb;   // 0xRRGGBB
  std::vector<ChartPoint> points;
};

// What the platform's text measures: an average character width and a line
// height, in pixels.
struct ChartMetrics {
  double characterWidth = 7;
  double lineHeight = 16;
};

struct ChartLayout {
  ChartRect plot;
  std::vector<ChartTick> monthTicks;
  std::vector<ChartTick> flowTicks;
  double zeroY = 0;  // the zero line, inside the plot
  std::vector<ChartSeries> series;
  std::string monthTitle = "Ay";
  std::string flowTitle = "Debi (m3/sn)";
  ChartRect legend;  // where the legend's lines stand, one per series
};

// Round tick values (1, 2 or 5 × 10^n apart) covering [low, high], at most
// about `most` of them.
std::vector<double> niceTicks(double low, double high, int most);

// A tick value as its axis shows it: as many decimals as the step needs,
// the locale's decimal separator, "-" before negatives.
std::string tickText(double value, double step, std::string_view decimalSeparator);

// At most four points per pixel column (first, lowest, highest, last), so
// a million rows draw as fast as a few hundred and every peak stays.
std::vector<ChartPoint> decimate(const std::vector<ChartPoint>& points);

ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& metrics, std::string_view decimalSeparator);

// For screen readers: "2 hesaplama, 5 ay; en yüksek debi 0.115 m3/sn (1. hesaplama, 3. ay)".
std::string hydrographSummary(const FlowRows& rows);

// The colour of the series of run `run` (from 0): distinct for colour-blind
// eyes too, on light and dark backgrounds.
std::uint32_t seriesColour(std::size_t run);

}  // namespace tolvaru
