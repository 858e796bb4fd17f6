// The chart drawn by GDI in the message font from 96 to 288 DPI (the
// screen's and the copy's): the legend laid out at the scale it is drawn at,
// inside the figure, as many runs at every DPI.
#include "platform/win32/gdi_chart_painter.h"
#include "platform/win32/win32_fonts.h"
#include "results/chart_drawing.h"
#include "results/run_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tolvaru {
namespace {

// Builds runs whose inputs give cells of very different widths: 1e-320 * r lies below the normal
// double range, while 1.5e300 * r stays finite even at r = 40.
FlowRows sixInputRuns(std::size_t runs) {
  FlowRows rows;
  for (std::size_t run = 0; run < runs; ++run) {
    const auto r = static_cast<double>(run + 1);
    rows.startRun(RunInputs{
        false,
        {12.3456789 * r, 0.1, 0.2 + 0.01 * r, 1e-320 * r, 1.5e300 * r, -123456789.25 * r, 7 + r}});
    // Since 1 + sin lies between 0 and 2, the flows of run r stay between 0 and r.
    for (int m = 1; m <= 3; ++m) rows.append(m, 0.5 * r * (1 + std::sin(m + r)), 0.1);
  }
  return rows;
}

TEST(ChartGdi, TheLegendStaysInsideAndShowsAsManyRunsAtEveryDpi) {
  const HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (std::size_t runs : {1, 3, 7, 30, 40}) {
    const FlowRows rows = sixInputRuns(runs);
    // Holds the row count at 96 DPI for the later passes to compare with, so 96 must stay first in
    // the DPI list.
    std::size_t shownAt96 = 0;
    for (UINT dpi : {96u, 120u, 144u, 192u, 270u, 288u}) {
      // The figure grows with the DPI: at 144 the scale is 1.5 and the figure 960 by 600.
      const double scale = dpi / 96.0;
      const double width = 640 * scale;
      const double height = 400 * scale;
      const win32::GdiObject<HFONT> font = win32::createMessageFont(9, dpi);
      // The font is declared before the painter, so it is destroyed after it.
      win32::GdiChartPainter painter(dc, font.get());
      const ChartLayout chart = drawHydrograph(painter, rows, width, height, kReportColours,
                                               ChartNumbers{",", "."}, kInputLabels, scale);
      const ChartLegend& legend = chart.legend;
      const std::string at = std::to_string(runs) + " runs at " + std::to_string(dpi) + " DPI";
      ASSERT_FALSE(legend.rows.empty()) << at;
      for (const ChartLegendRow& row : legend.rows) {
        // The sample must be long enough for three full periods of the dash-dotted pattern at the
        // scaled pen width; 1e-9 absorbs rounding.
        EXPECT_GE(std::hypot(row.sampleTo.x - row.sampleFrom.x, row.sampleTo.y - row.sampleFrom.y),
                  3 * dashPeriod(ChartDash::dashDotted, kLegendPenWidth * scale) - 1e-9);
        for (const ChartText& cell : row.cells) {
          // A box measured at another scale or in another font would differ here, and the bounds
          // checked below would then mean little.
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

}  // namespace
}  // namespace tolvaru
