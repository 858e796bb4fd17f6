/*
 * Splits copied text into rows of trimmed cells and looks cells up by row and column. Cells lie in
 * one flat list, and a second list of row ends cuts it into rows, so a row is a slice and blank
 * cells are simply not stored. The parser adds a row's cells from left to right and then ends the
 * row; the binary search for a column depends on that order. Cells are views into the caller's
 * text, except quoted ones, whose unquoted text the table itself keeps.
 */
#include "runtime/pasted_cells.h"

#include <algorithm>

namespace tolvaru {
namespace {

// The length of the Unicode blank that starts `text`, or 0.
std::size_t unicodeBlankAt(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) == 0xA0) return 2;  // U+00A0
  if (text.size() < 3) return 0;
  const unsigned b0 = byte(0);
  const unsigned b1 = byte(1);
  const unsigned b2 = byte(2);
  if (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8B || b2 == 0xAF)) return 3;  // U+2000-200B, U+202F
  if (b0 == 0xE2 && b1 == 0x81 && (b2 == 0x9F || b2 == 0xA0)) return 3;  // U+205F, U+2060
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                  // U+3000
  if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return 3;                  // U+FEFF
  return 0;
}

// The length of the Unicode blank that ends `text`, or 0.
std::size_t unicodeBlankBefore(std::string_view text) {
  // The equality rejects a suffix that merely begins with a blank: a no-break space followed by
  // "5" is three bytes long but gives 2.
  for (const std::size_t length : {std::size_t{2}, std::size_t{3}}) {
    if (text.size() >= length && unicodeBlankAt(text.substr(text.size() - length)) == length) {
      return length;
    }
  }
  return 0;
}

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isRowBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::string_view trimmedCell(std::string_view cell) {
  // Each pass removes one blank of either sort, so ASCII and Unicode blanks may alternate in any
  // order.
  for (;;) {
    if (!cell.empty() && isAsciiBlank(cell.front())) {
      cell.remove_prefix(1);
    } else if (const std::size_t blank = unicodeBlankAt(cell); blank > 0) {
      cell.remove_prefix(blank);
    } else {
      break;
    }
  }
  for (;;) {
    if (!cell.empty() && isAsciiBlank(cell.back())) {
      cell.remove_suffix(1);
    } else if (const std::size_t blank = unicodeBlankBefore(cell); blank > 0) {
      cell.remove_suffix(blank);
    } else {
      break;
    }
  }
  return cell;
}

std::span<const PastedCell> PastedCells::row(std::size_t r) const {
  // A row end is one past the row's last cell: with ends 2, 2, 5, row 1 is empty and row 2 spans
  // cells 2 to 4. `r` must be below rows().
  const std::size_t begin = r == 0 ? 0 : rowEnds_[r - 1];
  return std::span<const PastedCell>(cells_).subspan(begin, rowEnds_[r] - begin);
}

PastedCell PastedCells::at(std::size_t r, std::size_t column) const {
  const std::span<const PastedCell> cells = row(r);
  const auto found =
      std::lower_bound(cells.begin(), cells.end(), column,
                       [](const PastedCell& cell, std::size_t c) { return cell.column < c; });
  if (found != cells.end() && found->column == column) return *found;
  PastedCell empty;
  empty.column = static_cast<std::uint32_t>(column);
  return empty;
}

void PastedCells::dropRowsAfter(std::size_t rows) {
  if (rows >= rowEnds_.size()) return;
  rowEnds_.resize(rows);
  // The cells shrink with the row ends, or those of dropped rows would join the next row added.
  cells_.resize(rows == 0 ? 0 : rowEnds_.back());
}

// A deque leaves its elements in place when it grows at the back, so views of earlier texts stay
// valid, even of short strings stored inside the string object.
std::string_view PastedCells::keep(std::string text) { return kept_.emplace_back(std::move(text)); }

PastedCells textCells(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  PastedCells cells;
  std::size_t pos = 0;
  std::uint32_t column = 0;
  std::size_t rowsWithCells = 0;  // rows up to the last that holds a cell
  const auto addCell = [&cells, &column](std::string_view cell) {
    const std::string_view trimmed = trimmedCell(cell);
    if (!trimmed.empty()) cells.add({PastedCell::Kind::text, column, trimmed, 0});
  };
  // A position at the very end still counts as a cell: after "a\t" this last pass is what ends the
  // row.
  while (pos <= text.size()) {
    // A quoted cell: up to the quote that is not doubled; what follows it
    // up to the cell's end belongs to it too, as written.
    std::size_t end = pos;
    if (pos < text.size() && text[pos] == '"') {
      std::string unquoted;
      std::size_t at = pos + 1;
      bool closed = false;
      while (at < text.size()) {
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            unquoted.push_back('"');
            at += 2;
            continue;
          }
          closed = true;
          ++at;
          break;
        }
        unquoted.push_back(text[at++]);
      }
      // Only a closed quote moves `end` past `pos`, which keeps the plain branch below from
      // reading the cell again. `"a""b"c` gives `a"bc`.
      if (closed) {
        end = at;
        while (end < text.size() && text[end] != '\t' && !isRowBreak(text[end])) ++end;
        unquoted.append(text.substr(at, end - at));
        addCell(cells.keep(std::move(unquoted)));
      }
      // An unclosed quote is no quoting: the cell is read as written.
    }
    if (end == pos) {
      while (end < text.size() && text[end] != '\t' && !isRowBreak(text[end])) ++end;
      addCell(text.substr(pos, end - pos));
    }
    if (end == text.size()) {
      cells.endRow();
      break;
    }
    if (text[end] == '\t') {
      ++column;
      pos = end + 1;
      continue;
    }
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    cells.endRow();
    if (!cells.row(cells.rows() - 1).empty()) rowsWithCells = cells.rows();
    column = 0;
    pos = end + (crlf ? 2 : 1);
    if (pos == text.size()) break;  // the last row's line end
  }
  if (cells.rows() > 0 && !cells.row(cells.rows() - 1).empty()) rowsWithCells = cells.rows();
  // Blank rows between filled ones stay, so row numbers hold: "a\n\nb\n\n" keeps three rows.
  cells.dropRowsAfter(rowsWithCells);
  return cells;
}

}  // namespace tolvaru
