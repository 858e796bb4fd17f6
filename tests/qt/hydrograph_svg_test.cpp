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

// A text element of the vector copy: its text, baseline, font and size.
struct SvgText {
  QString text;
  double y = 0;
  QString family;
  double size = 0;
};

std::vector<SvgText> svgTextElements(const QByteArray& svg) {
  static const QRegularExpression element(QStringLiteral("<text([^>]*)>([^<]*)</text>"));
  const auto attribute = [](const QString& attributes, const QString& name) {
    const QRegularExpression pattern(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    return pattern.match(attributes).captured(1);
  };
  std::vector<SvgText> texts;
  for (const auto& match : element.globalMatch(QString::fromUtf8(svg))) {
    const QString attributes = match.captured(1);
    texts.push_back(SvgText{match.captured(2),
                            attribute(attributes, QStringLiteral("y")).toDouble(),
                            attribute(attributes, QStringLiteral("font-family")),
                            attribute(attributes, QStringLiteral("font-size")).toDouble()});
  }
  return texts;
}

// A flow of about 1e298 scales the flow axis by ×10²⁹⁸: its title is three
// texts of the vector copy, each one piece in the chart's own font (no
// superscript digit sends a piece to another font): "Debi (×10", the
// exponent raised, no smaller than the figure's 9 pt, and " m³/sn)".
TEST_F(Form1Test, TheVectorCopyWritesAScaledAxisTitleWithItsExponentRaisedInTheChartsFont) {
  qt::HydrographWindow* chart = chartOfRun({"1e300", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "3");
  ASSERT_NE(chart, nullptr);
  chart->resize(640, 400);
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  const std::vector<SvgText> texts = svgTextElements(copied->data("image/svg+xml"));
  QStringList all;
  for (const SvgText& text : texts) all << text.text;
  std::size_t at = texts.size();
  for (std::size_t i = 0; i + 2 < texts.size(); ++i) {
    if (texts[i].text == QStringLiteral("Debi (×10")) at = i;
  }
  ASSERT_LT(at, texts.size()) << all.join(QStringLiteral(" | ")).toStdString();
  const SvgText& before = texts[at];
  const SvgText& exponent = texts[at + 1];
  const SvgText& after = texts[at + 2];
  static const QRegularExpression digits(QStringLiteral("^[0-9]{3}$"));
  EXPECT_TRUE(digits.match(exponent.text).hasMatch()) << exponent.text.toStdString();
  EXPECT_EQ(after.text.trimmed(), QStringLiteral("m³/sn)"));
  EXPECT_LT(exponent.y, before.y) << "raised";
  EXPECT_EQ(after.y, before.y);
  EXPECT_GE(exponent.size, 9.0 / 72 * 300);
  EXPECT_FALSE(before.family.isEmpty());
  EXPECT_EQ(exponent.family, before.family);
  EXPECT_EQ(after.family, before.family);
  EXPECT_EQ(texts.front().family, before.family) << "the chart's own font, as its other texts";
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
