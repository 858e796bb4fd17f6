/*
 * Checks how pasted text becomes a rainfall series, mostly through one table of cases run by a
 * single parameterised test. Each case gives a text and a number format and expects either the
 * values or the line and text of the first bad cell. A further test guards the cost of a very wide
 * table, and the last one checks the reading of a single cell.
 */
#include "runtime/pasted_series.h"

#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};

struct PasteCase {
  const char* name;
  std::string text;
  NumberFormat format;
  // Stays empty when a cell is bad: a series is given whole or not at all.
  std::vector<double> values;
  // Lines count from one, blank ones included, which leaves zero free.
  std::size_t badLine = 0;  // 0: no bad cell
  // Can be empty for a bad cell too, as when a row has a blank cell in its middle, so badLine
  // decides which outcome is expected.
  std::string badText = {};
};

class PastedSeriesTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedSeriesTest, ReadsTheSeriesOrNamesTheFirstBadCell) {
  const PasteCase& c = GetParam();
  const PastedSeries series = readPastedSeries(c.text, c.format);
  EXPECT_EQ(series.values, c.values);
  if (c.badLine == 0) {
    // The streamed text is evaluated only when the check fails, that is, when there is a bad cell
    // to read from.
    EXPECT_FALSE(series.bad.has_value()) << series.bad->line << " '" << series.bad->text << "'";
  } else {
    ASSERT_TRUE(series.bad.has_value());
    EXPECT_EQ(series.bad->line, c.badLine);
    EXPECT_EQ(series.bad->text, c.badText);
  }
}

// Not in order of size, so sorted or reversed values would not match.
const std::vector<double> kThree = {0.1, 0.05, 0.2};

INSTANTIATE_TEST_SUITE_P(
    Table, PastedSeriesTest,
    ::testing::Values(
        PasteCase{"Column", "0,1\n0,05\n0,2", kTurkish, kThree},
        PasteCase{"ColumnWithLastLineEnd", "0,1\n0,05\n0,2\n", kTurkish, kThree},
        PasteCase{"Row", "0,1\t0,05\t0,2", kTurkish, kThree},
        PasteCase{"RowOfSemicolons", "0,1;0,05;0,2", kTurkish, kThree},
        PasteCase{"CrLf", "0,1\r\n0,05\r\n0,2\r\n", kTurkish, kThree},
        PasteCase{"CarriageReturnsAlone", "0,1\r0,05\r0,2", kTurkish, kThree},
        PasteCase{"HeadingLine", "Yağış\n0,1\n0,05\n0,2", kTurkish, kThree},
        PasteCase{"HeadingCellOfARow", "Yağış\t0,1\t0,05\t0,2", kTurkish, kThree},
        PasteCase{"RowUnderAHeadingRow", "Ocak\tŞubat\tMart\r\n0,1\t0,05\t0,2\r\n", kTurkish,
                  kThree},
        PasteCase{"SecondColumnWhenTheFirstHoldsNames", "Ocak\t0,1\nŞubat\t0,05\nMart\t0,2",
                  kTurkish, kThree},
        PasteCase{"FirstColumnOfNumbers", "0,1\t5\n0,05\tx\n0,2\t7", kTurkish, kThree},
        PasteCase{"ColumnsUnderAHeading", "Ay\tYağış\nOcak\t0,1\nŞubat\t0,05\nMart\t0,2", kTurkish,
                  kThree},
        PasteCase{"DecimalPointWhereTheSystemWritesAComma", "0.1\n0.05\n0.2", kTurkish, kThree},
        PasteCase{"DecimalPointOfTheSystem", "0.1\n0.05\n0.2", kEnglish, kThree},
        PasteCase{"AZeroBeforeTheDotIsNoGroup", "0.234", kTurkish, {0.234}},
        PasteCase{"TurkishGroups", "1.234,5\n2.000\n1.234.567", kTurkish, {1234.5, 2000, 1234567}},
        PasteCase{"EnglishGroups", "1,234.5;2,000", kEnglish, {1234.5, 2000}},
        PasteCase{"GroupsOfOtherSizesAreADecimalPoint", "1.5\n12.25", kTurkish, {1.5, 12.25}},
        PasteCase{"BlankLinesAndTrailingBlankCells", "\n0,1\t\t\n \n0,05\t \r\n\n0,2;;\n\n",
                  kTurkish, kThree},
        PasteCase{"SignsExponentsAndBlanksAround",
                  " -0,1 \t+2\t1,5E-2\t3e2",
                  kTurkish,
                  {-0.1, 2, 0.015, 300}},
        PasteCase{"BadCellNamesItsLine", "0,1\n0,05\n0,2\n0,3\nabc\n0,1", kTurkish, {}, 5, "abc"},
        PasteCase{"BadCellCountsBlankLines", "\n\n0,1\n1,2,3\n0,2", kTurkish, {}, 4, "1,2,3"},
        PasteCase{"BadCellOfTheColumnWithMostNumbers",
                  "Ocak\t0,1\nŞubat\t0,05 mm\nMart\t0,2",
                  kTurkish,
                  {},
                  2,
                  "0,05 mm"},
        PasteCase{"DecimalCommaWhereTheSystemWritesAPoint", "0,1\t0,05", kEnglish, {}, 1, "0,05"},
        PasteCase{"BlankCellInsideARow", "0,1\t\t0,2", kTurkish, {}, 1, ""},
        PasteCase{"NumberBeyondRange", "0,1\n1e999", kTurkish, {}, 2, "1e999"},
        PasteCase{"ALoneWordIsABadCell", "abc", kTurkish, {}, 1, "abc"},
        PasteCase{"AByteOrderMarkIsNoHeading",
                  "\xEF\xBB\xBF"
                  "0,1\n0,05\n0,2",
                  kTurkish, kThree},
        PasteCase{"AByteOrderMarkBeforeARow",
                  "\xEF\xBB\xBF"
                  "0,1\t0,05\t0,2",
                  kTurkish, kThree},
        PasteCase{"LinesOfDifferentLengths", "a\t0,1\t9\nb\t0,05\nc\t0,2\t9", kTurkish, kThree},
        PasteCase{
            "AColumnPastTheEndOfALineIsBlankThere", "a\tb\t1\nc\t2\nd\te\t3", kTurkish, {}, 2, ""},
        PasteCase{"EmptyClipboard", "", kTurkish, {}},
        PasteCase{"OnlyBlanks", "\r\n \t \n;\n", kTurkish, {}}),
    testing::CaseName());

// Two lines of a table 4,000,000 cells wide (about 8 MB) whose last
// column alone holds numbers: each cell is read once, not once a column.
TEST(PastedSeries, ReadsTheLastColumnOfAVeryWideTable) {
  std::string wide;
  for (const char* last : {"0,1\n", "0,05\n"}) {
    // Two million cells of x put the number in column 2,000,001; going through the lines again for
    // each column would take far too long.
    for (int i = 0; i < 2'000'000; ++i) wide.append("x\t");
    wide.append(last);
  }
  const PastedSeries series = readPastedSeries(wide, kTurkish);
  EXPECT_FALSE(series.bad.has_value());
  EXPECT_EQ(series.values, (std::vector<double>{0.1, 0.05}));
}

// A cell is tried in the given format first, then with a decimal point. 0.05 is no grouped Turkish
// number, since a group needs three digits, so the second reading gives its value.
TEST(ReadCell, ReadsWholeInTheSystemsFormatElseWithAPoint) {
  EXPECT_EQ(readCell("0,05", kTurkish), 0.05);
  EXPECT_EQ(readCell("0.05", kTurkish), 0.05);
  EXPECT_EQ(readCell("1.000", kTurkish), 1000);  // the system's format first
  EXPECT_EQ(readCell("1.000", kEnglish), 1);
  EXPECT_EQ(readCell("1 234,5", NumberFormat{",", " "}), 1234.5);
  EXPECT_EQ(readCell(",5", kTurkish), 0.5);
  EXPECT_EQ(readCell("5,", kTurkish), 5);
  // A looser parser would let some of these through: strtod accepts inf and nan, and reads 1..2 as
  // 1 and leaves the rest. 12.34,5 fails both ways, by its group of two digits and by its comma.
  for (const char* notANumber : {"", " ", ",", "-", "1,2,3", "0,05mm", "1e", "&H10", "1..2", "inf",
                                 "nan", "1.23.4", "12.34,5"}) {
    EXPECT_FALSE(readCell(notANumber, kTurkish).has_value()) << notANumber;
  }
}

}  // namespace
}  // namespace tolvaru
