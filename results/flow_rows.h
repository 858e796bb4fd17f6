#pragma once

#include "results/run_inputs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The rows of a results list: each month's reported flow as a number, made
// into the list's line text only when a row is shown or copied. A run's months count up from
// its first, so a run's rows keep one first month and no month of their
// own; a row starts a new run after startRun(), or when its month does not
// follow the row before. Each run keeps what it was run with; a variable
// run also each month's rainfall, a constant run nothing more per row.
// Flows are kept in fixed blocks, so nothing is copied as the list grows.
class FlowRows {
 public:
  // The next row starts a new run with these inputs.
  void startRun(const RunInputs& inputs);
  void append(std::int64_t month, double value, double rainfall = 0);
  // Drops every row and run.
  void clear();
  std::size_t size() const { return size_; }
  double value(std::size_t row) const { return blocks_[row / kBlockRows][row % kBlockRows]; }
  std::int64_t month(std::size_t row) const;

  // Runs in the order they were appended, counted from 0.
  std::size_t runCount() const { return runs_.size(); }
  std::size_t runOf(std::size_t row) const;
  std::size_t runStart(std::size_t run) const { return runs_[run].firstRow; }
  std::size_t runEnd(std::size_t run) const;
  // The row is a run's first and a run is above it: where a list draws a
  // rule between runs.
  bool startsLaterRun(std::size_t row) const { return row > 0 && runStart(runOf(row)) == row; }
  const RunInputs& runInputs(std::size_t run) const { return runs_[run].inputs; }
  // The rainfall of the row's month: the answer in a variable run, the
  // rainfall field in a constant one.
  double rainfall(std::size_t row) const;

  std::string text(std::size_t row) const;
  // Every row's text, with `separator` between rows.
  std::string joined(std::string_view separator) const;

  // A row whose text is at least as long as any row's, and as wide where
  // digits are all of one width: what a view measures to size its columns.
  std::string widestText() const;

 private:
  static constexpr std::size_t kBlockRows = 8192;  // 64 KiB of flows a block
  struct Run {
    std::size_t firstRow;
    std::int64_t firstMonth;
    RunInputs inputs;
    std::vector<double> rainfall;  // a variable run's, by row from firstRow
  };

  std::vector<std::unique_ptr<double[]>> blocks_;
  std::size_t size_ = 0;
  std::vector<Run> runs_;
  std::int64_t lastMonth_ = 0;
  RunInputs pending_;
  bool runPending_ = false;
  std::int64_t widestMonth_ = 0;
  double largestMagnitude_ = 0;
  bool anyNegative_ = false;
};

}  // namespace tolvaru
