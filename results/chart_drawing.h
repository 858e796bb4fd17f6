#pragma once

#include "results/flow_rows.h"
#include "results/hydrograph.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tolvaru {

// The hydrograph drawn once, for every platform and every copy: the
// platform gives a painter with these few operations, and the drawing
// sequence (background, grid, frame, ticks, titles, series, legend) lives
// here alone.

enum class ChartAlign { left, centre, right };
enum class ChartVertical { top, centre };

struct ChartPen {
  std::uint32_t rgb;  // 0xRRGGBB
  double width;       // pixels
  ChartDash dash = ChartDash::solid;
};

class ChartPainter {
 public:
  virtual ~ChartPainter() = default;
  // What text measures in the painter's font, in its pixels.
  virtual ChartMetrics metrics() const = 0;
  virtual double textWidth(std::string_view text) const = 0;
  // The texts that follow, and what metrics() and textWidth() measure, in
  // the painter's font at an em of `pixels` of the painter's pixels; until
  // called, in the painter's font as given.
  virtual void setTextSize(double pixels) = 0;
  // The em of the texts that follow, in the painter's pixels.
  virtual double textSize() const = 0;
  virtual void fill(const ChartRect& box, std::uint32_t rgb) = 0;
  // Filled rectangles in one colour, without a frame: a hyetograph's bars,
  // many in one call.
  virtual void bars(std::span<const ChartRect> boxes, std::uint32_t rgb) = 0;
  // The pen for the lines, frames, dots and texts that follow.
  virtual void setPen(const ChartPen& pen) = 0;
  virtual void line(ChartPoint from, ChartPoint to) = 0;
  virtual void polyline(std::span<const ChartPoint> points) = 0;
  virtual void frame(const ChartRect& box) = 0;
  // A filled circle in the pen's colour.
  virtual void dot(ChartPoint centre, double radius) = 0;
  // One line of UTF-8 text in the pen's colour, placed in `box`; it may
  // stand out of the box.
  virtual void text(const ChartRect& box, std::string_view text, ChartAlign align,
                    ChartVertical vertical) = 0;
  // Later drawing stays inside `box`, or anywhere when `box` is null.
  virtual void clip(const ChartRect* box) = 0;
};

struct ChartColours {
  std::uint32_t background;
  std::uint32_t ink;  // frame, ticks and texts
};

// A figure for a report, whatever the screen looks like: dark ink on white
// (its size and text in chart_figure.h).
inline constexpr ChartColours kReportColours{0xFFFFFF, 0x000000};

// The contrast of two colours as WCAG reckons it, from 1 (alike) to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// `ink` mixed into `background` by `share` (0 to 1), for the grid.
std::uint32_t blendColour(std::uint32_t background, std::uint32_t ink, double share);

// Lays the chart of `rows` out for `width` × `height` painter pixels and
// draws it. `scale` is the painter's pixels per standard pixel (1 at 96 DPI),
// for line widths and small gaps.
// `cursorMonth`, when not 0, is the month the user points at: a line marks
// it and the readout of its flows stands at the top of the plot, or, with
// many runs, in the legend's month column (hydrograph.h); kNoReadout for
// a figure, which reads none. A series whose
// colour hardly stands out of the background is drawn with a darker edge.
// `trial`, when given, is drawn under the runs and named in the legend and
// the readout. A scaled flow axis's power of ten is drawn raised, in
// kExponentShare of the em of the painter's font, and no smaller than
// `leastText` pixels (a figure's texts are never below their points).
ChartLayout drawHydrograph(ChartPainter& painter, const FlowRows& rows, double width, double height,
                           const ChartColours& colours, const ChartNumbers& numbers,
                           std::span<const std::string_view> inputLabels, double scale,
                           std::int64_t cursorMonth = 0, const ChartTrial* trial = nullptr,
                           double leastText = 0);
inline constexpr double kExponentShare = 0.7;
// How far the exponent's top stands above the title's, in ems.
inline constexpr double kExponentRise = 0.3;

// An axis title in `box` (left-aligned, from its top): `title` alone where
// `exponent` is empty, else "Debi (×10", the exponent raised and smaller
// (kExponentShare of the em, no smaller than `leastText`), " m³/sn)" as
// `before`, `exponent` and `after`.
void drawAxisTitle(ChartPainter& painter, const ChartRect& box, std::string_view title,
                   std::string_view before, std::string_view exponent, std::string_view after,
                   double leastText);

}  // namespace tolvaru
