#include "results/trial.h"

#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvaru {
namespace {

// As many months as the results list holds: the longest run there can be.
constexpr std::int64_t kMostTrialMonths = 1'000'000;

// Decades below this are steps of the input's typical size: a smaller
// power of ten has no reciprocal to land on.
constexpr int kSmallestDecade = -300;

// The most digits a number is written out with plainly, without an exponent.
constexpr std::ptrdiff_t kMostPlainDigits = 15;

bool isCoefficient(std::size_t input) {
  const auto member = kInputOrder[input];
  return member == &BasinInputs::coefficient1 || member == &BasinInputs::coefficient2 ||
         member == &BasinInputs::coefficient3;
}

// An input's typical size, for steps from 0.
double typicalSize(std::size_t input) {
  const auto member = kInputOrder[input];
  if (member == &BasinInputs::area) return 1;
  if (member == &BasinInputs::rainfall) return 0.1;
  return 1'000'000;  // a store
}

// 10 to the `exponent`, the double nearest to it (the C library's pow
// is not exact everywhere).
double powerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The power of ten at or below `magnitude`: the exponent of its decimal
// scientific form.
int decadeOf(double magnitude) {
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  int exponent = 0;
  // from_chars takes a "-" but no "+", so the plus is skipped: "2.5e+03" gives 3 and "4e-05" gives
  // -5. The magnitude has to be finite, as "inf" holds no "e".
  const std::size_t e = text.find('e');
  const std::size_t digits = e + (text[e + 1] == '+' ? 2 : 1);
  std::from_chars(text.data() + digits, text.data() + text.size(), exponent);
  return exponent;
}

// Compares the bits, so 0.0 and -0.0 differ, which == would call equal.
bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Shortest-digit text of `value` in `format`, the exponent without "+" or
// leading zeros ("1e-7", "1e300").
std::string shortestIn(double value, std::chars_format format) {
  // Sized for the fixed form: the largest double has 309 digits, and the smallest ones need more
  // than 320 after the point.
  std::array<char, 400> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  std::string text(buffer.data(), result.ptr);
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    std::size_t digits = e + 1;
    if (text[digits] == '+') {
      text.erase(digits, 1);
    } else if (text[digits] == '-') {
      ++digits;
    }
    while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  }
  return text;
}

// The shortest digits that read back to `value`, with "." as decimal
// point: written out plainly ("1000000", "0.0000001") while that takes at
// most kMostPlainDigits digits, else in the exponent form ("1e20",
// "1.5e-16") where that is shorter.
std::string plainDigits(double value) {
  std::string plain = shortestIn(value, std::chars_format::fixed);
  const auto digits =
      std::count_if(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits <= kMostPlainDigits) return plain;
  std::string exponent = shortestIn(value, std::chars_format::scientific);
  return exponent.size() < plain.size() ? exponent : plain;
}

}  // namespace

std::int64_t mostTrialMonths(const Trial& trial) {
  if (trial.rows == nullptr) return kMostTrialMonths;
  if (trial.run >= trial.rows->runCount()) return 0;
  return static_cast<std::int64_t>(trial.rows->runEnd(trial.run) - trial.rows->runStart(trial.run));
}

double trialRainfall(const Trial& trial, std::int64_t month) {
  if (trial.rows == nullptr) return trial.inputs.basin.rainfall;
  // Month 1 is the run's first row, hence the - 1; `month` has to lie within the run.
  return trial.rows->rainfall(trial.rows->runStart(trial.run) +
                              static_cast<std::size_t>(month - 1));
}

std::vector<double> trialFlows(const Trial& trial) {
  // A negative count becomes 0 here; cast to size_t it would ask reserve for a huge size.
  const std::int64_t months = std::clamp<std::int64_t>(trial.months, 0, mostTrialMonths(trial));
  std::vector<double> flows;
  flows.reserve(static_cast<std::size_t>(months));
  const BasinInputs& inputs = trial.inputs.basin;
  BasinState state = initialState(inputs);
  if (trial.rows == nullptr) {
    for (std::int64_t m = 1; m <= months; ++m) {
      const double flow = stepMonth(state, inputs, inputs.rainfall);
      if (!std::isfinite(flow)) break;
      flows.push_back(flow);
    }
  } else {
    const std::size_t first = trial.rows->runStart(trial.run);
    for (std::size_t row = first; row < first + static_cast<std::size_t>(months); ++row) {
      const double flow = stepMonth(state, inputs, trial.rows->rainfall(row));
      if (!std::isfinite(flow)) break;
      flows.push_back(flow);
    }
  }
  return flows;
}

Trial startingTrial(const FlowRows& rows, std::optional<std::size_t> selectedRow,
                    const std::array<double, kInputCount>& fields, std::int64_t fieldMonths) {
  if (rows.runCount() == 0) {
    return Trial{RunInputs{false, toBasinInputs(fields)}, fieldMonths, nullptr, 0};
  }
  // A selected row past the end of the list counts as no selection.
  const std::size_t run =
      selectedRow && *selectedRow < rows.size() ? rows.runOf(*selectedRow) : rows.runCount() - 1;
  Trial trial{rows.runInputs(run), static_cast<std::int64_t>(rows.runEnd(run) - rows.runStart(run)),
              nullptr, 0};
  // A trial from a constant run needs nothing more from the list, so it keeps no pointer to it and
  // may grow past the run's length.
  if (trial.inputs.variableRainfall) {
    trial.rows = &rows;
    trial.run = run;
  }
  return trial;
}

namespace {

std::array<double, kInputCount> fieldValues(const TrialSource& source) {
  std::array<double, kInputCount> fields{};
  if (source.form != nullptr) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
      fields[i] = readNumber(source.form->controlText(source.fields[i]));
    }
  }
  return fields;
}

}  // namespace

Trial startingTrial(const FlowRows& rows, const TrialSource& source) {
  const std::optional<std::size_t> row = source.selectedRow ? source.selectedRow() : std::nullopt;
  return startingTrial(rows, row, fieldValues(source), kTrialDefaultMonths);
}

Trial fieldsTrial(const TrialSource& source) {
  return Trial{RunInputs{false, toBasinInputs(fieldValues(source))}, kTrialDefaultMonths, nullptr,
               0};
}

// An input whose label is not found keeps an empty name; of several labels with the same caption
// the last one counts.
std::array<std::string_view, kInputCount> inputFields(const FormTable& form) {
  std::array<std::string_view, kInputCount> fields{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    for (const ControlEntry& control : form.controls) {
      if (control.kind == ControlKind::label && control.caption == kInputLabels[i]) {
        fields[i] = control.namedControl;
      }
    }
  }
  return fields;
}

InputStep inputStep(std::size_t input, double value, bool down) {
  if (isCoefficient(input)) return InputStep{0.01, 0.1};
  const double magnitude = std::fabs(value);
  if (!(magnitude > 0) || !std::isfinite(magnitude)) {
    const double size = typicalSize(input);
    return InputStep{size / 10, size};
  }
  int decade = decadeOf(magnitude);
  // Toward zero is down for a positive value and up for a negative one. Going up, 10 has a step of
  // 1; going down, its decade drops from 1 to 0 and the step is 0.1.
  const bool towardZero = down == (value > 0);
  if (towardZero && sameDouble(powerOfTen(decade), magnitude)) --decade;
  if (decade - 1 < kSmallestDecade) {
    const double size = typicalSize(input);
    return InputStep{size / 10, size};
  }
  return InputStep{powerOfTen(decade - 1), powerOfTen(decade)};
}

double steppedInput(std::size_t input, double value, int steps, bool page) {
  const InputStep sizes = inputStep(input, value, steps < 0);
  const double step = page ? sizes.page : sizes.step;
  // The value is first rounded to the nearest multiple: 253 has a step of 10, round(25.3) is 25,
  // and one step up gives 26 × 10 = 260. The step size is fixed for the whole call, so five steps
  // down from 10 end at 9.5.
  const double k = std::round(value / step) + steps;
  // A step below 1 as a division by its whole reciprocal: 0.11 is 11 / 100,
  // where 11 × 0.01 would be 0.11000000000000001.
  const double result = step < 1 ? k / std::round(1 / step) : k * step;
  // Past the largest double a step stops on it; a step too small to count
  // at the value's size (0.01 at 1e308, whose count overflows) leaves it.
  if (!std::isfinite(result)) {
    return std::isfinite(value / step) ? std::copysign(std::numeric_limits<double>::max(), result)
                                       : value;
  }
  return result == 0 ? 0.0 : result;
}

std::string fieldText(double value) {
  std::string plain = plainDigits(value);
  if (sameDouble(readNumber(plain), value)) return plain;
  // Should readNumber not take the plain digits back, the shortest of the
  // texts it does take back.
  std::string best;
  for (std::chars_format format :
       {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
    std::string text = shortestIn(value, format);
    if (!sameDouble(readNumber(text), value)) continue;
    if (best.empty() || text.size() < best.size()) best = std::move(text);
  }
  return best;
}

std::string trialBoxText(double value, const NumberFormat& format) {
  std::string shown = plainDigits(value);
  const std::size_t point = shown.find('.');
  if (point != std::string::npos) shown.replace(point, 1, format.decimalSeparator);
  // An exponent form has a single digit before its mark: nothing to group.
  return groupedDigits(std::move(shown), format.groupSeparator);
}

}  // namespace tolvaru
