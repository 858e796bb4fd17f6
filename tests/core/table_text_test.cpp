#include "results/table_text.h"

#include "model/basin.h"
#include "results/run_inputs.h"
#include "runtime/numbers.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

// The form's own labels of the inputs.
constexpr const auto& kLabels = kInputLabels;

// A 3-month constant run, a run that added nothing, and a 2-month variable run.
FlowRows twoRuns() {
  FlowRows rows;
  const BasinInputs first{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  rows.startRun(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  BasinState state = initialState(first);
  for (std::int64_t m = 1; m <= 3; ++m) {
    rows.append(m, stepMonth(state, first, first.rainfall), first.rainfall);
  }
  rows.startRun(RunInputs{false, {1, 2, 3, 4, 5, 6, 7}});  // cancelled: no rows
  rows.startRun(RunInputs{true, {10, 999, 0.2, 0.1, 0.05, 1e300, -2.5}});
  state = initialState(first);
  for (double rainfall : {0.1, 0.05}) {
    const auto month = static_cast<std::int64_t>(rows.size()) - 2;
    rows.append(month, stepMonth(state, first, rainfall), rainfall);
  }
  return rows;
}

constexpr std::string_view kRunsHeader =
    "Hesaplama\tYağış\tHavza Alanı (km2)\tYağış (m3/m2/ay)\tKatsayı1\tKatsayı2\tKatsayı3\t"
    "Başlangıçta yüzeyde depolanmış su miktarı\tBaşlangıçta yeraltında depolanmış su miktarı";

TEST(TableText, FirstTheRunsAndWhatTheyWereRunWithThenTheRows) {
  const std::string text = resultsTableText(twoRuns(), kLabels, ",", "\n");
  EXPECT_EQ(text, std::string(kRunsHeader) +
                      "\n"
                      "1\tsabit\t10\t0,1\t0,2\t0,1\t0,05\t0\t0\n"
                      "2\tdeğişken\t10\tdeğişken\t0,2\t0,1\t0,05\t1E+300\t-2,5\n"
                      "\n"
                      "Hesaplama\tAy\tYağış (m3/m2/ay)\tDebi (m3/sn)\n"
                      "1\t1\t0,1\t0,038\n1\t2\t0,1\t0,076\n1\t3\t0,1\t0,115\n"
                      "2\t1\t0,1\t0,038\n2\t2\t0,05\t0,057\n");
}

TEST(TableText, AnEmptyListIsTheTwoHeadersAlone) {
  EXPECT_EQ(resultsTableText(FlowRows(), kLabels, ".", "\r\n"),
            std::string(kRunsHeader) + "\r\n\r\nHesaplama\tAy\tYağış (m3/m2/ay)\tDebi (m3/sn)\r\n");
}

// The cells of a SYLK text, parsed back: (row, column) to the text of a
// string cell or the digits of a number cell, and which cells are numbers.
struct SylkCells {
  std::map<std::pair<int, int>, std::string> values;
  std::map<std::pair<int, int>, bool> isNumber;
  bool ended = false;
};

SylkCells parseSylk(const std::string& sylk) {
  SylkCells cells;
  std::istringstream lines(sylk);
  std::string line;
  EXPECT_TRUE(std::getline(lines, line) && line == "ID;PTolvaru\r");
  while (std::getline(lines, line)) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "a line not ended by CR LF";
    line.pop_back();
    if (line == "E") {
      cells.ended = true;
      continue;
    }
    EXPECT_FALSE(cells.ended) << "a record after the end";
    int row = 0;
    int column = 0;
    std::size_t k = line.find(";K");
    EXPECT_EQ(std::sscanf(line.c_str(), "C;Y%d;X%d;K", &row, &column), 2) << line;
    std::string value = line.substr(k + 2);
    const bool number = value.empty() || value.front() != '"';
    if (!number) {
      EXPECT_EQ(value.back(), '"') << line;
      value = value.substr(1, value.size() - 2);
      for (std::size_t at = value.find(";;"); at != std::string::npos;
           at = value.find(";;", at + 1)) {
        value.erase(at, 1);
      }
    }
    cells.values[{row, column}] = value;
    cells.isNumber[{row, column}] = number;
  }
  return cells;
}

TEST(TableSylk, CarriesTheSameCellsWithNumbersAsNumbersAndAPoint) {
  const FlowRows rows = twoRuns();
  const SylkCells cells = parseSylk(resultsTableSylk(rows, kLabels));
  EXPECT_TRUE(cells.ended);
  // Every cell of the text table is in the SYLK at the same place.
  std::istringstream text(resultsTableText(rows, kLabels, ".", "\n"));
  std::string line;
  int row = 0;
  int cellsSeen = 0;
  while (std::getline(text, line)) {
    ++row;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string field;
    int column = 0;
    while (std::getline(fields, field, '\t')) {
      ++column;
      ++cellsSeen;
      const auto at = cells.values.find({row, column});
      ASSERT_NE(at, cells.values.end()) << row << "," << column;
      EXPECT_EQ(at->second, field) << row << "," << column;
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(cellsSeen), cells.values.size());
  // Numbers are number cells with a point; words are string cells.
  EXPECT_TRUE(cells.isNumber.at({6, 4}));
  EXPECT_EQ(cells.values.at({6, 4}), "0.038");
  EXPECT_TRUE(cells.isNumber.at({3, 8}));
  EXPECT_EQ(cells.values.at({3, 8}), "1E+300");
  EXPECT_FALSE(cells.isNumber.at({2, 2}));
  EXPECT_EQ(cells.values.at({2, 2}), "sabit");
  // A variable run's rainfall field was never used: its cell is the word.
  EXPECT_FALSE(cells.isNumber.at({3, 4}));
  EXPECT_EQ(cells.values.at({3, 4}), "değişken");
  EXPECT_TRUE(cells.isNumber.at({2, 4}));
}

TEST(TableSylk, DoublesASemicolonInText) {
  std::string out;
  SylkWriter writer(out);
  writer.text("a;b");
  writer.finish();
  EXPECT_EQ(out, "ID;PTolvaru\r\nC;Y1;X1;K\"a;;b\"\r\nE\r\n");
  EXPECT_EQ(parseSylk(out).values.at({1, 1}), "a;b");
}

// Every flow with its three decimals, trailing zeros kept, in each format:
// 0,120 and not 0,12, as the list shows it.
TEST(TableText, FlowsKeepTheirTrailingZerosInEveryFormat) {
  FlowRows rows;
  rows.startRun(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 0.12, 0.1);
  rows.append(2, 1, 0.1);
  rows.append(3, 12.5, 0.1);
  const std::string text = resultsTableText(rows, kLabels, ",", "\n");
  EXPECT_NE(text.find("1\t1\t0,1\t0,120\n1\t2\t0,1\t1,000\n1\t3\t0,1\t12,500\n"), std::string::npos)
      << text;
  const SylkCells cells = parseSylk(resultsTableSylk(rows, kLabels));
  EXPECT_EQ(cells.values.at({5, 4}), "0.120");
  EXPECT_EQ(cells.values.at({6, 4}), "1.000");
  EXPECT_EQ(cells.values.at({7, 4}), "12.500");
  const std::string html = resultsTableHtml(rows, kLabels, ",");
  EXPECT_NE(html.find("<td sdval=\"0.120\" sdnum=\"1033;\">0,120</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td sdval=\"12.500\" sdnum=\"1033;\">12,500</td>"), std::string::npos)
      << html;
}

struct FixedCase {
  const char* name;
  double value;
  const char* text;
};

class FixedFlowTextTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedFlowTextTest, WritesExactlyThreeDecimals) {
  EXPECT_EQ(fixedText(GetParam().value, 3, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedFlowTextTest,
    ::testing::Values(
        FixedCase{"Zero", 0.0, "0,000"}, FixedCase{"NegativeZero", -0.0, "0,000"},
        FixedCase{"Small", 0.038, "0,038"}, FixedCase{"Half", 0.5, "0,500"},
        FixedCase{"Whole", 12, "12,000"}, FixedCase{"Negative", -0.038, "-0,038"},
        FixedCase{"Thousands", 233385836.694, "233385836,694"},
        FixedCase{"JustBelowExponentForm", 999999999999999.875, "999999999999999,875"},
        FixedCase{"ExponentFormFrom1e15", 1e15, "1E+15"}, FixedCase{"Huge", 1e20, "1E+20"},
        FixedCase{"HugeNegative", -1.8667861409796895e300, "-1,8667861409796895E+300"}),
    testing::CaseName());

// Three decimals, as every reported flow is written, the same as the
// library's fixed form: thousandths, their neighbouring doubles (which are
// no thousandths) and the ends of the range below 1e15.
TEST(FixedFlowText, WritesWhatTheLibrarysFixedFormWrites) {
  std::vector<double> values;
  auto around = [&values](double value) {
    for (double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  };
  for (int k = 0; k <= 20000; ++k) around(k / 1000.0);
  for (double high : {1e9, 1e11, 1e12, 1e13, 1e15}) {
    for (int k = 1; k <= 2000; ++k) around(high - k / 1000.0);
  }
  for (double flow = 0.038; flow < 1e14; flow *= 1.37) around(roundTo(flow, 3));
  for (double value : values) {
    if (std::fabs(value) >= 1e15) continue;  // exponent form there, tested above
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   value == 0 ? 0.0 : value, std::chars_format::fixed, 3)
                         .ptr;
    std::string expected(buffer.data(), end);
    EXPECT_EQ(fixedText(value, 3, "."), expected) << std::hexfloat << value;
    expected.replace(expected.find('.'), 1, "\u066B");
    EXPECT_EQ(fixedText(value, 3, "\u066B"), expected) << std::hexfloat << value;
  }
}

// The chart writes a number as the copied table does.
TEST(ShortestText, WritesWhatTheTableWritesForTheSameNumber) {
  EXPECT_EQ(shortestText(0.1, ","), "0,1");
  EXPECT_EQ(shortestText(-0.0, ","), "0");
  for (std::string_view separator : {",", ".", "\u066B"}) {  // "\u066B": the Arabic one
    for (double value : {0.0, -0.0, 0.1, -2.5, 12.0, 1234567.125, 1.0 / 3, 1e300}) {
      std::string row;
      TabTextWriter writer(row, separator, "");
      writer.number(value, -1);
      EXPECT_EQ(shortestText(value, separator), row) << value;
    }
  }
}

// What each writer makes of a number cell: the text's cell and the SYLK's
// record, and whether the SYLK cell is a number.
struct CellCase {
  const char* name;
  double value;
  int decimals;
  const char* text;
  const char* sylk;
  bool sylkNumber;
};

class TableCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(TableCellTest, IsANumberASpreadsheetReadsOrElseText) {
  const CellCase& c = GetParam();
  std::string text;
  TabTextWriter(text, ",", "").number(c.value, c.decimals);
  EXPECT_EQ(text, c.text);
  std::string sylk;
  SylkWriter writer(sylk);
  writer.number(c.value, c.decimals);
  writer.finish();
  const SylkCells cells = parseSylk(sylk);
  EXPECT_EQ(cells.values.at({1, 1}), c.sylk);
  EXPECT_EQ(cells.isNumber.at({1, 1}), c.sylkNumber);
  // No infinity or NaN is written where a number cell stands.
  if (c.sylkNumber) {
    EXPECT_TRUE(std::isfinite(std::strtod(c.sylk, nullptr))) << c.sylk;
  }
}

constexpr double kHugeFlow = 1.8667861409796895e300;

INSTANTIATE_TEST_SUITE_P(
    Table, TableCellTest,
    ::testing::Values(CellCase{"Flow", 0.038, 3, "0,038", "0.038", true},
                      CellCase{"HugeFlow", kHugeFlow, 3, "1,8667861409796895E+300",
                               "1.8667861409796895E+300", true},
                      CellCase{"HugeInput", kHugeFlow, -1, "1,8667861409796895E+300",
                               "1.8667861409796895E+300", true},
                      CellCase{"LargestDouble", 1.7976931348623157e308, 3,
                               "1,7976931348623157E+308", "1.7976931348623157E+308", true},
                      CellCase{"FifteenIntegerDigits", 123456789012345.0, 3, "123456789012345,000",
                               "123456789012345.000", true},
                      CellCase{"InfiniteFlow", HUGE_VAL, 3, "inf", "inf", false},
                      CellCase{"InfiniteInput", -HUGE_VAL, -1, "-inf", "-inf", false},
                      CellCase{"NotANumber", std::nan(""), 3, "nan", "nan", false}),
    testing::CaseName());

// An input beyond a double's range in a variable run's rainfall field never
// reaches the copy; in a constant run it is text, never a number cell.
TEST(TableSylk, AnInfiniteInputIsNeverANumberCell) {
  FlowRows rows;
  rows.startRun(RunInputs{true, {10, HUGE_VAL, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 0.5, 0.1);
  rows.startRun(RunInputs{false, {10, HUGE_VAL, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, HUGE_VAL, HUGE_VAL);
  const std::string text = resultsTableText(rows, kLabels, ",", "\n");
  EXPECT_NE(text.find("1\tdeğişken\t10\tdeğişken\t0,2\t"), std::string::npos) << text;
  EXPECT_NE(text.find("2\t1\tinf\tinf\n"), std::string::npos) << text;
  const SylkCells cells = parseSylk(resultsTableSylk(rows, kLabels));
  for (const auto& [cell, number] : cells.isNumber) {
    if (number) {
      EXPECT_TRUE(std::isfinite(std::strtod(cells.values.at(cell).c_str(), nullptr)));
    }
  }
  EXPECT_EQ(cells.values.at({2, 4}), "değişken");
  EXPECT_FALSE(cells.isNumber.at({3, 4}));
}

}  // namespace
}  // namespace tolvaru
