#include "runtime/line_buffer.h"

#include "model/basin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

// Appends every line, then reads each back and the whole list joined.
void expectRoundTrip(const std::vector<std::string>& lines) {
  LineBuffer buffer;
  for (const std::string& line : lines) buffer.append(line);
  ASSERT_EQ(buffer.size(), lines.size());
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(buffer.line(i), lines[i]) << "line " << i;
    if (i != 0) joined += '\n';
    joined += lines[i];
  }
  EXPECT_EQ(buffer.joined(), joined);
}

TEST(LineBuffer, KeepsAwkwardLinesExactly) {
  std::string allBytes;
  for (int b = 1; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  expectRoundTrip({
      "",
      " 1. AY   için debi (m3/sn) =  0.038",
      "0",
      "007",                         // leading zeros kept
      std::string(17, '9'),          // just past the short digit form
      std::string(1001, '5') + "x",  // odd-length long digit run
      std::string(65, 'a'),          // too long for the dictionary
      "ĞÜŞİÖÇ ğüşıöç",
      allBytes,                        // tag-like bytes inside text
      std::string(70'000, 'z') + "1",  // longer than one storage block
      "",
      "after the long line",
  });
}

TEST(LineBuffer, KeepsLinesWhenTheDictionaryIsFull) {
  std::vector<std::string> lines;
  for (int i = 0; i < 600; ++i) {
    std::string word;
    for (int n = i; n > 0 || word.empty(); n /= 26) word.push_back(static_cast<char>('a' + n % 26));
    lines.push_back(word + std::to_string(i) + word);
  }
  expectRoundTrip(lines);
}

TEST(LineBuffer, AMillionResultLinesAcrossManyBlocks) {
  std::vector<std::string> lines;
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  BasinState state = initialState(inputs);
  for (std::int64_t month = 1; month <= 1'000'000; ++month) {
    lines.push_back(formatFlowLine(month, stepMonth(state, inputs, inputs.rainfall)));
  }
  expectRoundTrip(lines);
}

}  // namespace
}  // namespace tolvaru
