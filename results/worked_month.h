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

// The window that shows it: its title, its name for screen readers, its
// buttons and what it says once the list it read is cleared.
inline constexpr std::string_view kWorkedMonthTitle = "Havza Modeli – Ayın hesabı";
inline constexpr std::string_view kWorkedMonthName = "Ayın hesabı";
inline constexpr std::string_view kPreviousMonthCaption = "◀ Önceki ay";
inline constexpr std::string_view kNextMonthCaption = "Sonraki ay ▶";
inline constexpr std::string_view kCopyWorkedMonthCaption = "Kopyala";
inline constexpr std::string_view kWorkedMonthClearedText =
    "Liste temizlendi; gösterilecek bir ay kalmadı.";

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

// The month of `row` (below `shownRows`, the rows the list shows), computed
// again from the run's start with the model's month balance, as the water
// balance copy computes it: the heading ("3. hesaplama, 3. ay (sabit
// yağış)"), the run's inputs under their labels, the stores at the start of
// the month, one line per step (formula, numbers, result with its unit),
// the flow rounded as reported and the list's line.
WorkedMonth workedMonth(const FlowRows& rows, std::size_t row, std::size_t shownRows,
                        const NumberFormat& format);

// The lines with `lineEnd` between them, as a copy or a text box holds them.
std::string joinedLines(const std::vector<std::string>& lines, std::string_view lineEnd);

}  // namespace tolvaru
