// The copied figure as another X client gets it: run on an X display (the
// x11_clipboard test starts Xvfb), skipped elsewhere.
#include "model/basin.h"
#include "platform/qt/hydrograph_window.h"
#include "tests/qt/form1_fixture.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdint>

namespace tolvaru::testing {
namespace {

// The bytes of `target` as another client reads them; the event loop runs
// meanwhile, so that this program answers the request.
QByteArray readByAnotherClient(const QString& target) {
  QProcess reader;
  QEventLoop loop;
  QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
  reader.start(QStringLiteral(TOLVARU_CLIPBOARD_READER), {target});
  loop.exec();
  if (reader.state() != QProcess::NotRunning) {
    reader.kill();
    reader.waitForFinished();
  }
  return reader.readAllStandardOutput();
}

TEST_F(Form1Test, OnX11EachImageTargetOfTheFigureCarriesItsOwnFormat) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  qt::HydrographWindow* chart = chartOfRun({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "12");
  ASSERT_NE(chart, nullptr);
  chart->actions().at(0)->trigger();

  const QByteArray png = readByAnotherClient(QStringLiteral("image/png"));
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << png.left(16).toHex().toStdString();
  EXPECT_GE(QImage::fromData(png, "PNG").width(), 1800);
  const QByteArray svg = readByAnotherClient(QStringLiteral("image/svg+xml"));
  EXPECT_TRUE(svg.left(400).contains("<svg")) << svg.left(16).toHex().toStdString();
  EXPECT_TRUE(svg.contains("1. hesaplama"));
}

// A column copied in another program, pasted by "Panodaki yağışlarla
// hesapla": the text comes over the X selection from the other client.
TEST_F(Form1Test, OnX11ThePastedRunReadsTextAnotherClientCopied) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  fill({"10", "999", "0.2", "0.1", "0.05", "0", "0"});
  QProcess writer;
  writer.start(QStringLiteral(TOLVARU_CLIPBOARD_WRITER),
               {QStringLiteral("Yağış\r\n0.1\r\n0.05\r\n")});
  ASSERT_TRUE(writer.waitForReadyRead(20'000));
  // The window hears of the new owner through the X server.
  for (int i = 0; i < 200 && !listAction(kPasteRainfallCaption)->isEnabled(); ++i) {
    QTest::qWait(10);
  }
  EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
  ASSERT_TRUE(listAction(kPasteRainfallCaption)->isEnabled());
  listAction(kPasteRainfallCaption)->trigger();  // the question is answered with Tamam
  EXPECT_EQ(lines(), (QStringList{" 1. AY   için debi (m3/sn) =  0.038",
                                  " 2. AY   için debi (m3/sn) =  0.057"}));
  writer.kill();
  writer.waitForFinished();
}

// Calc's and Gnumeric's formats, as recorded, offered by another client:
// the run takes the cells' values (0.0737, 0.005, ...), not the text they
// show (0,07; 0,01 ...), from each program's own format.
TEST_F(Form1Test, OnX11ThePastedRunReadsTheValuesASpreadsheetOffers) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  const QString data = QStringLiteral(TOLVARU_RECORDED_CLIPBOARDS);
  struct Offer {
    QString folder;
    QStringList targets;  // each with its file
  };
  const QStringList sylk = {
      QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\""),
      QStringLiteral("sylk.slk")};
  const QStringList gnumeric = {QStringLiteral("application/x-gnumeric"),
                                QStringLiteral("gnumeric.xml")};
  const QStringList text = {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text.txt")};
  fill({"10", "999", "0.2", "0.1", "0.05", "0", "0"});
  // The lines a variable run of these fields gives for the sheet's values.
  QStringList expected;
  BasinState state;
  const BasinInputs inputs{10, 999, 0.2, 0.1, 0.05, 0, 0};
  std::int64_t month = 0;
  for (const double rainfall : {0.0737, 0.005, 0.1234, 1.5, 0.0}) {
    expected << QString::fromStdString(formatFlowLine(++month, stepMonth(state, inputs, rainfall)));
  }
  for (const Offer& offer : {Offer{QStringLiteral("calc-tr-twodecimals"), sylk + text},
                             Offer{QStringLiteral("gnumeric-en-twodecimals"), gnumeric + text}}) {
    SCOPED_TRACE(offer.folder.toStdString());
    QStringList arguments;
    for (int i = 0; i + 1 < offer.targets.size(); i += 2) {
      arguments << offer.targets[i] << data + "/" + offer.folder + "/" + offer.targets[i + 1];
    }
    QProcess writer;
    writer.start(QStringLiteral(TOLVARU_CLIPBOARD_WRITER), arguments);
    ASSERT_TRUE(writer.waitForReadyRead(20'000));
    // The window hears of the new owner through the X server.
    const auto offered = [&offer] {
      const QMimeData* now = QGuiApplication::clipboard()->mimeData();
      return now != nullptr && now->formats().contains(offer.targets[0]);
    };
    for (int i = 0; i < 400 && !offered(); ++i) QTest::qWait(10);
    ASSERT_TRUE(offered());
    for (int i = 0; i < 200 && !listAction(kPasteRainfallCaption)->isEnabled(); ++i) {
      QTest::qWait(10);
    }
    ASSERT_TRUE(listAction(kPasteRainfallCaption)->isEnabled());
    const int before = static_cast<int>(lines().size());
    listAction(kPasteRainfallCaption)->trigger();  // the question is answered with Tamam
    const QStringList all = lines();
    EXPECT_EQ(all.mid(before), expected);
    writer.kill();
    writer.waitForFinished();
  }
}

}  // namespace
}  // namespace tolvaru::testing
