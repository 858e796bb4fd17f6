#include "runtime/numbers.h"

#include "runtime/table_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace tolvaru {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isIgnoredBlank(char c) { return kIgnoredBlanks.find(c) != std::string_view::npos; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Walks a text character by character, stepping over ignored blanks.
struct Cursor {
  std::string_view text;
  std::size_t pos = 0;

  void skipBlanks() {
    while (pos < text.size() && isIgnoredBlank(text[pos])) ++pos;
  }
  // The next significant character, or '\0' at the end.
  char peek() {
    skipBlanks();
    return pos < text.size() ? text[pos] : '\0';
  }
  void advance() { ++pos; }
};

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Converts collected hexadecimal digits (no prefix) with correct rounding.
double hexDigitsToDouble(const std::string& digits) {
  if (digits.empty()) return 0.0;
  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  // A whole number cannot underflow, so out of range means too large.
  if (ec == std::errc::result_out_of_range) return kInfinity;
  return value;
}

// Reads the digits after "&H" or "&O"; `end` becomes the position after
// the last digit, when there is one.
double readRadixWhole(Cursor& in, bool octal, std::size_t& end) {
  std::string hex;
  if (!octal) {
    for (char c = in.peek(); hexDigitValue(c) >= 0; c = in.peek()) {
      if (!(hex.empty() && c == '0')) hex.push_back(c);
      in.advance();
      end = in.pos;
    }
    return hexDigitsToDouble(hex);
  }
  // Octal digits are regrouped into hexadecimal ones, three bits at a time in
  // and four bits at a time out, so the same exact conversion serves both.
  std::string octalDigits;
  for (char c = in.peek(); c >= '0' && c <= '7'; c = in.peek()) {
    if (!(octalDigits.empty() && c == '0')) octalDigits.push_back(c);
    in.advance();
    end = in.pos;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned bits = 0;
  int pending = static_cast<int>((4 - (3 * octalDigits.size()) % 4) % 4);  // leading zero bits
  hex.reserve(octalDigits.size() * 3 / 4 + 1);
  for (char c : octalDigits) {
    bits = (bits << 3) | static_cast<unsigned>(c - '0');
    pending += 3;
    while (pending >= 4) {
      pending -= 4;
      hex.push_back(kHex[(bits >> pending) & 0xFu]);
      bits &= (1u << pending) - 1u;
    }
  }
  return hexDigitsToDouble(hex);
}

// Decimal exponent of the leading significant digit of the collected
// mantissa, used to tell overflow from underflow when conversion fails.
long long leadingDigitExponent(std::string_view mantissa, long long exponent) {
  const std::size_t point = mantissa.find('.');
  const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return std::numeric_limits<long long>::min();
  const long long position = static_cast<long long>(first);
  const long long places = position < static_cast<long long>(integerDigits)
                               ? static_cast<long long>(integerDigits) - position - 1
                               : static_cast<long long>(integerDigits) - position;
  return places + exponent;
}

// Reads a signed decimal number; `end` becomes the position after its last
// character (digit, point or exponent digit), when it has a digit.
double readDecimal(Cursor& in, std::size_t& end) {
  bool negative = false;
  if (const char c = in.peek(); c == '+' || c == '-') {
    negative = c == '-';
    in.advance();
  }
  std::string number;  // cleaned mantissa, then exponent
  bool sawDigit = false;
  bool sawPoint = false;
  for (char c = in.peek();; c = in.peek()) {
    if (isDecimalDigit(c)) {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
    number.push_back(c);
    in.advance();
    if (sawDigit) end = in.pos;
  }
  if (!sawDigit) return 0.0;
  const std::size_t mantissaLength = number.size();

  long long exponent = 0;
  if (const char c = in.peek(); c == 'e' || c == 'E') {
    in.advance();
    bool negativeExponent = false;
    if (const char s = in.peek(); s == '+' || s == '-') {
      negativeExponent = s == '-';
      in.advance();
    }
    bool sawExponentDigit = false;
    for (char d = in.peek(); isDecimalDigit(d); d = in.peek()) {
      sawExponentDigit = true;
      // Saturate: anything this large already decides overflow or underflow.
      if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (d - '0');
      in.advance();
      end = in.pos;
    }
    if (sawExponentDigit) {
      if (negativeExponent) exponent = -exponent;
      number.push_back('e');
      number.append(std::to_string(exponent));
    }
  }

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    const long long magnitude =
        leadingDigitExponent(std::string_view(number).substr(0, mantissaLength), exponent);
    value = magnitude > 0 ? kInfinity : 0.0;
    if (value == 0.0) return 0.0;
  } else if (ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

NumberReading readNumberPrefix(std::string_view text) {
  Cursor in{text};
  std::size_t end = 0;
  double value = 0.0;
  if (in.peek() == '&') {
    Cursor afterAmpersand = in;
    afterAmpersand.advance();
    const char kind = afterAmpersand.peek();
    if (kind == 'h' || kind == 'H' || kind == 'o' || kind == 'O') {
      afterAmpersand.advance();
      value = readRadixWhole(afterAmpersand, kind == 'o' || kind == 'O', end);
    }
  } else {
    value = readDecimal(in, end);
  }
  Cursor rest{text, end};
  return NumberReading{value, end, end > 0 && rest.peek() == '\0'};
}

double readNumber(std::string_view text) { return readNumberPrefix(text).value; }

double roundTo(double value, int decimals) {
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (!std::isfinite(value) || decimals < 0 || decimals >= static_cast<int>(kPowers.size())) {
    return value;
  }
  const double scale = kPowers[static_cast<std::size_t>(decimals)];
  const double magnitude = std::fabs(value);
  // Past 2^53 / scale a double's spacing exceeds 10^-decimals, so the value
  // itself is the nearest double to its rounded decimal.
  if (magnitude * scale >= 0x1p53) return value;

  // magnitude * scale exactly equals product + error (FMA gives the error).
  const double product = magnitude * scale;
  const double error = std::fma(magnitude, scale, -product);
  const double whole = std::floor(product);
  const double fraction = product - whole;  // exact
  // The error is below half a unit of the product, so it only decides the
  // cases where the rounded product sits on 0.5 or on a whole number.
  bool up = false;
  if (fraction == 0.5) {
    up = error >= 0.0;
  } else if (fraction == 0.0) {
    up = error >= 0.5;
  } else {
    up = fraction > 0.5;
  }
  const double rounded = (whole + (up ? 1.0 : 0.0)) / scale;  // exact integer, one rounding
  if (rounded == 0.0) return 0.0;
  return value < 0 ? -rounded : rounded;
}

std::int64_t nearestWhole(double value) {
  auto whole = static_cast<std::int64_t>(value);               // truncated: exact below 2^53
  const double fraction = value - static_cast<double>(whole);  // exact
  if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
  return whole;
}

namespace {

// Writes a magnitude that is the nearest double to k / 1000 for a whole k
// below 10^15. Such a decimal has at most 15 significant digits, so it is
// also the shortest text that reads back to the same double. Returns false
// for any other magnitude.
bool appendThousandths(std::string& out, double magnitude) {
  if (!(magnitude < 1e12)) return false;
  const std::int64_t scaled = nearestWhole(magnitude * 1000.0);  // below 1e15
  if (static_cast<double>(scaled) / 1000.0 != magnitude) return false;
  auto thousandths = static_cast<std::uint64_t>(scaled);
  std::array<char, 24> digits;
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), thousandths / 1000).ptr;
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  thousandths %= 1000;
  if (thousandths != 0) {
    char fraction[4] = {'.', static_cast<char>('0' + thousandths / 100),
                        static_cast<char>('0' + thousandths / 10 % 10),
                        static_cast<char>('0' + thousandths % 10)};
    std::size_t length = 4;
    while (fraction[length - 1] == '0') --length;
    out.append(fraction, length);
  }
  return true;
}

}  // namespace

void appendNumberText(std::string& out, double value) {
  out.push_back(value < 0 ? '-' : ' ');
  const double magnitude = std::fabs(value);
  if (appendThousandths(out, magnitude)) return;
  std::array<char, 400> buffer;  // the longest fixed form of a double below 1e15
  const auto format = magnitude < 1e15 || std::isnan(magnitude) ? std::chars_format::fixed
                                                                : std::chars_format::scientific;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, format);
  out.append(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string plainNumberText(double value) {
  std::string text = numberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string numberText(double value) {
  std::string text;
  appendNumberText(text, value);
  return text;
}

std::string groupedDigits(std::string text, std::string_view separator) {
  if (separator.empty()) return text;
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = sign;
  while (end < text.size() && isDecimalDigit(text[end])) ++end;
  for (std::size_t at = end; at > sign + 3; at -= 3) text.insert(at - 3, separator);
  return text;
}

std::string formattedNumber(double value, const NumberFormat& format) {
  // The exponent form has one digit before its separator: nothing to group.
  return groupedDigits(shortestText(value, format.decimalSeparator), format.groupSeparator);
}

std::string significantNumber(double value, int digits, const NumberFormat& format) {
  if (!std::isfinite(value) || value == 0) return formattedNumber(value, format);
  constexpr double kSmallestPlain = 1e-6;
  constexpr double kLargestPlain = 1e15;  // where formattedNumber's exponent form starts
  const double magnitude = std::fabs(value);
  const int kept = std::clamp(digits, 1, kShortestDigits);
  // "d.ddde-07": the shortest digits, or `kept` of them rounded from the exact value.
  std::array<char, 40> buffer{};
  char* const first = buffer.data();
  char* last = first + buffer.size();
  last = std::to_chars(first, last, magnitude, std::chars_format::scientific).ptr;
  std::size_t exponentAt =
      std::string_view(first, static_cast<std::size_t>(last - first)).find('e');
  if (exponentAt - (exponentAt > 1 ? 1 : 0) > static_cast<std::size_t>(kept)) {  // less the point
    last = std::to_chars(first, first + buffer.size(), magnitude, std::chars_format::scientific,
                         kept - 1)
               .ptr;
    exponentAt = std::string_view(first, static_cast<std::size_t>(last - first)).find('e');
  }
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  std::string significant;
  for (char c : text.substr(0, exponentAt)) {
    if (isDecimalDigit(c)) significant.push_back(c);
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const bool negativeExponent = text[exponentAt + 1] == '-';
  int exponent = 0;
  std::from_chars(text.data() + exponentAt + 2, text.data() + text.size(), exponent);
  if (negativeExponent) exponent = -exponent;

  std::string out = value < 0 ? "-" : "";
  if (magnitude < kSmallestPlain || magnitude >= kLargestPlain) {
    out.push_back(significant[0]);
    if (significant.size() > 1) out.append(format.decimalSeparator).append(significant, 1);
    out.append(negativeExponent ? "E-" : "E+").append(std::to_string(std::abs(exponent)));
    return out;
  }
  if (exponent < 0) {
    out.append("0").append(format.decimalSeparator);
    out.append(static_cast<std::size_t>(-exponent - 1), '0').append(significant);
    return out;  // no whole part to group
  }
  const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
  if (significant.size() <= wholeDigits) {
    out.append(significant).append(wholeDigits - significant.size(), '0');
  } else {
    out.append(significant, 0, wholeDigits).append(format.decimalSeparator);
    out.append(significant, wholeDigits);
  }
  return groupedDigits(std::move(out), format.groupSeparator);
}

std::string groupedCount(std::int64_t count) { return groupedDigits(std::to_string(count), "."); }

}  // namespace tolvaru
