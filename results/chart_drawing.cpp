#include "results/chart_drawing.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kGridShare = 0.15;

// The trial is black, but where black does not show, on a dark ground, it
// takes the ink.
std::uint32_t seriesInk(const ChartSeries& series, const ChartColours& colours) {
  const auto channel = [&](int shift) { return (colours.background >> shift) & 0xFF; };
  const std::uint32_t lightness = 2126 * channel(16) + 7152 * channel(8) + 722 * channel(0);
  const bool dark = lightness < 128 * 10'000;
  return series.rgb == kTrialColour && dark ? colours.ink : series.rgb;
}

}  // namespace

std::uint32_t blendColour(std::uint32_t background, std::uint32_t ink, double share) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const double b = static_cast<double>((background >> shift) & 0xFF);
    const double i = static_cast<double>((ink >> shift) & 0xFF);
    const auto mixed = static_cast<std::uint32_t>(std::lround(b + (i - b) * share));
    out |= mixed << shift;
  }
  return out;
}

ChartLayout drawHydrograph(ChartPainter& painter, const FlowRows& rows, double width, double height,
                           const ChartColours& colours, const ChartNumbers& numbers,
                           std::span<const std::string_view> inputLabels, double scale,
                           std::int64_t cursorMonth, const ChartTrial* trial, double leastText) {
  ChartMetrics measure = painter.metrics();
  measure.textWidth = [&painter](std::string_view text) { return painter.textWidth(text); };
  const ChartLayout chart =
      layoutHydrograph(rows, width, height, measure, numbers, inputLabels, scale, trial);
  const ChartRect& plot = chart.plot;
  const double right = plot.left + plot.width;
  const double bottom = plot.top + plot.height;
  const double gap = 4 * scale;
  const double line = chart.lineHeight;

  painter.fill(ChartRect{0, 0, width, height}, colours.background);

  painter.setPen(ChartPen{blendColour(colours.background, colours.ink, kGridShare), scale});
  for (const ChartTick& tick : chart.flowTicks) {
    painter.line(ChartPoint{plot.left, tick.position}, ChartPoint{right, tick.position});
  }
  painter.setPen(ChartPen{colours.ink, scale});
  painter.frame(plot);
  painter.line(ChartPoint{plot.left, chart.zeroY}, ChartPoint{right, chart.zeroY});

  for (const ChartTick& tick : chart.flowTicks) {
    painter.text(ChartRect{0, tick.position - line / 2, plot.left - gap, line}, tick.label,
                 ChartAlign::right, ChartVertical::centre);
  }
  for (const ChartTick& tick : chart.monthTicks) {
    painter.line(ChartPoint{tick.position, bottom}, ChartPoint{tick.position, bottom + gap});
    painter.text(ChartRect{tick.position - 60 * scale, bottom + gap, 120 * scale, line}, tick.label,
                 ChartAlign::centre, ChartVertical::top);
  }
  painter.text(ChartRect{plot.left, bottom + gap + line, plot.width, line}, chart.monthTitle,
               ChartAlign::centre, ChartVertical::top);
  if (chart.flowExponent.empty()) {
    painter.text(ChartRect{gap, gap, width - 2 * gap, line}, chart.flowTitle, ChartAlign::left,
                 ChartVertical::top);
  } else {
    // "Debi (×10", the exponent raised and smaller in the same font, " m³/sn)":
    // no font lacks the digits, as many lack the superscript ones.
    const double em = painter.textSize();
    double x = gap;
    painter.text(ChartRect{x, gap, width - x - gap, line}, chart.flowTitleBefore, ChartAlign::left,
                 ChartVertical::top);
    x += painter.textWidth(chart.flowTitleBefore);
    painter.setTextSize(std::max(em * kExponentShare, leastText));
    painter.text(ChartRect{x, gap - kExponentRise * em, width - x - gap, line}, chart.flowExponent,
                 ChartAlign::left, ChartVertical::top);
    x += painter.textWidth(chart.flowExponent);
    painter.setTextSize(em);
    painter.text(ChartRect{x, gap, std::max(0.0, width - x - gap), line}, chart.flowTitleAfter,
                 ChartAlign::left, ChartVertical::top);
  }

  const ChartRect inside{plot.left - 2 * scale, plot.top - 2 * scale, plot.width + 4 * scale,
                         plot.height + 4 * scale};
  painter.clip(&inside);
  // The trial (the last series) first, under the runs: a run of the same
  // flows stays in sight over it.
  const std::size_t runs = chart.series.size() - (trial != nullptr ? 1 : 0);
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const ChartSeries& series = chart.series[(i + runs) % chart.series.size()];
    painter.setPen(ChartPen{seriesInk(series, colours), 2 * scale, series.dash});
    if (series.points.size() > 1) painter.polyline(series.points);
    if (series.marked || series.points.size() == 1) {
      for (const ChartPoint& point : series.points) painter.dot(point, 3 * scale);
    }
  }
  painter.clip(nullptr);

  if (cursorMonth > 0 && hasFlows(rows, trial)) {
    const double x = chart.xOfMonth(cursorMonth);
    painter.setPen(ChartPen{colours.ink, scale, ChartDash::dotted});
    painter.line(ChartPoint{x, plot.top}, ChartPoint{x, bottom});
    // The readout's box inside the plot, as wide and as high as its lines.
    const double most = std::floor((plot.height - 4 * gap) / line);
    const std::vector<std::string> lines =
        readoutLines(monthReadout(rows, cursorMonth, numbers, true, trial), plot.width - 4 * gap,
                     measure, static_cast<std::size_t>(std::max(1.0, most)),
                     trial != nullptr && cursorMonth <= std::ssize(trial->flows));
    double widest = 0;
    for (const std::string& text : lines) widest = std::max(widest, painter.textWidth(text));
    const double boxWidth = std::min(widest + 2 * gap, plot.width - 2 * gap);
    const double boxLeft = std::clamp(x - boxWidth / 2, plot.left + gap, right - gap - boxWidth);
    const ChartRect box{boxLeft, plot.top + gap, boxWidth,
                        static_cast<double>(lines.size()) * line + gap};
    painter.fill(box, colours.background);
    painter.setPen(ChartPen{colours.ink, scale});
    painter.frame(box);
    painter.clip(&box);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      painter.text(ChartRect{boxLeft + gap, box.top + gap / 2 + static_cast<double>(i) * line,
                             boxWidth - 2 * gap, line},
                   lines[i], ChartAlign::left, ChartVertical::centre);
    }
    painter.clip(nullptr);
  }

  const ChartLegend& legend = chart.legend;
  for (const ChartLegendRow& row : legend.rows) {
    const ChartSeries& series = chart.series[row.run];
    painter.setPen(ChartPen{seriesInk(series, colours), kLegendPenWidth * scale, series.dash});
    painter.line(row.sampleFrom, row.sampleTo);
  }
  painter.setPen(ChartPen{colours.ink, scale});
  auto write = [&painter](const ChartText& text) {
    painter.text(text.box, text.text, ChartAlign::left, ChartVertical::centre);
  };
  for (const ChartText& heading : legend.headings) write(heading);
  for (const ChartLegendRow& row : legend.rows) {
    for (const ChartText& cell : row.cells) write(cell);
  }
  if (!legend.more.text.empty()) write(legend.more);
  return chart;
}

}  // namespace tolvaru
