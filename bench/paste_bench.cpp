// "Panodaki yağışlarla hesapla" on 1,000,000 values (8 MB of text): the
// reading alone, and the real window from the menu entry to the list
// painted, the question answered with Tamam. Times are process CPU; Qt's
// platform is QT_QPA_PLATFORM's, offscreen when unset.
#include "platform/qt/clipboard_formats.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "results/commands.h"
#include "results/result_list.h"
#include "runtime/pasted_series.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

constexpr std::size_t kValues = 1'000'000;
const std::vector<std::string> kFields = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

// A column as a spreadsheet copies it on Windows: a heading, then
// "0.0123"-like cells of varying digits, each line ended by CR LF.
std::string column(std::string_view decimalSeparator) {
  std::string text = "Yağış\r\n";
  text.reserve(kValues * 8 + 16);
  char cell[16];
  for (std::size_t i = 0; i < kValues; ++i) {
    std::snprintf(cell, sizeof cell, "0%.*s%04u\r\n", static_cast<int>(decimalSeparator.size()),
                  decimalSeparator.data(), static_cast<unsigned>(i * 7919 % 10000));
    text.append(cell);
  }
  return text;
}

// The same column as LibreOffice's SYLK holds it.
std::string sylkColumn() {
  std::string sylk = "ID;PCALCOOO32\nC;X1;Y1;K\"Yağış\"\n";
  sylk.reserve(kValues * 20 + 32);
  char record[40];
  for (std::size_t i = 0; i < kValues; ++i) {
    std::snprintf(record, sizeof record, "C;X1;Y%zu;K0.%04u\n", i + 2,
                  static_cast<unsigned>(i * 7919 % 10000));
    sylk.append(record);
  }
  sylk.append("E\n");
  return sylk;
}

void BM_PastedSeries_ReadSylk(benchmark::State& state) {
  const ClipboardCells clipboard{ClipboardCells::Format::sylk, sylkColumn()};
  state.counters["MB"] = static_cast<double>(clipboard.bytes.size()) / 1e6;
  for (auto _ : state) {
    const PastedSeries series = readClipboardSeries(clipboard, NumberFormat{",", "."});
    if (series.values.size() != kValues) state.SkipWithError("the series is not whole");
    benchmark::DoNotOptimize(series.values.data());
  }
}

// Gnumeric's document of the column, with 100,000 date regions beside it
// (state.range(0) == 1) or none: the regions take bounded work.
std::string gnumericColumn(bool regions) {
  std::string xml = "<gnm:ClipboardRange Cols=\"2\" Rows=\"1000001\"><gnm:Styles>";
  char text[160];
  for (std::size_t i = 0; regions && i < 100'000; ++i) {
    std::snprintf(text, sizeof text,
                  "<gnm:StyleRegion startCol=\"1\" startRow=\"%zu\" endCol=\"1\" endRow=\"%zu\">"
                  "<gnm:Style Format=\"mm.yyyy\"/></gnm:StyleRegion>",
                  i, i);
    xml.append(text);
  }
  xml.append(
      "</gnm:Styles><gnm:Cells><gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"60\">Yağış</gnm:Cell>");
  for (std::size_t i = 0; i < kValues; ++i) {
    std::snprintf(text, sizeof text,
                  "<gnm:Cell Row=\"%zu\" Col=\"0\" ValueType=\"40\">0.%04u</gnm:Cell>", i + 1,
                  static_cast<unsigned>(i * 7919 % 10000));
    xml.append(text);
  }
  xml.append("</gnm:Cells></gnm:ClipboardRange>");
  return xml;
}

void BM_PastedSeries_ReadGnumeric(benchmark::State& state) {
  const ClipboardCells clipboard{ClipboardCells::Format::gnumeric,
                                 gnumericColumn(state.range(0) == 1)};
  state.counters["MB"] = static_cast<double>(clipboard.bytes.size()) / 1e6;
  for (auto _ : state) {
    const PastedSeries series = readClipboardSeries(clipboard, NumberFormat{",", "."});
    if (series.values.size() != kValues) state.SkipWithError("the series is not whole");
    benchmark::DoNotOptimize(series.values.data());
  }
}

void BM_PastedSeries_Read(benchmark::State& state) {
  const NumberFormat format{",", "."};
  const std::string text = column(",");
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  for (auto _ : state) {
    const PastedSeries series = readPastedSeries(text, format);
    if (series.values.size() != kValues) state.SkipWithError("the series is not whole");
    benchmark::DoNotOptimize(series.values.data());
  }
}

QAction* listAction(qt::ResultsView* list, std::string_view caption) {
  for (QAction* action : list->actions()) {
    if (action->text().remove('&').toStdString() == caption) return action;
  }
  return nullptr;
}

// Argument 0: text alone; 1: text and beside it SYLK, as LibreOffice copies.
void BM_RealPaste_IntoShownList(benchmark::State& state) {
  const std::string text = column(QLocale::system().decimalPoint().toStdString());
  const QByteArray sylk = QByteArray::fromStdString(state.range(0) == 1 ? sylkColumn() : "");
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<qt::QtForm>(form1());
    form->start();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      form->setControlText(form1().controls[i + 1].name, kFields[i]);
    }
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    if (!sylk.isEmpty()) data->setData(QString::fromLatin1(qt::kSylkMimeType), sylk);
    QApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    // The question, answered with Tamam as soon as it shows.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(QMessageBox::Ok)->click();
      }
    });
    answer.start();
    QAction* paste = listAction(form->resultsView("List1"), kPasteRainfallCaption);
    state.ResumeTiming();
    paste->trigger();
    QApplication::processEvents();  // paint the list with its new rows
    state.PauseTiming();
    if (form->resultList("List1").size() != kValues) {
      state.SkipWithError("the run did not fill the list");
    }
    form.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PastedSeries_Read)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PastedSeries_ReadSylk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PastedSeries_ReadGnumeric)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_RealPaste_IntoShownList)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace tolvaru
