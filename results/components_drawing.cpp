// The components' chart drawn: the layout of components_chart.cpp through a
// platform's painter, and its figure for a report.
#include "results/components_chart.h"

#include "runtime/numbers.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kGridShare = 0.15;

// A panel's readout in a box by the cursor's line, inside the plot: at the
// top of the flows' and the stores' plots, at the foot of the rainfall's,
// whose bars hang from the top.
void drawReadout(ChartPainter& painter, const ComponentsPanelLayout& panel, double x,
                 const std::string& readout, const ChartMetrics& measure,
                 const ChartColours& colours, double line, double scale) {
  const double gap = 4 * scale;
  const ChartRect& plot = panel.plot;
  // Whole lines that fit: a plot 100 high with a gap of 4 and lines of 16 takes floor(92 / 16) =
  // 5. Where not even one fits, no box is drawn.
  const double most = std::floor((plot.height - 2 * gap) / line);
  if (readout.empty() || most < 1) return;
  const std::vector<std::string> lines =
      readoutLines(readout, plot.width - 4 * gap, measure, static_cast<std::size_t>(most));
  double widest = 0;
  for (const std::string& text : lines) widest = std::max(widest, painter.textWidth(text));
  const double right = plot.left + plot.width;
  const double boxWidth = std::min(widest + 2 * gap, plot.width - 2 * gap);
  const double boxHeight = static_cast<double>(lines.size()) * line + gap;
  // Centred on the cursor but held a gap inside the plot: with a plot from 50, a gap of 4 and a
  // box 100 wide, x = 60 gives 10, moved to 54. The cap on boxWidth keeps the lower bound from
  // passing the upper, which std::clamp requires.
  const double boxLeft = std::clamp(x - boxWidth / 2, plot.left + gap, right - gap - boxWidth);
  const double boxTop = panel.panel == ComponentPanel::rainfall
                            ? plot.top + plot.height - gap - boxHeight
                            : plot.top + gap;
  const ChartRect box{boxLeft, boxTop, boxWidth, boxHeight};
  painter.fill(box, colours.background);
  painter.setPen(ChartPen{colours.ink, scale});
  painter.frame(box);
  // Cuts off a line that is still wider than the box; lifted again below, or it would cut what is
  // drawn next.
  painter.clip(&box);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    painter.text(ChartRect{boxLeft + gap, box.top + gap / 2 + static_cast<double>(i) * line,
                           boxWidth - 2 * gap, line},
                 lines[i], ChartAlign::left, ChartVertical::centre);
  }
  painter.clip(nullptr);
}

}  // namespace

// Later strokes cover earlier ones, so the order counts: background, then each panel's grid,
// texts, series and frame, then the month axis, and the cursor's lines and boxes last. The layout
// returned is the one drawn, so its monthAt and inPlots fit the pixels on screen.
ComponentsLayout drawComponents(ChartPainter& painter, const RunComponents* components,
                                double width, double height, const ChartColours& colours,
                                const ChartNumbers& numbers, double scale, std::int64_t cursorMonth,
                                double leastText) {
  ChartMetrics measure = painter.metrics();
  // Holds the painter by reference and measures in the text size set on it at the time, so that
  // size must not change between the layout and the drawing.
  measure.textWidth = [&painter](std::string_view text) { return painter.textWidth(text); };
  painter.fill(ChartRect{0, 0, width, height}, colours.background);
  if (components == nullptr) {
    painter.setPen(ChartPen{colours.ink, scale});
    painter.text(ChartRect{0, 0, width, height}, kComponentsClearedText, ChartAlign::centre,
                 ChartVertical::centre);
    // With months 1 to 1 and no width, monthAt on this layout answers 1 for every x, though there
    // is no run to look it up in.
    return ComponentsLayout{};
  }
  const ComponentsLayout chart =
      layoutComponents(*components, width, height, measure, numbers, scale);
  const double gap = 4 * scale;
  const double line = chart.lineHeight;
  const std::uint32_t grid = blendColour(colours.background, colours.ink, kGridShare);

  for (const ComponentsPanelLayout& panel : chart.panels) {
    const ChartRect& plot = panel.plot;
    const double right = plot.left + plot.width;
    painter.setPen(ChartPen{grid, scale});
    for (const ChartTick& tick : panel.ticks) {
      painter.line(ChartPoint{plot.left, tick.position}, ChartPoint{right, tick.position});
    }
    painter.setPen(ChartPen{colours.ink, scale});
    for (const ChartTick& tick : panel.ticks) {
      painter.text(ChartRect{0, tick.position - line / 2, plot.left - gap, line}, tick.label,
                   ChartAlign::right, ChartVertical::centre);
    }
    drawAxisTitle(painter, panel.titleBox, panel.title, panel.titleBefore, panel.exponent,
                  panel.titleAfter, leastText);
    for (const ComponentLegendEntry& entry : panel.legend) {
      if (entry.bar) {
        const double size = entry.sampleTo.x - entry.sampleFrom.x;
        // The sample runs along the middle of the title's line, so the square is raised by half
        // its size: from (300, 20) to (308, 20) it spans 16 to 24 in height.
        const ChartRect box{entry.sampleFrom.x, entry.sampleFrom.y - size / 2, size, size};
        painter.bars(std::span<const ChartRect>(&box, 1), entry.rgb);
      } else {
        painter.setPen(ChartPen{entry.rgb, kLegendPenWidth * scale, entry.dash});
        painter.line(entry.sampleFrom, entry.sampleTo);
      }
      painter.setPen(ChartPen{colours.ink, scale});
      painter.text(entry.name.box, entry.name.text, ChartAlign::left, ChartVertical::centre);
    }

    // Wider than the plot by 2 * scale on each side, so that a line running along its edge, such
    // as a store at zero, keeps its full thickness; the bars are cut at the plot itself.
    const ChartRect inside{plot.left - 2 * scale, plot.top - 2 * scale, plot.width + 4 * scale,
                           plot.height + 4 * scale};
    painter.clip(&plot);
    if (panel.panel == ComponentPanel::rainfall) {
      painter.bars(chart.bars, componentStyle(Component::rainfall).rgb);
    }
    painter.clip(&inside);
    for (const ComponentLine& series : panel.lines) {
      painter.setPen(ChartPen{series.rgb, 2 * scale, series.dash});
      for (const std::vector<ChartPoint>& piece : series.pieces) {
        // A month with gaps on both sides is a piece of one point, which a polyline would not
        // show: 3, NaN, 4, 5 draws a dot and then a line.
        if (piece.size() > 1) painter.polyline(piece);
        if (piece.size() == 1) painter.dot(piece.front(), 3 * scale);
      }
    }
    painter.clip(nullptr);
    painter.setPen(ChartPen{colours.ink, scale});
    painter.frame(plot);
    painter.line(ChartPoint{plot.left, panel.zeroY}, ChartPoint{right, panel.zeroY});
  }

  const ChartRect& last = chart.panel(ComponentPanel::stores).plot;
  const double bottom = last.top + last.height;
  painter.setPen(ChartPen{colours.ink, scale});
  for (const ChartTick& tick : chart.monthTicks) {
    painter.line(ChartPoint{tick.position, bottom}, ChartPoint{tick.position, bottom + gap});
    painter.text(ChartRect{tick.position - 60 * scale, bottom + gap, 120 * scale, line}, tick.label,
                 ChartAlign::centre, ChartVertical::top);
  }
  painter.text(ChartRect{chart.left, bottom + gap + line, chart.width, line}, chart.monthTitle,
               ChartAlign::centre, ChartVertical::top);

  // Tested against the run, not the layout: for an empty run the layout raises lastMonth to
  // firstMonth, while here no month passes.
  if (cursorMonth >= components->firstMonth && cursorMonth <= components->lastMonth()) {
    const double x = chart.xOfMonth(cursorMonth);
    for (const ComponentsPanelLayout& panel : chart.panels) {
      painter.setPen(ChartPen{colours.ink, scale, ChartDash::dotted});
      painter.line(ChartPoint{x, panel.plot.top},
                   ChartPoint{x, panel.plot.top + panel.plot.height});
      std::string readout = panelReadout(*components, panel.panel, cursorMonth, numbers, true);
      if (panel.panel == ComponentPanel::rainfall) {
        readout = groupedCount(cursorMonth) + ". ay: " + readout;
      }
      drawReadout(painter, panel, x, readout, measure, colours, line, scale);
    }
  }
  return chart;
}

// Only the height is raised: at a scale of 2 it is at least 840 pixels, whatever the chart's own
// shape.
FigureSize componentsFigureSize(double chartWidth, double chartHeight) {
  FigureSize size = figureSize(chartWidth, chartHeight);
  // Laid out no lower than the least components chart.
  size.height =
      std::max(size.height, static_cast<int>(std::lround(kLeastComponentsHeight * size.scale)));
  return size;
}

void drawComponentsFigure(ChartPainter& painter, const FigureSize& size,
                          const RunComponents* components, const ChartNumbers& numbers) {
  // drawComponents takes the painter's metrics before it lays anything out, so the text size has
  // to be set first.
  painter.setTextSize(figureTextPixels());
  drawComponents(painter, components, size.width, size.height, kReportColours, numbers, size.scale,
                 0, figureTextPixels());
}

}  // namespace tolvaru
