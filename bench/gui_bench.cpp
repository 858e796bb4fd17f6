// The constant run of a million months measured three ways on the offscreen
// platform: the arithmetic and text alone, the real program into its real
// shown list, and the same run appending to a QListWidget item by item.
#include "bench/floor_run.h"
#include "runs/run.h"
#include "runtime/qt/qt_form.h"
#include "window/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using bench::floorRun;
using bench::kMonths;

const std::vector<std::string> kFields = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

void perMonth(benchmark::State& state) {
  state.counters["per_month"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMonths),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Floor_CoreIntoVector(benchmark::State& state) {
  for (auto _ : state) {
    auto lines = floorRun();
    benchmark::DoNotOptimize(lines.data());
  }
  perMonth(state);
}

// Answers every prompt the form opens with the month count.
void answerPrompts(QObject* owner) {
  auto* timer = new QTimer(owner);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    if (auto* edit = modal->findChild<QLineEdit*>()) {
      edit->setText(QString::number(kMonths));
      QTest::keyClick(edit, Qt::Key_Return);
    }
  });
  timer->start();
}

std::unique_ptr<qt::QtForm> shownForm() {
  auto form = std::make_unique<qt::QtForm>(form1());
  form->start();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    form->setControlText("Text" + std::to_string(i + 1), kFields[i]);
  }
  QApplication::processEvents();
  return form;
}

void BM_RealRun_IntoShownList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = shownForm();
    answerPrompts(form.get());
    auto* button = qobject_cast<QPushButton*>(form->control("Command1"));
    state.ResumeTiming();
    button->click();
    QApplication::processEvents();  // paint the list with its new lines
    state.PauseTiming();
    if (form->listCount("List1") != static_cast<std::size_t>(kMonths)) {
      state.SkipWithError("the run did not fill the list");
    }
    form.reset();
    state.ResumeTiming();
  }
  perMonth(state);
}

// A window host whose list is a QListWidget appended to one item at a time.
class ListWidgetHost final : public FormHost {
 public:
  QListWidget list;
  std::map<std::string, std::string, std::less<>> fields;

  std::string controlText(std::string_view control) const override {
    const auto it = fields.find(control);
    return it == fields.end() ? std::string() : it->second;
  }
  void setControlText(std::string_view, std::string_view) override {}
  std::size_t listCount(std::string_view) const override {
    return static_cast<std::size_t>(list.count());
  }
  void appendLine(std::string_view, std::string_view line) override {
    list.addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  std::string promptText(std::string_view) override { return std::to_string(kMonths); }
  void showMessage(std::string_view) override {}
  void endProgram() override {}
};

void BM_Comparison_QListWidgetPerItem(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<ListWidgetHost>();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      host->fields["Text" + std::to_string(i + 1)] = kFields[i];
    }
    host->list.resize(281, 121);
    host->list.show();
    QApplication::processEvents();
    state.ResumeTiming();
    run(RunMode::constant, *host);
    QApplication::processEvents();
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  perMonth(state);
}

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// Resident memory a full list of a million lines adds to the process.
void BM_Memory_FullList(benchmark::State& state) {
  double perLine = 0;
  for (auto _ : state) {
    auto form = shownForm();
    answerPrompts(form.get());
    QApplication::processEvents();
#if defined(__GLIBC__)
    malloc_trim(0);  // count only what the list itself takes
#endif
    const long before = residentBytes();
    qobject_cast<QPushButton*>(form->control("Command1"))->click();
    QApplication::processEvents();
    perLine = static_cast<double>(residentBytes() - before) / static_cast<double>(kMonths);
  }
  state.counters["bytes_per_line"] = perLine;
}

// Memory first, while no earlier benchmark has left freed memory to reuse.
BENCHMARK(BM_Memory_FullList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Floor_CoreIntoVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealRun_IntoShownList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Comparison_QListWidgetPerItem)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tolvaru

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
