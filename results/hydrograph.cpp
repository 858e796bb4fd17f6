#include "results/hydrograph.h"

#include "results/table_text.h"
#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kMargin = 8;

}  // namespace

std::uint32_t seriesColour(std::size_t run) {
  // Okabe and Ito's palette, without its yellow, which light backgrounds wash out.
  static constexpr std::array<std::uint32_t, 7> kColours = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7,
                                                            0xE69F00, 0x56B4E9, 0x7F7F7F};
  return kColours[run % kColours.size()];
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

std::string tickText(double value, double step, std::string_view decimalSeparator) {
  int decimals = 0;
  if (step > 0 && step < 1) {
    decimals = std::min(15, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  }
  return fixedText(value, decimals, decimalSeparator);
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

ChartLayout layoutHydrograph(const FlowRows& rows, double width, double height,
                             const ChartMetrics& metrics, std::string_view decimalSeparator) {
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
  const double monthSpan = std::max<double>(1, static_cast<double>(lastMonth - firstMonth));

  // Flow ticks first: their widest label sets the left margin.
  std::vector<double> flowValues = niceTicks(low, high, 6);
  const double flowStep = flowValues.size() > 1 ? flowValues[1] - flowValues[0] : 1;
  if (!flowValues.empty()) {
    low = std::min(low, flowValues.front());
    high = std::max(high, flowValues.back());
  }
  std::size_t widestLabel = layout.flowTitle.size() / 2;
  std::vector<std::string> flowLabels;
  for (double v : flowValues) {
    flowLabels.push_back(tickText(v, flowStep, decimalSeparator));
    widestLabel = std::max(widestLabel, flowLabels.back().size());
  }

  const double legendLines = static_cast<double>(std::max<std::size_t>(rows.runCount(), 1));
  const double left = kMargin + metrics.characterWidth * static_cast<double>(widestLabel + 1);
  const double top = kMargin + metrics.lineHeight * 1.5;  // room for the flow axis title
  const double legendWidth = metrics.characterWidth * 14 + 24;
  const double right = width - kMargin - legendWidth;
  const double bottom = height - kMargin - metrics.lineHeight * 2.5;  // month labels and title
  layout.plot = ChartRect{left, top, std::max(10.0, right - left), std::max(10.0, bottom - top)};
  layout.legend =
      ChartRect{right + kMargin, top, legendWidth - kMargin, legendLines * metrics.lineHeight};

  const ChartRect& p = layout.plot;
  auto xOf = [&](double month) {
    return p.left + (month - static_cast<double>(firstMonth)) / monthSpan * p.width;
  };
  auto yOf = [&](double flow) { return p.top + (high - flow) / (high - low) * p.height; };
  layout.zeroY = yOf(0);
  for (std::size_t i = 0; i < flowValues.size(); ++i) {
    layout.flowTicks.push_back(ChartTick{yOf(flowValues[i]), flowLabels[i]});
  }
  const int mostMonthTicks = std::max(2, static_cast<int>(p.width / (metrics.characterWidth * 9)));
  std::vector<double> months =
      niceTicks(static_cast<double>(firstMonth), static_cast<double>(lastMonth), mostMonthTicks);
  const double monthStep = months.size() > 1 ? std::max(1.0, months[1] - months[0]) : 1;
  for (double m : months) {
    if (m < static_cast<double>(firstMonth) || m != std::floor(m)) continue;
    layout.monthTicks.push_back(ChartTick{xOf(m), tickText(m, monthStep, decimalSeparator)});
  }

  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    ChartSeries series{std::to_string(run + 1) + ". hesaplama", seriesColour(run), {}};
    std::vector<ChartPoint> points;
    points.reserve(rows.runEnd(run) - rows.runStart(run));
    std::int64_t month = rows.month(rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row, ++month) {
      points.push_back(ChartPoint{xOf(static_cast<double>(month)), yOf(rows.value(row))});
    }
    series.points = decimate(points);
    layout.series.push_back(std::move(series));
  }
  return layout;
}

std::string hydrographSummary(const FlowRows& rows) {
  if (rows.size() == 0) return "Henüz sonuç yok";
  std::size_t peak = 0;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows.value(row) > rows.value(peak)) peak = row;
  }
  const std::string peakText = plainNumberText(rows.value(peak));
  return std::to_string(rows.runCount()) + " hesaplama, " + std::to_string(rows.size()) +
         " ay; en yüksek debi " + peakText + " m3/sn (" + std::to_string(rows.runOf(peak) + 1) +
         ". hesaplama, " + std::to_string(rows.month(peak)) + ". ay)";
}

}  // namespace tolvaru
