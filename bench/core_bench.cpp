#include "model/basin.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

constexpr std::int64_t kMonths = 1'000'000;
constexpr BasinInputs kInputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};

// The floor: a million months of arithmetic and line text, nothing shown.
void BM_CoreConstantRun(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> lines;
    lines.reserve(kMonths);
    BasinState basin = initialState(kInputs);
    for (std::int64_t month = 1; month <= kMonths; ++month) {
      lines.push_back(formatFlowLine(month, stepMonth(basin, kInputs, kInputs.rainfall)));
    }
    benchmark::DoNotOptimize(lines.data());
  }
  // Time per month, shown in the benchmark's time unit column style (e.g. "25ns").
  state.counters["per_month"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMonths),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreConstantRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvaru

BENCHMARK_MAIN();
