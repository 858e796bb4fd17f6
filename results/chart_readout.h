#pragma once

#include "results/chart_geometry.h"
#include "results/chart_legend.h"
#include "results/flow_rows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

struct ChartTrial;

// The readout of the month the user points at or steps to: its text, the
// lines it is drawn in, and, where the readout of every run would cover too
// much of the plot, the legend's column of the month's flows instead.

// The readout at the top of the plot at the chosen month: its lines in a
// box over at most kReadoutShare of the plot's area; no lines where not
// even one fits.
struct ChartReadout {
  ChartRect box{0, 0, 0, 0};
  std::vector<std::string> lines;
};
inline constexpr double kReadoutShare = 0.25;

// A flow as the readout and the legend's month column write it: with the
// table copy's three decimals, the locale's separators ("1.234,050").
std::string readoutValueText(double flow, const ChartNumbers& numbers);

// The readout of a month: the flow of each run at that month, "12. ay:
// 1. hesaplama 0,415 m³/sn; 2. hesaplama 0,398 m³/sn"; runs without that
// month are left out. The trial's flow comes last ("; Deneme 0,500 m³/sn").
std::string monthReadout(const FlowRows& rows, std::int64_t month, const ChartNumbers& numbers,
                         const ChartTrial* trial = nullptr);

// The readout in lines no wider than `width`, broken after its "; ", at most
// `most` of them (the last ending in "…" where runs are left out; with
// `keepLast`, the line before the last, the last entry, the trial's, kept).
std::vector<std::string> readoutLines(std::string_view readout, double width,
                                      const ChartMetrics& metrics, std::size_t most,
                                      bool keepLast = false);

// What the layout measures the month column and the readout by: the widest
// flow any month can show (the largest magnitude, its sign and its digits
// at their widest) and the widest month's name.
struct ReadoutExemplars {
  std::string flow;
  std::string month;
  std::string column;  // the wider of the two: the month column's width
};
ReadoutExemplars readoutExemplars(double lowest, double highest, std::int64_t lastMonth,
                                  const ChartNumbers& numbers, const ChartMetrics& metrics);

// Whether the readout of every run and the trial, each at the widest flow,
// fits its share of `plot`.
bool readoutFits(const FlowRows& rows, const ChartTrial* trial, const ReadoutExemplars& widest,
                 const ChartRect& plot, const ChartMetrics& metrics, double gap);

// `table` with a last column headed by month `month`'s name and, per row, that
// month's flow ("–" where the run has none); heading and flows blank for no
// month. `table`'s rows are the runs', then the trial's where it keeps one.
void addMonthColumn(LegendTable& table, const FlowRows& rows, const ChartTrial* trial,
                    std::int64_t month, const ChartNumbers& numbers,
                    const ReadoutExemplars& widest);

// The readout of `month` placed at the top of `plot`, centred on `x` where
// it can be, in as many lines as fit its share.
ChartReadout placeReadout(const FlowRows& rows, const ChartTrial* trial, std::int64_t month,
                          const ChartNumbers& numbers, double x, const ChartRect& plot,
                          const ChartMetrics& metrics, double gap);

}  // namespace tolvaru
