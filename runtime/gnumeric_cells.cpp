// The cells of Gnumeric's clipboard document (gnm:ClipboardRange).
#include "runtime/pasted_cells.h"
#include "runtime/spreadsheet_placing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

using Kind = PastedCell::Kind;
using namespace sheet;

// An XML text with its entities (&amp; &lt; &gt; &quot; &apos; &#N; &#xN;)
// replaced; nothing when one is not read.
std::optional<std::string> xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Text outside entities is copied byte for byte, so UTF-8 passes through unchanged. A lone
  // ampersand, an unknown name or a bad number gives up the whole text, so no half-decoded value
  // reaches a cell.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const std::size_t end = text.find(';', i);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (name == "amp") {
      out.push_back('&');
    } else if (name == "lt") {
      out.push_back('<');
    } else if (name == "gt") {
      out.push_back('>');
    } else if (name == "quot") {
      out.push_back('"');
    } else if (name == "apos") {
      out.push_back('\'');
    } else if (name.starts_with('#')) {
      const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto [at, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // Digits must be used up to the last one: "&#;", "&#12z;" and a number too large for 32 bits
      // all fail here. Zero, surrogate halves and codes past 0x10FFFF are refused too, so the
      // branches below only encode valid characters.
      if (error != std::errc() || at != digits.data() + digits.size() || code == 0 ||
          code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
      }
      // UTF-8 by size of the code, with six bits in each continuation byte. For "&#305;" the code
      // is 0x131: 0xC0 | 4 gives 0xC4 and 0x80 | 0x31 gives 0xB1.
      if (code < 0x80) {
        out.push_back(static_cast<char>(code));
      } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      }
    } else {
      return std::nullopt;
    }
    // Leaves i on the semicolon; the loop's own step then moves past it.
    i = end;
  }
  return out;
}

// The value of attribute `name` in an element's start tag, or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // A hit counts only as a whole name: blank space before it and an equals sign after. So "Row"
    // is not found inside "BaseRow", and "Value" passes over "ValueType" and searches on.
    const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                   tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t pos = at + name.size();
    while (pos < tag.size() && tag[pos] == ' ') ++pos;
    if (starts && pos < tag.size() && tag[pos] == '=') {
      ++pos;
      while (pos < tag.size() && tag[pos] == ' ') ++pos;
      // An unquoted value ends the search with nothing. The closing quote must be of the same kind
      // as the opening one, so the other kind may stand inside the value.
      if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) return std::nullopt;
      const std::size_t close = tag.find(tag[pos], pos + 1);
      if (close == std::string_view::npos) return std::nullopt;
      // A view into the tag with its entities still in place; callers that need the text pass it
      // through xmlText.
      return tag.substr(pos + 1, close - pos - 1);
    }
    at += name.size();
  }
  return std::nullopt;
}

// A rectangle of a sheet, its ends included.
struct Region {
  std::size_t startRow, startColumn, endRow, endColumn;
};

// Makes the number cells that stand in a date region dates: each column
// with cells gets the row spans of the regions over it, merged, and each cell
// is looked up in its column's. False when the regions would take more than
// a bounded amount of work (a document no spreadsheet writes).
bool markDates(std::vector<PlacedCell>& placed, const std::vector<Region>& regions) {
  if (regions.empty()) return true;
  // Only columns that hold cells get a list of spans, so a region across a whole sheet costs no
  // more than the columns in use.
  std::vector<std::size_t> columns;
  for (const PlacedCell& p : placed) columns.push_back(p.column);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> spans(columns.size());
  constexpr std::size_t kMostSpans = 1u << 22;
  std::size_t work = 0;
  for (const Region& region : regions) {
    auto c = std::lower_bound(columns.begin(), columns.end(), region.startColumn);
    for (; c != columns.end() && *c <= region.endColumn; ++c) {
      // Work counts pairs of a region and a used column, one stored span each, which bounds memory
      // as well as time.
      if (++work > kMostSpans) return false;
      spans[static_cast<std::size_t>(c - columns.begin())].emplace_back(region.startRow,
                                                                        region.endRow);
    }
  }
  for (auto& column : spans) {
    std::sort(column.begin(), column.end());
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    for (const auto& span : column) {
      // Spans come sorted by first row, so each one either extends the last merged span or starts
      // a new one. The + 1 joins neighbours too: 0 to 4 and 5 to 9 become 0 to 9. The lookup below
      // tests a single span, so overlaps must be gone by then: with 0 to 9 and 2 to 3 kept apart,
      // row 5 would be tested against 2 to 3 and missed.
      if (!merged.empty() && span.first <= merged.back().second + 1) {
        merged.back().second = std::max(merged.back().second, span.second);
      } else {
        merged.push_back(span);
      }
    }
    column = std::move(merged);
  }
  for (PlacedCell& p : placed) {
    if (p.cell.kind != Kind::number) continue;
    // The column is sure to be found, since the list was built from these same cells.
    const auto& column = spans[static_cast<std::size_t>(
        std::lower_bound(columns.begin(), columns.end(), p.column) - columns.begin())];
    const auto span =
        std::upper_bound(column.begin(), column.end(), p.row,
                         [](std::size_t row, const std::pair<std::size_t, std::size_t>& s) {
                           return row < s.first;
                         });
    // The search gives the first span that starts after the row, so the one before it is the only
    // span that can hold the row. When there is none before it, the cell stays a number.
    if (span != column.begin() && p.row <= (span - 1)->second) p.cell.kind = Kind::date;
  }
  return true;
}

}  // namespace

// Works in three passes: date regions, then cells, then the shift of cells to places within the
// range. Broken structure or a missing coordinate gives nothing for the whole document, never part
// of its cells.
std::optional<PastedCells> gnumericCells(std::string_view document) {
  const std::size_t rangeAt = document.find("<gnm:ClipboardRange");
  if (rangeAt == std::string_view::npos) return std::nullopt;
  const std::size_t rangeEnd = document.find('>', rangeAt);
  if (rangeEnd == std::string_view::npos) return std::nullopt;
  const std::string_view range = document.substr(rangeAt, rangeEnd - rangeAt);
  const auto count = [&range](std::string_view name) {
    const auto value = attribute(range, name);
    return value ? wholeNumber(*value) : std::nullopt;
  };
  const std::optional<std::size_t> rows = count("Rows");
  const std::optional<std::size_t> columns = count("Cols");
  const std::size_t baseRow = count("BaseRow").value_or(0);
  const std::size_t baseColumn = count("BaseCol").value_or(0);
  // Both sizes are required and bounded, while a missing base counts as 0. Every cell is held to
  // these sizes at the end, so the limits also bound the places handed on.
  if (!rows || !columns || *rows > kMostRows || *columns > kMostColumns) return std::nullopt;

  // The regions whose number format writes dates, each read within its
  // own element, the document walked once.
  std::vector<Region> dateRegions;
  constexpr std::string_view kRegionTag = "<gnm:StyleRegion ";
  constexpr std::string_view kRegionEnd = "</gnm:StyleRegion>";
  for (std::size_t at = document.find(kRegionTag); at != std::string_view::npos;
       at = document.find(kRegionTag, at)) {
    const std::size_t tagEnd = document.find('>', at);
    if (tagEnd == std::string_view::npos) return std::nullopt;
    const std::string_view tag = document.substr(at, tagEnd - at);
    std::size_t end = tagEnd + 1;
    std::string_view body;
    // A self-closed region keeps an empty body, finds no style below and is skipped.
    if (!tag.ends_with('/')) {
      end = document.find(kRegionEnd, tagEnd);
      if (end == std::string_view::npos) return std::nullopt;
      body = document.substr(tagEnd + 1, end - tagEnd - 1);
    }
    at = end;
    // The blank after the name keeps longer element names that begin the same way from matching.
    const std::size_t styleAt = body.find("<gnm:Style ");
    if (styleAt == std::string_view::npos) continue;
    const std::size_t styleEnd = body.find('>', styleAt);
    if (styleEnd == std::string_view::npos) return std::nullopt;
    const auto format = attribute(body.substr(styleAt, styleEnd - styleAt), "Format");
    const std::optional<std::string> formatText = format ? xmlText(*format) : std::nullopt;
    // A format that is absent, unreadable or not a date's only drops this region. Coordinates are
    // read after this test, so they can refuse the document only for a date region.
    if (!formatText || !dateFormat(*formatText)) continue;
    Region region{};
    std::size_t* fields[] = {&region.startRow, &region.startColumn, &region.endRow,
                             &region.endColumn};
    const std::string_view names[] = {"startRow", "startCol", "endRow", "endCol"};
    for (std::size_t i = 0; i < 4; ++i) {
      const auto value = attribute(tag, names[i]);
      const std::optional<std::size_t> number = value ? wholeNumber(*value) : std::nullopt;
      if (!number) return std::nullopt;
      *fields[i] = *number;
    }
    dateRegions.push_back(region);
  }

  std::vector<PlacedCell> placed;
  PastedCells owner;
  constexpr std::string_view kCellTag = "<gnm:Cell ";
  std::size_t at = 0;
  while ((at = document.find(kCellTag, at)) != std::string_view::npos) {
    const std::size_t tagEnd = document.find('>', at);
    if (tagEnd == std::string_view::npos) return std::nullopt;
    const std::string_view tag = document.substr(at, tagEnd - at);
    const auto number = [&tag](std::string_view name) {
      const auto value = attribute(tag, name);
      return value ? wholeNumber(*value) : std::nullopt;
    };
    const std::optional<std::size_t> r = number("Row");
    const std::optional<std::size_t> c = number("Col");
    const std::optional<std::size_t> type = number("ValueType");
    // All three attributes are needed: without a place or a type the cell cannot be read, and
    // leaving it out would lose data unnoticed.
    if (!r || !c || !type) return std::nullopt;
    std::string_view content;
    if (tag.ends_with('/')) {
      at = tagEnd + 1;
    } else {
      const std::size_t close = document.find("</gnm:Cell>", tagEnd);
      if (close == std::string_view::npos) return std::nullopt;
      content = document.substr(tagEnd + 1, close - tagEnd - 1);
      at = close;
    }
    // A formula's cell holds the formula; its value stands in `Value`.
    const auto value = attribute(tag, "Value");
    // The attribute wins over the element's content when both are there. A cell with neither reads
    // as an empty text.
    std::optional<std::string> text = xmlText(value ? *value : content);
    if (!text) return std::nullopt;
    PastedCell cell;
    switch (*type) {
      case 10: break;  // empty
      case 30:         // whole
      case 40: {       // decimal
        // A value beyond a double ("inf", "NaN") is text, named as no number.
        const std::optional<double> read = decimalNumber(*text);
        cell.kind = read ? Kind::number : Kind::text;
        cell.value = read.value_or(0);
        break;
      }
      default: cell.kind = Kind::text; break;  // strings, truth values, errors
    }
    // The decoded text is local to this pass of the loop, so it is moved into the owner, which
    // travels on with the cells.
    cell.text = owner.keep(std::move(*text));
    placed.push_back({*r, *c, cell});
  }
  // Must come before the shift below, which moves the cells but not the regions: both still carry
  // the document's own coordinates here.
  if (!markDates(placed, dateRegions)) return std::nullopt;
  // Cells stand at their places in the range; a document that counts them
  // from the sheet's corner has its range's corner taken off.
  const bool fromSheet = std::any_of(placed.begin(), placed.end(), [&](const PlacedCell& p) {
    // One cell outside the range's size decides for all of them. With Rows 3 and BaseRow 10, a
    // cell at row 11 cannot be a place in the range, so every cell is shifted and this one lands
    // on row 1.
    return p.row >= *rows || p.column >= *columns;
  });
  for (PlacedCell& p : placed) {
    // Tested before subtracting because the indexes are unsigned: row 9 less a base of 10 would
    // wrap to a huge number.
    if (fromSheet && (p.row < baseRow || p.column < baseColumn)) return std::nullopt;
    if (fromSheet) {
      p.row -= baseRow;
      p.column -= baseColumn;
    }
    // Holds shifted and unshifted cells alike to the range, so a document that fits neither way of
    // counting is refused.
    if (p.row >= *rows || p.column >= *columns) return std::nullopt;
  }
  return inOrder(std::move(placed), std::move(owner));
}

}  // namespace tolvaru
