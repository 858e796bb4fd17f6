/*
 * Checks the text that workedMonth builds for one month of a run, step by step, and the
 * neighbouring rows it names. The tests fill a FlowRows through appendRun, which steps the basin
 * model month by month, then ask for a row's worked month and read its lines. One test compares
 * the steps with the numbers of runBalanceText, so two separate outputs of the same rows must
 * agree. Others hold the text to literal lines in Turkish and English number settings, from tiny
 * to huge values. The helpers pick a line by its start and take the result from its end.
 */
#include "results/worked_month.h"

#include "model/basin.h"
#include "results/table_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using Lines = std::vector<std::string>;

// The first string is the decimal mark and the second stands between thousands: 12345.67 reads
// 12.345,67 here and 12,345.67 in kEnglish.
const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};
const NumberFormat kPlain{".", ""};  // as the water balance copy writes numbers

// Appends a run to `rows` as a run does: each month stepped and its rainfall kept.
void appendRun(FlowRows& rows, const RunInputs& inputs, const std::vector<double>& rainfall) {
  // The run must be started before its months are appended, as the inputs given here are what the
  // worked month later prints for those rows.
  rows.startRun(inputs);
  // The state carries the two stores from month to month, so the months have to be stepped in
  // order from the initial stores.
  BasinState state = initialState(inputs.basin);
  std::int64_t month = 1;
  // The month's own rainfall r drives the step and is stored with the flow. In a variable run it
  // differs from the rainfall held in the inputs.
  for (double r : rainfall) rows.append(month++, stepMonth(state, inputs.basin, r), r);
}

// Cuts text at each separator. A separator at the very end adds no empty last part, so a text
// ending in a line break gives just its lines, and an empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// A step line's result: what stands after its last " = ", without the unit.
std::string resultOf(const std::string& line) {
  // The last " = " is the one wanted because a step line holds several: "Qs = K1 × S = 0,2 ×
  // 1.500.000 = 300.000 m³" gives "300.000 m³", and the cut at the space below leaves "300.000".
  // The line must contain " = ".
  const std::string result = line.substr(line.rfind(" = ") + 3);
  return result.substr(0, result.find(' '));
}

// A worked month's line that starts with `start`.
const std::string& lineStarting(const WorkedMonth& month, const std::string& start) {
  for (const std::string& line : month.lines) {
    // rfind with position 0 can match at the line's beginning and nowhere else, which makes it a
    // prefix test.
    if (line.rfind(start, 0) == 0) return line;
  }
  // Static, because the function returns a reference that must outlive the call. ADD_FAILURE marks
  // the test as failed but does not leave the function, so something must still be returned.
  static const std::string none = "(no line)";
  ADD_FAILURE() << "no line starts with " << start;
  return none;
}

// The step lines of a worked month, by the name each starts with.
const std::string& stepLine(const WorkedMonth& month, std::string_view name) {
  // The " = " after the name keeps "Q" from matching "Qs = ..." or "Qg = ...". The reference
  // returned points into the month's lines, so the month must outlive its use.
  return lineStarting(month, std::string(name) + " = ");
}

// `value` rounded to 12 significant digits, as printf rounds it.
double roundedTo12Digits(double value) {
  std::array<char, 64> text{};
  // For example 0.30000000000000004 prints as 0.3. Reading that back gives the double nearest to
  // the short text, the same one a line showing 0.3 parses to, so exact comparison works.
  std::snprintf(text.data(), text.size(), "%.12g", value);
  return std::strtod(text.data(), nullptr);
}

// Every step of every month, in runs constant and variable, gives the number
// the water balance copy gives in its row for that month.
TEST(WorkedMonth, EveryStepIsTheWaterBalanceRowsValue) {
  FlowRows rows;
  // The basin's numbers are, in order, the area, the rainfall, K1, K2, K3 and the initial surface
  // and underground stores. The flag before them is true for variable rainfall.
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(24, 0.1));
  appendRun(rows, {false, {25, 0.08, 0.3, 0.2, 0.1, 1'000'000, 500'000}},
            std::vector<double>(12, 0.08));
  // The 999 is a rainfall that no month of this run has, so a step that took it from the inputs
  // instead of the month would show.
  appendRun(rows, {true, {10, 999, 0.2, 0.1, 0.05, 0, 0}}, {0.1, 0.05, 0, -0.1, 0.3, 0.0123});
  // Negative rainfall, a negative initial surface store and a K2 above 1 take the comparison
  // through signs and sizes the other runs lack.
  appendRun(rows, {false, {3.7, -0.013, 0.9, 1.3, 0.77, -42.5, 1e9}},
            std::vector<double>(7, -0.013));
  // The water balance's columns after Ay and Yağış, and the step each is.
  const std::vector<std::string_view> steps = {"V", "S", "Qs", "I", "G", "Qg", "T", "Q"};
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const std::vector<std::string> balance =
        split(runBalanceText(rows, rows.runStart(run), ".", "\n"), '\n');
    // One heading line, then one line per month: the second run covers rows 24 to 35, so 13 lines.
    // ASSERT stops the test here because the lines are indexed below.
    ASSERT_EQ(balance.size(), 1 + rows.runEnd(run) - rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row) {
      const std::vector<std::string> cells = split(balance[1 + row - rows.runStart(run)], '\t');
      // Month, rainfall, the eight steps and the reported flow make 11 cells; the steps are cells
      // 2 to 9 and the flow is cell 10.
      ASSERT_EQ(cells.size(), 11u);
      const WorkedMonth month = workedMonth(rows, row, rows.size(), kPlain);
      const std::string where = "run " + std::to_string(run + 1) + ", row " + std::to_string(row);
      for (std::size_t s = 0; s < steps.size(); ++s) {
        // The copy's value to 12 digits; Q's all of them, as the copy has it.
        const double value = std::strtod(cells[2 + s].c_str(), nullptr);
        // Q is compared unrounded because its line shows all digits: 0.1148073476702509 cut to 12
        // would be 0.11480734767, a different double.
        EXPECT_EQ(std::strtod(resultOf(stepLine(month, steps[s])).c_str(), nullptr),
                  steps[s] == "Q" ? value : roundedTo12Digits(value))
            << steps[s] << ", " << where;
      }
      // The rainfall the month used, in V's numbers; the reported flow as the list has it.
      EXPECT_NE(stepLine(month, "V").find(" × " + cells[1] + " × "), std::string::npos) << where;
      EXPECT_EQ(std::strtod(resultOf(lineStarting(month, "Debi (")).c_str(), nullptr),
                std::strtod(cells[10].c_str(), nullptr))
          << where;
      // The list's row text brings its own leading space, so none follows the colon.
      EXPECT_EQ(month.lines.back(), "Listede:" + rows.text(row)) << where;
    }
  }
}

// The whole text, in Turkish and in English settings: the notes on the
// month's seconds, the stores and the rounding stand after the lines they explain.
TEST(WorkedMonth, TheSmallBasinsThirdMonthInTurkishAndEnglishSettings) {
  FlowRows rows;
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(3, 0.1));
  const Lines turkish{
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
      "Not: Bu modelde Qs ve Qg, S ve G depolarından çıkarılmaz; bu yüzden yağış ve "
      "katsayılar sıfırdan büyükse depolar yalnızca büyür.",
      "T = Qs + Qg = 300.000 + 7.500 = 307.500 m³",
      "Q = T / 2.678.400 = 307.500 / 2.678.400 = 0,1148073476702509 m³/sn",
      "Not: 2.678.400 sn = 31 gün × 86.400 sn; bu modelde her ay 31 gündür.",
      "Debi (3 ondalık) = 0,115 m³/sn",
      "Not: Debi, 3 ondalık basamağa yuvarlanmış Q değeridir; listede bu değer yazılır.",
      "Listede: 3. AY   için debi (m3/sn) =  0.115",
  };
  // Only the number marks differ from the Turkish lines. The last line is the same in both, as the
  // list's own text keeps its point.
  const Lines english{
      "1. hesaplama, 3. ay (sabit yağış)",
      "Havza Alanı (km2): 10",
      "Yağış (m3/m2/ay): 0.1",
      "Katsayı1: 0.2",
      "Katsayı2: 0.1",
      "Katsayı3: 0.05",
      "Başlangıçta yüzeyde depolanmış su miktarı: 0",
      "Başlangıçta yeraltında depolanmış su miktarı: 0",
      "Ayın başında S = 1,000,000 m³; G = 75,000 m³",
      "V = A × P × 1,000,000 = 10 × 0.1 × 1,000,000 = 1,000,000 m³",
      "S = S + 0.5 × V = 1,000,000 + 0.5 × 1,000,000 = 1,500,000 m³",
      "Qs = K1 × S = 0.2 × 1,500,000 = 300,000 m³",
      "I = K2 × S = 0.1 × 1,500,000 = 150,000 m³",
      "G = G + 0.5 × I = 75,000 + 0.5 × 150,000 = 150,000 m³",
      "Qg = K3 × G = 0.05 × 150,000 = 7,500 m³",
      "Not: Bu modelde Qs ve Qg, S ve G depolarından çıkarılmaz; bu yüzden yağış ve "
      "katsayılar sıfırdan büyükse depolar yalnızca büyür.",
      "T = Qs + Qg = 300,000 + 7,500 = 307,500 m³",
      "Q = T / 2,678,400 = 307,500 / 2,678,400 = 0.1148073476702509 m³/sn",
      "Not: 2,678,400 sn = 31 gün × 86,400 sn; bu modelde her ay 31 gündür.",
      "Debi (3 ondalık) = 0.115 m³/sn",
      "Not: Debi, 3 ondalık basamağa yuvarlanmış Q değeridir; listede bu değer yazılır.",
      "Listede: 3. AY   için debi (m3/sn) =  0.115",
  };
  for (const auto& [format, expected] :
       {std::pair{kTurkish, turkish}, std::pair{kEnglish, english}}) {
    // Rows count from 0, so row 2 is the third month. The third argument is how many rows the list
    // shows, here all of them.
    const WorkedMonth month = workedMonth(rows, 2, rows.size(), format);
    ASSERT_EQ(month.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(month.lines[i], expected[i]);
    EXPECT_EQ(month.previousRow, 1u);
    EXPECT_EQ(month.nextRow, std::nullopt);  // the run's last month
  }
}

// Each number to the digits its arithmetic holds, without binary tails; Q
// with all of its; the exponent form nearer zero than 1e-6 and from 1e15 on.
TEST(WorkedMonth, WritesTheDigitsTheArithmeticHoldsInBothSettings) {
  struct Case {
    const char* name;
    BasinInputs inputs;
    NumberFormat format;
    Lines shown;  // lines the month's text holds
  };
  // The inputs sit at the edges of the number format. With K1 at 1 the smallest double survives
  // the product; 0.2 would round it to 0. The area 1e-6 is still written 0,000001, while its flow
  // takes the exponent form. The area 1e300 gives V = 1E+305, still within a double's range.
  const Case cases[] = {
      {"binary tails, Turkish",
       {7, 0.0333, 0.2, 0.1, 0.05, 12345.67, 0},
       kTurkish,
       {"Başlangıçta yüzeyde depolanmış su miktarı: 12.345,67",
        "V = A × P × 1.000.000 = 7 × 0,0333 × 1.000.000 = 233.100 m³",
        "S = S + 0,5 × V = 12.345,67 + 0,5 × 233.100 = 128.895,67 m³",
        "Qs = K1 × S = 0,2 × 128.895,67 = 25.779,134 m³",
        "Qg = K3 × G = 0,05 × 6.444,7835 = 322,239175 m³",
        "T = Qs + Qg = 25.779,134 + 322,239175 = 26.101,373175 m³",
        "Q = T / 2.678.400 = 26.101,373175 / 2.678.400 = 0,009745136340725808 m³/sn",
        "Debi (3 ondalık) = 0,01 m³/sn"}},
      {"binary tails, English",
       {7, 0.0333, 0.2, 0.1, 0.05, 12345.67, 0},
       kEnglish,
       {"Başlangıçta yüzeyde depolanmış su miktarı: 12,345.67",
        "V = A × P × 1,000,000 = 7 × 0.0333 × 1,000,000 = 233,100 m³",
        "S = S + 0.5 × V = 12,345.67 + 0.5 × 233,100 = 128,895.67 m³",
        "Qs = K1 × S = 0.2 × 128,895.67 = 25,779.134 m³",
        "T = Qs + Qg = 25,779.134 + 322.239175 = 26,101.373175 m³",
        "Q = T / 2,678,400 = 26,101.373175 / 2,678,400 = 0.009745136340725808 m³/sn"}},
      {"the smallest double, Turkish",
       {10, 0, 1, 0.1, 0.05, 5e-324, 0},
       kTurkish,
       {"Başlangıçta yüzeyde depolanmış su miktarı: 5E-324", "Ayın başında S = 5E-324 m³; G = 0 m³",
        "S = S + 0,5 × V = 5E-324 + 0,5 × 0 = 5E-324 m³", "Qs = K1 × S = 1 × 5E-324 = 5E-324 m³"}},
      {"the smallest double, English",
       {10, 0, 1, 0.1, 0.05, 5e-324, 0},
       kEnglish,
       {"S = S + 0.5 × V = 5E-324 + 0.5 × 0 = 5E-324 m³"}},
      {"a tiny flow, Turkish",
       {1e-6, 0.1, 0.2, 0.1, 0.05, 0, 0},
       kTurkish,
       {"V = A × P × 1.000.000 = 0,000001 × 0,1 × 1.000.000 = 0,1 m³",
        "Q = T / 2.678.400 = 0,010125 / 2.678.400 = 3,780241935483871E-9 m³/sn"}},
      {"a tiny flow, English",
       {1e-6, 0.1, 0.2, 0.1, 0.05, 0, 0},
       kEnglish,
       {"Q = T / 2,678,400 = 0.010125 / 2,678,400 = 3.780241935483871E-9 m³/sn"}},
      {"a huge basin, Turkish",
       {1e300, 0.1, 0.2, 0.1, 0.05, 0, 0},
       kTurkish,
       {"Havza Alanı (km2): 1E+300", "V = A × P × 1.000.000 = 1E+300 × 0,1 × 1.000.000 = 1E+305 m³",
        "Qs = K1 × S = 0,2 × 5E+304 = 1E+304 m³", "Qg = K3 × G = 0,05 × 2,5E+303 = 1,25E+302 m³",
        "Q = T / 2.678.400 = 1,0125E+304 / 2.678.400 = 3,7802419354838714E+297 m³/sn"}},
      {"a huge basin, English",
       {1e300, 0.1, 0.2, 0.1, 0.05, 0, 0},
       kEnglish,
       {"G = G + 0.5 × I = 0 + 0.5 × 5E+303 = 2.5E+303 m³",
        "Q = T / 2,678,400 = 1.0125E+304 / 2,678,400 = 3.7802419354838714E+297 m³/sn"}},
  };
  for (const Case& c : cases) {
    FlowRows rows;
    // A run of a single month, so row 0 starts from the initial stores themselves.
    appendRun(rows, {false, c.inputs}, {c.inputs.rainfall});
    const WorkedMonth month = workedMonth(rows, 0, rows.size(), c.format);
    for (const std::string& line : c.shown) {
      // The whole line must match, but its place among the others is not checked. On failure the
      // full text is printed beside the line sought.
      EXPECT_NE(std::find(month.lines.begin(), month.lines.end(), line), month.lines.end())
          << c.name << ": no line\n"
          << line << "\nin\n"
          << joinedLines(month.lines, "\n");
    }
  }
}

TEST(WorkedMonth, EnglishSeparatorsAndAVariableRunsMonth) {
  FlowRows rows;
  appendRun(rows, {false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(2, 0.1));
  appendRun(rows, {true, {12.5, 999, 0.2, 0.1, 0.05, 1234.5, 0}}, {0.1, 0.05});
  // The first run holds rows 0 and 1, the second rows 2 and 3, so row 3 is the second run's second
  // month.
  const WorkedMonth month = workedMonth(rows, 3, rows.size(), kEnglish);
  EXPECT_EQ(month.lines[0], "2. hesaplama, 2. ay (değişken yağış)");
  EXPECT_EQ(month.lines[2], "Yağış (m3/m2/ay): değişken; bu ay 0.05");
  EXPECT_EQ(month.lines[6], "Başlangıçta yüzeyde depolanmış su miktarı: 1,234.5");
  EXPECT_EQ(stepLine(month, "V"), "V = A × P × 1,000,000 = 12.5 × 0.05 × 1,000,000 = 625,000 m³");
  // The month starts with 1,234.5 plus half of the first month's V, 0.5 × 1,250,000, which is
  // 626,234.5. Its own half of 625,000 makes 938,734.5.
  EXPECT_EQ(stepLine(month, "S"), "S = S + 0.5 × V = 626,234.5 + 0.5 × 625,000 = 938,734.5 m³");
  EXPECT_EQ(month.previousRow, 2u);  // the run's first month, not the run before
  EXPECT_EQ(month.nextRow, std::nullopt);
  const WorkedMonth first = workedMonth(rows, 2, rows.size(), kEnglish);
  // Row 1 exists but belongs to the run before, so the run's first month has no previous row.
  EXPECT_EQ(first.previousRow, std::nullopt);
  EXPECT_EQ(first.nextRow, 3u);
  // A row the list does not show yet is no next month.
  EXPECT_EQ(workedMonth(rows, 2, 3, kEnglish).nextRow, std::nullopt);
}

TEST(WorkedMonth, TheLinesJoinWithTheLineEnd) {
  EXPECT_EQ(joinedLines({"a", "b", "c"}, "\r\n"), "a\r\nb\r\nc");
  // The line end goes between lines and not after the last, so no lines give an empty text.
  EXPECT_EQ(joinedLines({}, "\n"), "");
}

}  // namespace
}  // namespace tolvaru
