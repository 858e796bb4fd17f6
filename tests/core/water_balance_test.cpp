/*
 * Checks the month-by-month water balance at three levels: the numbers of one month, the table
 * written for a whole run, and the text and SYLK copies made for a selected row. The expected
 * flows come from stepping the model separately with stepMonth, so the table is held to what a run
 * reports. The table is then cut back into lines and cells, where cell 0 is the month and cell 10
 * the reported flow.
 */
#include "results/water_balance.h"
#include "model/basin.h"
#include "results/table_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

// An empty cell between tabs is kept, but one after a final tab is not, so the cell counts below
// rely on a filled last column.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// The line end after the last row adds no empty line, so the size is the header plus the months.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

TEST(MonthBalance, TheFirstMonthsOfTheSmallBasinAsTheModelStepsThem) {
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  // V is 10 × 0.1 × 1,000,000 = 1,000,000; half of it enters S, and half of the infiltration
  // enters G.
  const BasinState start = initialState(inputs);
  const MonthBalance b = monthBalance(start, inputs, inputs.rainfall);
  EXPECT_EQ(b.rainVolume, 1'000'000);
  EXPECT_EQ(b.surface, 500'000);
  EXPECT_EQ(b.surfaceOutflow, 100'000);
  EXPECT_EQ(b.infiltration, 50'000);
  EXPECT_EQ(b.ground, 25'000);
  EXPECT_EQ(b.groundOutflow, 1'250);
  EXPECT_EQ(b.monthlyOutflow, 101'250);
  // 101,250 / 2,678,400 is about 0.0378024, which is reported as 0.038.
  EXPECT_NEAR(b.flow, 0.0378024, 1e-7);
  EXPECT_EQ(b.reported, 0.038);
  EXPECT_EQ(start.surface, 0);  // the balance leaves the state as it is
}

TEST(WaterBalance, EachMonthAsTheRunComputedItAndItsReportedFlowTheListsOwn) {
  struct Case {
    RunInputs inputs;
    std::vector<double> rainfall;
  };
  const Case cases[] = {
      {{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, std::vector<double>(36, 0.1)},
      {{false, {25, 0.08, 0.3, 0.2, 0.1, 1'000'000, 500'000}}, std::vector<double>(12, 0.08)},
      {{true, {10, 999, 0.2, 0.1, 0.05, 0, 0}}, {0.1, 0.05, 0, -0.1, 0.3}},
  };
  for (const Case& c : cases) {
    // What the run itself reported, month by month.
    const BasinInputs& inputs = c.inputs.basin;
    BasinState state = initialState(inputs);
    std::vector<double> reported;
    // stepMonth carries the stores forward in state, so the months have to be stepped in order.
    for (double rainfall : c.rainfall) reported.push_back(stepMonth(state, inputs, rainfall));

    std::string out;
    TabTextWriter writer(out, ",", "\n");
    writeWaterBalance(c.inputs, 1, c.rainfall, writer);
    const std::vector<std::string> table = lines(out);
    // One header line precedes the months, hence table[m + 1] below.
    ASSERT_EQ(table.size(), c.rainfall.size() + 1);
    EXPECT_EQ(table[0],
              "Ay\tYağış (m3/m2/ay)\tV (m3)\tS (m3)\tQs (m3)\tI (m3)\tG (m3)\tQg (m3)\tT (m3)\t"
              "Q (m3/sn)\tDebi (m3/sn)");
    for (std::size_t m = 0; m < c.rainfall.size(); ++m) {
      const std::vector<std::string> row = split(table[m + 1]);
      ASSERT_EQ(row.size(), 11u);
      EXPECT_EQ(row[0], std::to_string(m + 1));
      std::string flow = fixedText(reported[m], 3, ",");
      EXPECT_EQ(row[10], flow) << "month " << m + 1;
    }
  }
}

TEST(WaterBalance, TheFirstMonthReadsAsTheModelsExampleWithoutGrouping) {
  std::string out;
  TabTextWriter writer(out, ",", "\n");
  const std::vector<double> rainfall = {0.1};
  writeWaterBalance(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}}, 1, rainfall, writer);
  const std::vector<std::string> row = split(lines(out)[1]);
  EXPECT_EQ(row,
            (std::vector<std::string>{"1", "0,1", "1000000", "500000", "100000", "50000", "25000",
                                      "1250", "101250", "0,03780241935483871", "0,038"}));
}

TEST(WaterBalance, ForTheRunOfASelectedRowOnly) {
  FlowRows rows;
  rows.startRun(RunInputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 0.038, 0.1);
  rows.append(2, 0.076, 0.1);
  rows.startRun(RunInputs{true, {10, 0, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 0.038, 0.1);
  rows.append(2, 0.057, 0.05);
  rows.append(3, 0.058, 0);
  // Row 3 is the second run's second month, yet the whole run is written: a header and three
  // months.
  const std::vector<std::string> second = lines(runBalanceText(rows, 3, ".", "\n"));
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(split(second[2])[1], "0.05");
  EXPECT_EQ(split(second[3])[10], "0.058");
  EXPECT_EQ(lines(runBalanceText(rows, 0, ".", "\n")).size(), 3u);
  const std::string sylk = runBalanceSylk(rows, 4);
  // In SYLK Y is the row and X the column, so this is the first month's V under the header; an E
  // record ends the file.
  EXPECT_NE(sylk.find("C;Y2;X3;K1000000\r\n"), std::string::npos) << sylk;
  EXPECT_EQ(sylk.substr(sylk.size() - 3), "E\r\n");
}

}  // namespace
}  // namespace tolvaru
