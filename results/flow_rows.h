#pragma once

#include "runtime/form_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The rows of a results list: each month's reported flow as a number, made
// into text only when a row is shown or copied. A run's months count up from
// its first, so a run's rows keep one first month and no month of their
// own; a row whose month does not follow the row before starts a new run.
// Flows are kept in fixed blocks, so nothing is copied as the list grows.
class FlowRows {
 public:
  explicit FlowRows(RowText rowText) : text_(rowText) {}

  void append(std::int64_t month, double value);
  std::size_t size() const { return size_; }
  double value(std::size_t row) const { return blocks_[row / kBlockRows][row % kBlockRows]; }
  std::int64_t month(std::size_t row) const;

  // Runs in the order they were appended, counted from 0.
  std::size_t runCount() const { return runs_.size(); }
  std::size_t runOf(std::size_t row) const;
  std::size_t runStart(std::size_t run) const { return runs_[run].firstRow; }
  std::size_t runEnd(std::size_t run) const;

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
  };

  RowText text_;
  std::vector<std::unique_ptr<double[]>> blocks_;
  std::size_t size_ = 0;
  std::vector<Run> runs_;
  std::int64_t lastMonth_ = 0;
  std::int64_t widestMonth_ = 0;
  double largestMagnitude_ = 0;
  bool anyNegative_ = false;
};

}  // namespace tolvaru
