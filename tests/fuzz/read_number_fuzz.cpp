// libFuzzer target for readNumber, checked against properties that hold for
// every text, not only for the absence of crashes.
#include "runtime/numbers.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') out.push_back(c);
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits, an optional point with digits, an optional exponent with digits.
bool isPlainDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  if (i == digitsStart) return false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == exponentStart) return false;
  }
  return i == t.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = tolvaru::readNumber(text);
  check(value == value, "never not-a-number");

  // Blanks, tabs and line feeds are ignored wherever they stand.
  const std::string compact = withoutBlanks(text);
  check(sameBits(value, tolvaru::readNumber(compact)), "blanks ignored");

  // A character that cannot continue a number changes nothing.
  for (const char* tail : {",", "x", "\r", "#"}) {
    check(sameBits(value, tolvaru::readNumber(std::string(text) + tail)), "stop character");
  }

  // A plain decimal reads as the standard conversion reads it.
  if (isPlainDecimal(compact)) {
    std::string_view digits = compact;
    if (digits.front() == '+') digits.remove_prefix(1);
    double expected = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    if (result.ec == std::errc()) {
      check(value == expected, "plain decimal equals from_chars");
    } else {
      const bool negative = digits.front() == '-';
      const double magnitude = negative ? -value : value;
      check(magnitude == 0.0 || magnitude == std::numeric_limits<double>::infinity(),
            "out of range reads as zero or infinity");
    }
  }
  return 0;
}
