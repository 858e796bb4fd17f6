#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// What the clipboard holds for a paste of cells: a spreadsheet's own format,
// which carries the cells' values, where one is offered, else the text.
struct ClipboardCells {
  enum class Format { none, text, sylk, gnumeric };
  Format format = Format::none;
  std::string bytes;  // UTF-8 for text; as offered for the others
};

// One cell of a table a spreadsheet put on the clipboard.
struct PastedCell {
  enum class Kind : std::uint8_t {
    empty,
    text,    // text to read: a cell of copied text, or a text cell of a spreadsheet
    number,  // a number the spreadsheet holds: `value` is exact
    date,    // a date or time the spreadsheet holds (`value` its serial number)
  };
  Kind kind = Kind::empty;
  std::uint32_t column = 0;  // counted from 0
  std::string_view text;     // the text, or the spreadsheet's own text of its value
  double value = 0;
};

// The cells of a copied range, row by row; each row's cells in column order,
// cells that are not there empty. Rows are counted from 0 here and from 1
// where a message names them.
class PastedCells {
 public:
  PastedCells() = default;
  PastedCells(const PastedCells&) = delete;  // cells may point into its own strings
  PastedCells& operator=(const PastedCells&) = delete;
  PastedCells(PastedCells&&) = default;
  PastedCells& operator=(PastedCells&&) = default;

  // Read from the spreadsheet's values rather than from text.
  bool fromValues = false;

  std::size_t rows() const { return rowEnds_.size(); }
  std::span<const PastedCell> row(std::size_t r) const;
  // The cell at a row and column, an empty one where there is none.
  PastedCell at(std::size_t r, std::size_t column) const;

  // Building, row after row; within a row, columns rising.
  void add(const PastedCell& cell) { cells_.push_back(cell); }
  void endRow() { rowEnds_.push_back(cells_.size()); }
  // Keeps the first `rows` rows only.
  void dropRowsAfter(std::size_t rows);
  // Keeps a text the cells may point into.
  std::string_view keep(std::string text);
  void reserve(std::size_t cells) { cells_.reserve(cells); }

 private:
  std::vector<PastedCell> cells_;
  std::vector<std::size_t> rowEnds_;
  std::deque<std::string> kept_;
};

// Copied text as spreadsheets write it: tabs end cells; a line feed, a
// carriage return or both end rows; a cell that starts with a double quote
// runs to the quote that closes it and may hold tabs, line breaks and doubled
// quotes (""), as Calc and Excel write such a cell. A byte order mark that
// starts the text is skipped; blank rows at the end are dropped. The cells
// point into `text`, which must outlive them, or into the cells' own strings.
PastedCells textCells(std::string_view text);

// The cells of SYLK (a spreadsheet's values: numbers exact, dates told by
// their number format), or of Gnumeric's clipboard document; nothing when
// the bytes are not read whole. The cells point into their own strings.
std::optional<PastedCells> sylkCells(std::string_view sylk);
std::optional<PastedCells> gnumericCells(std::string_view document);

// `cell` without the blanks around it: ASCII white space and the Unicode
// spaces (no-break, thin, figure, ideographic, zero width and the byte order
// mark), which spreadsheets and web pages put around numbers.
std::string_view trimmedCell(std::string_view cell);

}  // namespace tolvaru
