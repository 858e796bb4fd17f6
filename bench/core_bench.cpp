#include "bench/floor_run.h"

#include <benchmark/benchmark.h>

namespace tolvaru::bench {
namespace {

void BM_CoreConstantRun(benchmark::State& state) {
  for (auto _ : state) {
    auto lines = floorRun();
    benchmark::DoNotOptimize(lines.data());
    state.PauseTiming();  // freeing a million strings is not part of the floor
    lines = {};
    state.ResumeTiming();
  }
  // Time per month, shown like a time column ("420ns").
  state.counters["per_month"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMonths),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreConstantRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvaru::bench

BENCHMARK_MAIN();
