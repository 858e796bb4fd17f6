#pragma once

// What the readers of spreadsheets' own clipboard formats (SYLK, Gnumeric's
// document) share: cells as read at their places, put in order, and the
// numbers and number formats those formats write.
#include "runtime/pasted_cells.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvaru::sheet {

// The most rows and columns a copied range may have: a spreadsheet's sheet.
inline constexpr std::size_t kMostRows = 1u << 24;
inline constexpr std::size_t kMostColumns = 1u << 16;

// A cell as read, before the cells are put in order.
struct PlacedCell {
  std::size_t row;  // from 0
  std::size_t column;
  PastedCell cell;
};

// The cells in row and column order in `cells`, which holds their texts
// already; of two at one place, the later read stands.
PastedCells inOrder(std::vector<PlacedCell> placed, PastedCells cells);

// A finite number with a decimal point ("+" allowed), or nothing.
std::optional<double> decimalNumber(std::string_view text);
// A count in decimal digits, or nothing.
std::optional<std::size_t> wholeNumber(std::string_view text);

// Whether a number format writes a date or a time: a day, year or hour
// code outside quotes and brackets ("DD.MM.YYYY", "MM.YYYY", "[$-41F]AA.YYYY").
bool dateFormat(std::string_view format);

}  // namespace tolvaru::sheet
