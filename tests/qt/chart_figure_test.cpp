// The hydrograph's figure drawn by Qt with the window's font: the legend
// inside it at every pixel ratio, as many runs at each, nothing drawn up to
// its edges.
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_chart_painter.h"
#include "results/chart_drawing.h"
#include "results/result_list.h"
#include "results/run_inputs.h"
#include "tests/core/case_name.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tolvaru::qt {
namespace {

using tolvaru::testing::PrintTo;

// Runs whose six inputs differ, with long and odd values.
void fillRuns(ResultList& list, std::size_t runs) {
  // Here `r` starts at 1, so no input is multiplied by zero and the scaled ones differ from run to
  // run. The values strain the legend's columns: 0.2 + 1e-12 * r differs only far behind the
  // point, 1e-320 is below the smallest normal double, and 1.5e300 stays finite even for 40 runs
  // (6e301).
  for (std::size_t run = 0; run < runs; ++run) {
    const auto r = static_cast<double>(run + 1);
    list.startRun(RunInputs{
        false,
        {12.3456789 * r, 0.1, 0.2 + 1e-12 * r, 1e-320 * r, 1.5e300 * r, -123456789.25 * r, 7 + r}});
    for (int m = 1; m <= 12; ++m) list.append(m, 0.5 * r * (1 + std::sin(m + r)), 0.1);
  }
  list.publish();
}

// Whether the outermost `border` pixels of `image` are all `background`.
bool edgesUntouched(const QImage& image, int border, QRgb background) {
  // The border is counted in the image's own pixels, not in logical ones. The comparison includes
  // alpha, which qRgb sets to 255.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool edge =
          x < border || y < border || x >= image.width() - border || y >= image.height() - border;
      if (edge && image.pixel(x, y) != background) return false;
    }
  }
  return true;
}

struct FigureCase {
  const char* name;
  std::size_t runs;
};

class ChartFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ChartFigureTest, HoldsItsLegendWhole) {
  ResultList list;
  fillRuns(list, GetParam().runs);
  // Declared before the window so that it is destroyed after it: a QWidget deletes the children it
  // still has, and the window is on the stack.
  QWidget owner;
  HydrographWindow window(list, &owner, kInputLabels);
  window.resize(640, 400);
  const QRgb white = qRgb(255, 255, 255);
  EXPECT_TRUE(edgesUntouched(window.figure(), 3, white));

  const QSize size(640, 400);
  std::size_t shownAtOne = 0;
  for (double ratio : {1.0, 1.5, 3.0}) {
    // At ratio 1.5 the image has 960 by 600 pixels, yet the painter still works in 640 by 400
    // logical units. QImage leaves new pixels uninitialised, so the white edges checked below have
    // to come from the drawing itself.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    ChartLayout chart;
    {
      // The inner scope ends the painter before the image's pixels are read.
      QPainter painter(&image);
      painter.setFont(window.font());
      QtChartPainter chartPainter(painter);
      chart = drawHydrograph(chartPainter, list.rows(), size.width(), size.height(), kReportColours,
                             ChartNumbers{",", "."}, kInputLabels, 1.0);
    }
    // The margin grows with the ratio and is cut to whole pixels: 3, 4 and 9.
    EXPECT_TRUE(edgesUntouched(image, static_cast<int>(3 * ratio), white)) << ratio;
    const QFontMetricsF metrics(window.font(), &image);
    const ChartLegend& legend = chart.legend;
    // Runs without a row of their own are counted in the closing text, whose number follows "ve ".
    // With 40 runs, 12 rows would need a text with "ve 28" in it.
    EXPECT_EQ(legend.rows.size() +
                  (legend.more.text.empty()
                       ? 0
                       : std::stoul(legend.more.text.substr(legend.more.text.find("ve ") + 3))),
              GetParam().runs);
    for (const ChartLegendRow& row : legend.rows) {
      for (const ChartText& cell : row.cells) {
        // Widths are measured with the same font and on the same image as the drawing, and may
        // differ by half a logical unit.
        EXPECT_NEAR(cell.box.width, metrics.horizontalAdvance(QString::fromStdString(cell.text)),
                    0.5)
            << cell.text;
        EXPECT_GE(cell.box.left, 0) << cell.text;
        EXPECT_LE(cell.box.left + cell.box.width, size.width()) << cell.text;
        EXPECT_LE(cell.box.top + cell.box.height, size.height()) << cell.text;
      }
    }
    // Relies on 1.0 being the first ratio in the list; the later ones are compared with its row
    // count.
    if (ratio == 1.0) shownAtOne = legend.rows.size();
    EXPECT_EQ(legend.rows.size(), shownAtOne) << ratio;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ChartFigureTest,
                         ::testing::Values(FigureCase{"OneRun", 1}, FigureCase{"ThreeRuns", 3},
                                           FigureCase{"SevenRuns", 7}, FigureCase{"FortyRuns", 40}),
                         tolvaru::testing::CaseName());

}  // namespace
}  // namespace tolvaru::qt
