#include "tests/fuzz/pasted_table.h"

#include <cstdlib>
#include <string_view>

namespace pasted {
namespace {

// The fuzz bytes, read one at a time; zeros past their end.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  unsigned next() { return pos < size ? data[pos++] : 0u; }
};

struct Heading {
  const char* text;
  bool rain;
  bool month = false;  // names a month or a date column
};
// Headings that name rainfall one time in three.
constexpr Heading kHeadings[] = {
    {"Yağış", true},       {"Ay", false, true},     {"Debi", false},
    {"YAGIS", true},       {"Dönem", false, true},  {"", false},
    {"P", true},           {"x;y", false},          {"a\"b", false},
    {"Yağış\n(mm)", true}, {"Tarih", false, true},  {"", false},
    {"rain", true},        {"Pay", false},          {"Qs", false},
    {"Yağmur\t(m)", true}, {"Debi\n(m³/s)", false}, {"", false},
};
constexpr const char* kWords[] = {"abc", "2023; Ankara", "Konya",        "0,05 mm", "1,2,3",
                                  "x",   "\"Konya\"",    "Ankara\nKonya"};
constexpr const char* kDates[] = {"01.2015", "2015-01", "1/2015", "31.01.2015"};
constexpr const char* kWholes[] = {"0", "1", "2", "7", "12", "250", "1234", "20000"};
constexpr const char* kFractions[] = {"5", "25", "125", "75", "000", "05", "0015", "500"};
// Whole parts and fractions that make "1.250": a group of three after a first group.
constexpr const char* kGroupWholes[] = {"1", "2", "12", "250"};
constexpr const char* kGroupFractions[] = {"125", "000", "500", "250"};

template <typename T, std::size_t N>
const T& pick(const T (&list)[N], unsigned byte) {
  return list[byte % N];
}

double decimal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// "1234567" as "1.234.567".
std::string grouped(std::string_view whole) {
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(whole[i]);
  }
  return out;
}

enum class Form { system, point, both, index, date, word, empty };
constexpr int kForms = 7;

Cell number(std::string text) {
  Cell cell;
  cell.kind = Cell::Kind::number;
  cell.text = std::move(text);
  return cell;
}

// A cell of this form; `row` counts the data rows from 1 (a month index).
Cell makeCell(Form form, unsigned a, unsigned b, std::size_t row) {
  const std::string sign = (a & 3) == 0 ? "-" : "";
  const bool exponent = (a & 4) != 0;
  const std::string whole = pick(kWholes, b);
  const std::string fraction = pick(kFractions, b / 8);
  Cell cell;
  switch (form) {
    case Form::system: {
      // Always a decimal comma, so no point reads it.
      const std::string written = exponent || (a & 8) ? whole : grouped(whole);
      cell = number(sign + written + "," + fraction + (exponent ? "E-3" : ""));
      cell.system = decimal(sign + whole + "." + fraction + (exponent ? "e-3" : ""));
      break;
    }
    case Form::point: {
      cell = number(sign + whole + "." + fraction + (exponent ? "E-3" : ""));
      cell.point = decimal(sign + whole + "." + fraction + (exponent ? "e-3" : ""));
      // A first group of one to three digits, not starting with 0, and a
      // group of three, with no exponent: a grouped number too.
      if (!exponent && whole.size() <= 3 && whole[0] != '0' && fraction.size() == 3) {
        cell.system = decimal(sign + whole + fraction);
      }
      break;
    }
    case Form::both:
      if (a & 8) {
        const std::string first = pick(kGroupWholes, b);
        const std::string group = pick(kGroupFractions, b / 8);
        cell = number(sign + first + "." + group);
        cell.system = decimal(sign + first + group);
        cell.point = decimal(sign + first + "." + group);
      } else {
        cell = number(sign + whole + (exponent ? "e2" : ""));
        cell.system = cell.point = decimal(sign + whole + (exponent ? "e2" : ""));
      }
      break;
    case Form::index:
      cell = number(std::to_string(row));
      cell.system = cell.point = static_cast<double>(row);
      break;
    case Form::date:
      cell.kind = Cell::Kind::date;
      cell.text = pick(kDates, b);
      break;
    case Form::word:
      cell.kind = Cell::Kind::word;
      cell.text = pick(kWords, b);
      break;
    case Form::empty: break;
  }
  // A blank after a number, as some spreadsheets write it; also after a
  // word, and as an empty cell's only content.
  cell.blankAfter = (a & 16) != 0;
  return cell;
}

// What a column mostly holds.
Form columnForm(unsigned style, unsigned cellByte) {
  switch (style % 8) {
    case 0: return Form::system;
    case 1: return Form::point;
    case 2: return Form::both;
    case 3: return Form::index;
    case 4: return Form::date;
    case 5: return Form::word;
    case 6: return static_cast<Form>(cellByte % 3);  // numbers of any form
    default: return static_cast<Form>(cellByte % kForms);
  }
}

}  // namespace

Table decodeTable(const std::uint8_t* data, std::size_t size) {
  Bytes bytes{data, size};
  const unsigned shape = bytes.next();
  const unsigned flags = bytes.next();
  const std::size_t rows = 1 + shape % 8;
  const std::size_t columns = 1 + (shape / 8) % 4;
  const bool headingRow = (shape & 32) != 0;
  Table table;
  table.lineEnd = (flags & 3) == 3 ? "\r" : (flags & 1) ? "\r\n" : "\n";
  table.lastLineEnd = (flags & 4) != 0;
  table.trailingTabs = (flags & 8) != 0;

  struct Column {
    unsigned style;
    std::size_t first;  // the data rows it fills: first to end
    std::size_t end;
  };
  std::vector<Column> shapes;
  for (std::size_t c = 0; c < columns; ++c) {
    const unsigned style = bytes.next();
    const unsigned extent = bytes.next();
    Column column{style, 0, rows};
    if ((extent & 3) == 1) column.end = rows - (extent >> 2) % rows;  // empty cells after
    if ((extent & 3) == 2) column.first = (extent >> 2) % rows;       // empty cells before
    shapes.push_back(column);
  }
  if (headingRow) {
    std::vector<Cell> headings;
    for (std::size_t c = 0; c < columns; ++c) {
      const Heading& heading = pick(kHeadings, bytes.next());
      Cell cell;
      if (*heading.text != '\0') {
        cell.kind = Cell::Kind::word;
        cell.text = heading.text;
        cell.rain = heading.rain;
        cell.month = heading.month;
      }
      headings.push_back(cell);
    }
    table.rows.push_back(std::move(headings));
  }
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<Cell> row;
    for (std::size_t c = 0; c < columns; ++c) {
      const unsigned a = bytes.next();
      const unsigned b = bytes.next();
      const unsigned kind = bytes.next();
      const Column& column = shapes[c];
      Form form = Form::empty;
      if (r >= column.first && r < column.end) {
        // One cell in eight is of any form, an empty one included.
        form = (kind & 7) == 0 ? static_cast<Form>((kind >> 3) % kForms)
                               : columnForm(column.style, kind >> 3);
      }
      row.push_back(makeCell(form, a, b, r + 1));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string tableText(const Table& table) {
  std::string text;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<Cell>& row = table.rows[r];
    std::size_t width = row.size();
    if (!table.trailingTabs) {
      while (width > 0 && row[width - 1].kind == Cell::Kind::empty) --width;
    }
    for (std::size_t c = 0; c < width; ++c) {
      if (c > 0) text.push_back('\t');
      const std::string& cell = row[c].text;
      if (cell.find_first_of("\t\r\n\"") != std::string::npos) {
        text.push_back('"');
        for (const char ch : cell) text.append(ch == '"' ? "\"\"" : std::string(1, ch));
        text.push_back('"');
      } else {
        text.append(cell);
      }
      if (row[c].blankAfter) text.append("\xC2\xA0");
    }
    if (r + 1 < table.rows.size() || table.lastLineEnd) text.append(table.lineEnd);
  }
  return text;
}

}  // namespace pasted
