#include "results/table_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace tolvaru {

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

std::string tableText(const FlowRows& rows, std::string_view decimalSeparator,
                      std::string_view lineEnd) {
  std::string out = "Hesaplama\tAy\tDebi (m3/sn)";
  out.append(lineEnd);
  out.reserve(out.size() + rows.size() * (20 + lineEnd.size()));
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const std::string number = std::to_string(run + 1);
    std::int64_t month = rows.month(rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row, ++month) {
      out.append(number);
      out.push_back('\t');
      out.append(std::to_string(month));
      out.push_back('\t');
      out.append(fixedText(rows.value(row), 3, decimalSeparator));
      out.append(lineEnd);
    }
  }
  return out;
}

}  // namespace tolvaru
