#include "results/hydrograph.h"

#include "model/basin.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace tolvaru {
namespace {

constexpr double kMargin = 8;
constexpr double kGap = 4;
constexpr double kLegendSample = 16;
constexpr std::size_t kMarkedMonths = 30;  // runs up to this long get a mark at each month
constexpr double kMarkedSpacing = 8;       // and only while the marks stand this far apart
constexpr std::string_view kRunSuffix = ". hesaplama";
constexpr std::string_view kVariableRun = "değişken yağış";

std::string runName(std::size_t run) { return std::to_string(run + 1) + std::string(kRunSuffix); }

// A number as the chart's texts write it: the shortest digits, the
// locale's decimal separator.
std::string valueText(double value, const ChartNumbers& numbers) {
  return shortestText(value, numbers.decimalSeparator);
}

std::string superscript(int exponent) {
  static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                               "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = exponent < 0 ? "⁻" : "";
  for (char c : std::to_string(std::abs(exponent))) {
    out.append(kDigits[static_cast<std::size_t>(c - '0')]);
  }
  return out;
}

std::size_t codePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

double ChartMetrics::widthOf(std::string_view text) const {
  if (textWidth) return textWidth(text);
  return characterWidth * static_cast<double>(codePoints(text));
}

std::uint32_t seriesColour(std::size_t run) {
  // Okabe and Ito's palette, without its yellow, which light backgrounds wash out.
  static constexpr std::array<std::uint32_t, 7> kColours = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7,
                                                            0xE69F00, 0x56B4E9, 0x7F7F7F};
  return kColours[run % kColours.size()];
}

ChartDash seriesDash(std::size_t run) {
  static constexpr std::array<ChartDash, 4> kDashes = {ChartDash::solid, ChartDash::dashed,
                                                       ChartDash::dotted, ChartDash::dashDotted};
  return kDashes[(run / 7) % kDashes.size()];
}

std::vector<double> niceTicks(double low, double high, int most) {
  std::vector<double> ticks;
  if (!(high > low) || most < 2 || !std::isfinite(low) || !std::isfinite(high)) {
    if (std::isfinite(low)) ticks.push_back(low);
    return ticks;
  }
  // The smallest round step that gives at most `most` ticks.
  const double rough = (high - low) / most;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  auto count = [low, high](double step) {
    return std::floor(high / step + 1e-9) - std::ceil(low / step - 1e-9) + 1;
  };
  double step = power * 100;
  for (double candidate : {power, 2 * power, 5 * power, 10 * power, 20 * power, 50 * power}) {
    if (count(candidate) <= most) {
      step = candidate;
      break;
    }
  }
  const double first = std::ceil(low / step - 1e-9);
  for (double k = first; k * step <= high + step * 1e-9; k += 1) {
    const double value = k * step;
    ticks.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
    if (ticks.size() > static_cast<std::size_t>(most) * 3) break;
  }
  return ticks;
}

std::string tickText(double value, double step, const ChartNumbers& numbers) {
  int decimals = 0;
  if (step > 0 && step < 1) {
    decimals = std::min(15, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  }
  return groupedDigits(fixedText(value, decimals, numbers.decimalSeparator),
                       numbers.groupSeparator);
}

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
      if (k == 0 || keep[k] != keep[k - 1]) out.push_back(points[keep[k]]);
    }
    i = end;
  }
  return out;
}

std::vector<std::string> legendEntries(const FlowRows& rows,
                                       std::span<const std::string_view> inputLabels,
                                       const ChartNumbers& numbers) {
  const std::size_t runs = rows.runCount();
  std::size_t variable = 0;
  for (std::size_t run = 0; run < runs; ++run) variable += rows.runInputs(run).variableRainfall;
  const bool mixed = variable != 0 && variable != runs;
  // Which inputs differ between the runs: the rainfall field only between
  // the constant runs, which alone use it, or where variable runs stand
  // beside constant ones.
  std::vector<bool> differs(std::min(inputLabels.size(), kInputCount), false);
  for (std::size_t i = 0; i < differs.size(); ++i) {
    std::set<double> values;
    for (std::size_t run = 0; run < runs; ++run) {
      const RunInputs& inputs = rows.runInputs(run);
      if (i == kRainfallInput && inputs.variableRainfall) continue;
      values.insert(inputs.basin.*kInputOrder[i]);
    }
    differs[i] = values.size() > 1 || (i == kRainfallInput && mixed && !values.empty());
  }
  std::vector<std::string> entries;
  for (std::size_t run = 0; run < runs; ++run) {
    const RunInputs& inputs = rows.runInputs(run);
    std::vector<std::string> parts;
    if (mixed && inputs.variableRainfall) parts.emplace_back(kVariableRun);
    for (std::size_t i = 0; i < differs.size(); ++i) {
      if (!differs[i] || (i == kRainfallInput && inputs.variableRainfall)) continue;
      parts.push_back(fieldName(inputLabels[i]) + ": " +
                      valueText(inputs.basin.*kInputOrder[i], numbers));
    }
    std::string entry = runName(run);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      entry.append(p == 0 ? " — " : ", ");
      entry.append(parts[p]);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& metrics, const ChartNumbers& numbers,
                             std::span<const std::string_view> inputLabels) {
  ChartLayout layout;
  double low = 0;
  double high = 0;
  std::int64_t lastMonth = 1;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const double v = rows.value(row);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    lastMonth = std::max(lastMonth, rows.month(rows.runEnd(run) - 1));
  }
  if (high == low) high = low + 1;
  const std::int64_t firstMonth = 1;
  layout.firstMonth = firstMonth;
  layout.lastMonth = lastMonth;
  const double monthSpan = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  const double line = metrics.lineHeight;

  // Flow ticks first, the axis ending on round ticks at or beyond the
  // flows; their widest label sets the left margin.
  std::vector<double> flowValues = niceTicks(low, high, 6);
  double flowStep = flowValues.size() > 1 ? flowValues[1] - flowValues[0] : 1;
  if (std::isfinite(flowStep) && flowStep > 0 && std::isfinite(low) && std::isfinite(high)) {
    low = std::floor(low / flowStep + 1e-9) * flowStep;
    high = std::ceil(high / flowStep - 1e-9) * flowStep;
    flowValues.clear();
    for (double k = std::round(low / flowStep); k * flowStep <= high + flowStep * 1e-9; k += 1) {
      flowValues.push_back(std::abs(k) < 1e-9 ? 0.0 : k * flowStep);
      if (flowValues.size() > 20) break;
    }
  }
  // Very large or very small flows are written scaled, the power of ten in
  // the axis title.
  double largest = 0;
  for (double v : flowValues) largest = std::max(largest, std::abs(v));
  int exponent = 0;
  if (std::isfinite(largest) && largest > 0 && (largest >= 1e6 || largest < 1e-3)) {
    exponent = 3 * static_cast<int>(std::floor(std::log10(largest) / 3));
  }
  const double scale = std::pow(10.0, exponent);
  if (exponent != 0) layout.flowTitle = "Debi (×10" + superscript(exponent) + " m³/sn)";
  double widestLabel = 0;
  std::vector<std::string> flowLabels;
  for (double v : flowValues) {
    flowLabels.push_back(tickText(v / scale, flowStep / scale, numbers));
    widestLabel = std::max(widestLabel, metrics.widthOf(flowLabels.back()));
  }

  // The legend: as many entries as stand beside the plot, then what is left.
  const std::vector<std::string> entries = legendEntries(rows, inputLabels, numbers);
  const double top = kMargin + line * 1.5;              // room for the flow axis title
  const double bottom = height - kMargin - line * 2.5;  // month labels and title
  const auto room = static_cast<std::size_t>(std::max(1.0, std::floor((bottom - top) / line)));
  std::size_t shown = entries.size();
  if (shown > room) shown = room - 1;
  layout.legendLines.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(shown));
  if (shown < entries.size()) {
    layout.legendLines.push_back("… ve " +
                                 groupedCount(static_cast<std::int64_t>(entries.size() - shown)) +
                                 " hesaplama daha");
  }
  double widestEntry = 0;
  for (const std::string& entry : layout.legendLines) {
    widestEntry = std::max(widestEntry, metrics.widthOf(entry));
  }
  const double legendWidth = std::min(kLegendSample + kGap + widestEntry + kMargin, width * 0.4);

  const double left = kMargin + widestLabel + kGap;
  const double right = width - kMargin - legendWidth;
  layout.plot = ChartRect{left, top, std::max(10.0, right - left), std::max(10.0, bottom - top)};
  layout.legend = ChartRect{right + kMargin, top, legendWidth - kMargin,
                            static_cast<double>(layout.legendLines.size()) * line};

  const ChartRect& p = layout.plot;
  auto yOf = [&](double flow) { return p.top + (high - flow) / (high - low) * p.height; };
  layout.zeroY = yOf(0);
  for (std::size_t i = 0; i < flowValues.size(); ++i) {
    layout.flowTicks.push_back(ChartTick{yOf(flowValues[i]), flowLabels[i]});
  }
  const double monthLabelWidth =
      metrics.widthOf(tickText(static_cast<double>(lastMonth), 1, numbers)) + 2 * kMargin;
  const int mostMonthTicks = std::max(2, static_cast<int>(p.width / monthLabelWidth));
  std::vector<double> months =
      niceTicks(static_cast<double>(firstMonth), static_cast<double>(lastMonth), mostMonthTicks);
  const double monthStep = months.size() > 1 ? std::max(1.0, months[1] - months[0]) : 1;
  for (double m : months) {
    if (m < static_cast<double>(firstMonth) || m != std::floor(m)) continue;
    layout.monthTicks.push_back(
        ChartTick{layout.xOfMonth(static_cast<std::int64_t>(m)), tickText(m, monthStep, numbers)});
  }

  const bool roomForMarks = p.width / monthSpan >= kMarkedSpacing;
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
  return layout;
}

double ChartLayout::xOfMonth(std::int64_t month) const {
  const double span = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  return plot.left + static_cast<double>(month - firstMonth) / span * plot.width;
}

std::int64_t ChartLayout::monthAt(double x) const {
  const double span = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));
  const double month = static_cast<double>(firstMonth) + (x - plot.left) / plot.width * span;
  if (!(month >= static_cast<double>(firstMonth))) return firstMonth;
  if (month >= static_cast<double>(lastMonth)) return lastMonth;
  return static_cast<std::int64_t>(std::llround(month));
}

std::string monthReadout(const FlowRows& rows, std::int64_t month, const ChartNumbers& numbers) {
  std::string text = groupedCount(month) + ". ay:";
  bool first = true;
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const std::int64_t runFirst = rows.month(rows.runStart(run));
    const auto offset = month - runFirst;
    if (offset < 0 || static_cast<std::size_t>(offset) >= rows.runEnd(run) - rows.runStart(run)) {
      continue;
    }
    const double flow = rows.value(rows.runStart(run) + static_cast<std::size_t>(offset));
    text.append(first ? " " : "; ");
    text.append(runName(run) + " " + valueText(flow, numbers) + " m³/sn");
    first = false;
  }
  return text;
}

std::string hydrographSummary(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                              const ChartNumbers& numbers) {
  if (rows.size() == 0) return "Henüz sonuç yok";
  std::size_t peak = 0;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows.value(row) > rows.value(peak)) peak = row;
  }
  std::string text = groupedCount(static_cast<std::int64_t>(rows.runCount())) + " hesaplama, " +
                     groupedCount(static_cast<std::int64_t>(rows.size())) + " ay; en yüksek debi " +
                     valueText(rows.value(peak), numbers) + " m³/sn (" + runName(rows.runOf(peak)) +
                     ", " + std::to_string(rows.month(peak)) + ". ay)";
  for (const std::string& entry : legendEntries(rows, inputLabels, numbers)) {
    text.append("; ");
    text.append(entry);
  }
  return text;
}

}  // namespace tolvaru
