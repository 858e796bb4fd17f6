#pragma once

#include "results/chart_geometry.h"
#include "results/flow_rows.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The hydrograph's legend as a small table: a line sample, the run's name,
// and one column per input that differs between the runs, headed by its
// label; laid out at the scale it is drawn at, every text inside its box.

// "3. hesaplama": the name of run `run` (from 0).
std::string runName(std::size_t run);
// "3. ay": the name of month `month`, as the readout and the legend's month
// column head it.
std::string monthName(std::int64_t month);

// The name of the trial drawn beside the runs, and the rainfall cell of a
// variable run (which the trial's rainfall box shows too).
inline constexpr std::string_view kTrialName = "Deneme";
inline constexpr std::string_view kVariableCell = "değişken";

// Which inputs differ between the runs and, given its inputs, the trial
// drawn beside them (so that a trial with another coefficient is told
// apart from the run it came from). A variable run never uses the rainfall
// field, so its value counts for nothing; the rainfall differs where
// variable runs stand beside constant ones.
struct DifferingInputs {
  std::vector<bool> differs;  // per input label
  bool mixed = false;         // variable runs among constant ones
};
DifferingInputs differingInputs(const FlowRows& rows, std::size_t labels,
                                const RunInputs* trial = nullptr);

// A legend value: at most six significant digits in the locale's format,
// exponent form only where the fixed one would be long ("1,23457e+300").
std::string legendValueText(double value, const ChartNumbers& numbers);

// The table's texts: the headings of the input columns and, per run, its
// name and then its value under each heading ("değişken" for the rainfall
// of a variable run); then, given a trial's inputs, the trial's row, kept
// in the legend however many runs are left out.
struct LegendTable {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;  // [run][0]: the name, then one per heading
  // The last row (the trial's) stays in the legend when runs are left out.
  bool keepLast = false;
  // Texts measured for the columns' widths but never drawn, one per column
  // from the names' (none where empty): a column keeps its width while its
  // texts change.
  std::vector<std::string> exemplars;
  // The last column holds numbers, each set to the right of its column.
  bool numbersLast = false;
};
LegendTable legendTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                        const ChartNumbers& numbers, const RunInputs* trial = nullptr);

// A line of text, left-aligned and centred in the height of its box, which
// is as wide as the text measures.
struct ChartText {
  ChartRect box;
  std::string text;
};

struct ChartLegendRow {
  std::size_t run;
  ChartPoint sampleFrom, sampleTo;
  std::vector<ChartText> cells;
};

struct ChartLegend {
  ChartRect box{0, 0, 0, 0};  // everything below stands inside it
  bool beside = false;        // beside the plot, else below it
  std::vector<ChartText> headings;
  std::vector<ChartLegendRow> rows;  // the runs shown, from the first
  ChartText more{};       // "… ve N hesaplama daha" when runs are left out, else no text
  std::size_t bands = 1;  // lines per run: the columns go on in further lines where narrow
};

// The pen width of the samples and how long they are: three periods of the
// longest dash pattern, so that solid, dashed, dotted and dash-dotted are
// told apart at a glance.
inline constexpr double kLegendPenWidth = 2;
double dashPeriod(ChartDash dash, double penWidth);
double legendSampleLength(double scale);

// `table` with its names alone and, where it holds numbers, its last column.
LegendTable namesAlone(LegendTable table);

// Lays `table` out in the box at (left, top) at most `width` wide and
// `height` high: as many runs as fit, then "… ve N hesaplama daha".
ChartLegend arrangeLegend(const LegendTable& table, const ChartMetrics& metrics, double scale,
                          double left, double top, double width, double height);

// What tells each run apart in one line, with each value in full, for
// screen readers: "n. hesaplama", then the inputs whose values differ
// between the runs, under their labels ("1. hesaplama — Katsayı2: 0"), and
// "değişken yağış" for a variable run among constant ones; nothing more
// where all runs share their inputs. The inputs differ as the legend's
// columns do, the trial's (`trial`) counted.
std::vector<std::string> legendEntries(const FlowRows& rows,
                                       std::span<const std::string_view> inputLabels,
                                       const ChartNumbers& numbers,
                                       const RunInputs* trial = nullptr);

}  // namespace tolvaru
