// The cells of SYLK, the values LibreOffice and Excel put on the clipboard.
#include "runtime/pasted_cells.h"
#include "runtime/spreadsheet_placing.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace tolvaru {
namespace {

using Kind = PastedCell::Kind;
using namespace sheet;

// A SYLK record's fields: split at ";", where ";;" stands for a ";" of the
// field's text.
std::vector<std::string> sylkFields(std::string_view record) {
  // Starts with one field, so that fields[0] exists even for an empty record; "a;;b;c" gives "a;b"
  // and "c".
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i] != ';') {
      fields.back().push_back(record[i]);
    } else if (i + 1 < record.size() && record[i + 1] == ';') {
      fields.back().push_back(';');
      ++i;
    } else {
      fields.emplace_back();
    }
  }
  return fields;
}

// A SYLK string's text: LibreOffice writes a line break in a cell as ESC,
// a blank and a colon.
std::string sylkText(std::string_view text) {
  constexpr std::string_view kLineBreak = "\x1b :";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, kLineBreak.size()) == kLineBreak) {
      out.push_back('\n');
      i += kLineBreak.size() - 1;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// One coordinate field ("X3", "Y12"): nothing when it is no count within a sheet.
bool readPlace(std::string_view digits, std::size_t most, std::size_t& place) {
  // SYLK counts from 1 and the cells from 0, so "3" gives 2. Zero is refused before the
  // subtraction, which would wrap round; on failure `place` keeps its old value.
  const std::optional<std::size_t> value = wholeNumber(digits);
  if (!value || *value < 1 || *value > most) return false;
  place = *value - 1;
  return true;
}

}  // namespace

// Reads all records first and settles the dates afterwards, so a format applies whether its record
// comes before or after the cell's. Gives nothing when the text does not begin with an ID record,
// a coordinate is out of range or a quoted text has no closing quote.
std::optional<PastedCells> sylkCells(std::string_view sylk) {
  std::vector<PlacedCell> placed;
  std::vector<bool> dateFormats;  // the P records' formats, in order
  struct Format {
    std::size_t row, column, index;
  };
  std::vector<Format> cellFormats;
  std::unordered_map<std::size_t, std::size_t> columnFormats;  // column to format
  // The current place carries over from record to record, as a record may give only the coordinate
  // that changes: after "C;Y2;X1;K5", "C;X2;K6" stands in row 1, column 1, counted from 0.
  std::size_t row = 0;
  std::size_t column = 0;
  bool started = false;
  bool ended = false;
  PastedCells owner;  // the cells' texts
  while (!sylk.empty() && !ended) {
    const std::size_t end = sylk.find_first_of("\r\n");
    const std::string_view record = sylk.substr(0, end);
    // Only one character of a line's end is taken; after CR LF this leaves an empty record, which
    // is skipped.
    sylk.remove_prefix(end == std::string_view::npos ? sylk.size() : end + 1);
    if (record.empty()) continue;
    const std::vector<std::string> fields = sylkFields(record);
    const std::string& type = fields[0];
    if (!started) {
      if (type != "ID") return std::nullopt;
      started = true;
      continue;
    }
    if (type == "E") {
      ended = true;
    } else if (type == "P") {
      if (fields.size() > 1 && fields[1].starts_with('P')) {
        // An entry is added for date and other formats alike, because F records name a format by
        // its position in this list, from 0.
        dateFormats.push_back(dateFormat(std::string_view(fields[1]).substr(1)));
      }
    } else if (type == "C" || type == "F") {
      // Held until all the record's fields are read, since the value may stand before its
      // coordinates. It points into `fields`, which lasts only for this record, so the text is
      // handed to `owner` below.
      std::optional<std::string_view> value;
      std::optional<std::size_t> format;
      std::optional<std::size_t> formatColumn;
      bool cellPlaced = false;
      for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        if (field.empty()) continue;
        const std::string_view rest = field.substr(1);
        switch (field[0]) {
          case 'X':
            if (!readPlace(rest, kMostColumns, column)) return std::nullopt;
            cellPlaced = true;
            break;
          case 'Y':
            if (!readPlace(rest, kMostRows, row)) return std::nullopt;
            cellPlaced = true;
            break;
          case 'K':
            if (type == "C") value = rest;
            break;
          case 'P':
            if (type == "F") format = wholeNumber(rest);
            break;
          case 'C':
            if (type == "F") {
              std::size_t c = 0;
              // Read into a variable of its own, so that a column's format does not move the
              // current place.
              if (!readPlace(rest, kMostColumns, c)) return std::nullopt;
              formatColumn = c;
            }
            break;
          default: break;
        }
      }
      if (type == "F" && format) {
        if (formatColumn) {
          columnFormats[*formatColumn] = *format;
        } else if (cellPlaced) {
          // An F record's X and Y also move the current place for the records after it.
          cellFormats.push_back({row, column, *format});
        }
      }
      if (type == "C" && value) {
        PastedCell cell;
        if (value->starts_with('"')) {
          std::string_view text = value->substr(1);
          // A lone quote is refused too: nothing is left after the first one is taken off.
          if (!text.ends_with('"')) return std::nullopt;
          text.remove_suffix(1);
          cell.kind = Kind::text;
          cell.text = owner.keep(sylkText(text));
        } else if (const std::optional<double> number = decimalNumber(*value)) {
          cell.kind = Kind::number;
          cell.value = *number;
          cell.text = owner.keep(std::string(*value));
        } else {
          // A truth value, an error value ("#N/A"), or a number beyond a
          // double ("1e400", "inf"): kept as text, which the reading names
          // as no number.
          cell.kind = Kind::text;
          cell.text = owner.keep(std::string(*value));
        }
        placed.push_back({row, column, cell});
      }
    }
  }
  if (!started) return std::nullopt;
  // Numbers shown as dates are dates.
  const auto isDate = [&dateFormats](std::size_t index) {
    // A format number past the end of the list counts as no date.
    return index < dateFormats.size() && dateFormats[index];
  };
  const auto before = [](const Format& a, const Format& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  // Sorted for the binary search below; stable, so that of several formats for one cell the last
  // read stays last.
  std::stable_sort(cellFormats.begin(), cellFormats.end(), before);
  for (PlacedCell& p : placed) {
    if (p.cell.kind != Kind::number) continue;
    bool date = false;
    // The column's format comes first and the cell's own overrides it, in both directions: a cell
    // with a plain number format in a date column stays a number.
    if (const auto c = columnFormats.find(p.column); c != columnFormats.end()) {
      date = isDate(c->second);
    }
    const Format key{p.row, p.column, 0};
    // The entry before the upper bound is the last one not after the cell, and it is the cell's
    // own when it is not before it either. With formats at (0,2), (0,2) and (1,0), the cell (0,2)
    // gets the second.
    const auto f = std::upper_bound(cellFormats.begin(), cellFormats.end(), key, before);
    if (f != cellFormats.begin() && !before(*(f - 1), key)) date = isDate((f - 1)->index);
    if (date) p.cell.kind = Kind::date;
  }
  return inOrder(std::move(placed), std::move(owner));
}

}  // namespace tolvaru
