// "Ayın hesabını göster" on the last month of a 1,000,000-month run: the
// worked month computed again from the run's start, and the real Qt window
// opened on it from the list's menu until painted.
#include "bench/floor_run.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "platform/qt/worked_month_window.h"
#include "results/commands.h"
#include "results/worked_month.h"
#include "window/form1.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <memory>

namespace tolvaru {
namespace {

using bench::kInputs;
using bench::kMonths;

// The list of a constant run of kMonths months, filled as the run fills it.
void fillList(ResultList& list) {
  list.startRun(RunInputs{false, kInputs});
  BasinState state = initialState(kInputs);
  for (std::int64_t month = 1; month <= kMonths; ++month) {
    list.append(month, stepMonth(state, kInputs, kInputs.rainfall), kInputs.rainfall);
  }
  list.publish();
}

void BM_WorkedMonth_LastOfMillion(benchmark::State& state) {
  ResultList list;
  fillList(list);
  const std::size_t last = list.size() - 1;
  for (auto _ : state) {
    const WorkedMonth month = workedMonth(list.rows(), last, list.size(), NumberFormat{",", "."});
    benchmark::DoNotOptimize(month.lines.data());
  }
}

// The menu entry on the list's last line, until the window is painted in full.
void BM_WorkedMonthWindow_LastOfMillion(benchmark::State& state) {
  auto form = std::make_unique<qt::QtForm>(form1());
  form->start();
  fillList(form->resultList("List1"));
  qt::ResultsView* view = form->resultsView("List1");
  view->setCurrentRow(static_cast<int>(kMonths - 1));
  QApplication::processEvents();
  QAction* show = nullptr;
  for (QAction* action : view->actions()) {
    if (action->text().remove('&').toStdString() == kShowWorkedMonthCaption) show = action;
  }
  if (show == nullptr) {
    state.SkipWithError("no menu entry");
    return;
  }
  for (auto _ : state) {
    show->trigger();
    benchmark::DoNotOptimize(form->workedMonth()->grab().cacheKey());  // painted in full
    state.PauseTiming();
    form->workedMonth()->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_WorkedMonth_LastOfMillion)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WorkedMonthWindow_LastOfMillion)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace tolvaru
