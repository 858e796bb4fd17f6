/*
 * Checks the conversions between text and doubles in both directions, and the rounding between
 * them. Reading is tested through tables of typed texts, including how many bytes were used and
 * whether something was left over. Rounding and writing are tested through tables too, and then
 * against the standard library over thousands of values: nearbyint, strtod, snprintf and to_chars
 * serve as independent references. The pseudo-random values come from fixed seeds, so a failure
 * repeats on the next run. The tests share only constants and can run in any order.
 */
#include "runtime/numbers.h"

#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

// Text beyond a double's range is expected to read as an infinity of the right sign, not as an
// error or as zero.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
  const char* name;
  // A std::string and not a pointer, since some rows build their text, such as the one with 300
  // hex digits.
  std::string text;
  double expected;
};

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

// Exact equality is intended, as the reader must return the nearest double. It also works for the
// infinite rows, because an infinity equals itself; a NaN could not be expected this way.
TEST_P(ReadNumberTest, ReadsLeadingNumber) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(readNumber(c.text), c.expected) << '"' << c.text << '"';
  // The prefix reading agrees, and what it took reads the same on its own.
  const NumberReading reading = readNumberPrefix(c.text);
  EXPECT_EQ(reading.value, c.expected);
  ASSERT_LE(reading.length, c.text.size());
  EXPECT_EQ(readNumber(c.text.substr(0, reading.length)), c.expected);
}

struct WholeCase {
  const char* name;
  std::string text;
  // Blanks before and inside the number count, those after it do not: " 1 5 \t" takes 4 bytes, the
  // last of them the 5.
  std::size_t length;  // bytes the number takes
  // True when a number was read and only blanks follow it. Text without a number is not whole,
  // even when it is empty.
  bool whole;
};

class ReadWholeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ReadWholeTest, TellsHowMuchOfTheTextWasRead) {
  const WholeCase& c = GetParam();
  const NumberReading reading = readNumberPrefix(c.text);
  EXPECT_EQ(reading.length, c.length) << '"' << c.text << '"';
  EXPECT_EQ(reading.whole, c.whole) << '"' << c.text << '"';
}

// An exponent mark without digits is given back, so "7e-" takes one byte and the rest counts as
// left over. Space, tab and line feed are blanks but a carriage return is not, which is why "1\r"
// is not whole. A number too large for a double is still whole: the flag is about the text, not
// about the range.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadWholeTest,
    ::testing::Values(
        WholeCase{"Empty", "", 0, false}, WholeCase{"BlanksOnly", " \t\n", 0, false},
        WholeCase{"Integer", "10", 2, true}, WholeCase{"Decimal", "0.5", 3, true},
        WholeCase{"BlanksAround", " 1 5 \t", 4, true}, WholeCase{"TrailingPoint", "5.", 2, true},
        WholeCase{"Exponent", "2.5E-2", 6, true}, WholeCase{"Hex", "&H1F", 4, true},
        WholeCase{"Octal", " &O17 ", 5, true}, WholeCase{"Comma", "0,5", 1, false},
        WholeCase{"CommaAfterDigits", "12,5", 2, false},
        WholeCase{"TrailingWord", "42abc", 2, false}, WholeCase{"Word", "abc", 0, false},
        WholeCase{"CarriageReturn", "1\r", 1, false}, WholeCase{"SecondPoint", "1.2.3", 3, false},
        WholeCase{"ExponentNoDigits", "7e", 1, false},
        WholeCase{"ExponentSignOnly", "7e-", 1, false}, WholeCase{"SignOnly", "-", 0, false},
        WholeCase{"PointOnly", ".", 0, false}, WholeCase{"HexNoDigits", "&H", 0, false},
        WholeCase{"HexThenLetter", "&H1G", 3, false}, WholeCase{"AmpersandOther", "&X1", 0, false},
        WholeCase{"FullWidthDigits", "\xEF\xBC\x91\xEF\xBC\x92", 0, false},  // "１２"
        WholeCase{"DigitThenFullWidth", "3\xEF\xBC\x94", 1, false},
        WholeCase{"Overflow", "1e309", 5, true}),
    testing::CaseName());

// Blanks may stand anywhere, even inside an exponent, so "1 e - 2" is 0.01. &H20000000000001 is
// 2^53 + 1, halfway between two doubles, and goes to the even one, 2^53. The size of the exponent
// alone must not decide on overflow: 0.000001e310 is 1e304 and fits, and 0e99999 is zero. The
// exponent of HugeExponent does not even fit a 64-bit integer, so its digits cannot simply be
// accumulated in one. A sign before &H ends the reading with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadNumberTest,
    ::testing::Values(
        ReadCase{"Empty", "", 0.0}, ReadCase{"Word", "abc", 0.0}, ReadCase{"Integer", "10", 10.0},
        ReadCase{"Decimal", "0.1", 0.1}, ReadCase{"LeadingPoint", ".5", 0.5},
        ReadCase{"TrailingPoint", "5.", 5.0}, ReadCase{"PointOnly", ".", 0.0},
        ReadCase{"Negative", "-0.1", -0.1}, ReadCase{"Plus", "+7", 7.0},
        ReadCase{"SignOnly", "-", 0.0}, ReadCase{"BlanksInside", "1 5", 15.0},
        ReadCase{"BlanksTabsLineFeeds", " \t1\n2 . 5\t", 12.5},
        ReadCase{"BlankAfterSign", "- 3", -3.0}, ReadCase{"CommaEnds", "0,25", 0.0},
        ReadCase{"CommaAfterDigits", "12,5", 12.0}, ReadCase{"SecondPointEnds", "1.2.3", 1.2},
        ReadCase{"TrailingWord", "42abc", 42.0}, ReadCase{"Exponent", "1e3", 1000.0},
        ReadCase{"ExponentUpper", "2.5E-2", 0.025}, ReadCase{"ExponentPlus", "3e+2", 300.0},
        ReadCase{"ExponentBlanks", "1 e - 2", 0.01}, ReadCase{"ExponentNoDigits", "7e", 7.0},
        ReadCase{"ExponentSignNoDigits", "7e-", 7.0}, ReadCase{"ExponentThenWord", "7ex", 7.0},
        ReadCase{"CarriageReturnEnds", "1\r2", 1.0}, ReadCase{"Hex", "&H1F", 31.0},
        ReadCase{"HexLower", "&hff", 255.0}, ReadCase{"HexBlanks", " & H 1 0", 16.0},
        ReadCase{"HexStopsAtNonDigit", "&H1G5", 1.0}, ReadCase{"HexNoDigits", "&H", 0.0},
        ReadCase{"Octal", "&O17", 15.0}, ReadCase{"OctalLower", "&o777", 511.0},
        ReadCase{"OctalStopsAt8", "&O178", 15.0}, ReadCase{"AmpersandAlone", "&", 0.0},
        ReadCase{"AmpersandOther", "&X12", 0.0}, ReadCase{"SignBeforeHex", "-&H10", 0.0},
        ReadCase{"HexLargeRounds", "&H20000000000001", 9007199254740992.0},
        ReadCase{"OctalLarge", "&O1000000000000000000000", 9223372036854775808.0},
        ReadCase{"Overflow", "1e309", kInf}, ReadCase{"NegativeOverflow", "-1e309", -kInf},
        ReadCase{"HugeExponent", "1e99999999999999999999", kInf},
        ReadCase{"Underflow", "1e-400", 0.0},
        ReadCase{"HugeNegativeExponent", "5e-99999999999999999999", 0.0},
        ReadCase{"ZeroWithHugeExponent", "0e99999", 0.0},
        ReadCase{"LeadingZerosShiftExponent", "0.000001e310", 1e304},
        ReadCase{"MaxDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        ReadCase{"SmallestSubnormal", "5e-324", std::numeric_limits<double>::denorm_min()},
        ReadCase{"HexOverflow", "&H" + std::string(300, 'F'), kInf}),
    testing::CaseName());

// Two of the texts are exact ties. 9007199254740993 lies midway between neighbouring doubles and
// must give 9007199254740992, and the last text is 1 + 2^-53, which must give 1.
TEST(ReadNumber, RoundsCorrectlyLikeTheStandardConversion) {
  // Long digit strings that a digit-by-digit accumulation gets wrong.
  for (const char* text : {"0.1", "2.2250738585072011e-308", "9007199254740993",
                           "0.30000000000000004441", "123456789012345678901234567890e-20",
                           "1.00000000000000011102230246251565404236316680908203125"}) {
    double expected = 0;
    // from_chars takes the end of the text as a pointer, hence the length. It does not depend on
    // the locale, which makes it usable as the reference.
    std::from_chars(text, text + std::char_traits<char>::length(text), expected);
    EXPECT_EQ(readNumber(text), expected) << text;
  }
}

// Very long fields must neither lose precision nor be cut at some inner buffer's size.
TEST(ReadNumber, ReadsTwoMillionCharacterFields) {
  std::string digits(2'000'000, '7');
  EXPECT_EQ(readNumber(digits), kInf);
  // The 1 stands at decimal place 1,999,991, and the exponent moves it 1,999,990 places to the
  // left of that, which leaves 0.1. Neither the digits nor the exponent can be judged without the
  // other.
  std::string fraction = "0." + std::string(1'999'990, '0') + "1e1999990";
  EXPECT_EQ(readNumber(fraction), 0.1);
  std::string blanks(2'000'000, ' ');
  blanks += "3";
  EXPECT_EQ(readNumber(blanks), 3.0);
}

struct RoundCase {
  const char* name;
  double value;
  int decimals;
  double expected;
};

class RoundToTest : public ::testing::TestWithParam<RoundCase> {};

// The sign is compared separately because 0.0 == -0.0 holds: without it a rounded -0.0001 could
// come back as negative zero unnoticed.
TEST_P(RoundToTest, RoundsExactBinaryValue) {
  const RoundCase& c = GetParam();
  const double got = roundTo(c.value, c.decimals);
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
}

// What counts is the double stored, not the decimal typed: 1.0005 is stored just below the half
// and goes down to 1.0, 1.0015 just above and goes up. Only exact halves such as 0.125 go away
// from zero, to 0.13. Around 4503599627370.4995 doubles are 1/1024 apart, so rounding to three
// decimals lands on the same double again.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToTest,
    ::testing::Values(
        RoundCase{"FlowMonth1", 101250.0 / 2678400.0, 3, 0.038},
        RoundCase{"FlowMonth2", 203750.0 / 2678400.0, 3, 0.076},
        RoundCase{"FlowMonth3", 307500.0 / 2678400.0, 3, 0.115},
        RoundCase{"StoredJustBelowHalf", 1.0005, 3, 1.0},
        RoundCase{"StoredJustAboveHalf", 1.0015, 3, 1.002},
        RoundCase{"ExactHalfAwayFromZero", 0.125, 2, 0.13},
        RoundCase{"NegativeExactHalf", -0.125, 2, -0.13}, RoundCase{"HalfToWhole", 2.5, 0, 3.0},
        RoundCase{"NegativeHalfToWhole", -2.5, 0, -3.0},
        RoundCase{"SmallNegativeIsPositiveZero", -0.0001, 3, 0.0},
        RoundCase{"NegativeZero", -0.0, 3, 0.0}, RoundCase{"Negative", -0.0378, 3, -0.038},
        RoundCase{"AlreadyRound", 0.25, 3, 0.25}, RoundCase{"JustBelowWhole", 0.9999, 3, 1.0},
        RoundCase{"Large", 123456789.12345, 3, 123456789.123},
        RoundCase{"NearLimitOfScaling", 4503599627370.4995, 3, 4503599627370.4995},
        RoundCase{"BeyondScaling", 1e20, 3, 1e20}, RoundCase{"Tiny", 5e-324, 3, 0.0},
        RoundCase{"Infinity", std::numeric_limits<double>::infinity(), 3,
                  std::numeric_limits<double>::infinity()}),
    testing::CaseName());

// Whole numbers, halves either side of them and the doubles next to
// halves, up to 2^53, where every double is whole.
TEST(NearestWhole, EqualsTheLibrarysNearbyint) {
  std::vector<double> cases = {0.0,
                               4.9e-324,
                               1e-300,
                               0.25,
                               0.75,
                               std::nextafter(1e15, 0.0),
                               999999999999999.5,
                               999999999999998.5,
                               0x1p53 - 1.0,
                               0x1p52 + 1.0};
  // Around each power of two the spacing of doubles changes, so the whole numbers there, their
  // halves and the doubles on either side of those are the places where an addition or a cast
  // could round the wrong way.
  for (int exponent = 0; exponent <= 52; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    for (double whole : {power - 1.0, power, power + 1.0}) {
      for (double offset : {-0.5, 0.0, 0.5}) {
        const double value = whole + offset;
        cases.push_back(value);
        cases.push_back(std::nextafter(value, 0.0));
        cases.push_back(std::nextafter(value, 0x1p53));
      }
    }
  }
  // Eighths are exact in binary, so this covers 0 to 499.875 with true halves among them.
  for (int k = 0; k < 4000; ++k) cases.push_back(k / 8.0);
  for (double value : cases) {
    // The loop above also makes values such as 1 - 1 - 0.5, which is negative; the comparison is
    // meant for values from 0 up to but not including 2^53.
    if (!(value >= 0.0 && value < 0x1p53)) continue;
    // The cast back to double is exact, since whole numbers up to 2^53 all have a double of their
    // own.
    EXPECT_EQ(static_cast<double>(nearestWhole(value)), std::nearbyint(value))
        << std::hexfloat << value;
  }
}

// A format gives the decimal separator first and the grouping separator second. In 1E+300 nothing
// is grouped, and negative zero is written without its sign.
TEST(FormattedNumber, GroupsTheWholePartExceptInExponentForm) {
  const NumberFormat turkish{",", "."};
  const NumberFormat english{".", ","};
  struct Case {
    double value;
    NumberFormat format;
    std::string text;
  };
  const Case cases[] = {
      {1234567.25, turkish, "1.234.567,25"}, {1234567.25, english, "1,234,567.25"},
      {-1234.5, turkish, "-1.234,5"},        {999, turkish, "999"},
      {0.0001, english, "0.0001"},           {1e300, turkish, "1E+300"},
      {-1.5e20, english, "-1.5E+20"},        {-0.0, turkish, "0"},
      {123456, {",", " "}, "123 456"},
  };
  for (const Case& c : cases) EXPECT_EQ(formattedNumber(c.value, c.format), c.text) << c.text;
}

// The value itself chooses between plain and exponent form, before it is rounded.
// 999999999999999.9 is below 1e15 and stays plain although it rounds to 1e15, and
// 9.999999999999996e-7 is below 1e-6 and becomes 1E-6, while 1e-6 itself is written 0,000001.
// Digits past the limit in the whole part turn into zeros, as in 123,456,789,012,000.
TEST(SignificantNumber, WritesAtMostTheDigitsAskedWithoutBinaryTails) {
  const NumberFormat turkish{",", "."};
  const NumberFormat english{".", ","};
  struct Case {
    double value;
    int digits;
    NumberFormat format;
    std::string text;
  };
  const Case cases[] = {
      // The binary tails of 7 × 0,0333 × 1.000.000 and of 12.345,67 + 116.550.
      {7 * 0.0333 * 1e6, 12, turkish, "233.100"},
      {12345.67 + 0.5 * (7 * 0.0333 * 1e6), 12, turkish, "128.895,67"},
      {12345.67 + 0.5 * (7 * 0.0333 * 1e6), 12, english, "128,895.67"},
      {0.1 + 0.2, 12, turkish, "0,3"},
      {1.0 / 3.0, 12, english, "0.333333333333"},
      {-2.0 / 3.0, 12, turkish, "-0,666666666667"},  // rounded up, not cut
      {307500.0 / 2678400.0, 12, turkish, "0,11480734767"},
      {307500.0 / 2678400.0, kShortestDigits, turkish, "0,1148073476702509"},
      {0.15, 1, english, "0.1"},  // the double below 0,15 rounds down
      {123456789012345.0, 12, english, "123,456,789,012,000"},
      {999999999999999.9, 12, turkish, "1.000.000.000.000.000"},  // below 1e15: plain
      {1234567.25, 12, {",", " "}, "1 234 567,25"},
      {1e-6, 12, turkish, "0,000001"},
      {0.000123456789012345, 12, turkish, "0,000123456789012"},  // not grouped after the point
      // Nearer zero than 1e-6 and from 1e15 on: the exponent form, ungrouped.
      {9.999999999999996e-7, 12, turkish, "1E-6"},
      {-1.5e-7, 12, english, "-1.5E-7"},
      {5e-324, 12, turkish, "5E-324"},  // the smallest double: its one digit, no 323 zeros
      {1.5e-323, kShortestDigits, english, "1.5E-323"},
      {1e15, 12, english, "1E+15"},
      {12345678901234567.0, 12, turkish, "1,23456789012E+16"},
      {1e300, 12, turkish, "1E+300"},
      {std::numeric_limits<double>::max(), kShortestDigits, english, "1.7976931348623157E+308"},
      {0.0, 12, turkish, "0"},
      {-0.0, 12, english, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(significantNumber(c.value, c.digits, c.format), c.text) << c.text;
  }
  // For an infinity the digit limit has no meaning, so both functions must give the same text.
  EXPECT_EQ(significantNumber(-kInf, 12, turkish), formattedNumber(-kInf, turkish));
}

// Over doubles of every size, the digits written read back as the value
// rounded to them: all of a double's, or the 12 printf rounds to.
TEST(SignificantNumber, ReadsBackAsTheValueRoundedToItsDigits) {
  // No grouping and a decimal point, so that strtod can read the result back.
  const NumberFormat plain{".", ""};
  // Any fixed start value keeps the sequence the same on each run; the multiplication below wraps
  // around, which is well defined for an unsigned type.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    // The random bits are taken as a double, so the exponent is as random as the digits and tiny
    // and huge values come up as often as ordinary ones. Drawing from a range would favour its
    // upper end. Some patterns are infinities or NaNs, which the next line skips.
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    EXPECT_EQ(std::strtod(significantNumber(value, kShortestDigits, plain).c_str(), nullptr), value)
        << std::hexfloat << value;
    std::array<char, 64> rounded{};
    std::snprintf(rounded.data(), rounded.size(), "%.12g", value);
    // Compared as numbers and not as texts, because the two spell the same value differently, for
    // example with E and e in the exponent.
    EXPECT_EQ(std::strtod(significantNumber(value, 12, plain).c_str(), nullptr),
              std::strtod(rounded.data(), nullptr))
        << rounded.data();
  }
}

// A NaN is unequal to itself, so this cannot be a row of the table above.
TEST(RoundTo, NotANumberPassesThrough) { EXPECT_TRUE(std::isnan(roundTo(std::nan(""), 3))); }

TEST(RoundTo, AgreesWithExactDecimalExpansion) {
  // Reference: the exact decimal expansion printed by to_chars with enough
  // digits, rounded half away from zero by hand.
  auto reference = [](double v) {
    // Room for the 1100 decimals asked for, the point and the at most 13 digits before it that the
    // values below can have. No double needs more than 1074 decimals, so the expansion is exact.
    char buf[1200];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1100);
    std::string s(buf, r.ptr);
    const auto point = s.find('.');
    // Joins the whole part and three decimals into the value times 1000, cut off. For 0.0378 that
    // is "0037", or 37; the fourth decimal is 8, so it goes up to 38, and 38 / 1000 is 0.038.
    std::string kept = s.substr(0, point) + s.substr(point + 1, 3);
    // The fourth decimal alone decides: 5 or more means at least half, and an exact half goes up
    // in magnitude, which is away from zero once the sign is restored.
    const bool up = s[point + 4] >= '5';
    std::string digitsText = kept;
    double whole = 0;
    std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), whole);
    // The whole number stays near 5e15 at most, below 2^53, so it is exact and the division is the
    // only step that rounds. That gives the double nearest to the three-decimal number.
    const double rounded = (whole + (up ? 1 : 0)) / 1000.0;
    // The sign removed by fabs comes back here, except for zero, which stays positive.
    return v < 0 && rounded != 0 ? -rounded : rounded;
  };
  std::uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits divided by 2^53 give a value from 0 to just below 1. Shifted by a half and
    // scaled by 10^0 to 10^13 in turn, it covers both signs and many sizes.
    const double v = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) *
                     std::pow(10.0, static_cast<double>(i % 14));
    ASSERT_EQ(roundTo(v, 3), reference(v)) << v;
  }
}

struct TextCase {
  const char* name;
  double value;
  const char* expected;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesSignAndShortestDigits) {
  EXPECT_EQ(numberText(GetParam().value), GetParam().expected);
  // The running-text form drops only the sign blank.
  const std::string& expected = GetParam().expected;
  EXPECT_EQ(plainNumberText(GetParam().value), expected[0] == ' ' ? expected.substr(1) : expected);
}

// A positive number gets a blank where a negative one has its sign. The limits differ from
// significantNumber's: 1e-7 is still written out here, and the exponent has a small e.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextTest,
    ::testing::Values(TextCase{"Zero", 0.0, " 0"}, TextCase{"NegativeZero", -0.0, " 0"},
                      TextCase{"Month", 1.0, " 1"}, TextCase{"Million", 1e6, " 1000000"},
                      TextCase{"Flow", 0.038, " 0.038"}, TextCase{"Negative", -0.038, "-0.038"},
                      TextCase{"Quarter", 0.25, " 0.25"}, TextCase{"Small", 1e-7, " 0.0000001"},
                      TextCase{"BelowExponentForm", 123456789012345.0, " 123456789012345"},
                      TextCase{"ExponentForm", 1e15, " 1e+15"},
                      TextCase{"NegativeExponentForm", -2.5e20, "-2.5e+20"},
                      TextCase{"Max", std::numeric_limits<double>::max(),
                               " 1.7976931348623157e+308"}),
    testing::CaseName());

// The text goes back in with its leading blank, which the reader skips, and with the exponent form
// that 1e300 gets.
TEST(NumberText, ReadsBackToTheSameDouble) {
  for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-300, 123.456, -98765.4321, 4.9e-324, 1e300}) {
    EXPECT_EQ(readNumber(numberText(v)), v) << numberText(v);
  }
}

// The function takes no format, so the point is used whatever the number settings are. The sign
// does not count as a digit: -1234567 has its first point after the 1.
TEST(GroupedCount, GroupsThousandsWithAPoint) {
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                        {7, "7"},
                                                        {999, "999"},
                                                        {1000, "1.000"},
                                                        {1234, "1.234"},
                                                        {999999, "999.999"},
                                                        {1000000, "1.000.000"},
                                                        {-1234567, "-1.234.567"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(groupedCount(count), text) << count;
}

// Works on text already written, so it must find the end of the whole part itself: the decimals of
// "999.9999" are left alone even though the separator is a point as well. The separator may be
// several bytes long or empty, and a text without digits comes back as it was.
TEST(GroupedDigits, GroupsTheWholePartWithTheSeparatorGiven) {
  struct Case {
    std::string text, separator, grouped;
  };
  const Case cases[] = {{"1234567,5", ".", "1.234.567,5"},
                        {"-1234.125", ",", "-1,234.125"},
                        {"999.9999", ".", "999.9999"},
                        {"100000", "\u202F", "100\u202F000"},  // a narrow no-break space
                        {"123456", "", "123456"},
                        {"-", ".", "-"},
                        {"", ".", ""}};
  for (const Case& c : cases) EXPECT_EQ(groupedDigits(c.text, c.separator), c.grouped) << c.text;
}

}  // namespace
}  // namespace tolvaru
