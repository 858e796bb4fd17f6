#include "results/worked_month.h"

#include "model/basin.h"
#include "results/table_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using Lines = std::vector<std::string>;

const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};
const NumberFormat kPlain{".", ""};  // as the water balance copy writes numbers

// Appends a run to `rows` as a run does: each month stepped and its rainfall kept.
void appendRun(FlowRows& rows, const RunInputs& inputs, const std::vector<double>& rainfall) {
  rows.startRun(inputs);
  BasinState state = initialState(inputs.basin);
  std::int64_t month = 1;
  for (double r : rainfall) rows.append(month++, stepMonth(state, inputs.basin, r), r);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// A step line's result: what stands after its last " = ", without the unit.
std::string resultOf(const std::string& line) {
  const std::string result = line.substr(line.rfind(" = ") + 3);
  return result.substr(0, result.find(' '));
}

// The step lines of a worked month, by the name each starts with.
const std::string& stepLine(const WorkedMonth& month, std::string_view name) {
  for (const std::string& line : month.lines) {
    if (line.rfind(std::string(name) + " = ", 0) == 0) return line;
  }
  static const std::string none = "(no line " + std::string(name) + ")";
  ADD_FAILURE() << none;
  return none;
}

// Every step of every month, in runs constant and variable, gives the number
// the water balance copy gives in its row for that month.
TEST(WorkedMonth, EveryStepIsTheWaterBalanceRowsValue) {
  FlowRows rows;
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(24, 0.1));
  appendRun(rows, {false, {25, 0.08, 0.3, 0.2, 0.1, 1'000'000, 500'000}},
            std::vector<double>(12, 0.08));
  appendRun(rows, {true, {10, 999, 0.2, 0.1, 0.05, 0, 0}}, {0.1, 0.05, 0, -0.1, 0.3, 0.0123});
  appendRun(rows, {false, {3.7, -0.013, 0.9, 1.3, 0.77, -42.5, 1e9}},
            std::vector<double>(7, -0.013));
  // The water balance's columns after Ay and Yağış, and the step each is.
  const std::vector<std::string_view> steps = {"V", "S", "Qs", "I", "G", "Qg", "T", "Q"};
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const std::vector<std::string> balance =
        split(runBalanceText(rows, rows.runStart(run), ".", "\n"), '\n');
    ASSERT_EQ(balance.size(), 1 + rows.runEnd(run) - rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row) {
      const std::vector<std::string> cells = split(balance[1 + row - rows.runStart(run)], '\t');
      ASSERT_EQ(cells.size(), 11u);
      const WorkedMonth month = workedMonth(rows, row, rows.size(), kPlain);
      const std::string where = "run " + std::to_string(run + 1) + ", row " + std::to_string(row);
      for (std::size_t s = 0; s < steps.size(); ++s) {
        EXPECT_EQ(resultOf(stepLine(month, steps[s])), cells[2 + s]) << steps[s] << ", " << where;
      }
      // The rainfall the month used, in V's numbers; the reported flow as the list has it.
      EXPECT_NE(stepLine(month, "V").find(" × " + cells[1] + " × "), std::string::npos) << where;
      EXPECT_EQ(std::strtod(resultOf(month.lines[month.lines.size() - 2]).c_str(), nullptr),
                std::strtod(cells[10].c_str(), nullptr))
          << where;
      EXPECT_EQ(month.lines.back(), "Listede:" + rows.text(row)) << where;
    }
  }
}

TEST(WorkedMonth, TheSmallBasinsThirdMonthInTurkish) {
  FlowRows rows;
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(3, 0.1));
  const WorkedMonth month = workedMonth(rows, 2, rows.size(), kTurkish);
  const Lines expected{
      "1. hesaplama, 3. ay (sabit yağış)",
      "Havza Alanı (km2): 10",
      "Yağış (m3/m2/ay): 0,1",
      "Katsayı1: 0,2",
      "Katsayı2: 0,1",
      "Katsayı3: 0,05",
      "Başlangıçta yüzeyde depolanmış su miktarı: 0",
      "Başlangıçta yeraltında depolanmış su miktarı: 0",
      "Ayın başında S = 1.000.000 m³; G = 75.000 m³",
      "V = A × P × 1.000.000 = 10 × 0,1 × 1.000.000 = 1.000.000 m³",
      "S = S + 0,5 × V = 1.000.000 + 0,5 × 1.000.000 = 1.500.000 m³",
      "Qs = K1 × S = 0,2 × 1.500.000 = 300.000 m³",
      "I = K2 × S = 0,1 × 1.500.000 = 150.000 m³",
      "G = G + 0,5 × I = 75.000 + 0,5 × 150.000 = 150.000 m³",
      "Qg = K3 × G = 0,05 × 150.000 = 7.500 m³",
      "T = Qs + Qg = 300.000 + 7.500 = 307.500 m³",
      "Q = T / 2.678.400 = 307.500 / 2.678.400 = 0,1148073476702509 m³/sn",
      "Debi (3 ondalık) = 0,115 m³/sn",
      "Listede: 3. AY   için debi (m3/sn) =  0.115",
  };
  ASSERT_EQ(month.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(month.lines[i], expected[i]);
  EXPECT_EQ(month.previousRow, 1u);
  EXPECT_EQ(month.nextRow, std::nullopt);  // the run's last month
}

TEST(WorkedMonth, EnglishSeparatorsAndAVariableRunsMonth) {
  FlowRows rows;
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(2, 0.1));
  appendRun(rows, {true, {12.5, 999, 0.2, 0.1, 0.05, 1234.5, 0}}, {0.1, 0.05});
  const WorkedMonth month = workedMonth(rows, 3, rows.size(), kEnglish);
  EXPECT_EQ(month.lines[0], "2. hesaplama, 2. ay (değişken yağış)");
  EXPECT_EQ(month.lines[2], "Yağış (m3/m2/ay): değişken; bu ay 0.05");
  EXPECT_EQ(month.lines[6], "Başlangıçta yüzeyde depolanmış su miktarı: 1,234.5");
  EXPECT_EQ(stepLine(month, "V"), "V = A × P × 1,000,000 = 12.5 × 0.05 × 1,000,000 = 625,000 m³");
  EXPECT_EQ(stepLine(month, "S"), "S = S + 0.5 × V = 626,234.5 + 0.5 × 625,000 = 938,734.5 m³");
  EXPECT_EQ(month.previousRow, 2u);  // the run's first month, not the run before
  EXPECT_EQ(month.nextRow, std::nullopt);
  const WorkedMonth first = workedMonth(rows, 2, rows.size(), kEnglish);
  EXPECT_EQ(first.previousRow, std::nullopt);
  EXPECT_EQ(first.nextRow, 3u);
  // A row the list does not show yet is no next month.
  EXPECT_EQ(workedMonth(rows, 2, 3, kEnglish).nextRow, std::nullopt);
}

TEST(WorkedMonth, AHugeRunIsWorkedOutInExponentForm) {
  FlowRows rows;
  appendRun(rows, {false, {1e300, 0.1, 0.2, 0.1, 0.05, 0, 0}}, {0.1});
  const WorkedMonth month = workedMonth(rows, 0, rows.size(), kTurkish);
  EXPECT_EQ(stepLine(month, "V"),
            "V = A × P × 1.000.000 = 1E+300 × 0,1 × 1.000.000 = 1,0000000000000001E+305 m³");
  EXPECT_EQ(stepLine(month, "Qs"),
            "Qs = K1 × S = 0,2 × 5,000000000000001E+304 = 1,0000000000000002E+304 m³");
}

TEST(WorkedMonth, TheLinesJoinWithTheLineEnd) {
  EXPECT_EQ(joinedLines({"a", "b", "c"}, "\r\n"), "a\r\nb\r\nc");
  EXPECT_EQ(joinedLines({}, "\n"), "");
}

}  // namespace
}  // namespace tolvaru
