#include "runtime/table_writer.h"

#include "runtime/numbers.h"

#include <array>
#include <charconv>

namespace tolvaru {
namespace {

// The shortest digits that read back to `value`, with "." as decimal point.
std::string shortestText(double value) { return plainNumberText(value == 0 ? 0.0 : value); }

}  // namespace

std::string fixedText(double value, int decimals, std::string_view decimalSeparator) {
  std::array<char, 400> buffer{};  // room for the largest double in fixed form
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value == 0 ? 0.0 : value,
                    std::chars_format::fixed, decimals);
  if (error != std::errc()) return {};
  std::string text(buffer.data(), end);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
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
  nextCell();
  if (decimals >= 0) {
    out_.append(fixedText(value, decimals, separator_));
    return;
  }
  std::string digits = shortestText(value);
  const std::size_t point = digits.find('.');
  if (point != std::string::npos) digits.replace(point, 1, separator_);
  out_.append(digits);
}

void TabTextWriter::endRow() {
  out_.append(lineEnd_);
  rowStarted_ = false;
}

SylkWriter::SylkWriter(std::string& out) : out_(out) { out_.append("ID;PTolvaru\r\n"); }

void SylkWriter::cellStart() {
  out_.append("C;Y");
  out_.append(std::to_string(row_));
  out_.append(";X");
  out_.append(std::to_string(column_++));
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
  cellStart();
  out_.append(decimals >= 0 ? fixedText(value, decimals, ".") : shortestText(value));
  out_.append("\r\n");
}

void SylkWriter::endRow() {
  ++row_;
  column_ = 1;
}

void SylkWriter::finish() { out_.append("E\r\n"); }

}  // namespace tolvaru
