/*
 * Checks how pasted spreadsheet text becomes one series of numbers, or a problem that says what
 * stopped it. A table of cases drives the main test: each text goes through readPastedSeries with
 * a number format, the returned problem is flattened to one line, and values, heading and reading
 * are compared with what the case expects. A further test feeds a very wide table, where the cost
 * of the reading matters. The rest call smaller rules directly: the reading of a cell in one
 * format, and the recognition of UTF-8, rainfall headings and dates.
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

// A series' problem in a line: "bad 5:0 'abc'", "empty 4:0",
// "mixed 1:0 '0,5' 2:0 '0.75'", "columns Ay, Debi", "unreadable"; "" for none.
std::string described(const std::optional<PasteProblem>& problem) {
  if (!problem) return "";
  // Rows count from 1 and include heading and blank lines: in "\n\n0,1\n1,2,3\n0,2" the bad cell
  // is at 4:0. The cell is 0 when the series runs down a column and counts from 1 when it runs
  // along a row, as 1:3 for the x in "Yağış\t0,1\tx\t0,2", where the heading takes cell 1.
  const auto place = [](std::size_t row, std::size_t cell) {
    return std::to_string(row) + ":" + std::to_string(cell);
  };
  switch (problem->kind) {
    case PasteProblem::Kind::badCell:
      return "bad " + place(problem->row, problem->cell) + " '" + problem->text + "'";
    case PasteProblem::Kind::emptyCell: return "empty " + place(problem->row, problem->cell);
    case PasteProblem::Kind::mixedFormats:
      return "mixed " + place(problem->row, problem->cell) + " '" + problem->text + "' " +
             place(problem->otherRow, problem->otherCell) + " '" + problem->otherText + "'";
    case PasteProblem::Kind::columns: {
      std::string text = "columns ";
      for (std::size_t i = 0; i < problem->columns.size(); ++i) {
        // The brackets are needed since + binds tighter than ?:. Without them the column's name
        // would join the empty branch alone, and each name after the first would be lost.
        text += (i > 0 ? ", " : "") + problem->columns[i];
      }
      return text;
    }
    case PasteProblem::Kind::unreadable: return "unreadable";
  }
  return "?";
}

using R = PastedReading;

struct PasteCase {
  const char* name;
  // A std::string and not a const char*, so that a text may hold a NUL: the case with unshowable
  // characters passes its length, 29 bytes, because the text would otherwise end at the NUL after
  // "Yağış".
  std::string text;
  NumberFormat format;
  // Left empty wherever a problem is expected: a stopped series must return none of the numbers
  // read before the stop, so "0,1\n0,05\n0,2\n0,3\nabc\n0,1" yields no values and not the first
  // four.
  std::vector<double> values;
  std::string problem = {};  // as `described` writes it
  std::string heading = {};
  // Which format won: systemFormat when the given one settled it, decimalPoint when the text read
  // only with a point, ambiguous when both read every cell but gave different values.
  R reading = R::systemFormat;
};

class PastedSeriesTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedSeriesTest, ReadsTheSeriesOrNamesWhatStopsIt) {
  const PasteCase& c = GetParam();
  const PastedSeries series = readPastedSeries(c.text, c.format);
  // Doubles are compared exactly, so each number must come out as the double the C++ literal
  // gives; a reader that gathered rounding errors digit by digit could fail here.
  EXPECT_EQ(series.values, c.values);
  EXPECT_EQ(described(series.problem), c.problem);
  // An empty result without a problem is a valid outcome, as for a clipboard of blanks or of words
  // in two columns; heading and reading are held to nothing then, nor after a problem.
  if (!series.problem && !series.values.empty()) {
    EXPECT_EQ(series.heading, c.heading);
    EXPECT_EQ(series.reading, c.reading);
  }
}

const std::vector<double> kThree = {0.1, 0.05, 0.2};

// One format has to read the whole series. With kTurkish, "1.250" beside "2.500" reads both with
// groups and with a decimal point, so the system's format wins with 1250 and 2500 and the reading
// is ambiguous; beside "0.5" the same "1.250" is 1.25, since "0.5" is no Turkish number. Columns
// of text, month dates or month numbers give way to the rainfall, and a rainfall heading can
// settle the choice; columns that stay equal are a problem listing their names. Some literals are
// split after a \x escape because a hex digit following it would be taken into it.
INSTANTIATE_TEST_SUITE_P(
    Text, PastedSeriesTest,
    ::testing::Values(
        PasteCase{"Column", "0,1\n0,05\n0,2", kTurkish, kThree},
        PasteCase{"ColumnWithLastLineEnd", "0,1\n0,05\n0,2\n", kTurkish, kThree},
        PasteCase{"Row", "0,1\t0,05\t0,2", kTurkish, kThree},
        PasteCase{"CrLf", "0,1\r\n0,05\r\n0,2\r\n", kTurkish, kThree},
        PasteCase{"CarriageReturnsAlone", "0,1\r0,05\r0,2", kTurkish, kThree},
        PasteCase{"HeadingLine", "Yağış\n0,1\n0,05\n0,2", kTurkish, kThree, "", "Yağış"},
        PasteCase{"HeadingCellOfARow", "Yağış\t0,1\t0,05\t0,2", kTurkish, kThree, "", "Yağış"},
        PasteCase{"RowUnderAHeadingRow", "Ocak\tŞubat\tMart\r\n0,1\t0,05\t0,2\r\n", kTurkish,
                  kThree},
        PasteCase{"RowUnderAHeadingRowWithAnEmptyCorner",
                  "\tOcak\tŞubat\tMart\r\n\t0,1\t0,05\t0,2\r\n", kTurkish, kThree},
        PasteCase{"SecondColumnWhenTheFirstHoldsNames", "Ocak\t0,1\nŞubat\t0,05\nMart\t0,2",
                  kTurkish, kThree},
        PasteCase{"TheColumnWithNoTextAndNoGap", "0,1\t5\n0,05\tx\n0,2\t7", kTurkish, kThree},
        PasteCase{"TheColumnNamedRainfall", "Ay\tYağış\nOcak\t0,1\nŞubat\t0,05\nMart\t0,2",
                  kTurkish, kThree, "", "Yağış"},
        PasteCase{"TheMonthIndexIsNoRainfall", "1\t0,1\n2\t0,05\n3\t0,2", kTurkish, kThree},
        PasteCase{"TheNamedColumnBesideTheMonths", "Ay\tYAĞIŞ (m)\n1\t0,1\n2\t0,05\n3\t0,2",
                  kTurkish, kThree, "", "YAĞIŞ (m)"},
        PasteCase{"MonthYearDatesAreNoRainfall", "01.2015\t0,1\n02.2015\t0,05\n03.2015\t0,2",
                  kTurkish, kThree},
        PasteCase{"MonthYearDatesUnderHeadings",
                  "Dönem\tP\n2015-01\t0,1\n2015-02\t0,05\n2015-03\t0,2", kTurkish, kThree, "", "P"},
        PasteCase{"SeveralColumnsOfNumbersAreNamed",
                  "Ay\tDebi\n5\t0,5\n7\t0,7",
                  kTurkish,
                  {},
                  "columns Ay, Debi"},
        PasteCase{"SeveralColumnsWithoutHeadings",
                  "0,1\t0,5\n0,2\t0,7",
                  kTurkish,
                  {},
                  "columns 1. sütun, 2. sütun"},
        PasteCase{"TwoColumnsNamedRainfall",
                  "Yağış\train\n0,1\t0,2\n0,3\t0,4",
                  kTurkish,
                  {},
                  "columns Yağış, rain"},
        PasteCase{"DecimalPointWhereTheSystemWritesAComma", "0.1\n0.05\n0.2", kTurkish, kThree, "",
                  "", R::decimalPoint},
        PasteCase{"DecimalPointOfTheSystem", "0.1\n0.05\n0.2", kEnglish, kThree},
        PasteCase{
            "AZeroBeforeTheDotIsNoGroup", "0.234", kTurkish, {0.234}, "", "", R::decimalPoint},
        PasteCase{"TurkishGroups", "1.234,5\n2.000\n1.234.567", kTurkish, {1234.5, 2000, 1234567}},
        PasteCase{"EnglishGroups", "1,234.5\t2,000", kEnglish, {1234.5, 2000}},
        PasteCase{"OneFormatForTheWholeSeries",
                  "0.5\n1.250\n0.75",
                  kTurkish,
                  {0.5, 1.25, 0.75},
                  "",
                  "",
                  R::decimalPoint},
        PasteCase{"BothFormatsReadEveryCellTheSystemsWins",
                  "1.250\n2.500",
                  kTurkish,
                  {1250, 2500},
                  "",
                  "",
                  R::ambiguous},
        PasteCase{"BothFormatsGiveTheSameValues", "1\n2\n5", kTurkish, {1, 2, 5}},
        PasteCase{"NoGroupsBesideAnExponent",
                  "1.500E-3\n2.5E-3",
                  kTurkish,
                  {0.0015, 0.0025},
                  "",
                  "",
                  R::decimalPoint},
        PasteCase{
            "TwoFormatsInOneSeries", "0,5\n0,25\n0.75", kTurkish, {}, "mixed 1:0 '0,5' 3:0 '0.75'"},
        PasteCase{"SignsExponentsAndBlanksAround",
                  " -0,1 \t+2\t1,5E-2\t3e2",
                  kTurkish,
                  {-0.1, 2, 0.015, 300}},
        PasteCase{"UnicodeBlanksAroundANumber",
                  "0,25\xC2\xA0\n\xE2\x80\xAF"
                  "0,5\n\xE3\x80\x80"
                  "1\xEF\xBB\xBF",
                  kTurkish,
                  {0.25, 0.5, 1}},
        PasteCase{"ASemicolonIsPartOfACell", "2023; Ankara\t0,1\nKonya\t0,2", kTurkish, {0.1, 0.2}},
        PasteCase{"AQuotedHeadingWithALineBreak", "\"Yağış\n(m/ay)\"\n0,1\n0,05\n0,2", kTurkish,
                  kThree, "", "Yağış (m/ay)"},
        PasteCase{"AQuotedCellWithTabsAndQuotes", "\"a\"\"\tb\"\t0,1\n\"c\r\nd\"\t0,05\nx\t0,2",
                  kTurkish, kThree},
        PasteCase{"AnUnclosedQuoteIsText", "0,1\n\"0,05\n0,2", kTurkish, {}, "bad 2:0 '\"0,05'"},
        PasteCase{"TrailingBlankLinesAndCells", "0,1\t\t\n0,05\t \r\n0,2\n\n\t\n\n", kTurkish,
                  kThree},
        PasteCase{"LeadingBlankLinesMoveNoMonth", "\n\n0,1\n0,05\n0,2", kTurkish, kThree},
        PasteCase{
            "AnEmptyCellBetweenValues", "Yağış\n0,1\n0,2\n\n0,4\n0,5", kTurkish, {}, "empty 4:0"},
        PasteCase{"AStrayValueBelowAWholeColumn",
                  "Yağış\n0,1\n0,2\n\n\n\n1,5\n\n\n",
                  kTurkish,
                  {},
                  "empty 4:0"},
        PasteCase{"AnEmptyCellInARow", "0,1\t\t0,2", kTurkish, {}, "empty 1:2"},
        PasteCase{
            "BadCellNamesItsLine", "0,1\n0,05\n0,2\n0,3\nabc\n0,1", kTurkish, {}, "bad 5:0 'abc'"},
        PasteCase{
            "BadCellCountsBlankLines", "\n\n0,1\n1,2,3\n0,2", kTurkish, {}, "bad 4:0 '1,2,3'"},
        PasteCase{"BadCellOfTheColumnWithMostNumbers",
                  "Ocak\t0,1\nŞubat\t0,05 mm\nMart\t0,2",
                  kTurkish,
                  {},
                  "bad 2:0 '0,05 mm'"},
        PasteCase{"BadCellInARow", "Yağış\t0,1\tx\t0,2", kTurkish, {}, "bad 1:3 'x'"},
        PasteCase{
            "DecimalCommaWhereTheSystemWritesAPoint", "0,1\t0,05", kEnglish, {}, "bad 1:2 '0,05'"},
        PasteCase{"ADateAmongRainfall", "0,1\n01.2015\n0,2", kTurkish, {}, "bad 2:0 '01.2015'"},
        PasteCase{"NumberBeyondRange", "0,1\n1e999", kTurkish, {}, "bad 2:0 '1e999'"},
        PasteCase{"ALoneWordIsABadCell", "abc", kTurkish, {}, "bad 1:0 'abc'"},
        PasteCase{"AByteOrderMarkIsNoHeading",
                  "\xEF\xBB\xBF"
                  "0,1\n0,05\n0,2",
                  kTurkish, kThree},
        PasteCase{"LinesOfDifferentLengths", "a\t0,1\t9\nb\t0,05\nc\t0,2\t9", kTurkish, kThree},
        PasteCase{"AColumnPastTheEndOfALineIsEmptyThere",
                  "a\tb\t1\nc\t2\nd\te\t3",
                  kTurkish,
                  {},
                  "empty 2:0"},
        PasteCase{"EmptyClipboard", "", kTurkish, {}},
        PasteCase{"OnlyBlanks", "\r\n \t \n\xC2\xA0\n", kTurkish, {}},
        PasteCase{"OnlyText", "Ay\tYer\nOcak\tKonya\nMart\tSivas", kTurkish, {}},
        PasteCase{"ARowOfTextUnderAMonthHeading", "Ay\tYer\nOcak\tKonya", kTurkish, {}},
        PasteCase{"AnEmptyFirstRainfallCellMovesTheMonths",
                  "Ay\tYağış\n1\t\n2\t0,2\n3\t0,3",
                  kTurkish,
                  {},
                  "empty 2:0"},
        PasteCase{"AnEmptyFirstCellUnderAHeading", "Yağış\n\n0,2\n0,3", kTurkish, {}, "empty 2:0"},
        PasteCase{
            "AnEmptyFirstCellBesideOtherColumns", "1\t\n2\t0,1\n3\t0,2", kTurkish, {}, "empty 1:0"},
        PasteCase{"AMonthAndAValueUnderHeadingsAreNoRow",
                  "Ay\tDeğer\n1\t0,1",
                  kTurkish,
                  {},
                  "columns Ay, Değer"},
        PasteCase{"ARowOfMonthDatesIsAHeading", "01.2015\t02.2015\t03.2015\n0,1\t0,05\t0,2",
                  kTurkish, kThree},
        PasteCase{"UnshowableCharactersAreQuotedAsReplacements",
                  std::string("Yağış\0gizli \xE2\x80\xAE"
                              "b\n0,1\nab\x80\x1b"
                              "c",
                              29),
                  kTurkish,
                  {},
                  "bad 3:0 'ab��c'"}),
    testing::CaseName());

// Two lines of a table 4,000,000 cells wide (about 8 MB) whose last
// column alone holds numbers: each cell is read once, not once a column.
TEST(PastedSeries, ReadsTheLastColumnOfAVeryWideTable) {
  // Each line is 2,000,000 cells of "x" and then the number, about 4 MB at two bytes a cell. No
  // time limit is set here: a reader that went over the text again for each column would make some
  // two million passes and show as a run that does not finish in practice.
  std::string wide;
  for (const char* last : {"0,1\n", "0,05\n"}) {
    for (int i = 0; i < 2'000'000; ++i) wide.append("x\t");
    wide.append(last);
  }
  const PastedSeries series = readPastedSeries(wide, kTurkish);
  EXPECT_FALSE(series.problem.has_value());
  EXPECT_EQ(series.values, (std::vector<double>{0.1, 0.05}));
}

TEST(ReadCellAs, ReadsWholeInOneFormat) {
  const NumberFormat point{".", ""};
  EXPECT_EQ(readCellAs("0,05", kTurkish), 0.05);
  EXPECT_EQ(readCellAs("0.05", point), 0.05);
  EXPECT_EQ(readCellAs("1.000", kTurkish), 1000);
  EXPECT_EQ(readCellAs("1.000", kEnglish), 1);
  EXPECT_EQ(readCellAs("1 234,5", NumberFormat{",", " "}), 1234.5);
  // Digits may be missing on one side of the decimal mark but not on both: "," alone is among the
  // refused texts below.
  EXPECT_EQ(readCellAs(",5", kTurkish), 0.5);
  EXPECT_EQ(readCellAs("5,", kTurkish), 5);
  EXPECT_EQ(readCellAs("1,5E-3", kTurkish), 0.0015);
  // The group rules refuse several that look like numbers: "0.05", "1.2345" and "12.34,5" lack
  // exactly three digits after the group mark, and "1.500E-3" has a group beside an exponent.
  // "inf" and "nan" are texts that the C library's strtod would take.
  for (const char* notANumber : {"", " ", ",", "-", "1,2,3", "0,05mm", "1e", "&H10", "1..2", "inf",
                                 "nan", "1.23.4", "12.34,5", "0.05", "1.500E-3", "1.2345"}) {
    EXPECT_FALSE(readCellAs(notANumber, kTurkish).has_value()) << notANumber;
  }
}

// Four digits before a group mark make no group: "1234.567" is no Turkish
// number, nor "1234,567" an English one, and a series of them reads with
// a decimal point, not a thousand times too big.
TEST(ReadCellAs, AGroupMarkAfterFourDigitsIsNoGroup) {
  EXPECT_FALSE(readCellAs("1234.567", kTurkish).has_value());
  EXPECT_FALSE(readCellAs("1234,567", kEnglish).has_value());
  // A first group may not begin with a zero, so "01.234" is not 1234; the same rule leaves "0.234"
  // to be read with a decimal point.
  EXPECT_FALSE(readCellAs("01.234", kTurkish).has_value());
  EXPECT_EQ(readCellAs("1234.567", NumberFormat{".", ""}), 1234.567);
  EXPECT_EQ(readCellAs("123.456", kTurkish), 123456);
  const PastedSeries series = readPastedSeries("1234.567\n0.5", kTurkish);
  EXPECT_FALSE(series.problem.has_value());
  EXPECT_EQ(series.values, (std::vector<double>{1234.567, 0.5}));
  EXPECT_EQ(series.reading, PastedReading::decimalPoint);
}

TEST(IsUtf8, TakesWellFormedUtf8Only) {
  for (const char* good : {"", "abc", "Yağış", "€", "\xF0\x9F\x98\x80"}) {
    EXPECT_TRUE(isUtf8(good)) << good;
  }
  // Windows-1254 "ğış", a lone continuation byte, an overlong "/", a
  // surrogate, a cut sequence, past U+10FFFF.
  for (const char* bad :
       {"Ya\xF0\xFD\xFE", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80"}) {
    // A check that only counted continuation bytes after each lead byte would pass the overlong,
    // surrogate and past-range strings, so these need bounds of their own.
    EXPECT_FALSE(isUtf8(bad)) << bad;
  }
}

TEST(NamesRainfall, InAnyCaseWithOrWithoutTurkishLetters) {
  for (const char* heading :
       {"Yağış", "yağış", "YAĞIŞ", "Yagis", "YAGIS", "Aylık yağış (m)", "P", "p (m)", "Rain",
        "rainfall", "Precipitation", "PRECIP_mm", "Yağmur"}) {
    EXPECT_TRUE(namesRainfall(heading)) << heading;
  }
  for (const char* heading : {"", "Ay", "Debi", "Dönem", "Pay", "Tarih", "Qs", "Grain"}) {
    // A plain search for the letters would take "Pay" for P and "Grain" for rain, and so could
    // pick a wrong column as the rainfall.
    EXPECT_FALSE(namesRainfall(heading)) << heading;
  }
}

TEST(LooksLikeDate, TellsDatesFromNumbers) {
  for (const char* date : {"01.2015", "09.1999", "2015-01", "1/2015", "2015/12", "31.01.2015",
                           "2015-01-31", "1/31/2015", "01.02.15"}) {
    EXPECT_TRUE(looksLikeDate(date)) << date;
  }
  // With a single dot, a date needs its month's leading zero: "12.2015" is also the plain number
  // 12.2015 and stays one, while "13.2015" and "00.2015" name no month at all.
  for (const char* number : {"1.2015", "12.2015", "0.1234", "1.234.567", "2015", "13.2015", "0,05",
                             "-1", "1-5", "1.5e3", "12.34", "00.2015", ""}) {
    EXPECT_FALSE(looksLikeDate(number)) << number;
  }
}

}  // namespace
}  // namespace tolvaru
