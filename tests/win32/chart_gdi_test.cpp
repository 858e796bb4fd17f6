// The chart drawn by GDI in the message font from 96 to 288 DPI (the
// screen's): the legend laid out at the scale it is drawn at, inside the
// chart, as many runs at every DPI; and the report figure's every text in a
// font of 9 pt at 300 dpi.
#include "platform/win32/gdi_chart_painter.h"
#include "platform/win32/win32_fonts.h"
#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/run_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

// Each run takes seven inputs, of which six change with the run and the second stays 0.1. Their
// sizes run from 1e-320, below the normal range of a double, to 1.5e300, so the legend's texts
// differ widely in length; at 40 runs the largest is 6e301, still finite.
FlowRows sixInputRuns(std::size_t runs) {
  FlowRows rows;
  for (std::size_t run = 0; run < runs; ++run) {
    const auto r = static_cast<double>(run + 1);
    rows.startRun(RunInputs{
        false,
        {12.3456789 * r, 0.1, 0.2 + 0.01 * r, 1e-320 * r, 1.5e300 * r, -123456789.25 * r, 7 + r}});
    // Three months a run. The sine keeps each flow between 0 and r, so it is never negative: run
    // 1, month 1 gives 0.5 * (1 + sin 2), about 0.95.
    for (int m = 1; m <= 3; ++m) rows.append(m, 0.5 * r * (1 + std::sin(m + r)), 0.1);
  }
  return rows;
}

TEST(ChartGdi, TheLegendStaysInsideAndShowsAsManyRunsAtEveryDpi) {
  const HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (std::size_t runs : {1, 3, 7, 30, 40}) {
    const FlowRows rows = sixInputRuns(runs);
    std::size_t shownAt96 = 0;
    // 96 must stay first: its pass sets shownAt96, which the later passes compare with.
    for (UINT dpi : {96u, 120u, 144u, 192u, 270u, 288u}) {
      // At 144 DPI the scale is 1.5 and the chart 960 by 600, the same proportions as 640 by 400
      // at 96.
      const double scale = dpi / 96.0;
      const double width = 640 * scale;
      const double height = 400 * scale;
      // Owns the font and is declared before the painter, which gets only the handle, so the font
      // is destroyed after it.
      const win32::GdiObject<HFONT> font = win32::createMessageFont(9, dpi);
      win32::GdiChartPainter painter(dc, font.get());
      const ChartLayout chart = drawHydrograph(painter, rows, width, height, kReportColours,
                                               ChartNumbers{",", "."}, kInputLabels, scale);
      const ChartLegend& legend = chart.legend;
      const std::string at = std::to_string(runs) + " runs at " + std::to_string(dpi) + " DPI";
      // With no rows the loop below would check nothing and still pass.
      ASSERT_FALSE(legend.rows.empty()) << at;
      for (const ChartLegendRow& row : legend.rows) {
        // The sample's length, whatever its slope, must hold three whole periods of the
        // dash-dotted pattern at the scaled pen width; 1e-9 allows for rounding.
        EXPECT_GE(std::hypot(row.sampleTo.x - row.sampleFrom.x, row.sampleTo.y - row.sampleFrom.y),
                  3 * dashPeriod(ChartDash::dashDotted, kLegendPenWidth * scale) - 1e-9);
        for (const ChartText& cell : row.cells) {
          // The painter measures the text again after the drawing, so the right-edge check below
          // rests on the width this font gives it.
          EXPECT_DOUBLE_EQ(cell.box.width, painter.textWidth(cell.text)) << cell.text;
          EXPECT_GE(cell.box.left, 0) << at << ": " << cell.text;
          EXPECT_LE(cell.box.left + cell.box.width, width) << at << ": " << cell.text;
          EXPECT_LE(cell.box.top + cell.box.height, height) << at << ": " << cell.text;
        }
      }
      if (dpi == 96) shownAt96 = legend.rows.size();
      EXPECT_EQ(legend.rows.size(), shownAt96) << at;
    }
  }
  DeleteDC(dc);
}

// The GDI painter, and for each text the em of the font the context draws
// it in (its cell height less the internal leading), in logical units.
class FontHeightsPainter final : public ChartPainter {
 public:
  // Both members use the same context: what gdi_ selects there is what text() measures through
  // dc_.
  FontHeightsPainter(HDC dc, HFONT font) : dc_(dc), gdi_(dc, font) {}

  ChartMetrics metrics() const override { return gdi_.metrics(); }
  double textWidth(std::string_view text) const override { return gdi_.textWidth(text); }
  void setTextSize(double pixels) override { gdi_.setTextSize(pixels); }
  double textSize() const override { return gdi_.textSize(); }
  void fill(const ChartRect& box, std::uint32_t rgb) override { gdi_.fill(box, rgb); }
  void bars(std::span<const ChartRect> boxes, std::uint32_t rgb) override { gdi_.bars(boxes, rgb); }
  void setPen(const ChartPen& pen) override { gdi_.setPen(pen); }
  void line(ChartPoint from, ChartPoint to) override { gdi_.line(from, to); }
  void polyline(std::span<const ChartPoint> points) override { gdi_.polyline(points); }
  void frame(const ChartRect& box) override { gdi_.frame(box); }
  void dot(ChartPoint centre, double radius) override { gdi_.dot(centre, radius); }
  // Reads the metrics before passing the text on, so they are those of the font selected as the
  // call arrives. A cell 45 high with 7 of internal leading records 38.
  void text(const ChartRect& box, std::string_view text, ChartAlign align,
            ChartVertical vertical) override {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    ems.push_back(metrics.tmHeight - metrics.tmInternalLeading);
    gdi_.text(box, text, align, vertical);
  }
  void clip(const ChartRect* box) override { gdi_.clip(box); }

  // One entry for each call of text(), in drawing order, so titles and axis labels count as well
  // as the legend.
  std::vector<LONG> ems;

 private:
  HDC dc_;
  win32::GdiChartPainter gdi_;
};

TEST(ChartGdi, TheFiguresTextsAreNinePointsAtThreeHundredDpiAndItsLegendInside) {
  const HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  const double leastEm = 9.0 / 72 * 300;  // 37,5 pixels
  // The window's font at the screen's DPI and at a larger one: the figure's is its own.
  for (UINT dpi : {96u, 192u}) {
    for (std::size_t runs : {1, 5, 40}) {
      const std::string at = std::to_string(runs) + " runs, the window at " + std::to_string(dpi);
      const FlowRows rows = sixInputRuns(runs);
      // The size comes from 640 by 400 in every pass; only the font handed to the painter changes
      // with the DPI.
      const FigureSize size = figureSize(640, 400);
      const win32::GdiObject<HFONT> font = win32::createMessageFont(9, dpi);
      FontHeightsPainter painter(dc, font.get());
      const ChartLayout chart =
          drawFigure(painter, size, rows, ChartNumbers{",", "."}, kInputLabels);
      // min_element returns end() for an empty vector, which must not be dereferenced.
      ASSERT_FALSE(painter.ems.empty()) << at;
      const LONG smallest = *std::min_element(painter.ems.begin(), painter.ems.end());
      // The ems are whole pixels, so against 37.5 an em of 37 fails and 38 is the least that
      // passes.
      EXPECT_GE(smallest, leastEm) << at;
      ::testing::Test::RecordProperty("smallest_gdi_em_" + std::to_string(runs),
                                      std::to_string(smallest));
      ASSERT_FALSE(chart.legend.rows.empty()) << at;
      for (const ChartLegendRow& row : chart.legend.rows) {
        for (const ChartText& cell : row.cells) {
          EXPECT_GE(cell.box.left, 0) << at << ": " << cell.text;
          EXPECT_LE(cell.box.left + cell.box.width, size.width) << at << ": " << cell.text;
          EXPECT_LE(cell.box.top + cell.box.height, size.height) << at << ": " << cell.text;
        }
      }
    }
  }
  DeleteDC(dc);
}

}  // namespace
}  // namespace tolvaru
