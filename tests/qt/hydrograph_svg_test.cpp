#include "tests/qt/form1_fixture.h"

#include "platform/qt/hydrograph_window.h"
#include "results/chart_figure.h"
#include "tests/core/png_chunks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <string>

namespace tolvaru::testing {
namespace {

// The texts of an SVG, each <text> element's characters as one string.
QStringList svgTexts(const QByteArray& svg) {
  QStringList texts;
  static const QRegularExpression element(QStringLiteral("<text[^>]*>([^<]*)</text>"));
  for (const auto& match : element.globalMatch(QString::fromUtf8(svg))) {
    texts << match.captured(1).trimmed();
  }
  return texts;
}

// A flow of about 1e298 scales the flow axis by ×10²⁹⁸: its title is one
// text of the vector copy, however the fonts are split between its
// characters, so that a program reading the SVG sets it as one.
TEST_F(Form1Test, TheVectorCopyWritesAScaledAxisTitleAsOneText) {
  qt::HydrographWindow* chart = chartOfRun({"1e300", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "3");
  ASSERT_NE(chart, nullptr);
  chart->resize(640, 400);
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  const QStringList texts = svgTexts(copied->data("image/svg+xml"));
  static const QRegularExpression title(QStringLiteral("^Debi \\(×10[⁰¹²³⁴⁵⁶⁷⁸⁹]{3} m³/sn\\)$"));
  EXPECT_EQ(texts.filter(title).size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
}

// The attribute `name` of the root <svg> element.
QString svgRootAttribute(const QByteArray& svg, const QString& name) {
  const QRegularExpression attribute(QStringLiteral("<svg[^>]*\\s%1=\"([^\"]*)\"").arg(name));
  return attribute.match(QString::fromUtf8(svg)).captured(1);
}

// The copied figure, 1,800 pixels at 300 dpi shaped as the window: the PNG
// states 11811 pixels per metre, the SVG is 152,4 mm wide over a view box
// of the figure's pixels, and every text of it is set at 37,5 pixels or
// more, 9 pt at 300 dpi.
TEST_F(Form1Test, TheCopiedFigureIsFifteenCentimetresWideWithTextsOfNinePoints) {
  qt::HydrographWindow* chart = chartOfRun({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "12");
  ASSERT_NE(chart, nullptr);
  chart->resize(640, 400);
  // A desktop of small fonts: the figure's texts are of their own size.
  QFont small = chart->font();
  small.setPointSizeF(6);
  chart->setFont(small);
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  const FigureSize size = figureSize(640, 400);
  ASSERT_EQ(size.width, 1800);

  const QByteArray png = copied->data(QStringLiteral("image/png"));
  const std::string pngBytes(png.constData(), static_cast<std::size_t>(png.size()));
  const PngChunks chunks = readPngChunks(pngBytes);
  ASSERT_TRUE(chunks.signature);
  const PngChunk* header = chunks.find("IHDR");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(bigEndian32(header->data, 0), 1800u);
  EXPECT_EQ(bigEndian32(header->data, 4), static_cast<std::uint32_t>(size.height));
  const auto resolution = pngPixelsPerMetre(pngBytes);
  ASSERT_TRUE(resolution.has_value());
  EXPECT_EQ(resolution->x, 11811u);
  EXPECT_EQ(resolution->y, 11811u);

  const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
  EXPECT_EQ(svgRootAttribute(svg, QStringLiteral("width")), QStringLiteral("152.4mm"));
  const QString height = svgRootAttribute(svg, QStringLiteral("height"));
  ASSERT_TRUE(height.endsWith(QStringLiteral("mm"))) << height.toStdString();
  EXPECT_NEAR(height.chopped(2).toDouble(), size.height * 25.4 / 300, 0.001);
  EXPECT_EQ(svgRootAttribute(svg, QStringLiteral("viewBox")),
            QStringLiteral("0 0 1800 %1").arg(size.height));
  static const QRegularExpression fontSize(QStringLiteral("font-size=\"([^\"]*)\""));
  double smallest = 1e9;
  int sizes = 0;
  for (const auto& match : fontSize.globalMatch(QString::fromUtf8(svg))) {
    bool number = false;
    const double pixels = match.captured(1).toDouble(&number);
    EXPECT_TRUE(number) << match.captured(1).toStdString();
    smallest = std::min(smallest, pixels);
    ++sizes;
  }
  EXPECT_GE(sizes, 5);
  EXPECT_GE(smallest, 9.0 / 72 * 300);
  RecordProperty("smallest_svg_font_size", std::to_string(smallest));
}

}  // namespace
}  // namespace tolvaru::testing
