#include "results/chart_figure.h"

#include "runtime/form_table.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kHundredthsOfMillimetrePerInch = 2540;
constexpr double kFigureScale = kFigureDpi / kStandardDpi;

// Laid out as a chart of this many standard pixels wide, which is no
// narrower than the least chart.
constexpr double kLayoutWidth = kLeastFigurePixels / kFigureScale;
static_assert(kLayoutWidth >= kLeastChartWidth);

}  // namespace

FigureSize figureSize(double chartWidth, double chartHeight) {
  const double width = std::max(chartWidth, kLeastChartWidth);
  const double height = std::max(chartHeight, kLeastChartHeight);
  const double laidOut = std::clamp(kLayoutWidth * height / width, kLeastChartHeight,
                                    kLayoutWidth * kMostFigureAspect);
  return FigureSize{kLeastFigurePixels, static_cast<int>(std::lround(laidOut * kFigureScale)),
                    kFigureScale};
}

double figureTextPixels() { return kFigureTextPoints / kPointsPerInch * kFigureDpi; }

double figureHundredthsOfMillimetre(double pixels) {
  return pixels / kFigureDpi * kHundredthsOfMillimetrePerInch;
}

ChartLayout drawFigure(ChartPainter& painter, const FigureSize& size, const FlowRows& rows,
                       const ChartNumbers& numbers, std::span<const std::string_view> inputLabels,
                       const ChartTrial* trial) {
  painter.setTextSize(figureTextPixels());
  // A figure reads no month: its legend keeps no room for one.
  return drawHydrograph(painter, rows, size.width, size.height, kReportColours, numbers,
                        inputLabels, size.scale, kNoReadout, trial, figureTextPixels());
}

}  // namespace tolvaru
