#include "runtime/table_writer.h"

#include "runtime/captions.h"
#include "runtime/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tolvaru {
namespace {

// From here on a number's fixed form would run to more digits than a
// spreadsheet keeps: it is written in exponent form.
constexpr double kExponentFrom = 1e15;

// Writes the exponent of a number's text as spreadsheets write it ("1.5E+300").
void spreadsheetExponent(std::string& text) {
  const std::size_t exponent = text.find('e');
  if (exponent != std::string::npos) text[exponent] = 'E';
}

// The shortest digits that read back to `value`, with "." as decimal point
// and a spreadsheet's exponent.
std::string shortestPointText(double value) {
  std::string text = plainNumberText(value == 0 ? 0.0 : value);
  spreadsheetExponent(text);
  return text;
}

// Appends `digits` with its "." written as `separator`.
void appendWithSeparator(std::string& out, std::string_view digits, std::string_view separator) {
  const std::size_t point = separator == "." ? std::string_view::npos : digits.find('.');
  if (point == std::string_view::npos) {
    out.append(digits);
    return;
  }
  out.append(digits.substr(0, point));
  out.append(separator);
  out.append(digits.substr(point + 1));
}

// Appends a value with three decimals when it is the nearest double to a
// whole number of thousandths below 10^15, as a reported flow is. Its exact
// binary value lies within 2^-14 of that decimal, so the decimal is also its
// correct rounding. Returns false, writing nothing, for any other value.
bool appendExactThousandths(std::string& out, double value, std::string_view separator) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e12)) return false;
  const std::int64_t thousandths = nearestWhole(magnitude * 1000.0);
  if (static_cast<double>(thousandths) / 1000.0 != magnitude) return false;
  if (value < 0) out.push_back('-');
  std::array<char, 24> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), thousandths / 1000).ptr;
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  out.append(separator);
  const auto fraction = static_cast<int>(thousandths % 1000);
  const char decimals[3] = {static_cast<char>('0' + fraction / 100),
                            static_cast<char>('0' + fraction / 10 % 10),
                            static_cast<char>('0' + fraction % 10)};
  out.append(decimals, 3);
  return true;
}

// Appends `value` with exactly `decimals` decimals, without a temporary
// string; from kExponentFrom on, its shortest digits in exponent form.
void appendFixed(std::string& out, double value, int decimals, std::string_view separator) {
  if (!(std::fabs(value) < kExponentFrom)) {
    appendWithSeparator(out, shortestPointText(value), separator);
    return;
  }
  // The library's fixed form is slow with mingw; a row's flow takes this path.
  if (decimals == 3 && appendExactThousandths(out, value == 0 ? 0.0 : value, separator)) return;
  std::array<char, 40> buffer{};  // room for a number below kExponentFrom in fixed form
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value == 0 ? 0.0 : value,
                    std::chars_format::fixed, decimals);
  if (error != std::errc()) return;
  appendWithSeparator(
      out, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())),
      separator);
}

void appendWhole(std::string& out, std::size_t value) {
  std::array<char, 24> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace

std::string fixedText(double value, int decimals, std::string_view decimalSeparator) {
  std::string text;
  appendFixed(text, value, decimals, decimalSeparator);
  return text;
}

std::string shortestText(double value, std::string_view decimalSeparator) {
  std::string text;
  appendWithSeparator(text, shortestPointText(value), decimalSeparator);
  return text;
}

std::string_view ShortestDigits::of(double value) {
  // Rows of one run repeat their rainfall: keep the last digits made.
  if (!valid_ || !(value == last_) || std::signbit(value) != std::signbit(last_)) {
    last_ = value;
    // Written into the same string each time: a long copy makes no
    // allocation per number (slow on Windows' process heap).
    digits_.clear();
    appendNumberText(digits_, value == 0 ? 0.0 : value);
    start_ = !digits_.empty() && digits_.front() == ' ' ? 1 : 0;
    if (!(std::fabs(value) < kExponentFrom)) spreadsheetExponent(digits_);  // no exponent below
    valid_ = true;
  }
  return std::string_view(digits_).substr(start_);
}

void TabTextWriter::nextCell() {
  if (rowStarted_) out_.push_back('\t');
  rowStarted_ = true;
}

void TabTextWriter::text(std::string_view text) {
  nextCell();
  out_.append(text);
}

void TabTextWriter::number(double value, int decimals) {
  if (!std::isfinite(value)) {
    text(plainNumberText(value));
    return;
  }
  nextCell();
  if (decimals >= 0) {
    appendFixed(out_, value, decimals, separator_);
  } else {
    appendWithSeparator(out_, shortest_.of(value), separator_);
  }
}

void TabTextWriter::whole(std::size_t value) {
  nextCell();
  appendWhole(out_, value);
}

void TabTextWriter::endRow() {
  out_.append(lineEnd_);
  rowStarted_ = false;
}

SylkWriter::SylkWriter(std::string& out) : out_(out), rowStart_("C;Y1;X") {
  out_.append("ID;PTolvaru\r\n");
}

void SylkWriter::cellStart() {
  out_.append(rowStart_);
  appendWhole(out_, column_++);
  out_.append(";K");
}

void SylkWriter::text(std::string_view text) {
  cellStart();
  out_.push_back('"');
  for (char c : text) {
    out_.push_back(c);
    if (c == ';') out_.push_back(';');  // a semicolon ends a field unless doubled
  }
  out_.append("\"\r\n");
}

void SylkWriter::number(double value, int decimals) {
  if (!std::isfinite(value)) {
    text(plainNumberText(value));
    return;
  }
  cellStart();
  if (decimals >= 0) {
    appendFixed(out_, value, decimals, ".");
  } else {
    out_.append(shortest_.of(value));
  }
  out_.append("\r\n");
}

void SylkWriter::whole(std::size_t value) {
  cellStart();
  appendWhole(out_, value);
  out_.append("\r\n");
}

void SylkWriter::endRow() {
  ++row_;
  column_ = 1;
  rowStart_.assign("C;Y");
  appendWhole(rowStart_, row_);
  rowStart_.append(";X");
}

void SylkWriter::finish() { out_.append("E\r\n"); }

void appendHtmlText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&': out.append("&amp;"); continue;
      case '<': out.append("&lt;"); continue;
      case '>': out.append("&gt;"); continue;
      case '"': out.append("&quot;"); continue;
      case '\t': out.append("&#9;"); continue;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.append("<br>");
        continue;
      case '\n': out.append("<br>"); continue;
      default: break;
    }
    // C1 controls (U+0080 to U+009F) are C2 80 to C2 9F in UTF-8.
    const bool c1 =
        c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c < 0x20 || c == 0x7F || c1) {
      out.append("\xEF\xBF\xBD");  // U+FFFD
      if (c1) ++i;
      continue;
    }
    out.push_back(text[i]);
  }
}

HtmlTableWriter::HtmlTableWriter(std::string& out, std::string_view decimalSeparator)
    : out_(out), separator_(decimalSeparator) {
  out_.append("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>");
  appendHtmlText(out_, kApplicationTitle);
  out_.append("</title></head><body>\n");
  out_.append(kHtmlFragmentStart);
  out_.append("<table>\n");
}

void HtmlTableWriter::cellStart() {
  if (!rowStarted_) out_.append("<tr>");
  rowStarted_ = true;
}

void HtmlTableWriter::text(std::string_view text) {
  cellStart();
  out_.append("<td>");
  appendHtmlText(out_, text);
  out_.append("</td>");
}

void HtmlTableWriter::number(double value, int decimals) {
  if (!std::isfinite(value)) {
    text(plainNumberText(value));
    return;
  }
  cellStart();
  std::string_view digits;
  if (decimals >= 0) {
    digits_.clear();
    appendFixed(digits_, value, decimals, ".");
    digits = digits_;
  } else {
    digits = shortest_.of(value);
  }
  // The value with a point, in US English (1033), whatever the text's separator.
  out_.append("<td sdval=\"");
  out_.append(digits);
  out_.append("\" sdnum=\"1033;\">");
  appendWithSeparator(out_, digits, separator_);
  out_.append("</td>");
}

void HtmlTableWriter::whole(std::size_t value) {
  cellStart();
  out_.append("<td>");
  appendWhole(out_, value);
  out_.append("</td>");
}

void HtmlTableWriter::endRow() {
  cellStart();
  out_.append("</tr>\n");
  rowStarted_ = false;
}

void HtmlTableWriter::finish() {
  out_.append("</table>");
  out_.append(kHtmlFragmentEnd);
  out_.append("\n</body></html>\n");
}

}  // namespace tolvaru
