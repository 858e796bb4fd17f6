#include "tests/qt/form1_fixture.h"

#include "platform/qt/hydrograph_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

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

}  // namespace
}  // namespace tolvaru::testing
