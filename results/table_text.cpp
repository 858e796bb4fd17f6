#include "results/table_text.h"

#include "runtime/numbers.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace tolvaru {
namespace {

constexpr std::string_view kRunHeader = "Hesaplama";
constexpr std::string_view kModeHeader = "Yağış";
constexpr std::string_view kConstantMode = "sabit";
constexpr std::string_view kVariableMode = "değişken";
constexpr std::array<std::string_view, 4> kRowHeaders = {"Hesaplama", "Ay", "Yağış (m3/m2/ay)",
                                                         "Debi (m3/sn)"};
constexpr int kFlowDecimals = 3;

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

void writeResultsTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                       TableWriter& writer) {
  writer.text(kRunHeader);
  writer.text(kModeHeader);
  for (std::string_view label : inputLabels) writer.text(fieldName(label));
  writer.endRow();
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const RunInputs& inputs = rows.runInputs(run);
    writer.number(static_cast<double>(run + 1), 0);
    writer.text(inputs.variableRainfall ? kVariableMode : kConstantMode);
    for (std::size_t i = 0; i < inputLabels.size() && i < inputs.values.size(); ++i) {
      writer.number(inputs.values[i], -1);
    }
    writer.endRow();
  }
  writer.endRow();  // the blank line between the two blocks

  for (std::string_view header : kRowHeaders) writer.text(header);
  writer.endRow();
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    std::int64_t month = rows.month(rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row, ++month) {
      writer.number(static_cast<double>(run + 1), 0);
      writer.number(static_cast<double>(month), 0);
      writer.number(rows.rainfall(row), -1);
      writer.number(rows.value(row), kFlowDecimals);
      writer.endRow();
    }
  }
}

std::string resultsTableText(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator, std::string_view lineEnd) {
  std::string out;
  out.reserve(256 + rows.size() * (32 + lineEnd.size()));
  TabTextWriter writer(out, decimalSeparator, lineEnd);
  writeResultsTable(rows, inputLabels, writer);
  return out;
}

std::string resultsTableSylk(const FlowRows& rows, std::span<const std::string_view> inputLabels) {
  std::string out;
  out.reserve(256 + rows.size() * 80);
  SylkWriter writer(out);
  writeResultsTable(rows, inputLabels, writer);
  writer.finish();
  return out;
}

}  // namespace tolvaru
