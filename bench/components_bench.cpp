// "Bileşenleri göster" on a run of 1,000,000 months: from the command to the
// window painted, and its chart drawn again at another size. Times are
// process CPU; Qt's platform is QT_QPA_PLATFORM's, offscreen when unset.
#include "platform/qt/components_window.h"
#include "results/result_list.h"
#include "results/run_inputs.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace tolvaru {
namespace {

constexpr std::int64_t kMonths = 1'000'000;

void fill(ResultList& list) {
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  list.startRun(RunInputs{false, inputs});
  BasinState basin = initialState(inputs);
  for (std::int64_t m = 1; m <= kMonths; ++m) {
    list.append(m, stepMonth(basin, inputs, inputs.rainfall), inputs.rainfall);
  }
  list.publish();
}

// The window made and shown on the run's middle row, until painted in full.
void BM_Components_Open(benchmark::State& state) {
  ResultList list;
  fill(list);
  QWidget owner;
  for (auto _ : state) {
    auto window = std::make_unique<qt::ComponentsWindow>(list, &owner);
    window->resize(640, 520);
    window->showRow(kMonths / 2);
    window->grab();  // painted in full
    state.PauseTiming();
    if (window->view().components()->months() != static_cast<std::size_t>(kMonths)) {
      state.SkipWithError("the window does not show the run");
    }
    window.reset();
    state.ResumeTiming();
  }
}

// Laid out and drawn again at another size each time, into an image.
void BM_Components_Redraw(benchmark::State& state) {
  ResultList list;
  fill(list);
  QWidget owner;
  qt::ComponentsWindow window(list, &owner);
  window.showRow(0);
  bool wide = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(window.picture(wide ? QSize(800, 600) : QSize(640, 520)));
    wide = !wide;
  }
}

BENCHMARK(BM_Components_Open)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Components_Redraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace tolvaru
