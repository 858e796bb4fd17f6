#include "results/chart_drawing.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kGridShare = 0.15;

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
                           std::int64_t cursorMonth) {
  ChartMetrics measure = painter.metrics();
  measure.textWidth = [&painter](std::string_view text) { return painter.textWidth(text); };
  const ChartLayout chart = layoutHydrograph(rows, width, height, measure, numbers, inputLabels);
  const ChartRect& plot = chart.plot;
  const double right = plot.left + plot.width;
  const double bottom = plot.top + plot.height;
  const double gap = 4 * scale;
  const double line = measure.lineHeight;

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
  painter.text(ChartRect{gap, gap, width - 2 * gap, line}, chart.flowTitle, ChartAlign::left,
               ChartVertical::top);

  const ChartRect inside{plot.left - 2 * scale, plot.top - 2 * scale, plot.width + 4 * scale,
                         plot.height + 4 * scale};
  painter.clip(&inside);
  for (const ChartSeries& series : chart.series) {
    painter.setPen(ChartPen{series.rgb, 2 * scale, series.dash});
    if (series.points.size() > 1) painter.polyline(series.points);
    if (series.marked || series.points.size() == 1) {
      for (const ChartPoint& point : series.points) painter.dot(point, 3 * scale);
    }
  }
  painter.clip(nullptr);

  if (cursorMonth > 0 && rows.size() > 0) {
    const double x = chart.xOfMonth(cursorMonth);
    painter.setPen(ChartPen{colours.ink, scale, ChartDash::dotted});
    painter.line(ChartPoint{x, plot.top}, ChartPoint{x, bottom});
    const std::string readout = monthReadout(rows, cursorMonth, numbers);
    const double boxWidth = std::min(painter.textWidth(readout) + 2 * gap, plot.width);
    const double boxLeft = std::clamp(x - boxWidth / 2, plot.left, right - boxWidth);
    const ChartRect box{boxLeft, plot.top + gap, boxWidth, line};
    painter.fill(box, colours.background);
    painter.setPen(ChartPen{colours.ink, scale});
    painter.frame(box);
    painter.text(ChartRect{boxLeft + gap, box.top, boxWidth - 2 * gap, line}, readout,
                 ChartAlign::left, ChartVertical::centre);
  }

  const double sample = 16 * scale;
  for (std::size_t i = 0; i < chart.legendLines.size(); ++i) {
    const double y = chart.legend.top + (static_cast<double>(i) + 0.5) * line;
    const double x = chart.legend.left;
    const bool isSeries = i < chart.series.size() && chart.legendLines[i] == chart.series[i].legend;
    if (isSeries) {
      painter.setPen(ChartPen{chart.series[i].rgb, 3 * scale, chart.series[i].dash});
      painter.line(ChartPoint{x, y}, ChartPoint{x + sample, y});
    }
    painter.setPen(ChartPen{colours.ink, scale});
    painter.text(ChartRect{x + sample + gap, y - line / 2, chart.legend.width - sample - gap, line},
                 chart.legendLines[i], ChartAlign::left, ChartVertical::centre);
  }
  return chart;
}

}  // namespace tolvaru
