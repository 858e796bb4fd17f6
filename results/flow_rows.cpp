/*
 * Keeps flows in fixed blocks and groups them into runs, from which each row's month, rainfall and
 * text are worked out on demand. append() alone adds rows: it opens a run when one is due and
 * updates the extremes that widestText() reads. Lookups by row find the run by binary search, then
 * count from its first row.
 */
#include "results/flow_rows.h"

#include "model/basin.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {

void FlowRows::startRun(const RunInputs& inputs) {
  // Only remembered until the next append(), so a run always has at least one row; a second call
  // before that replaces the first.
  pending_ = inputs;
  runPending_ = true;
}

void FlowRows::append(std::int64_t month, double value, double rainfall) {
  // Row 8192 finds the remainder 0 again and opens the second block.
  if (size_ % kBlockRows == 0) blocks_.push_back(std::make_unique<double[]>(kBlockRows));
  blocks_.back()[size_ % kBlockRows] = value;
  // Months 1, 2, 3 and then 1 make two runs; without startRun() the second gets default inputs.
  if (runPending_ || runs_.empty() || month != lastMonth_ + 1) {
    runs_.push_back(Run{size_, month, runPending_ ? pending_ : RunInputs{}, {}});
    runPending_ = false;
  }
  if (runs_.back().inputs.variableRainfall) runs_.back().rainfall.push_back(rainfall);
  ++size_;
  lastMonth_ = month;
  widestMonth_ = std::max(widestMonth_, month);  // months count up from 1
  const double magnitude = std::abs(value);
  if (!(magnitude <= largestMagnitude_)) largestMagnitude_ = magnitude;  // NaN counts as largest
  anyNegative_ = anyNegative_ || std::signbit(value);
}

void FlowRows::clear() {
  blocks_.clear();
  size_ = 0;
  runs_.clear();
  lastMonth_ = 0;
  widestMonth_ = 0;
  largestMagnitude_ = 0;
  anyNegative_ = false;
  // `pending_` may keep its old inputs, since append() reads it only while this flag is set.
  runPending_ = false;
}

double FlowRows::rainfall(std::size_t row) const {
  const Run& run = runs_[runOf(row)];
  if (!run.inputs.variableRainfall) return run.inputs.basin.rainfall;
  return run.rainfall[row - run.firstRow];
}

std::size_t FlowRows::runOf(std::size_t row) const {
  const auto after =
      std::upper_bound(runs_.begin(), runs_.end(), row,
                       [](std::size_t r, const Run& run) { return r < run.firstRow; });
  // The run before the first one that starts after `row`. With runs starting at 0 and 12, row 11
  // gives 0 and row 12 gives 1. There must be a run, or the subtraction wraps.
  return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

std::size_t FlowRows::runEnd(std::size_t run) const {
  return run + 1 < runs_.size() ? runs_[run + 1].firstRow : size_;
}

std::int64_t FlowRows::month(std::size_t row) const {
  const Run& run = runs_[runOf(row)];
  return run.firstMonth + static_cast<std::int64_t>(row - run.firstRow);
}

std::string FlowRows::text(std::size_t row) const {
  std::string out;
  appendFlowLine(out, month(row), value(row));
  return out;
}

std::string FlowRows::joined(std::string_view separator) const {
  std::string out;
  if (size_ == 0) return out;
  // Only an estimate, taken from the last row's text.
  out.reserve(size_ * (text(size_ - 1).size() + separator.size() + 2));
  std::size_t row = 0;
  for (std::size_t run = 0; run < runs_.size(); ++run) {
    std::int64_t month = runs_[run].firstMonth;
    // Counting the month along spares a search for the run at every row.
    for (const std::size_t end = runEnd(run); row < end; ++row, ++month) {
      if (row != 0) out.append(separator);
      appendFlowLine(out, month, value(row));
    }
  }
  return out;
}

std::string FlowRows::widestText() const {
  // The longest plain text of a flow below the largest magnitude is all
  // nines with three decimals (9.999, 99.999, ...); far beyond the plain
  // range every number falls back to the longest exponent form.
  double exemplar = 1.2345678901234567e+300;
  if (largestMagnitude_ < 1e12) {
    int digits = 1;
    // A largest magnitude of 12.5 gives two digits, and so 99.999.
    for (double limit = 10; largestMagnitude_ >= limit; limit *= 10) ++digits;
    exemplar = std::pow(10.0, digits) - 0.001;
  }
  std::string out;
  appendFlowLine(out, widestMonth_, anyNegative_ ? -exemplar : exemplar);
  return out;
}

}  // namespace tolvaru
