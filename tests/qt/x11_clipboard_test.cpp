// The copied figure as another X client gets it: run on an X display (the
// x11_clipboard test starts Xvfb), skipped elsewhere.
#include "platform/qt/hydrograph_window.h"
#include "tests/qt/form1_fixture.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTimer>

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

}  // namespace
}  // namespace tolvaru::testing
