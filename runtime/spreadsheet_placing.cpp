/*
 * Puts cells read in any order into the row-by-row form of PastedCells, and reads the numbers and
 * number formats that come with them. The two number readers take the whole text or give nothing,
 * so "12abc" is no number. The functions keep no state between calls.
 */
#include "runtime/spreadsheet_placing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace tolvaru::sheet {

PastedCells inOrder(std::vector<PlacedCell> placed, PastedCells cells) {
  // Stable, so cells at one place stay in the order they were read and the last of them is the one
  // kept below.
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedCell& a, const PlacedCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  cells.fromValues = true;
  cells.reserve(placed.size());
  std::size_t row = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedCell& p = placed[i];
    if (i + 1 < placed.size() && placed[i + 1].row == p.row && placed[i + 1].column == p.column) {
      continue;  // the later one stands
    }
    // Rows without cells are ended too: with cells only in rows 0 and 3, three rows end before the
    // second cell is added.
    while (row < p.row) {
      cells.endRow();
      ++row;
    }
    if (p.cell.kind == PastedCell::Kind::empty) continue;
    PastedCell cell = p.cell;
    cell.column = static_cast<std::uint32_t>(p.column);
    cells.add(cell);
  }
  if (!placed.empty()) cells.endRow();
  return cells;
}

std::optional<double> decimalNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars takes no leading "+".
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", hence the check for a finite value.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::size_t> wholeNumber(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool dateFormat(std::string_view format) {
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\\') {
      ++i;
    } else if (c == '[') {
      const std::size_t close = format.find(']', i);
      if (close == std::string_view::npos) return false;
      // Goes on after the bracket, so the letters of a colour or locale code are not taken for
      // date codes.
      i = close;
    } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D' || c == 'h' || c == 'H') {
      return true;
    }
  }
  return false;
}

}  // namespace tolvaru::sheet
