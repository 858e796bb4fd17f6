#pragma once

#include "runtime/cell_reading.h"
#include "runtime/numbers.h"
#include "runtime/pasted_cells.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// Why a pasted table gives no series. Rows are counted from 1 in the copied
// range; `cell` is the cell's place along a row series, 0 in a column. The
// texts are quoted for a message (quotedCell).
struct PasteProblem {
  enum class Kind {
    badCell,       // `text` is no number
    emptyCell,     // an empty cell before the series' last value
    mixedFormats,  // `text` reads only in one number format, `otherText` only in the other
    columns,       // several columns could be the rainfall: `columns` names them
    unreadable,    // the spreadsheet's own format was not read whole
  };
  Kind kind = Kind::badCell;
  std::size_t row = 0;
  std::size_t cell = 0;
  std::string text;
  std::size_t otherRow = 0;
  std::size_t otherCell = 0;
  std::string otherText;
  std::vector<std::string> columns;
};

// How a series' values were read.
enum class PastedReading {
  values,        // every value is a number the spreadsheet holds
  systemFormat,  // text, in the system's number format
  ambiguous,     // text that read whole both ways, with other values: the system's format
  decimalPoint,  // text, with a decimal point and no grouping
};

// A series of numbers read from a table a spreadsheet put on the clipboard.
struct PastedSeries {
  std::vector<double> values;  // empty when `problem` is set, or when no number was found
  std::optional<PasteProblem> problem;
  std::string heading;  // the heading of the column or row read, or empty
  bool alongRow = false;
  PastedReading reading = PastedReading::values;
};

// Reads the rainfall series of a copied range:
// - A first row that holds text or dates and no number is a heading row.
// - One row of data is a row series; its first cell may be its heading or
//   empty.
// - Else a column: the one whose heading names rainfall ("Yağış", "Yagis",
//   "P", "rain", "precip…", any case), else the only one holding numbers
//   that is neither text, nor dates, nor a month index (whole numbers rising
//   by one); else a problem naming the columns. Under a heading row, one row
//   of data is a row series unless a heading names rainfall or a month.
// - Empty cells after the series' last value are ignored; one from the
//   table's first row of data to that value is a problem naming its row, so
//   that no month moves. Blank rows above the table are no part of it.
// - Text cells are read all in one format: all in the system's (grouping
//   only in groups of three in the whole part, none with an exponent), or
//   all with a decimal point and no grouping; where both read every cell,
//   the system's. A date written as text ("01.2015") is no number.
PastedSeries readPastedSeries(const PastedCells& cells, const NumberFormat& format);

// The series of what the clipboard holds, read by its format's reader; a
// spreadsheet format that is not read whole is a problem (`unreadable`).
PastedSeries readClipboardSeries(const ClipboardCells& clipboard, const NumberFormat& format);

// The same for copied text (textCells).
PastedSeries readPastedSeries(std::string_view text, const NumberFormat& format);

}  // namespace tolvaru
