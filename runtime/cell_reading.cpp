#include "runtime/cell_reading.h"

#include "runtime/pasted_cells.h"

#include <array>
#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

std::optional<double> readWholeCell(std::string_view cell, std::string_view decimal,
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

std::optional<double> readCellAs(std::string_view cell, const NumberFormat& format) {
  std::string scratch;
  cell = trimmedCell(cell);
  if (cell.empty()) return std::nullopt;
  return readWholeCell(cell, format.decimalSeparator, format.groupSeparator, scratch);
}

std::string quotedCell(std::string_view text) {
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

bool isUtf8(std::string_view bytes) {
  char32_t code = 0;
  while (!bytes.empty()) {
    const std::size_t length = utf8Sequence(bytes, code);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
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
