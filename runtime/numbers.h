#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaru {

// The blanks number reading ignores wherever they stand: blanks, tabs and
// line feeds.
inline constexpr std::string_view kIgnoredBlanks = " \t\n";

// Lenient text-to-number reading: the longest leading number, with
// kIgnoredBlanks ignored wherever they stand. "&H"/"&O" prefixes read a
// hexadecimal or octal whole number. Text without a leading number reads as 0;
// a number beyond the range of a double reads as plus or minus infinity.
double readNumber(std::string_view text);

// What readNumber makes of a text, and how much of the text that took.
struct NumberReading {
  double value;
  std::size_t length;  // bytes of the text the number took, blanks inside it included; 0: none
  bool whole;          // a number, and nothing but ignored blanks after it
};
NumberReading readNumberPrefix(std::string_view text);

// Rounds the exact binary value to `decimals` decimals (0 to 15), an exact
// half going away from zero, and returns the nearest double. A zero result is
// always +0. Infinities and NaN pass through.
double roundTo(double value, int decimals);

// A value from 0 to below 2^53 rounded to the nearest whole number, an
// exact half to the even one: what std::nearbyint gives in the default
// rounding mode, without its library call (slow with mingw).
std::int64_t nearestWhole(double value);

// Decimal text of a number: a leading blank for zero and positive values, "-"
// for negative ones, then the shortest digits that read back to the same
// double, with "." as decimal point. Plain notation below 1e15, exponent form
// from there on.
std::string numberText(double value);

// numberText without the blank it gives zero and positive values, as a
// number stands in running text: "0.115", "-3".
std::string plainNumberText(double value);

// `text` with the digits of its whole part (after a leading "-") grouped in
// threes by `separator`: "-1234567,5" and "." give "-1.234.567,5".
std::string groupedDigits(std::string text, std::string_view separator);

// A whole count as messages write it: thousands grouped with "." the
// Turkish way (1.000.000), no sign blank.
std::string groupedCount(std::int64_t count);

// How the system writes numbers: its decimal separator and its digit-group
// separator (empty where it groups no digits), as UTF-8.
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator;
};

// A number as the system writes it in running text: the shortest digits that
// read back to it with the system's decimal separator, the whole part grouped
// ("1.234,5" in Turkish); the exponent form ("1,5E+300") ungrouped, -0 as 0.
std::string formattedNumber(double value, const NumberFormat& format);

// Enough significant digits for significantNumber to write the shortest
// digits that read back to any double.
inline constexpr int kShortestDigits = 17;

// A number in running text with at most `digits` significant digits (1 to
// kShortestDigits): the shortest digits that read back to it where those
// are no more, else the value rounded to `digits`; the system's decimal
// separator. From 1e-6 up to below 1e15 in plain notation with the whole
// part grouped ("128.895,67"); nearer zero or larger, ungrouped in the
// exponent form formattedNumber writes ("5E-324", "1,5E+300"); -0 as 0.
// Infinities and NaN as formattedNumber writes them.
std::string significantNumber(double value, int digits, const NumberFormat& format);

// Appends numberText(value) to `out` without a temporary string.
void appendNumberText(std::string& out, double value);

}  // namespace tolvaru
