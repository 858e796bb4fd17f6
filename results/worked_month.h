#pragma once

#include "results/flow_rows.h"
#include "runtime/numbers.h"  // NumberFormat

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// "Ayın hesabını göster": one month of a run worked out step by step with
// the run's own numbers, in the order of the water balance, for a student
// to check a hand calculation against.

// The rows of the months before and after `row`, within its run and the
// first `shownRows` rows; none at the run's ends.
struct MonthNeighbours {
  std::optional<std::size_t> previousRow;
  std::optional<std::size_t> nextRow;
};
MonthNeighbours neighbourRows(const FlowRows& rows, std::size_t row, std::size_t shownRows);

struct WorkedMonth : MonthNeighbours {
  std::vector<std::string> lines;
};

// The run and month of `row`, as its heading names them: "1. hesaplama, 3. ay".
std::string workedMonthName(const FlowRows& rows, std::size_t row, const NumberFormat& format);

// The month of `row` (below `shownRows`, the rows the list shows), computed
// again from the run's start with the model's month balance, as the water
// balance copy computes it: the heading ("3. hesaplama, 3. ay (sabit
// yağış)"), the run's inputs under their labels, the stores at the start of
// the month, one line per step (formula, numbers, result with its unit),
// the flow rounded as reported and the list's line, with a note ("Not: ...")
// after the outflows (the stores keep them), Q (the month's seconds) and the
// reported flow (Q rounded). The numbers have at most 12 significant digits,
// Q all of its digits.
WorkedMonth workedMonth(const FlowRows& rows, std::size_t row, std::size_t shownRows,
                        const NumberFormat& format);

// The lines with `lineEnd` between them, as a copy or a text box holds them.
std::string joinedLines(const std::vector<std::string>& lines, std::string_view lineEnd);

}  // namespace tolvaru
