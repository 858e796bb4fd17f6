#pragma once

#include "results/chart_drawing.h"
#include "results/flow_rows.h"
#include "results/hydrograph.h"

#include <span>
#include <string_view>

namespace tolvaru {

// The hydrograph's figure for a report ("Resmi kopyala"), the same on every
// platform and in every format: dark ink on white, 1,800 pixels wide at
// 300 dpi, so that it pastes 15,24 cm wide, a page's text width, with every
// text at 9 pt.

inline constexpr int kLeastFigurePixels = 1800;
inline constexpr double kFigureDpi = 300;
// 300 dpi in the unit PNG and bitmap headers state (300 / 0.0254, rounded).
inline constexpr int kFigurePixelsPerMetre = 11811;
inline constexpr double kFigureTextPoints = 9;
// At most this many times as tall as wide: a tall window's figure still fits a page.
inline constexpr double kMostFigureAspect = 1.5;

// The figure's size in its pixels, and its scale: its pixels per standard
// pixel (300 / 96), which its lines and gaps grow by.
struct FigureSize {
  int width = kLeastFigurePixels;
  int height = 0;
  double scale = 1;
};

// The figure of a chart shown `chartWidth` × `chartHeight` standard pixels
// (the window's part the chart takes, at 96 DPI): 1,800 pixels wide, as tall
// as the chart's shape makes it, never lower than the least chart nor taller
// than kMostFigureAspect times its width.
FigureSize figureSize(double chartWidth, double chartHeight);

// The em of the figure's texts in its pixels: 9 pt at 300 dpi, 37,5.
double figureTextPixels();

// A length of the figure's pixels in hundredths of a millimetre, for sizes
// stated in millimetres (an SVG's width, a metafile's frame).
double figureHundredthsOfMillimetre(double pixels);

// Draws the figure of `rows` at `size` through `painter`, whose pixels are
// the figure's: the hydrograph in report colours, its texts set to
// figureTextPixels() in the painter's font.
ChartLayout drawFigure(ChartPainter& painter, const FigureSize& size, const FlowRows& rows,
                       const ChartNumbers& numbers, std::span<const std::string_view> inputLabels,
                       const ChartTrial* trial = nullptr);

}  // namespace tolvaru
