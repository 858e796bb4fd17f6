// libFuzzer target for reading a pasted rainfall series: the bytes describe a
// generated table (pasted_table.h); its text is read, and the result is
// compared with what a deliberately simple model of the reading rules,
// working from the table's known cells, expects. Properties that hold for
// every table are checked too.
#include "runtime/pasted_series.h"
#include "tests/fuzz/pasted_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using pasted::Cell;
using pasted::Table;
using Problem = tolvaru::PasteProblem::Kind;
using tolvaru::PastedReading;

// What the reading must give; a part left unset is not checked.
struct Expected {
  std::vector<double> values;
  std::optional<Problem> problem;
  std::size_t row = 0, cell = 0, otherRow = 0, otherCell = 0;
  std::optional<std::vector<std::string>> columns;
  std::optional<std::string> heading;
  std::optional<PastedReading> reading;
  const char* rule = "";  // the rule the case falls under, for the message
};

// A cell and where messages place it: rows from 1, cells along a row from 1, 0 in a column.
struct Place {
  const Cell* cell;
  std::size_t row;
  std::size_t along;
};

bool isEmpty(const Cell& c) { return c.kind == Cell::Kind::empty; }
bool isNumber(const Cell& c) { return c.kind == Cell::Kind::number; }
std::optional<double> valueOf(const Cell& c) { return c.system ? c.system : c.point; }

// A heading as messages quote it: line breaks as blanks.
std::string quoted(std::string text) {
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  }
  return text;
}

Expected problemAt(Problem kind, const Place& place, const char* rule) {
  Expected e;
  e.problem = kind;
  e.row = place.row;
  e.cell = place.along;
  e.rule = rule;
  return e;
}

// One series: the first empty or non-number cell stops it; else every cell
// in one format, the system's where both read them all.
Expected readLine(const std::vector<Place>& line, const char* rule) {
  for (const Place& p : line) {
    if (isEmpty(*p.cell)) return problemAt(Problem::emptyCell, p, rule);
    if (!isNumber(*p.cell)) return problemAt(Problem::badCell, p, rule);
  }
  bool allSystem = true, allPoint = true, differ = false;
  std::optional<std::size_t> systemOnly, pointOnly;  // the first cell only one format reads
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Place& p = line[i];
    allSystem = allSystem && p.cell->system;
    allPoint = allPoint && p.cell->point;
    if (p.cell->system && p.cell->point && *p.cell->system != *p.cell->point) differ = true;
    if (!p.cell->point && !systemOnly) systemOnly = i;
    if (!p.cell->system && !pointOnly) pointOnly = i;
  }
  Expected e;
  e.rule = rule;
  if (!allSystem && !allPoint) {
    const Place& a = line[std::min(*systemOnly, *pointOnly)];
    const Place& b = line[std::max(*systemOnly, *pointOnly)];
    e = problemAt(Problem::mixedFormats, a, rule);
    e.otherRow = b.row;
    e.otherCell = b.along;
    return e;
  }
  for (const Place& p : line) e.values.push_back(allSystem ? *p.cell->system : *p.cell->point);
  e.reading = !allSystem             ? PastedReading::decimalPoint
              : (allPoint && differ) ? PastedReading::ambiguous
                                     : PastedReading::systemFormat;
  return e;
}

// The rows as the text holds them: blank rows at the end are dropped.
std::size_t rowCount(const Table& t) {
  std::size_t rows = t.rows.size();
  const auto blank = [](const std::vector<Cell>& row) {
    for (const Cell& c : row) {
      if (!isEmpty(c)) return false;
    }
    return true;
  };
  while (rows > 0 && blank(t.rows[rows - 1])) --rows;
  return rows;
}

// A row series: its first cell is its heading when it is no number; a lone
// cell in the first column is a series of one.
Expected rowSeries(const Table& t, std::size_t r) {
  const std::vector<Cell>& row = t.rows[r];
  std::vector<std::size_t> filled;
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (!isEmpty(row[c])) filled.push_back(c);
  }
  if (filled.size() == 1 && filled[0] == 0) {
    return readLine({{&row[0], r + 1, 0}}, "a lone cell");
  }
  const bool headingCell = !isNumber(row[0]);
  std::size_t start = headingCell ? 1 : 0;
  while (isEmpty(row[start])) ++start;
  std::vector<Place> line;
  for (std::size_t c = start; c <= filled.back(); ++c) line.push_back({&row[c], r + 1, c + 1});
  Expected e = readLine(line, "a row series");
  e.heading = headingCell && !isEmpty(row[0]) ? quoted(row[0].text) : "";
  return e;
}

struct ColumnFacts {
  std::size_t first = 0, end = 0;  // rows with cells, from first to end
  bool any = false, gap = false, allNumbers = true, allDates = true, allWords = true;
  bool index = true;  // whole numbers rising by one
  std::size_t cells = 0, numbers = 0, dates = 0;
};

ColumnFacts columnFacts(const Table& t, std::size_t c, std::size_t from, std::size_t to) {
  ColumnFacts f;
  double last = 0;
  for (std::size_t r = from; r < to; ++r) {
    const Cell& cell = t.rows[r][c];
    if (isEmpty(cell)) continue;
    if (f.any && r != f.end) f.gap = true;
    if (!f.any) f.first = r;
    f.any = true;
    f.end = r + 1;
    ++f.cells;
    f.allNumbers = f.allNumbers && isNumber(cell);
    f.numbers += isNumber(cell) ? 1 : 0;
    f.dates += cell.kind == Cell::Kind::date ? 1 : 0;
    f.allDates = f.allDates && cell.kind == Cell::Kind::date;
    f.allWords = f.allWords && cell.kind == Cell::Kind::word;
    const std::optional<double> v = valueOf(cell);
    f.index = f.index && v && std::floor(*v) == *v && (f.cells == 1 || *v == last + 1);
    if (v) last = *v;
  }
  f.index = f.index && f.allNumbers && f.cells >= 2;
  return f;
}

// The column's series: from the first data row that holds a cell, so that
// a month whose value is missing moves no later month, to its last value.
std::optional<Expected> columnSeries(const Table& t, std::size_t c, bool headingRow,
                                     std::size_t firstRow, const ColumnFacts& f, const char* rule) {
  std::vector<Place> line;
  for (std::size_t r = firstRow; r < f.end; ++r) line.push_back({&t.rows[r][c], r + 1, 0});
  Expected e = readLine(line, rule);
  e.heading = headingRow ? quoted(t.rows[0][c].text) : "";
  return e;
}

std::string columnName(const Table& t, bool headingRow, std::size_t c) {
  if (headingRow && !isEmpty(t.rows[0][c])) return quoted(t.rows[0][c].text);
  return std::to_string(c + 1) + ". sütun";
}

Expected columnsProblem(const Table& t, bool headingRow, const std::vector<std::size_t>& columns,
                        const char* rule) {
  Expected e{.problem = Problem::columns, .rule = rule};
  e.columns.emplace();
  for (const std::size_t c : columns) e.columns->push_back(columnName(t, headingRow, c));
  return e;
}

// What the rules say the table reads as; nothing where the model has no
// opinion.
std::optional<Expected> predict(const Table& t) {
  const std::size_t rows = rowCount(t);
  if (rows == 0) return Expected{.rule = "no cells"};
  if (rows == 1) return rowSeries(t, 0);
  // A first row that holds text and no number is a heading row; a date is
  // text, not a number.
  bool anyText = false, anyNumber = false;
  for (const Cell& c : t.rows[0]) {
    anyText = anyText || c.kind == Cell::Kind::word || c.kind == Cell::Kind::date;
    anyNumber = anyNumber || isNumber(c);
  }
  const bool headingRow = anyText && !anyNumber;
  const std::size_t from = headingRow ? 1 : 0;
  const std::size_t width = t.rows[0].size();
  std::vector<ColumnFacts> facts;
  std::vector<std::size_t> filled, named;
  bool monthHeading = false;
  for (std::size_t c = 0; c < width; ++c) {
    facts.push_back(columnFacts(t, c, from, rows));
    if (facts[c].any) filled.push_back(c);
    // A rainfall heading names its column when the column holds numbers,
    // no fewer than its text.
    const ColumnFacts& f = facts[c];
    if (headingRow && t.rows[0][c].rain && f.numbers > 0 &&
        f.cells - f.numbers - f.dates <= f.numbers) {
      named.push_back(c);
    }
    monthHeading = monthHeading || (headingRow && !t.rows[0][c].rain && t.rows[0][c].month);
  }
  if (rows - from == 1 && named.empty() && !monthHeading) return rowSeries(t, from);
  // Under a heading row the series starts on the row below it; without one,
  // on the first row that holds a cell.
  std::size_t firstRow = rows;
  for (const std::size_t c : filled) firstRow = std::min(firstRow, facts[c].first);
  if (headingRow) firstRow = from;
  const auto series = [&](std::size_t c, const char* rule) {
    return columnSeries(t, c, headingRow, firstRow, facts[c], rule);
  };
  if (named.size() == 1) return series(named[0], "the named column");
  if (named.size() > 1) return columnsProblem(t, headingRow, named, "several named columns");
  if (filled.size() == 1) return series(filled[0], "the one column");
  // Several columns: the one of numbers only with no gap that is neither
  // dates nor a month index wins over columns with text or gaps. Tables
  // without one are predicted only when their columns are plainly text,
  // dates or a month index.
  std::vector<std::size_t> clean;
  bool anyNumbers = false, plain = true;
  for (const std::size_t c : filled) {
    const ColumnFacts& f = facts[c];
    if (f.allWords) continue;
    anyNumbers = true;
    if (f.allDates || f.index) continue;
    if (!f.allNumbers || f.gap) {
      plain = false;
      continue;
    }
    clean.push_back(c);
  }
  if (clean.size() == 1) return series(clean[0], "the only clean column of numbers");
  if (clean.size() > 1) return columnsProblem(t, headingRow, clean, "several clean columns");
  if (!plain) return std::nullopt;
  if (anyNumbers) return Expected{.problem = Problem::columns, .rule = "no column to choose"};
  return Expected{.rule = "text only"};
}

// The text with its control characters visible, for a message.
std::string shown(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '\t')
      out += "\\t";
    else if (ch == '\n')
      out += "\\n";
    else if (ch == '\r')
      out += "\\r";
    else if (ch == '"')
      out += "\\\"";
    else
      out.push_back(ch);
  }
  return out;
}

std::string describedValues(const std::vector<double>& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%s%.17g", i > 0 ? ", " : "", values[i]);
    out += number;
  }
  return out + "}";
}

void fail(const std::string& text, const char* rule, const char* what,
          const tolvaru::PastedSeries& got) {
  std::fprintf(stderr, "MISMATCH (%s): %s\n  text: \"%s\"\n  got values %s", rule, what,
               shown(text).c_str(), describedValues(got.values).c_str());
  if (got.problem) {
    std::fprintf(stderr, ", problem %d at %zu:%zu '%s', other %zu:%zu", int(got.problem->kind),
                 got.problem->row, got.problem->cell, got.problem->text.c_str(),
                 got.problem->otherRow, got.problem->otherCell);
  }
  std::fprintf(stderr, ", heading '%s', reading %d\n", got.heading.c_str(), int(got.reading));
  std::abort();
}

void compare(const std::string& text, const Expected& e, const tolvaru::PastedSeries& got) {
  const auto need = [&](bool ok, const char* what) {
    if (!ok) fail(text, e.rule, what, got);
  };
  need(got.values == e.values, ("values, expected " + describedValues(e.values)).c_str());
  need(got.problem.has_value() == e.problem.has_value(), "whether there is a problem");
  if (e.problem) {
    need(got.problem->kind == *e.problem, "the problem's kind");
    if (*e.problem != Problem::columns) {
      need(got.problem->row == e.row && got.problem->cell == e.cell, "the problem's place");
    }
    if (*e.problem == Problem::mixedFormats) {
      need(got.problem->otherRow == e.otherRow && got.problem->otherCell == e.otherCell,
           "the other cell's place");
    }
    if (e.columns) need(got.problem->columns == *e.columns, "the columns named");
    return;
  }
  if (e.values.empty()) return;
  if (e.heading) need(got.heading == *e.heading, "the heading");
  if (e.reading) need(got.reading == *e.reading, "the reading");
}

void check(bool ok, const std::string& text, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n  text: \"%s\"\n", what, shown(text).c_str());
    std::abort();
  }
}

// What holds for every table.
void checkAlways(const std::string& text, const Table& t, const tolvaru::PastedSeries& got) {
  for (const double v : got.values) check(std::isfinite(v), text, "every value is finite");
  if (!got.problem) return;
  check(got.values.empty(), text, "a problem comes with no values");
  const Problem kind = got.problem->kind;
  if (kind == Problem::badCell || kind == Problem::emptyCell || kind == Problem::mixedFormats) {
    check(got.problem->row >= 1 && got.problem->row <= t.rows.size(), text,
          "the problem's row is in the table");
    check(got.problem->cell <= t.rows[0].size(), text, "the problem's cell is in the row");
  }
  check(kind != Problem::columns || !got.problem->columns.empty(), text,
        "a columns problem names a column");
  check(kind != Problem::unreadable, text, "text is never unreadable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Table table = pasted::decodeTable(data, size);
  const std::string text = pasted::tableText(table);
  const tolvaru::PastedSeries got = tolvaru::readPastedSeries(text, {",", "."});
  checkAlways(text, table, got);
  if (const std::optional<Expected> expected = predict(table)) {
    compare(text, *expected, got);
  }
  return 0;
}
