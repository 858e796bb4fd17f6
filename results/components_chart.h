#pragma once

#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/chart_legend.h"
#include "results/components.h"
#include "results/hydrograph.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvaru {

// The components' chart, laid out and drawn the same on every platform:
// three panels over one month axis (the rainfall's bars hanging from the
// top, the flows, the stores), each with its own value axis and a legend on
// its title's line.

// The smallest chart that lays its three panels out without overlapping texts.
inline constexpr double kLeastComponentsWidth = 420;
inline constexpr double kLeastComponentsHeight = 420;

// A series' line, in pieces: a value that is no number breaks it.
struct ComponentLine {
  Component component;
  std::uint32_t rgb;
  ChartDash dash;
  std::vector<std::vector<ChartPoint>> pieces;
};

struct ComponentLegendEntry {
  ChartPoint sampleFrom, sampleTo;  // no sample for the bars'
  std::uint32_t rgb;
  ChartDash dash;
  bool bar = false;  // a small filled box instead of a line
  ChartText name;
};

struct ComponentsPanelLayout {
  ComponentPanel panel = ComponentPanel::flows;
  ChartRect plot{0, 0, 0, 0};
  ChartRect titleBox{0, 0, 0, 0};
  std::vector<ChartTick> ticks;
  double zeroY = 0;
  // "Debi (m³/sn)"; scaled: "Debi (×10", "6", " m³/sn)".
  std::string title;
  std::string titleBefore;
  std::string exponent;  // empty: not scaled
  std::string titleAfter;
  std::vector<ComponentLine> lines;  // none in the rainfall's panel
  std::vector<ComponentLegendEntry> legend;
};

struct ComponentsLayout {
  std::array<ComponentsPanelLayout, kComponentPanelCount> panels;  // by ComponentPanel
  std::vector<ChartRect> bars;  // the rainfall's, at most one per pixel column
  std::vector<ChartTick> monthTicks;
  std::string monthTitle = "Ay";
  double lineHeight = 16;
  std::int64_t firstMonth = 1;
  std::int64_t lastMonth = 1;
  double left = 0;   // the plots' left edge
  double width = 0;  // and width, the same for all three

  const ComponentsPanelLayout& panel(ComponentPanel which) const {
    return panels[static_cast<std::size_t>(which)];
  }
  // Each month in the middle of its slot, so that its bar stands inside the plot.
  double xOfMonth(std::int64_t month) const;
  // The month whose slot holds `x`, within the months shown.
  std::int64_t monthAt(double x) const;
  // Whether (x, y) is inside one of the plots.
  bool inPlots(double x, double y) const;
};

// The chart of `components` laid out for `width` × `height` pixels at
// `scale` pixels per standard pixel.
ComponentsLayout layoutComponents(const RunComponents& components, double width, double height,
                                  const ChartMetrics& metrics, const ChartNumbers& numbers,
                                  double scale);

// Lays out and draws the chart; `components` null: the list was cleared,
// and the chart says so. `cursorMonth`, when not 0, is the month the user
// points at: a line through the panels marks it, and each panel's values
// stand in a box by it. A scaled axis's power of ten is no smaller than
// `leastText` pixels.
ComponentsLayout drawComponents(ChartPainter& painter, const RunComponents* components,
                                double width, double height, const ChartColours& colours,
                                const ChartNumbers& numbers, double scale,
                                std::int64_t cursorMonth = 0, double leastText = 0);

// "Resmi kopyala": the figure of a chart shown `chartWidth` × `chartHeight`
// standard pixels (chart_figure.h's sizes and rules, never lower than the
// least components chart), and the figure drawn at that size.
FigureSize componentsFigureSize(double chartWidth, double chartHeight);
void drawComponentsFigure(ChartPainter& painter, const FigureSize& size,
                          const RunComponents* components, const ChartNumbers& numbers);

}  // namespace tolvaru
