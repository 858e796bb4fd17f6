#pragma once

#include "results/flow_rows.h"

#include <string>
#include <string_view>

namespace tolvaru {

// The results as a table for a spreadsheet: a header line, then one line
// per row with the run's number (runs counted from 1, each run that added
// rows), the month and the flow with exactly three decimals and
// `decimalSeparator`, tab-separated, every line ended by `lineEnd`.
std::string tableText(const FlowRows& rows, std::string_view decimalSeparator,
                      std::string_view lineEnd);

// A number with exactly `decimals` decimals (0 to 15) and `decimalSeparator`,
// "-" before negatives, no grouping; -0 is written as 0.
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

}  // namespace tolvaru
