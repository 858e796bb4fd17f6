#pragma once

#include "results/chart_geometry.h"
#include "results/chart_legend.h"
#include "results/chart_readout.h"
#include "results/chart_ticks.h"
#include "results/flow_rows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The hydrograph of every run in a results list, laid out for a drawing
// area of a given size: the platform layers only draw its lines, rectangles
// and texts (see chart_drawing.h).

struct ChartTick {
  double position;  // pixels: x for the month axis, y for the flow axis
  std::string label;
};

struct ChartSeries {
  std::string legend;  // "1. hesaplama — Katsayı2: 0,1", ...
  std::uint32_t rgb;   // 0xRRGGBB
  ChartDash dash = ChartDash::solid;
  bool marked = false;  // few months: each point gets a mark
  std::vector<ChartPoint> points;
};

struct ChartLayout {
  ChartRect plot;
  std::vector<ChartTick> monthTicks;
  std::vector<ChartTick> flowTicks;
  double zeroY = 0;  // the zero line, inside the plot
  std::vector<ChartSeries> series;
  std::string monthTitle = "Ay";
  // With "×10ⁿ " before the unit when the labels are scaled; drawn as the
  // text before the exponent, its digits ("6", "−3") raised, and the rest.
  std::string flowTitle = "Debi (m³/sn)";
  std::string flowTitleBefore;
  std::string flowExponent;  // empty: not scaled
  std::string flowTitleAfter;
  ChartLegend legend;
  // Where the readout of every run would cover more than its share of the
  // plot, the legend's last column holds the month's flows ("3. ay"), blank
  // while no month is chosen, its width kept as the pointer moves.
  bool monthColumn = false;
  ChartReadout readout;         // of the chosen month, if any
  double lineHeight = 16;       // between lines of text, pixels
  std::int64_t firstMonth = 1;  // at the plot's left edge
  std::int64_t lastMonth = 1;   // at its right edge

  double xOfMonth(std::int64_t month) const;
  // The month nearest to `x`, within the months shown.
  std::int64_t monthAt(double x) const;
};

// A trial drawn beside the runs (results/trial.h): its reported flow of
// each month from 1. It is no run: drawn in kTrialColour, dashed, and named
// kTrialName in the legend, the readout and the summary.
struct ChartTrial {
  std::span<const double> flows;
  // Its inputs, for its values in the legend's columns; none: its name alone.
  const RunInputs* inputs = nullptr;
  // While the flow axis is held ("Ekseni sabitle"): the lowest and highest
  // flow the axis spans for the trial in place of its flows, so that a
  // change of the trial leaves the axis as it stands. None: its flows.
  struct FlowSpan {
    double low = 0;
    double high = 0;
  };
  std::optional<FlowSpan> heldFlows = std::nullopt;
};
inline constexpr std::uint32_t kTrialColour = 0x000000;
inline constexpr ChartDash kTrialDash = ChartDash::dashed;

// The months the chart of `rows` spans: from 1 to the last month of any run
// or of the trial.
struct ChartMonths {
  std::int64_t first = 1;
  std::int64_t last = 1;
};
ChartMonths chartMonths(const FlowRows& rows, const ChartTrial* trial = nullptr);
// The chart has a flow to point at: a row, or a month of the trial.
bool hasFlows(const FlowRows& rows, const ChartTrial* trial);

// The smallest chart that lays out without overlapping texts.
inline constexpr double kLeastChartWidth = 420;
inline constexpr double kLeastChartHeight = 260;

// At most four points per pixel column (first, lowest, highest, last), so
// a million rows draw as fast as a few hundred and every peak stays.
std::vector<ChartPoint> decimate(const std::vector<ChartPoint>& points);

inline constexpr std::int64_t kNoReadout = -1;

// The chart laid out for `width` × `height` pixels at `scale` pixels per
// standard pixel (the margins and the legend's samples grow with it, the
// texts as `metrics` measure them). A trial, when given, is the last series
// and the legend's last row. `cursorMonth`, when above 0, is the month the
// readout (and the legend's month column) reads; 0 while the user points at
// none, kNoReadout for a chart that never reads a month (a figure), whose
// legend keeps no room for the month column.
ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& metrics, const ChartNumbers& numbers,
                             std::span<const std::string_view> inputLabels = {}, double scale = 1,
                             const ChartTrial* trial = nullptr, std::int64_t cursorMonth = 0);

// For screen readers: "2 hesaplama, 5 ay; en yüksek debi 0.115 m3/sn (1. hesaplama, 3. ay)",
// then the legend's entries, then the trial's months and peak
// ("Deneme: 12 ay, en yüksek debi 0.5 m3/sn (12. ay)").
std::string hydrographSummary(const FlowRows& rows,
                              std::span<const std::string_view> inputLabels = {},
                              const ChartNumbers& numbers = {}, const ChartTrial* trial = nullptr);

// The colour and the dash of the series of run `run` (from 0): together
// distinct for 28 runs, the colours distinct for colour-blind eyes too; the
// dashes change each time the colours start again.
std::span<const std::uint32_t> seriesColours();
std::uint32_t seriesColour(std::size_t run);
ChartDash seriesDash(std::size_t run);

}  // namespace tolvaru
