#include "runtime/pasted_series.h"

#include "runtime/cell_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace tolvaru {
namespace {

using Kind = PastedCell::Kind;

// A cell's text read both ways.
struct TwoReadings {
  std::optional<double> system;
  std::optional<double> point;
  bool date = false;  // plainly a date: no number either way
  bool number() const { return system || point; }
};

class CellNumbers {
 public:
  explicit CellNumbers(const NumberFormat& format) : format_(format) {}
  TwoReadings read(std::string_view text) {
    text = trimmedCell(text);
    TwoReadings r;
    if (looksLikeDate(text)) {
      r.date = true;
      return r;
    }
    r.system = readWholeCell(text, format_.decimalSeparator, format_.groupSeparator, scratch_);
    r.point = format_.decimalSeparator == "." && format_.groupSeparator.empty()
                  ? r.system
                  : readWholeCell(text, ".", {}, scratch_);
    return r;
  }

 private:
  const NumberFormat& format_;
  std::string scratch_;
};

// Whether a cell counts as a number: a number the spreadsheet holds, or
// text that reads as one in either format.
bool numberish(const PastedCell& cell, CellNumbers& numbers) {
  if (cell.kind == Kind::number) return true;
  return cell.kind == Kind::text && numbers.read(cell.text).number();
}

// A row of text and dates (months heading a row of values), no number.
bool isHeadingRow(std::span<const PastedCell> row, CellNumbers& numbers) {
  if (row.empty()) return false;
  for (const PastedCell& cell : row) {
    if (cell.kind == Kind::number || (cell.kind == Kind::text && numberish(cell, numbers))) {
      return false;
    }
  }
  return true;
}

// Where a series runs: along a column (row index rising) or a row.
struct Line {
  const PastedCells& cells;
  bool alongRow;
  std::size_t fixed;  // the column, or the row
  std::size_t first;  // the first place of the data
  std::size_t end;    // one past the last non-empty place
  PastedCell at(std::size_t place) const {
    return alongRow ? cells.at(fixed, place) : cells.at(place, fixed);
  }
  void locate(std::size_t place, std::size_t& row, std::size_t& cell) const {
    row = (alongRow ? fixed : place) + 1;
    cell = alongRow ? place + 1 : 0;
  }
};

PasteProblem problemAt(const Line& line, std::size_t place, PasteProblem::Kind kind,
                       std::string_view text) {
  PasteProblem problem;
  problem.kind = kind;
  line.locate(place, problem.row, problem.cell);
  problem.text = quotedCell(text);
  return problem;
}

// The values along `line`, read in one number format.
PastedSeries readLine(const Line& line, const NumberFormat& format) {
  PastedSeries series;
  series.alongRow = line.alongRow;
  CellNumbers numbers(format);
  // First the format of the text cells: which way reads them all.
  bool allSystem = true;
  bool allPoint = true;
  bool differ = false;
  bool anyText = false;
  std::optional<std::size_t> systemOnly;
  std::optional<std::size_t> pointOnly;
  for (std::size_t place = line.first; place < line.end; ++place) {
    const PastedCell cell = line.at(place);
    if (cell.kind == Kind::empty) {
      series.problem = problemAt(line, place, PasteProblem::Kind::emptyCell, {});
      return series;
    }
    if (cell.kind == Kind::date) {
      series.problem = problemAt(line, place, PasteProblem::Kind::badCell, cell.text);
      return series;
    }
    if (cell.kind != Kind::text) continue;
    anyText = true;
    const TwoReadings r = numbers.read(cell.text);
    if (!r.number()) {
      series.problem = problemAt(line, place, PasteProblem::Kind::badCell, cell.text);
      return series;
    }
    allSystem = allSystem && r.system;
    allPoint = allPoint && r.point;
    differ = differ || (r.system && r.point && *r.system != *r.point);
    if (!r.point && !systemOnly) systemOnly = place;
    if (!r.system && !pointOnly) pointOnly = place;
  }
  if (!allSystem && !allPoint) {
    const std::size_t a = std::min(*systemOnly, *pointOnly);
    const std::size_t b = std::max(*systemOnly, *pointOnly);
    series.problem = problemAt(line, a, PasteProblem::Kind::mixedFormats, line.at(a).text);
    line.locate(b, series.problem->otherRow, series.problem->otherCell);
    series.problem->otherText = quotedCell(line.at(b).text);
    return series;
  }
  const bool useSystem = allSystem;
  if (!anyText) {
    series.reading = PastedReading::values;
  } else if (!useSystem) {
    series.reading = PastedReading::decimalPoint;
  } else {
    series.reading = allPoint && differ ? PastedReading::ambiguous : PastedReading::systemFormat;
  }
  series.values.reserve(line.end - line.first);
  for (std::size_t place = line.first; place < line.end; ++place) {
    const PastedCell cell = line.at(place);
    if (cell.kind == Kind::number) {
      series.values.push_back(cell.value);
    } else {
      const TwoReadings r = numbers.read(cell.text);
      series.values.push_back(useSystem ? *r.system : *r.point);
    }
  }
  return series;
}

// What a column holds below the heading row.
struct ColumnStats {
  std::size_t first = 0;  // its first row with a cell
  std::size_t end = 0;    // one past its last row with a cell
  std::size_t cells = 0;
  std::size_t numbers = 0;
  std::size_t dates = 0;
  bool index = true;  // whole numbers rising by one so far
  double last = 0;
};

std::string columnName(const PastedCells& cells, bool headingRow, std::size_t column) {
  if (headingRow) {
    const PastedCell heading = cells.at(0, column);
    if (heading.kind == Kind::text) return quotedCell(heading.text);
  }
  return std::to_string(column + 1) + ". sütun";
}

PastedSeries columnsProblem(const PastedCells& cells, bool headingRow,
                            const std::vector<std::size_t>& columns) {
  PastedSeries series;
  series.problem = PasteProblem{};
  series.problem->kind = PasteProblem::Kind::columns;
  for (const std::size_t column : columns) {
    series.problem->columns.push_back(columnName(cells, headingRow, column));
  }
  return series;
}

PastedSeries readRowSeries(const PastedCells& cells, std::size_t row, const NumberFormat& format) {
  const std::span<const PastedCell> cellsOfRow = cells.row(row);
  if (cellsOfRow.empty()) return {};
  // A lone cell is a column of one.
  if (cellsOfRow.size() == 1 && cellsOfRow[0].column == 0) {
    return readLine(Line{cells, false, 0, row, row + 1}, format);
  }
  CellNumbers numbers(format);
  const PastedCell first = cells.at(row, 0);
  // The first cell is the row's heading when it is no number (or empty).
  const bool headingCell =
      first.kind == Kind::empty || (first.kind == Kind::text && !numberish(first, numbers));
  const std::size_t end = cellsOfRow.back().column + 1u;
  std::size_t start = headingCell ? 1 : 0;
  while (start < end && cells.at(row, start).kind == Kind::empty) ++start;
  const Line line{cells, true, row, start, end};
  PastedSeries series = readLine(line, format);
  if (headingCell && first.kind == Kind::text) series.heading = quotedCell(first.text);
  return series;
}

}  // namespace

PastedSeries readClipboardSeries(const ClipboardCells& clipboard, const NumberFormat& format) {
  std::optional<PastedCells> cells;
  switch (clipboard.format) {
    case ClipboardCells::Format::none: return {};
    case ClipboardCells::Format::text: return readPastedSeries(clipboard.bytes, format);
    case ClipboardCells::Format::sylk: cells = sylkCells(clipboard.bytes); break;
    case ClipboardCells::Format::gnumeric: cells = gnumericCells(clipboard.bytes); break;
  }
  if (!cells) {
    PastedSeries series;
    series.problem = PasteProblem{};
    series.problem->kind = PasteProblem::Kind::unreadable;
    return series;
  }
  return readPastedSeries(*cells, format);
}

PastedSeries readPastedSeries(std::string_view text, const NumberFormat& format) {
  return readPastedSeries(textCells(text), format);
}

PastedSeries readPastedSeries(const PastedCells& cells, const NumberFormat& format) {
  if (cells.rows() == 0) return {};
  if (cells.rows() == 1) return readRowSeries(cells, 0, format);
  CellNumbers numbers(format);
  const bool headingRow = isHeadingRow(cells.row(0), numbers);
  const std::size_t dataStart = headingRow ? 1 : 0;

  // Each column's cells below the heading row, walked once row by row.
  std::unordered_map<std::uint32_t, ColumnStats> stats;
  std::vector<std::uint32_t> order;  // columns as first met
  for (std::size_t r = dataStart; r < cells.rows(); ++r) {
    for (const PastedCell& cell : cells.row(r)) {
      auto [it, added] = stats.try_emplace(cell.column);
      ColumnStats& s = it->second;
      if (added) {
        s.first = r;
        order.push_back(cell.column);
      }
      s.end = r + 1;
      ++s.cells;
      std::optional<double> value;
      bool date = cell.kind == Kind::date;
      if (cell.kind == Kind::number) {
        value = cell.value;
      } else if (cell.kind == Kind::text) {
        const TwoReadings both = numbers.read(cell.text);
        date = both.date;
        value = both.system ? both.system : both.point;
      }
      s.dates += date ? 1 : 0;
      if (value) ++s.numbers;
      const bool next =
          value && std::floor(*value) == *value && (s.cells == 1 || *value == s.last + 1);
      s.index = s.index && next;
      if (value) s.last = *value;
    }
  }
  std::sort(order.begin(), order.end());
  if (order.empty()) return {};

  // The columns whose heading names rainfall (and that hold numbers), and
  // those whose heading names a month or a date.
  std::vector<std::size_t> named;
  bool monthHeading = false;
  for (const PastedCell& heading : headingRow ? cells.row(0) : std::span<const PastedCell>()) {
    if (heading.kind != Kind::text) continue;
    const auto s = stats.find(heading.column);
    if (namesRainfall(heading.text)) {
      if (s != stats.end() && s->second.numbers > 0 &&
          s->second.cells - s->second.numbers - s->second.dates <= s->second.numbers) {
        named.push_back(heading.column);
      }
    } else {
      monthHeading = monthHeading || namesMonth(heading.text);
    }
  }
  // One row of data is a row series, unless a heading names the rainfall
  // or the month column above it.
  if (cells.rows() - dataStart == 1 && named.empty() && !monthHeading) {
    return readRowSeries(cells, dataStart, format);
  }

  // Columns of numbers only, with no gap, that are neither dates nor a month
  // index; the others that hold more numbers than text; and every column
  // with numbers.
  std::vector<std::size_t> clean;
  std::vector<std::size_t> mixed;
  std::vector<std::size_t> numberColumns;
  for (const std::uint32_t column : order) {
    const ColumnStats& s = stats[column];
    if (s.numbers == 0 && s.dates == 0) continue;  // text
    numberColumns.push_back(column);
    if (s.dates == s.cells || (s.index && s.numbers == s.cells && s.cells >= 2)) continue;
    if (s.cells - s.numbers - s.dates > s.numbers) continue;  // mostly text
    const bool whole = s.numbers == s.cells && s.end - s.first == s.cells;
    (whole ? clean : mixed).push_back(column);
  }
  std::size_t chosen = 0;
  if (named.size() == 1) {
    chosen = named[0];
  } else if (named.size() > 1) {
    return columnsProblem(cells, headingRow, named);
  } else if (order.size() == 1) {
    chosen = order[0];
  } else if (clean.size() == 1) {
    chosen = clean[0];
  } else if (clean.size() > 1) {
    return columnsProblem(cells, headingRow, clean);
  } else if (mixed.size() == 1) {
    chosen = mixed[0];  // its first cell that is no number is named
  } else if (!mixed.empty()) {
    return columnsProblem(cells, headingRow, mixed);
  } else if (!numberColumns.empty()) {
    return columnsProblem(cells, headingRow, numberColumns);
  } else {
    return {};  // text only: no number to read
  }
  // The series starts on the table's first row below its heading row: a
  // cell empty there moves every month, as one between values does. Blank
  // rows above a table without headings are no part of it.
  std::size_t first = dataStart;
  while (!headingRow && cells.row(first).empty()) ++first;
  const Line line{cells, false, chosen, first, stats[static_cast<std::uint32_t>(chosen)].end};
  PastedSeries series = readLine(line, format);
  if (headingRow && cells.at(0, chosen).kind == Kind::text) {
    series.heading = quotedCell(cells.at(0, chosen).text);
  }
  return series;
}

}  // namespace tolvaru
