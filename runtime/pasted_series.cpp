#include "runtime/pasted_series.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <system_error>

namespace tolvaru {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCellBreak(char c) { return c == '\t' || c == ';'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// Where the first character `breaks` takes stands in `text`, or npos. A
// plain loop: find_first_of looks each character up in the set in turn.
template <class Breaks>
std::size_t firstBreak(std::string_view text, Breaks breaks) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (breaks(text[at])) return at;
  }
  return std::string_view::npos;
}

std::string_view trimmed(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  return cell;
}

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
  bool sign() {
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
      if (text[pos] == '-') out.push_back('-');
      ++pos;
    }
    return true;
  }
  // The whole part: plain digits, or groups of three after a first group of
  // one to three digits that does not start with 0.
  std::size_t wholePart(std::string_view group) {
    const std::size_t first = digits();
    if (group.empty() || text.substr(pos, group.size()) != group) return first;
    if (first == 0 || first > 3 || out[out.size() - first] == '0') return std::string::npos;
    std::size_t all = first;
    while (take(group)) {
      if (digits() != 3) return std::string::npos;
      all += 3;
    }
    return all;
  }
};

// The cell read whole with this decimal separator and these groups.
std::optional<double> readWhole(std::string_view cell, std::string_view decimal,
                                std::string_view group, std::string& scratch) {
  scratch.clear();
  CellReader reader{cell, scratch};
  reader.sign();
  const std::size_t whole = reader.wholePart(group == decimal ? std::string_view() : group);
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

std::optional<double> readCellWith(std::string_view cell, const NumberFormat& format,
                                   std::string& scratch) {
  cell = trimmed(cell);
  if (cell.empty()) return std::nullopt;
  if (auto value = readWhole(cell, format.decimalSeparator, format.groupSeparator, scratch)) {
    return value;
  }
  return readWhole(cell, ".", {}, scratch);
}

// A line of the text that holds a cell that is not blank.
struct Line {
  std::string_view text;  // up to its last cell that is not blank
  std::size_t number;     // counted from 1
};

// Calls `each` with every cell of `line`, in order, until it returns false.
template <class Each>
void forEachCell(std::string_view line, Each each) {
  for (;;) {
    const std::size_t end = firstBreak(line, isCellBreak);
    if (!each(line.substr(0, end)) || end == std::string_view::npos) return;
    line.remove_prefix(end + 1);
  }
}

// The line without its blank cells at the end; empty when every cell is blank.
std::string_view withoutTrailingBlanks(std::string_view line) {
  std::size_t end = 0;
  std::size_t start = 0;
  forEachCell(line, [&](std::string_view cell) {
    if (!trimmed(cell).empty()) end = start + cell.size();
    start += cell.size() + 1;
    return true;
  });
  return line.substr(0, end);
}

std::vector<Line> nonBlankLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t number = 1;
  for (;;) {
    const std::size_t end = firstBreak(text, isLineBreak);
    const std::string_view line = withoutTrailingBlanks(text.substr(0, end));
    if (!line.empty()) lines.push_back({line, number});
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
    ++number;
  }
  return lines;
}

std::string_view cellAt(std::string_view line, std::size_t column) {
  std::string_view found;
  std::size_t at = 0;
  forEachCell(line, [&](std::string_view cell) {
    if (at++ == column) {
      found = cell;
      return false;
    }
    return true;
  });
  return found;
}

PastedSeries badCell(std::size_t line, std::string_view cell) {
  PastedSeries series;
  series.bad = PastedSeries::BadCell{line, std::string(trimmed(cell))};
  return series;
}

// The cells of one line, a first cell that is no number skipped when
// `headingCell` allows it.
PastedSeries readRow(const Line& line, const NumberFormat& format, bool headingCell) {
  PastedSeries series;
  std::string scratch;
  forEachCell(line.text, [&](std::string_view cell) {
    const std::optional<double> value = readCellWith(cell, format, scratch);
    const bool heading = headingCell && series.values.empty();
    headingCell = false;
    if (value) {
      series.values.push_back(*value);
    } else if (!heading) {
      series = badCell(line.number, cell);
      return false;
    }
    return true;
  });
  return series;
}

bool holdsANumber(const Line& line, const NumberFormat& format) {
  std::string scratch;
  bool found = false;
  forEachCell(line.text, [&](std::string_view cell) {
    found = readCellWith(cell, format, scratch).has_value();
    return !found;
  });
  return found;
}

std::size_t cellCount(std::string_view line) {
  std::size_t count = 0;
  forEachCell(line, [&count](std::string_view) {
    ++count;
    return true;
  });
  return count;
}

}  // namespace

std::optional<double> readCell(std::string_view cell, const NumberFormat& format) {
  std::string scratch;
  return readCellWith(cell, format, scratch);
}

PastedSeries readPastedSeries(std::string_view text, const NumberFormat& format) {
  // A byte order mark, as text copied from a file can start with, is no
  // part of the first cell: with it the first number would pass for a heading.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<Line> lines = nonBlankLines(text);
  if (lines.empty()) return {};
  if (lines.size() == 1) return readRow(lines[0], format, cellCount(lines[0].text) > 1);
  const std::span<const Line> data = holdsANumber(lines[0], format)
                                         ? std::span<const Line>(lines)
                                         : std::span<const Line>(lines).subspan(1);
  if (data.size() == 1) return readRow(data[0], format, false);

  // One column after the other, each line's cells taken in turn from where
  // its last one ended: a wide table is walked once, not once a column.
  std::vector<std::string_view> rest;
  rest.reserve(data.size());
  for (const Line& line : data) rest.push_back(line.text);
  std::vector<std::size_t> open(data.size());  // the lines with cells left
  for (std::size_t i = 0; i < open.size(); ++i) open[i] = i;
  std::string scratch;
  PastedSeries series;
  series.values.reserve(data.size());
  std::size_t best = 0;
  std::size_t bestCount = 0;
  for (std::size_t column = 0; !open.empty(); ++column) {
    // A number in every line so far, in line order, while no line has run out.
    const bool whole = open.size() == data.size();
    series.values.clear();
    std::size_t count = 0;
    std::size_t kept = 0;
    for (const std::size_t i : open) {
      const std::size_t end = firstBreak(rest[i], isCellBreak);
      const std::optional<double> value = readCellWith(rest[i].substr(0, end), format, scratch);
      if (value) {
        ++count;
        if (whole && series.values.size() == i) series.values.push_back(*value);
      }
      if (end == std::string_view::npos) continue;  // its last cell
      rest[i].remove_prefix(end + 1);
      open[kept++] = i;
    }
    open.resize(kept);
    if (series.values.size() == data.size()) return series;
    // No column holds a number in every line: the first bad cell of the
    // column that holds the most.
    if (count > bestCount) {
      best = column;
      bestCount = count;
    }
  }
  for (const Line& line : data) {
    const std::string_view cell = cellAt(line.text, best);
    if (!readCellWith(cell, format, scratch)) return badCell(line.number, cell);
  }
  return {};
}

}  // namespace tolvaru
