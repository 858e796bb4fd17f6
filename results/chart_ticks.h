#pragma once

#include "results/chart_geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaru {

// The axes' ticks, computed from whole numbers so that no compiler's pow
// or a running sum moves them off their round values.

// A round step between ticks: digit × 10^exponent, digit 1, 2 or 5.
struct TickStep {
  std::int64_t digit = 1;
  int exponent = 0;
};

// The double nearest to the exact decimal k × digit × 10^exponent.
double tickValue(std::int64_t k, TickStep step);

// The smallest round step that gives at most `most` ticks over [low, high].
TickStep niceStep(double low, double high, int most);

// The multiples of `step` in [low, high] as k (tick = k × step); empty when
// there are none or too many.
std::vector<std::int64_t> tickMultiples(double low, double high, TickStep step);

// Round tick values (1, 2 or 5 × 10^n apart) covering [low, high], at most
// about `most` of them.
std::vector<double> niceTicks(double low, double high, int most);

// Whole months 1, 2 or 5 × 10^n apart in [first, last], at most about `most`.
std::vector<std::int64_t> monthTickValues(std::int64_t first, std::int64_t last, int most);

// Tick k of `step` as its axis shows it: as many decimals as the step
// needs, the locale's separators, "-" before negatives.
std::string tickLabel(std::int64_t k, TickStep step, const ChartNumbers& numbers);

// A value axis: round ticks at or beyond [low, high], each k × step, their
// labels, and the power of ten the labels are scaled by when they would be
// long (a multiple of 3, 0 for none).
struct ValueAxis {
  double low, high;
  std::vector<double> values;
  std::vector<std::string> labels;
  int exponent = 0;
};
ValueAxis valueAxis(double low, double high, int most, const ChartNumbers& numbers);

}  // namespace tolvaru
