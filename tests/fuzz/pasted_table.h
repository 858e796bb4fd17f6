#pragma once

// A table as a spreadsheet would copy it, generated from fuzz bytes: every
// cell is picked from a few kinds whose readings are known by construction,
// so that a simple model can say what reading the table's text must give.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pasted {

struct Cell {
  enum class Kind { empty, number, date, word };
  Kind kind = Kind::empty;
  std::string text;              // as the spreadsheet shows it, before quoting
  std::optional<double> system;  // the value in the system's format (decimal ",", groups ".")
  std::optional<double> point;   // the value with a decimal point and no groups
  bool rain = false;             // a heading that names rainfall
  bool month = false;            // a heading that names a month or a date
  bool blankAfter = false;       // written with a no-break space after it
};

struct Table {
  std::vector<std::vector<Cell>> rows;  // every row as wide as the table; a heading row first
  std::string lineEnd = "\n";
  bool lastLineEnd = false;   // the text ends with a line end
  bool trailingTabs = false;  // empty cells at a row's end are written as tabs
};

// The table the bytes describe.
Table decodeTable(const std::uint8_t* data, std::size_t size);

// The table as copied text: tabs between cells, a cell holding a tab, a
// quote or a line break in quotes with its quotes doubled.
std::string tableText(const Table& table);

}  // namespace pasted
