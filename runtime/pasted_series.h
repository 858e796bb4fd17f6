#pragma once

#include "runtime/numbers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// A series of numbers read from text a spreadsheet put on the clipboard.
struct PastedSeries {
  // The first cell of the series that is no number: its line (counted from
  // 1 in the text, blank lines included) and its text.
  struct BadCell {
    std::size_t line = 0;
    std::string text;
  };

  std::vector<double> values;  // empty when `bad` is set, or when the text holds no number
  std::optional<BadCell> bad;
};

// Reads a column or a row of cells: cells are split by tabs and semicolons,
// lines by line feeds, carriage returns or both. Lines whose cells are all
// blank are skipped, and so are blank cells at the end of a line, and a
// byte order mark that starts the text.
// - One line is a row: its cells are the series, a first cell that is no
//   number a heading when more cells follow it.
// - Several lines: a first line with no number in it is a heading; what
//   is left is a row when it is one line, else the series is the first
//   column that holds a number in every line. When none does, the error
//   names the first bad cell of the column with the most numbers.
PastedSeries readPastedSeries(std::string_view text, const NumberFormat& format);

// A cell as a number: read whole in the system's format (its decimal
// separator, its group separator between groups of three digits), else read
// whole with a decimal point and no groups; blanks around it ignored, an
// optional sign and exponent. Nothing for anything else, the empty cell and
// numbers beyond a double's range included.
std::optional<double> readCell(std::string_view cell, const NumberFormat& format);

}  // namespace tolvaru
