/*
 * Paints a laid-out hydrograph through a ChartPainter, back to front. The layout comes first,
 * measured with the painter's own font, and each later step only reads positions from it. The
 * painter's pen, clip and text size persist between calls, so a step that changes one must set it
 * again or restore it before the next relies on it. Series too close to the background in contrast
 * are cut into solid dashes and drawn twice, a wide edge and then the line, both in the plot and
 * in the legend.
 */
#include "results/chart_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

constexpr double kGridShare = 0.15;
// A series whose colour stands out of the ground by less than this contrast
// (as WCAG reckons it) gets an edge of its colour darkened halfway to the
// ink, a standard pixel each side: Okabe and Ito's yellow on white (1.3:1)
// or on a light grey window (1.2:1), which nearly vanishes, where their
// orange and sky blue still show (2.3:1 on white, 2:1 on light grey).
constexpr double kLeastContrast = 1.5;
// Pure yellow 0xFFFF00 with black ink gets the edge 0x808000: 255 halves to 127.5 and rounds to
// 128.
constexpr double kEdgeShare = 0.5;

// Relative luminance from 0 (black) to 1 (white); the weights sum to 1. Each channel is made
// linear before weighting, so the grey 0x808080 gives about 0.22 and not 0.5.
double luminance(std::uint32_t rgb) {
  double sum = 0;
  for (const auto& [shift, weight] : {std::pair{16, 0.2126}, {8, 0.7152}, {0, 0.0722}}) {
    const double c = static_cast<double>((rgb >> shift) & 0xFF) / 255;
    sum += weight * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// A line's dashes as pieces drawn solid, so that an edge and the line over
// it dash alike at their two widths: the painters' patterns, in pen widths.
std::vector<std::vector<ChartPoint>> dashPieces(std::span<const ChartPoint> points, ChartDash dash,
                                                double width) {
  // Lengths alternate between drawn and gap, starting with drawn. Each pattern has an even count,
  // so `on` and `at` stay in step when the pattern wraps. `width` must be above zero, or the walk
  // below would not advance.
  std::vector<double> pattern;
  switch (dash) {
    case ChartDash::solid: return {std::vector<ChartPoint>(points.begin(), points.end())};
    case ChartDash::dashed: pattern = {4, 2}; break;
    case ChartDash::dotted: pattern = {1, 2}; break;
    case ChartDash::dashDotted: pattern = {4, 2, 1, 2}; break;
  }
  std::vector<std::vector<ChartPoint>> pieces;
  if (points.empty()) return pieces;
  std::size_t at = 0;
  double left = pattern[0] * width;
  bool on = true;
  pieces.push_back({points[0]});
  for (std::size_t i = 1; i < points.size(); ++i) {
    const ChartPoint a = points[i - 1];
    const ChartPoint b = points[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double done = 0;
    // `left` is what remains of the current dash or gap and carries over to the next segment, so
    // the pattern runs on round corners. Dashed at width 2 is 8 on, 4 off: a segment from 0 to 20
    // gives 0 to 8 and 12 to 20. The strict comparison also keeps a segment of zero length out of
    // the loop, and so out of the division.
    while (length - done > left) {
      done += left;
      const ChartPoint p{a.x + (b.x - a.x) * done / length, a.y + (b.y - a.y) * done / length};
      if (on) {
        pieces.back().push_back(p);
      } else {
        pieces.push_back({p});
      }
      on = !on;
      at = (at + 1) % pattern.size();
      left = pattern[at] * width;
    }
    left -= length - done;
    if (on) pieces.back().push_back(b);
  }
  // Only a one-point input leaves a piece with a single point; the result is then empty.
  if (pieces.back().size() < 2) pieces.pop_back();
  return pieces;
}

// The trial is black, but where black does not show, on a dark ground, it
// takes the ink.
std::uint32_t seriesInk(const ChartSeries& series, const ChartColours& colours) {
  const auto channel = [&](int shift) { return (colours.background >> shift) & 0xFF; };
  // The weights sum to 10,000, so the limit below is a grey of 128: 127 counts as dark, 128 does
  // not. The largest sum, 2,550,000, fits in 32 bits.
  const std::uint32_t lightness = 2126 * channel(16) + 7152 * channel(8) + 722 * channel(0);
  const bool dark = lightness < 128 * 10'000;
  return series.rgb == kTrialColour && dark ? colours.ink : series.rgb;
}

}  // namespace

// The larger luminance goes on top, so the order of the arguments does not matter. The 0.05 keeps
// black from dividing by zero: white against black is 1.05 / 0.05 = 21.
double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mixes each channel apart and rounds it: black into white by 0.15 gives 216.75, so 217, or
// 0xD9D9D9. A share outside 0 to 1 could push a channel out of its byte and into its neighbours.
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

void drawAxisTitle(ChartPainter& painter, const ChartRect& box, std::string_view title,
                   std::string_view before, std::string_view exponent, std::string_view after,
                   double leastText) {
  const double right = box.left + box.width;
  if (exponent.empty()) {
    painter.text(box, title, ChartAlign::left, ChartVertical::top);
    return;
  }
  // The exponent raised and smaller in the same font: no font lacks the
  // digits, as many lack the superscript ones.
  const double em = painter.textSize();
  double x = box.left;
  painter.text(ChartRect{x, box.top, right - x, box.height}, before, ChartAlign::left,
               ChartVertical::top);
  // textWidth() measures at the size now set, so each part is measured before the size changes for
  // the next one.
  x += painter.textWidth(before);
  // At an em of 12 the exponent is 8.4 pixels, or 10 if `leastText` is 10; it starts 3.6 pixels
  // above the title's top.
  painter.setTextSize(std::max(em * kExponentShare, leastText));
  painter.text(ChartRect{x, box.top - kExponentRise * em, right - x, box.height}, exponent,
               ChartAlign::left, ChartVertical::top);
  x += painter.textWidth(exponent);
  // Back to the full em for the last part, and for whatever the caller draws next.
  painter.setTextSize(em);
  painter.text(ChartRect{x, box.top, std::max(0.0, right - x), box.height}, after, ChartAlign::left,
               ChartVertical::top);
}

ChartLayout drawHydrograph(ChartPainter& painter, const FlowRows& rows, double width, double height,
                           const ChartColours& colours, const ChartNumbers& numbers,
                           std::span<const std::string_view> inputLabels, double scale,
                           std::int64_t cursorMonth, const ChartTrial* trial, double leastText) {
  ChartMetrics measure = painter.metrics();
  // Widths are asked of the painter itself, so the layout fits texts to the font that draws them.
  // The lambda refers to the painter and must not outlive it.
  measure.textWidth = [&painter](std::string_view text) { return painter.textWidth(text); };
  const ChartLayout chart = layoutHydrograph(rows, width, height, measure, numbers, inputLabels,
                                             scale, trial, cursorMonth);
  const ChartRect& plot = chart.plot;
  const double right = plot.left + plot.width;
  const double bottom = plot.top + plot.height;
  const double gap = 4 * scale;
  const double line = chart.lineHeight;

  painter.fill(ChartRect{0, 0, width, height}, colours.background);

  // The grid goes down before the frame and the zero line, so that their full ink covers it where
  // they meet.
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
  drawAxisTitle(painter, ChartRect{gap, gap, width - 2 * gap, line}, chart.flowTitle,
                chart.flowTitleBefore, chart.flowExponent, chart.flowTitleAfter, leastText);

  // The margin of 2 standard pixels leaves room for half the widest pen, the edge's 4, so a line
  // running along the plot's border keeps its full width. Dots centred there are still cut.
  const ChartRect inside{plot.left - 2 * scale, plot.top - 2 * scale, plot.width + 4 * scale,
                         plot.height + 4 * scale};
  painter.clip(&inside);
  // The trial (the last series) first, under the runs: a run of the same
  // flows stays in sight over it.
  const std::size_t runs = chart.series.size() - (trial != nullptr ? 1 : 0);
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    // Rotates the order without moving the series: three runs and a trial are drawn as 3, 0, 1, 2.
    // Without a trial `runs` equals the size and the order is unchanged.
    const ChartSeries& series = chart.series[(i + runs) % chart.series.size()];
    const std::uint32_t ink = seriesInk(series, colours);
    const bool edged = contrastRatio(ink, colours.background) < kLeastContrast;
    const std::uint32_t edge = blendColour(ink, colours.ink, kEdgeShare);
    if (edged && series.points.size() > 1) {
      // The edge, then the line over it, dash for dash.
      const auto pieces = dashPieces(series.points, series.dash, 2 * scale);
      // A pen of 4 under one of 2 leaves 1 standard pixel of edge on each side. All edges are laid
      // before any line, so that no piece's edge covers a neighbouring piece. The pens stay solid
      // because the pieces are already cut into dashes.
      painter.setPen(ChartPen{edge, 4 * scale});
      for (const auto& piece : pieces) painter.polyline(piece);
      painter.setPen(ChartPen{ink, 2 * scale});
      for (const auto& piece : pieces) painter.polyline(piece);
    } else if (series.points.size() > 1) {
      painter.setPen(ChartPen{ink, 2 * scale, series.dash});
      painter.polyline(series.points);
    }
    // A single point makes no line, so it gets a dot even when the series is not marked.
    if (series.marked || series.points.size() == 1) {
      for (const ChartPoint& point : series.points) {
        if (edged) {
          painter.setPen(ChartPen{edge, scale});
          painter.dot(point, 4 * scale);
        }
        painter.setPen(ChartPen{ink, 2 * scale});
        painter.dot(point, 3 * scale);
      }
    }
  }
  painter.clip(nullptr);

  // Drawn after the series so that it stays visible across them.
  if (cursorMonth > 0 && hasFlows(rows, trial)) {
    const double x = chart.xOfMonth(cursorMonth);
    painter.setPen(ChartPen{colours.ink, scale, ChartDash::dotted});
    painter.line(ChartPoint{x, plot.top}, ChartPoint{x, bottom});
  }
  if (const ChartReadout& readout = chart.readout; !readout.lines.empty()) {
    const ChartRect& box = readout.box;
    // The fill hides the curves and the cursor line behind the readout, which is why it comes
    // after both.
    painter.fill(box, colours.background);
    painter.setPen(ChartPen{colours.ink, scale});
    painter.frame(box);
    // Text may stand out of its box, so the clip cuts long lines at the frame.
    painter.clip(&box);
    for (std::size_t i = 0; i < readout.lines.size(); ++i) {
      painter.text(ChartRect{box.left + gap, box.top + gap / 2 + static_cast<double>(i) * line,
                             box.width - 2 * gap, line},
                   readout.lines[i], ChartAlign::left, ChartVertical::centre);
    }
    painter.clip(nullptr);
  }

  const ChartLegend& legend = chart.legend;
  for (const ChartLegendRow& row : legend.rows) {
    const ChartSeries& series = chart.series[row.run];
    const std::uint32_t ink = seriesInk(series, colours);
    const double penWidth = kLegendPenWidth * scale;
    // The same contrast test as in the plot, so that a sample looks like the line it names.
    if (contrastRatio(ink, colours.background) < kLeastContrast) {
      const std::array<ChartPoint, 2> sample{row.sampleFrom, row.sampleTo};
      const auto pieces = dashPieces(sample, series.dash, penWidth);
      // A straight sample's dashes are straight.
      painter.setPen(ChartPen{blendColour(ink, colours.ink, kEdgeShare), penWidth + 2 * scale});
      for (const auto& piece : pieces) painter.line(piece.front(), piece.back());
      painter.setPen(ChartPen{ink, penWidth});
      for (const auto& piece : pieces) painter.line(piece.front(), piece.back());
    } else {
      painter.setPen(ChartPen{ink, penWidth, series.dash});
      painter.line(row.sampleFrom, row.sampleTo);
    }
  }
  // The samples left their series' colours in the pen; the texts need the ink.
  painter.setPen(ChartPen{colours.ink, scale});
  auto write = [&painter](const ChartText& text) {
    painter.text(text.box, text.text, ChartAlign::left, ChartVertical::centre);
  };
  for (const ChartText& heading : legend.headings) write(heading);
  for (const ChartLegendRow& row : legend.rows) {
    for (const ChartText& cell : row.cells) write(cell);
  }
  if (!legend.more.text.empty()) write(legend.more);
  // ChartCursor::point() reads a month back from a layout like this one, which holds the geometry
  // just painted.
  return chart;
}

}  // namespace tolvaru
