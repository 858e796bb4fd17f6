#include "runtime/pasted_series.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace tolvaru {
namespace {

using Kind = PastedCell::Kind;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const NumberFormat kDecimalPoint{".", ""};

// Walks a cell's text, copying what makes the number into `out` as
// std::from_chars reads it (digits, ".", "e", a "-").
struct CellReader {
  std::string_view text;
  std::string& out;
  std::size_t pos = 0;

  bool take(std::string_view separator) {
    if (separator.empty() || text.substr(pos, separator.size()) != separator) return false;
    pos += separator.size();
    return true;
  }
  std::size_t digits() {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) out.push_back(text[pos++]);
    return pos - start;
  }
  void sign() {
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
      if (text[pos] == '-') out.push_back('-');
      ++pos;
    }
  }
  // The whole part: plain digits, or groups of three after a first group of
  // one to three digits that does not start with 0. Sets `grouped`.
  std::size_t wholePart(std::string_view group, bool& grouped) {
    const std::size_t first = digits();
    grouped = false;
    if (group.empty() || text.substr(pos, group.size()) != group) return first;
    if (first == 0 || first > 3 || out[out.size() - first] == '0') return std::string::npos;
    grouped = true;
    std::size_t all = first;
    while (take(group)) {
      if (digits() != 3) return std::string::npos;
      all += 3;
    }
    return all;
  }
};

// The cell read whole with this decimal separator and these groups; a
// grouped number has no exponent, as no system writes one.
std::optional<double> readWhole(std::string_view cell, std::string_view decimal,
                                std::string_view group, std::string& scratch) {
  scratch.clear();
  CellReader reader{cell, scratch};
  reader.sign();
  bool grouped = false;
  const std::size_t whole =
      reader.wholePart(group == decimal ? std::string_view() : group, grouped);
  if (whole == std::string::npos) return std::nullopt;
  std::size_t fraction = 0;
  if (reader.take(decimal)) {
    if (whole == 0) scratch.push_back('0');
    scratch.push_back('.');
    fraction = reader.digits();
    if (fraction == 0) scratch.pop_back();
  }
  if (whole + fraction == 0) return std::nullopt;
  if (reader.pos < cell.size() && (cell[reader.pos] == 'e' || cell[reader.pos] == 'E')) {
    if (grouped) return std::nullopt;
    scratch.push_back('e');
    ++reader.pos;
    reader.sign();
    if (reader.digits() == 0) return std::nullopt;
  }
  if (reader.pos != cell.size()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(scratch.data(), scratch.data() + scratch.size(), value);
  if (error != std::errc() || end != scratch.data() + scratch.size()) return std::nullopt;
  return value;
}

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
    r.system = readWhole(text, format_.decimalSeparator, format_.groupSeparator, scratch_);
    r.point = format_.decimalSeparator == "." && format_.groupSeparator.empty()
                  ? r.system
                  : readWhole(text, ".", {}, scratch_);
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

// The length of the well-formed UTF-8 sequence that starts `text`, and its
// code point; 0 when the first byte starts none.
std::size_t utf8Sequence(std::string_view text, char32_t& code) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// A character no message shows as it is: a control character (a nul cuts
// a message short where a screen reader reads it) or one that turns the
// direction of the text after it.
bool unshowable(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x061C || code == 0x200E ||
         code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// A heading or a cell as the question and messages quote it: line breaks
// and tabs as blanks, at most 40 characters, cut on a whole character; a
// byte that is no UTF-8 and an unshowable character as "�".
std::string quoted(std::string_view text) {
  text = trimmedCell(text);
  constexpr std::size_t kMost = 40;
  std::string out;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters++ == kMost) return out + "…";
    char32_t code = 0;
    std::size_t length = utf8Sequence(text, code);
    if (code == '\n' || code == '\r' || code == '\t') {
      out.push_back(' ');
    } else if (length == 0 || unshowable(code)) {
      out.append("\uFFFD");
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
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
  problem.text = quoted(text);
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
    series.problem->otherText = quoted(line.at(b).text);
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
    if (heading.kind == Kind::text) return quoted(heading.text);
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
  if (headingCell && first.kind == Kind::text) series.heading = quoted(first.text);
  return series;
}

// A heading folded to ASCII lower case, Turkish letters to their base
// letters, and anything else to blanks between its words.
std::string foldedHeading(std::string_view heading) {
  std::string folded;
  for (std::size_t i = 0; i < heading.size(); ++i) {
    const auto c = static_cast<unsigned char>(heading[i]);
    if (c < 0x80) {
      folded.push_back(static_cast<char>(std::isalnum(c) ? std::tolower(c) : ' '));
      continue;
    }
    const std::string_view rest = heading.substr(i);
    constexpr std::pair<std::string_view, char> kLetters[] = {
        {"ğ", 'g'}, {"Ğ", 'g'}, {"ş", 's'}, {"Ş", 's'}, {"ı", 'i'}, {"İ", 'i'},
        {"ç", 'c'}, {"Ç", 'c'}, {"ö", 'o'}, {"Ö", 'o'}, {"ü", 'u'}, {"Ü", 'u'}};
    char letter = ' ';
    std::size_t length = 1;
    for (const auto& [utf8, ascii] : kLetters) {
      if (rest.starts_with(utf8)) {
        letter = ascii;
        length = utf8.size();
        break;
      }
    }
    folded.push_back(letter);
    i += length - 1;
  }
  return folded;
}

// The blank-separated words of a folded heading.
std::vector<std::string_view> words(std::string_view folded) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  while (at < folded.size()) {
    const std::size_t start = folded.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = folded.find(' ', start);
    if (end == std::string_view::npos) end = folded.size();
    found.push_back(folded.substr(start, end - start));
    at = end;
  }
  return found;
}

}  // namespace

std::optional<double> readCellAs(std::string_view cell, const NumberFormat& format) {
  std::string scratch;
  cell = trimmedCell(cell);
  if (cell.empty()) return std::nullopt;
  return readWhole(cell, format.decimalSeparator, format.groupSeparator, scratch);
}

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
    series.heading = quoted(cells.at(0, chosen).text);
  }
  return series;
}

bool namesRainfall(std::string_view heading) {
  const std::string folded = foldedHeading(heading);
  for (const std::string_view word : words(folded)) {
    if (word == "p" || word.starts_with("yagis") || word.starts_with("yagmur") ||
        word.starts_with("rain") || word.starts_with("precip")) {
      return true;
    }
  }
  return false;
}

bool namesMonth(std::string_view heading) {
  const std::string folded = foldedHeading(heading);
  for (const std::string_view word : words(folded)) {
    for (const std::string_view name : {"ay", "aylar", "month", "months", "donem", "tarih", "date",
                                        "yil", "year", "no", "sira"}) {
      if (word == name) return true;
    }
  }
  return false;
}

bool looksLikeDate(std::string_view cell) {
  cell = trimmedCell(cell);
  // Runs of digits and the separators between them.
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  char separator = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    if (i < cell.size() && isDigit(cell[i])) continue;
    if (i == start) return false;  // no digits before a separator, or at the end
    if (count == parts.size()) return false;
    parts[count++] = cell.substr(start, i - start);
    if (i == cell.size()) break;
    if (cell[i] != '.' && cell[i] != '/' && cell[i] != '-') return false;
    if (separator != 0 && cell[i] != separator) return false;
    separator = cell[i];
    start = i + 1;
  }
  if (count < 2) return false;
  const auto value = [](std::string_view digits) {
    int v = 0;
    for (const char c : digits.substr(0, 5)) v = v * 10 + (c - '0');
    return digits.size() > 5 ? 99999 : v;
  };
  const auto isMonth = [&](std::string_view p) {
    return p.size() <= 2 && value(p) >= 1 && value(p) <= 12;
  };
  const auto isDay = [&](std::string_view p) {
    return p.size() <= 2 && value(p) >= 1 && value(p) <= 31;
  };
  const auto isYear = [&](std::string_view p) { return p.size() == 4 || p.size() == 2; };
  if (count == 3) {
    // 31.01.2015, 2015-01-31, 1/31/2015: the middle a day or a month.
    return isDay(parts[1]) &&
           ((isDay(parts[0]) && isYear(parts[2])) || (parts[0].size() == 4 && isDay(parts[2])));
  }
  // Month and year: "/" and "-" never stand inside a number; with a point,
  // only a month written with its leading zero ("01.2015") is plainly one.
  const bool monthYear = isMonth(parts[0]) && parts[1].size() == 4;
  const bool yearMonth = parts[0].size() == 4 && isMonth(parts[1]);
  if (separator != '.') return monthYear || yearMonth;
  return monthYear && parts[0].size() == 2 && parts[0][0] == '0';
}

}  // namespace tolvaru
