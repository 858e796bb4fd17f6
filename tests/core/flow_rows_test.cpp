/*
 * Checks the list of computed monthly flows: how appended rows split into runs, how a row reads
 * back as month, value, rainfall and text, and how the rows join into one string. Rows enter
 * through append, with or without a startRun before them, and are read by an index that counts
 * from zero across all runs. Run boundaries come from the months themselves as well as from
 * startRun, and tests cover both ways. Each test builds its own FlowRows, so their order does not
 * matter.
 */
#include "results/flow_rows.h"

#include "model/basin.h"
#include "results/worked_month.h"  // workedMonthName: the name a row's tooltip gives

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

// Rows of three runs: 3 months, 1 month, 2 months.
FlowRows threeRuns() {
  FlowRows rows;
  // The month is the size so far plus one, giving 1, 2, 3. No startRun is called here: the next
  // two rows both carry month 1, which does not follow the month before it, so each opens a new
  // run.
  for (double v : {0.038, 0.076, 0.115}) rows.append(static_cast<std::int64_t>(rows.size()) + 1, v);
  rows.append(1, -0.038);
  rows.append(1, 0.25);
  rows.append(2, 0.373);
  return rows;
}

TEST(FlowRows, RunsFollowOneAnotherWithTheirOwnMonths) {
  const FlowRows rows = threeRuns();
  // Fatal, because the loop below indexes six expected entries by row and would read past them if
  // there were more rows.
  ASSERT_EQ(rows.size(), 6u);
  ASSERT_EQ(rows.runCount(), 3u);
  const std::vector<std::int64_t> months = {1, 2, 3, 1, 1, 2};
  const std::vector<std::size_t> runs = {0, 0, 0, 1, 2, 2};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows.month(row), months[row]) << row;
    EXPECT_EQ(rows.runOf(row), runs[row]) << row;
  }
  EXPECT_EQ(rows.runStart(1), 3u);
  // A run's end is one past its last row: the second run is row 3 alone, so it starts at 3 and
  // ends at 4.
  EXPECT_EQ(rows.runEnd(1), 4u);
  EXPECT_EQ(rows.runEnd(2), 6u);
  EXPECT_EQ(rows.value(3), -0.038);
  // A positive number has a space where the minus sign would stand, so the digits of both texts
  // start in the same column.
  EXPECT_EQ(rows.text(3), " 1. AY   için debi (m3/sn) = -0.038");
  EXPECT_EQ(rows.text(5), " 2. AY   için debi (m3/sn) =  0.373");
}

TEST(FlowRows, JoinsEveryRowsTextWithTheSeparator) {
  // The separator goes between rows only: no rows give an empty string, and a single row has no
  // line ending after it.
  EXPECT_EQ(FlowRows().joined("\n"), "");
  FlowRows one;
  one.append(1, 0);
  EXPECT_EQ(one.joined("\r\n"), " 1. AY   için debi (m3/sn) =  0");
  EXPECT_EQ(threeRuns().joined("\r\n"),
            " 1. AY   için debi (m3/sn) =  0.038\r\n"
            " 2. AY   için debi (m3/sn) =  0.076\r\n"
            " 3. AY   için debi (m3/sn) =  0.115\r\n"
            " 1. AY   için debi (m3/sn) = -0.038\r\n"
            " 1. AY   için debi (m3/sn) =  0.25\r\n"
            " 2. AY   için debi (m3/sn) =  0.373");
}

TEST(FlowRows, AMillionRowsAcrossManyBlocksReadBackAsTheRunWroteThem) {
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  BasinState state = initialState(inputs);
  FlowRows rows;
  std::string expected;
  for (std::int64_t month = 1; month <= 1'000'000; ++month) {
    // stepMonth takes the state left by the month before, so it must be called once per month and
    // in order. The same double goes to the rows and to the formatter.
    const double reported = stepMonth(state, inputs, inputs.rainfall);
    rows.append(month, reported);
    // The newline precedes every month but the first, so the expected text has none at its end, as
    // joined gives it.
    if (month != 1) expected += '\n';
    expected += formatFlowLine(month, reported);
  }
  EXPECT_EQ(rows.runCount(), 1u);
  EXPECT_EQ(rows.joined("\n"), expected);
  // Months count from 1 and rows from 0, so row 8191 must read back as month 8192. The picks are
  // the first row, two neighbours around a power of two, and the last row.
  for (std::size_t row :
       {std::size_t{0}, std::size_t{8191}, std::size_t{8192}, std::size_t{999'999}}) {
    EXPECT_EQ(rows.month(row), static_cast<std::int64_t>(row) + 1);
  }
  // The comparison above builds its expected text with formatFlowLine, so it would not notice a
  // change in the format. This literal pins the format and the result of a million steps, with a
  // seven-digit month.
  EXPECT_EQ(rows.text(999'999), " 1000000. AY   için debi (m3/sn) =  233385836.694");
}

TEST(FlowRows, WidestTextIsAtLeastAsLongAsEveryRow) {
  // The lists mix short and long fractions, signs, large whole parts and exponents, since the
  // longest text need not belong to the largest value.
  const std::vector<std::vector<double>> lists = {
      {0.5, 0.123, 0.038},   {9.5, 12.345, 100, 0.001},   {-0.038, 7}, {999.999, 1000},
      {123456789012.345, 1}, {2.5e14, -1e15, 1.2345e200}, {0},
  };
  for (const auto& values : lists) {
    FlowRows rows;
    std::int64_t month = 1;
    for (double v : values) rows.append(month++, v);
    // Twelve more rows push the month to two digits in every list: one of three values ends at
    // month 15, the list {0} at 13. Width must therefore account for the month as well as the
    // value.
    for (std::size_t run = 0; run < 12; ++run) rows.append(month++, values.front());
    const std::string widest = rows.widestText();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // Only an upper bound is required: the widest text may be longer than every row, but never
      // shorter than one.
      EXPECT_LE(rows.text(row).size(), widest.size()) << rows.text(row) << " vs " << widest;
    }
  }
}

TEST(FlowRows, EachRunKeepsWhatItWasRunWithAndAVariableRunItsRainfall) {
  FlowRows rows;
  const RunInputs constant{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
  // The rainfall field is 999, a value that no row of this run has, so reading the field in place
  // of the month's own answer would fail the rainfall check below.
  const RunInputs variable{true, {10, 999, 0.2, 0.1, 0.05, 0, 0}};
  const RunInputs neverRun{false, {1, 2, 3, 4, 5, 6, 7}};
  rows.startRun(constant);
  rows.append(1, 0.038, 0.1);
  rows.append(2, 0.076, 0.1);
  rows.startRun(neverRun);  // a run that appends nothing leaves nothing behind
  rows.startRun(variable);
  rows.append(1, 0.038, 0.1);
  rows.append(2, 0.057, 0.05);
  rows.startRun(constant);  // a new run, though its month follows the last row's
  rows.append(3, 0.115, 0.1);
  ASSERT_EQ(rows.runCount(), 3u);
  EXPECT_EQ(inputValues(rows.runInputs(0).basin), inputValues(constant.basin));
  EXPECT_FALSE(rows.runInputs(0).variableRainfall);
  EXPECT_TRUE(rows.runInputs(1).variableRainfall);
  EXPECT_EQ(inputValues(rows.runInputs(1).basin), inputValues(variable.basin));
  // The first two runs hold two rows each, so the third starts at row 4. The run that appended
  // nothing takes neither a row nor a run index.
  EXPECT_EQ(rows.runStart(2), 4u);
  // The month is kept as it was appended, 3, and not renumbered from 1 for the new run.
  EXPECT_EQ(rows.month(4), 3);
  // A constant run's rainfall is its field; a variable run's, each month's answer.
  const std::vector<double> rainfall = {0.1, 0.1, 0.1, 0.05, 0.1};
  for (std::size_t row = 0; row < rows.size(); ++row) EXPECT_EQ(rows.rainfall(row), rainfall[row]);
}

TEST(FlowRows, ClearingDropsEveryRowAndRunAndTheNextRunIsTheFirst) {
  FlowRows rows = threeRuns();
  rows.clear();
  EXPECT_EQ(rows.size(), 0u);
  EXPECT_EQ(rows.runCount(), 0u);
  EXPECT_EQ(rows.joined("\n"), "");
  rows.append(1, 0.5);
  EXPECT_EQ(rows.runCount(), 1u);
  EXPECT_EQ(rows.text(0), " 1. AY   için debi (m3/sn) =  0.5");
  FlowRows fresh;
  fresh.append(1, 0.5);
  EXPECT_EQ(rows.widestText(), fresh.widestText());  // nothing of the cleared rows' widths
}

// What a list shows beside a row's own text: the run and month its tooltip
// and accessible description name, and whether a rule stands above it.
struct RowNoteCase {
  const char* what;
  std::vector<int> runLengths;  // months of each run, in order
  bool clearedBefore;           // a run was made and "Listeyi temizle" pressed first
  // Counted from zero across all runs: with lengths {3, 2, 4}, row 5 is the first month of the
  // third run.
  std::size_t row;
  const char* name;
  bool ruled;
};

TEST(FlowRows, EachRowIsNamedByItsRunAndMonthAndARuleStandsAboveEachLaterRun) {
  const std::vector<RowNoteCase> cases = {
      {"the list's first row", {3, 2, 4}, false, 0, "1. hesaplama, 1. ay", false},
      {"a middle row", {3, 2, 4}, false, 1, "1. hesaplama, 2. ay", false},
      {"a run's last row", {3, 2, 4}, false, 2, "1. hesaplama, 3. ay", false},
      {"the second run's first row", {3, 2, 4}, false, 3, "2. hesaplama, 1. ay", true},
      {"the second run's last row", {3, 2, 4}, false, 4, "2. hesaplama, 2. ay", false},
      {"the third run's first row", {3, 2, 4}, false, 5, "3. hesaplama, 1. ay", true},
      {"the list's last row", {3, 2, 4}, false, 8, "3. hesaplama, 4. ay", false},
      {"runs of one month", {1, 1, 1}, false, 1, "2. hesaplama, 1. ay", true},
      {"runs of one month, the last", {1, 1, 1}, false, 2, "3. hesaplama, 1. ay", true},
      {"a long run, then a short one", {1500, 1}, false, 1500, "2. hesaplama, 1. ay", true},
      {"a long run's far month", {1500, 1}, false, 1234, "1. hesaplama, 1.235. ay", false},
      {"after a clear, the first row", {2, 3}, true, 0, "1. hesaplama, 1. ay", false},
      {"after a clear, a middle row", {2, 3}, true, 1, "1. hesaplama, 2. ay", false},
      {"after a clear, the second run", {2, 3}, true, 2, "2. hesaplama, 1. ay", true},
  };
  // Decimal comma and dot for thousands, so row 1234 of a long run is named "1.235. ay".
  const NumberFormat turkish{",", "."};
  for (const RowNoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    FlowRows rows;
    if (c.clearedBefore) {
      // These five rows form a run of their own. If clear kept the run count, the names after it
      // would begin at the second run.
      for (std::int64_t month = 1; month <= 5; ++month) rows.append(month, 0.1);
      rows.clear();
    }
    for (int length : c.runLengths) {
      rows.startRun(RunInputs{});
      for (std::int64_t month = 1; month <= length; ++month) rows.append(month, 0.1);
    }
    ASSERT_LT(c.row, rows.size());
    EXPECT_EQ(workedMonthName(rows, c.row, turkish), c.name);
    // True for the first row of a run other than the first, so the top row of the list never has a
    // rule.
    EXPECT_EQ(rows.startsLaterRun(c.row), c.ruled);
  }
}

}  // namespace
}  // namespace tolvaru
