#include "results/hydrograph.h"

#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tolvaru {
namespace {

constexpr double kMargin = 8;
constexpr double kGap = 4;
constexpr std::size_t kMarkedMonths = 30;  // runs up to this long get a mark at each month
constexpr double kMarkedSpacing = 8;       // and only while the marks stand this far apart
constexpr double kLegendShare = 0.4;       // of the width, at most, for a legend beside the plot
constexpr double kLegendBelowShare = 0.5;  // of the height, at most, for a legend below it
constexpr double kFlowTickSpacing = 1.5;   // lines between flow ticks, at least
constexpr int kMostFlowTicks = 6;
// Absorbs rounding: a fraction of a step on the flow axis, of a pixel for the legend's width.
constexpr double kSlack = 1e-9;

// A number as the chart's texts write it: the shortest digits, the
// locale's decimal separator.
std::string valueText(double value, const ChartNumbers& numbers) {
  return shortestText(value, numbers.decimalSeparator);
}

std::string superscript(int exponent) {
  static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                               "⁵", "⁶", "⁷", "⁸", "⁹"};
  // The sign is written apart and the digits come from the absolute value; each is a string
  // because it takes several bytes in UTF-8.
  std::string out = exponent < 0 ? "⁻" : "";
  for (char c : std::to_string(std::abs(exponent))) {
    out.append(kDigits[static_cast<std::size_t>(c - '0')]);
  }
  return out;
}

std::size_t codePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "ğ", two bytes
    // long, counts as one.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

double ChartMetrics::widthOf(std::string_view text) const {
  // Without a measuring function, each code point is taken to be `characterWidth` wide.
  if (textWidth) return textWidth(text);
  return characterWidth * static_cast<double>(codePoints(text));
}

std::span<const std::uint32_t> seriesColours() {
  // Okabe and Ito's palette without its black (the trial's): reddish purple,
  // vermillion, blue, sky blue, yellow, bluish green, orange. In this order
  // each colour's grey (as a greyscale print makes it) differs from those of
  // the two runs before and after it, and orange stands far from vermillion.
  static constexpr std::array<std::uint32_t, 7> kColours = {0xCC79A7, 0xD55E00, 0x0072B2, 0x56B4E9,
                                                            0xF0E442, 0x009E73, 0xE69F00};
  return kColours;
}

std::uint32_t seriesColour(std::size_t run) {
  const std::span<const std::uint32_t> colours = seriesColours();
  return colours[run % colours.size()];
}

ChartDash seriesDash(std::size_t run) {
  static constexpr std::array<ChartDash, 4> kDashes = {ChartDash::solid, ChartDash::dashed,
                                                       ChartDash::dotted, ChartDash::dashDotted};
  return kDashes[(run / seriesColours().size()) % kDashes.size()];
}

// Keeps at most four points per pixel column: the first, the lowest, the highest and the last, in
// their own order, so the line covers the same height and joins its neighbours as before. Heights
// 5, 9, 2, 7, 6 in one column leave 5, 9, 2, 6. Points must come in order of x, as only neighbours
// are gathered into a column.
std::vector<ChartPoint> decimate(const std::vector<ChartPoint>& points) {
  std::vector<ChartPoint> out;
  std::size_t i = 0;
  while (i < points.size()) {
    const double column = std::floor(points[i].x);
    std::size_t end = i;
    std::size_t lowest = i;
    std::size_t highest = i;
    while (end < points.size() && std::floor(points[end].x) == column) {
      if (points[end].y > points[lowest].y) lowest = end;  // pixels grow downwards
      if (points[end].y < points[highest].y) highest = end;
      ++end;
    }
    std::array<std::size_t, 4> keep = {i, std::min(lowest, highest), std::max(lowest, highest),
                                       end - 1};
    for (std::size_t k = 0; k < keep.size(); ++k) {
      // The four indices never decrease, so comparing with the one before is enough to drop
      // repeats.
      if (k == 0 || keep[k] != keep[k - 1]) out.push_back(points[keep[k]]);
    }
    i = end;
  }
  return out;
}

ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& measured, const ChartNumbers& numbers,
                             std::span<const std::string_view> inputLabels, double scale,
                             const ChartTrial* trial, std::int64_t cursorMonth) {
  ChartLayout layout;
  // Lines a whole number of standard pixels apart, so that a font whose
  // height rounds differently at another DPI lays out the same rows.
  ChartMetrics metrics = measured;
  metrics.lineHeight = std::max(1.0, std::ceil(measured.lineHeight / scale - 1e-9)) * scale;
  layout.lineHeight = metrics.lineHeight;
  double low = 0;
  double high = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const double v = rows.value(row);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (trial != nullptr && trial->heldFlows) {
    low = std::min(low, trial->heldFlows->low);
    high = std::max(high, trial->heldFlows->high);
  } else if (trial != nullptr) {
    for (const double v : trial->flows) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  if (!std::isfinite(low)) low = -std::numeric_limits<double>::max();
  if (!std::isfinite(high)) high = std::numeric_limits<double>::max();
  if (high == low) high = low + 1;
  const auto [firstMonth, lastMonth] = chartMonths(rows, trial);
  layout.firstMonth = firstMonth;
  layout.lastMonth = lastMonth;
  const double monthSpan = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  const double line = metrics.lineHeight;
  const double margin = kMargin * scale;
  const double gap = kGap * scale;
  const double top = margin + line * 1.5;  // room for the flow axis title
  const double under = line * 2.5;         // month labels and title

  // The legend beside the plot while it fits in its share of the width and
  // shows as many runs there as below; else below, under the month title.
  // Where no run's row fits under the inputs' headings, wherever the legend
  // can stand, the names alone.
  const RunInputs* trialInputs = trial != nullptr ? trial->inputs : nullptr;
  LegendTable table = legendTable(rows, inputLabels, numbers, trialInputs);
  if (trial != nullptr && trialInputs == nullptr) {  // a trial without inputs: its name alone
    table.rows.push_back({std::string(kTrialName)});
    table.keepLast = true;
  }
  const double besideWidth = width * kLegendShare - margin;
  const double besideHeight = height - margin - under - top;
  const double belowHeight = (height - top - margin) * kLegendBelowShare;
  // The legend of `shown`, beside or below, and the plot and flow axis it leaves.
  struct Placed {
    ChartLegend legend;
    ValueAxis axis;
    ChartRect plot;
  };
  const auto lastShown = lastMonth;  // a lambda captures no structured binding in clang 14
  const auto place = [&](LegendTable shown) {
    ChartLegend beside = arrangeLegend(shown, metrics, scale, 0, top, besideWidth, besideHeight);
    ChartLegend below =
        arrangeLegend(shown, metrics, scale, margin, 0, width - 2 * margin, belowHeight);
    // Beside only in one band within its share.
    const auto fitsBeside = [&](const ChartLegend& legend) {
      return legend.bands == 1 && legend.box.width <= besideWidth + kSlack;
    };
    const bool inputColumns = shown.headings.size() > (shown.numbersLast ? 1u : 0u);
    if ((beside.rows.empty() || !fitsBeside(beside)) && below.rows.empty() && inputColumns) {
      shown = namesAlone(std::move(shown));
      beside = arrangeLegend(shown, metrics, scale, 0, top, besideWidth, besideHeight);
      below = arrangeLegend(shown, metrics, scale, margin, 0, width - 2 * margin, belowHeight);
    }
    const bool isBeside = fitsBeside(beside) && beside.rows.size() >= below.rows.size();
    Placed out;
    double bottom = height - margin - under;
    if (isBeside) {
      out.legend = arrangeLegend(shown, metrics, scale, width - margin - beside.box.width, top,
                                 besideWidth, besideHeight);
    } else {
      const double legendTop = height - margin - below.box.height;
      out.legend =
          arrangeLegend(shown, metrics, scale, margin, legendTop, width - 2 * margin, belowHeight);
      bottom = legendTop - gap - under;
    }
    out.legend.beside = isBeside;
    // Flow ticks at least a line and a half apart; their widest label sets
    // the left margin.
    const double plotHeight = std::max(10.0, bottom - top);
    const int mostFlowTicks =
        std::clamp(static_cast<int>(std::floor(plotHeight / (line * kFlowTickSpacing))) + 1, 2,
                   kMostFlowTicks);
    out.axis = valueAxis(low, high, mostFlowTicks, numbers);
    double widestLabel = 0;
    for (const std::string& label : out.axis.labels) {
      widestLabel = std::max(widestLabel, metrics.widthOf(label));
    }
    // The last month's label stands centred on the plot's right edge.
    const std::string lastLabel = groupedDigits(std::to_string(lastShown), numbers.groupSeparator);
    const double left = margin + widestLabel + gap;
    const double right = isBeside ? out.legend.box.left - margin
                                  : width - std::max(margin, metrics.widthOf(lastLabel) / 2 + gap);
    out.plot = ChartRect{left, top, std::max(10.0, right - left), plotHeight};
    return out;
  };
  Placed placed = place(table);
  // Where the readout of every run would cover too much of the plot, the
  // month's flows go into the legend, which keeps their room at every month.
  const ReadoutExemplars widest = readoutExemplars(low, high, lastMonth, numbers, metrics);
  if (cursorMonth != kNoReadout && !readoutFits(rows, trial, widest, placed.plot, metrics, gap)) {
    addMonthColumn(table, rows, trial, cursorMonth, numbers, widest);
    placed = place(std::move(table));
    layout.monthColumn = true;
  }
  layout.legend = std::move(placed.legend);
  layout.plot = placed.plot;
  const ValueAxis& axis = placed.axis;
  if (axis.exponent != 0) {
    layout.flowTitleBefore = "Debi (×10";
    layout.flowExponent = (axis.exponent < 0 ? "−" : "") + std::to_string(std::abs(axis.exponent));
    layout.flowTitleAfter = " m³/sn)";
    layout.flowTitle = layout.flowTitleBefore + superscript(axis.exponent) + layout.flowTitleAfter;
  }
  const std::string lastLabel = groupedDigits(std::to_string(lastMonth), numbers.groupSeparator);

  const ChartRect& p = layout.plot;
  const double span = axis.high / 2 - axis.low / 2;  // halves, so that no difference overflows
  auto yOf = [&](double flow) { return p.top + (axis.high / 2 - flow / 2) / span * p.height; };
  layout.zeroY = yOf(0);
  for (std::size_t i = 0; i < axis.values.size(); ++i) {
    layout.flowTicks.push_back(ChartTick{yOf(axis.values[i]), axis.labels[i]});
  }
  const double monthLabelWidth = metrics.widthOf(lastLabel) + 2 * margin;
  const int mostMonthTicks = std::max(2, static_cast<int>(p.width / monthLabelWidth));
  for (std::int64_t m : monthTickValues(firstMonth, lastMonth, mostMonthTicks)) {
    layout.monthTicks.push_back(
        ChartTick{layout.xOfMonth(m), groupedDigits(std::to_string(m), numbers.groupSeparator)});
  }

  const std::vector<std::string> entries = legendEntries(rows, inputLabels, numbers, trialInputs);
  const bool roomForMarks = p.width / monthSpan >= kMarkedSpacing * scale;
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    ChartSeries series{entries[run], seriesColour(run), seriesDash(run), false, {}};
    const std::size_t count = rows.runEnd(run) - rows.runStart(run);
    series.marked = roomForMarks && count <= kMarkedMonths;
    std::vector<ChartPoint> points;
    points.reserve(count);
    std::int64_t month = rows.month(rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row, ++month) {
      points.push_back(ChartPoint{layout.xOfMonth(month), yOf(rows.value(row))});
    }
    series.points = decimate(points);
    layout.series.push_back(std::move(series));
  }
  if (trial != nullptr) {
    ChartSeries series{std::string(kTrialName), kTrialColour, kTrialDash, false, {}};
    series.marked = roomForMarks && trial->flows.size() <= kMarkedMonths;
    std::vector<ChartPoint> points;
    points.reserve(trial->flows.size());
    std::int64_t month = 1;
    for (const double flow : trial->flows) {
      points.push_back(ChartPoint{layout.xOfMonth(month++), yOf(flow)});
    }
    series.points = decimate(points);
    layout.series.push_back(std::move(series));
  }
  if (cursorMonth > 0 && hasFlows(rows, trial)) {
    layout.readout = placeReadout(rows, trial, cursorMonth, numbers, layout.xOfMonth(cursorMonth),
                                  layout.plot, metrics, gap);
  }
  return layout;
}

ChartMonths chartMonths(const FlowRows& rows, const ChartTrial* trial) {
  ChartMonths months;
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    // Safe to subtract, because a run holds at least one row.
    months.last = std::max(months.last, rows.month(rows.runEnd(run) - 1));
  }
  if (trial != nullptr) {
    months.last = std::max(months.last, static_cast<std::int64_t>(trial->flows.size()));
  }
  return months;
}

bool hasFlows(const FlowRows& rows, const ChartTrial* trial) {
  return rows.size() > 0 || (trial != nullptr && !trial->flows.empty());
}

double ChartLayout::xOfMonth(std::int64_t month) const {
  const double span = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  return plot.left + static_cast<double>(month - firstMonth) / span * plot.width;
}

// The inverse of xOfMonth(), rounded to the nearest month and held to the axis. With months 1 to
// 13 on a plot from 50, 240 wide, x = 99 gives 3.45 and so month 3.
std::int64_t ChartLayout::monthAt(double x) const {
  const double span = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  const double month = static_cast<double>(firstMonth) + (x - plot.left) / plot.width * span;
  // Negated so that NaN also ends here and never reaches the rounding.
  if (!(month >= static_cast<double>(firstMonth))) return firstMonth;
  if (month >= static_cast<double>(lastMonth)) return lastMonth;
  return static_cast<std::int64_t>(std::llround(month));
}

namespace {

// "Deneme: 12 ay, en yüksek debi 0.5 m³/sn (12. ay)".
std::string trialSummary(const ChartTrial& trial, const ChartNumbers& numbers) {
  std::string text = std::string(kTrialName) + ": " +
                     groupedCount(static_cast<std::int64_t>(trial.flows.size())) + " ay";
  // Without flows there is no peak to read, so the text ends here.
  if (trial.flows.empty()) return text;
  // Of equal peaks the first is taken; its position plus 1 is its month.
  const auto peak = std::max_element(trial.flows.begin(), trial.flows.end());
  return text + ", en yüksek debi " + valueText(*peak, numbers) + " m³/sn (" +
         std::to_string(peak - trial.flows.begin() + 1) + ". ay)";
}

std::string runsSummary(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                        const ChartNumbers& numbers, const RunInputs* trial) {
  if (rows.size() == 0) return "Henüz sonuç yok";
  std::size_t peak = 0;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows.value(row) > rows.value(peak)) peak = row;
  }
  std::string text = groupedCount(static_cast<std::int64_t>(rows.runCount())) + " hesaplama, " +
                     groupedCount(static_cast<std::int64_t>(rows.size())) + " ay; en yüksek debi " +
                     valueText(rows.value(peak), numbers) + " m³/sn (" + runName(rows.runOf(peak)) +
                     ", " + std::to_string(rows.month(peak)) + ". ay)";
  for (const std::string& entry : legendEntries(rows, inputLabels, numbers, trial)) {
    text.append("; ");
    text.append(entry);
  }
  return text;
}

}  // namespace

std::string hydrographSummary(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                              const ChartNumbers& numbers, const ChartTrial* trial) {
  std::string text =
      runsSummary(rows, inputLabels, numbers, trial != nullptr ? trial->inputs : nullptr);
  if (trial != nullptr) text.append("; " + trialSummary(*trial, numbers));
  return text;
}

}  // namespace tolvaru
