/*
 * Picks round tick steps for the chart's axes and turns them into values and labels. The step
 * search tries 1, 2 and 5 times rising powers of ten and counts the multiples inside the range.
 * Ticks then travel as whole multiples k, and tickValue makes each one a double on its own, so
 * errors don't add up along an axis. valueAxis rounds its bounds outward to whole ticks, while
 * niceTicks and monthTickValues stay inside the range.
 */
#include "results/chart_ticks.h"

#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tolvaru {
namespace {

constexpr double kSlack = 1e-9;  // of a step, for values a rounding away from a tick
constexpr double kMostMultiple = 1e15;

// How many multiples of `step` lie in [low, high].
double multiples(double low, double high, double step) {
  // 0.3 / 0.1 comes out as 2.9999999999999996; the slack lets floor still give 3, so a bound that
  // is itself a tick is counted.
  return std::floor(high / step + kSlack) - std::ceil(low / step - kSlack) + 1;
}

}  // namespace

double tickValue(std::int64_t k, TickStep step) {
  if (k == 0) return 0;
  // For k 3, digit 5 and exponent -1 the text is "15e-1", which from_chars rounds once, to 1.5.
  const std::string text = std::to_string(k * step.digit) + "e" + std::to_string(step.exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves value untouched here, so the exponent's sign tells underflow (zero) from
  // overflow (infinity). niceStep and tickMultiples reject both as a step size.
  if (error == std::errc::result_out_of_range) {
    const double magnitude = step.exponent < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    return k < 0 ? -magnitude : magnitude;
  }
  return value;
}

TickStep niceStep(double low, double high, int most) {
  const double rough = high / most - low / most;  // without overflowing between huge bounds
  // A range that is empty, reversed or NaN gets the default step of 1 and never reaches the
  // logarithm.
  if (!(rough > 0) || !std::isfinite(rough)) return TickStep{};
  const int guess = static_cast<int>(std::floor(std::log10(rough)));
  // From a power below the guess, in case the logarithm rounded up.
  for (int exponent = guess - 1; exponent <= guess + 2; ++exponent) {
    // Sizes rise, so the first fit is the smallest: for 0 to 10 and at most 5 ticks, step 2 gives
    // 6 and is passed over, and step 5 gives 3.
    for (std::int64_t digit : {1, 2, 5}) {
      const TickStep step{digit, exponent};
      const double size = tickValue(1, step);
      if (size > 0 && std::isfinite(size) && multiples(low, high, size) <= most) return step;
    }
  }
  return TickStep{1, guess + 3};
}

std::vector<std::int64_t> tickMultiples(double low, double high, TickStep step) {
  std::vector<std::int64_t> ks;
  const double size = tickValue(1, step);
  if (!(size > 0) || !std::isfinite(size)) return ks;
  const double first = std::ceil(low / size - kSlack);
  const double last = std::floor(high / size + kSlack);
  // Tested before the casts, since converting a double outside the integer's range is undefined;
  // up to 1e15 a double also holds whole numbers exactly. At most 1001 multiples pass.
  if (!std::isfinite(first) || !std::isfinite(last) || std::abs(first) > kMostMultiple ||
      std::abs(last) > kMostMultiple || last - first > 1000) {
    return ks;
  }
  for (auto k = static_cast<std::int64_t>(first); k <= static_cast<std::int64_t>(last); ++k) {
    ks.push_back(k);
  }
  return ks;
}

std::vector<double> niceTicks(double low, double high, int most) {
  std::vector<double> ticks;
  if (!(high > low) || most < 2 || !std::isfinite(low) || !std::isfinite(high)) {
    if (std::isfinite(low)) ticks.push_back(low);
    return ticks;
  }
  const TickStep step = niceStep(low, high, most);
  for (std::int64_t k : tickMultiples(low, high, step)) ticks.push_back(tickValue(k, step));
  return ticks;
}

std::vector<std::int64_t> monthTickValues(std::int64_t first, std::int64_t last, int most) {
  if (last <= first || most < 2) return {first};
  // Counts the multiples of step among the months: for 1 to 24 and at most 5 ticks, step 2 gives
  // 12 and step 5 gives 4, so the ticks are 5, 10, 15 and 20.
  auto count = [first, last](std::int64_t step) {
    const std::int64_t from = (first + step - 1) / step;  // months start at 1
    return last / step - from + 1;
  };
  std::int64_t step = 1;
  for (std::int64_t power = 1; power <= last; power *= 10) {
    bool found = false;
    for (std::int64_t digit : {1, 2, 5}) {
      if (count(digit * power) <= most) {
        step = digit * power;
        found = true;
        break;
      }
    }
    if (found) break;
    step = power * 10;
  }
  std::vector<std::int64_t> ticks;
  for (std::int64_t m = (first + step - 1) / step * step; m <= last; m += step) ticks.push_back(m);
  return ticks;
}

std::string tickLabel(std::int64_t k, TickStep step, const ChartNumbers& numbers) {
  const int decimals = std::clamp(-step.exponent, 0, 15);
  return groupedDigits(fixedText(tickValue(k, step), decimals, numbers.decimalSeparator),
                       numbers.groupSeparator);
}

ValueAxis valueAxis(double low, double high, int most, const ChartNumbers& numbers) {
  const TickStep step = niceStep(low, high, most);
  const double size = tickValue(1, step);
  auto kLow = static_cast<std::int64_t>(std::floor(low / size + kSlack));
  auto kHigh = static_cast<std::int64_t>(std::ceil(high / size - kSlack));
  while (kHigh > kLow && !std::isfinite(tickValue(kHigh, step))) --kHigh;
  while (kLow < kHigh && !std::isfinite(tickValue(kLow, step))) ++kLow;
  // The slack can leave an end tick a hair inside its bound, so min and max keep the data within
  // the axis.
  ValueAxis axis{
      std::min(low, tickValue(kLow, step)), std::max(high, tickValue(kHigh, step)), {}, {}, 0};
  std::int64_t largest = 0;
  for (std::int64_t k = kLow; k <= kHigh && k - kLow <= 20; ++k) {
    largest = std::max(largest, std::abs(k) * step.digit);
  }
  // The power of ten of the largest tick, from its digits.
  const int magnitude = step.exponent + static_cast<int>(std::to_string(largest).size()) - 1;
  // With step 5 × 10^6 and top tick k = 4, largest is 20 and magnitude 7, so the exponent becomes
  // 6 and the top label reads 20.
  if (largest > 0 && (magnitude >= 6 || magnitude < -3)) {
    // Floor, not integer division, which would round a negative magnitude toward zero: -4 gives
    // -6, and a tick of 0.0005 reads 500.
    axis.exponent = 3 * static_cast<int>(std::floor(magnitude / 3.0));
  }
  const TickStep shown{step.digit, step.exponent - axis.exponent};
  for (std::int64_t k = kLow; k <= kHigh && k - kLow <= 20; ++k) {
    axis.values.push_back(tickValue(k, step));
    axis.labels.push_back(tickLabel(k, shown, numbers));
  }
  return axis;
}

}  // namespace tolvaru
