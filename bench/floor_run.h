#pragma once

#include "model/basin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaru::bench {

inline constexpr std::int64_t kMonths = 1'000'000;
inline constexpr BasinInputs kInputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};

// The floor every long-run figure is compared with: a constant run's
// arithmetic and line text into a vector, nothing shown. Callers free the
// lines outside the timed region.
inline std::vector<std::string> floorRun() {
  std::vector<std::string> lines;
  lines.reserve(kMonths);
  BasinState basin = initialState(kInputs);
  for (std::int64_t month = 1; month <= kMonths; ++month) {
    lines.push_back(formatFlowLine(month, stepMonth(basin, kInputs, kInputs.rainfall)));
  }
  return lines;
}

}  // namespace tolvaru::bench
