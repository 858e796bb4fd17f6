/*
 * Checks the monthly basin calculation and the text of its result line. A state made from the
 * inputs is passed through `stepMonth` once a month, which updates the surface and ground stores
 * in place and returns the flow rounded to three decimals. Months must therefore run in order on
 * one state, since each starts from the stores the last one left.
 */
#include "model/basin.h"

#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

struct BasinCase {
  const char* name;
  BasinInputs inputs;
  std::vector<double> rainfall;  // one per month
  // Needs an entry for each month in `rainfall`, since the test indexes both with the same
  // counter.
  std::vector<double> reported;
};

class StepMonthTest : public ::testing::TestWithParam<BasinCase> {};

TEST_P(StepMonthTest, ReportsMonthlyFlow) {
  const BasinCase& c = GetParam();
  BasinState state = initialState(c.inputs);
  for (std::size_t m = 0; m < c.rainfall.size(); ++m) {
    // Compared exactly, so the returned flow must be the very double that the three-decimal
    // literal gives.
    EXPECT_EQ(stepMonth(state, c.inputs, c.rainfall[m]), c.reported[m]) << "month " << m + 1;
  }
}

// VariableRain leaves the inputs' own rainfall at 0, so it passes only if the month's argument is
// used. NegativeRain mirrors SmallBasin's first two months, so rounding must treat both signs
// alike.
INSTANTIATE_TEST_SUITE_P(
    Table, StepMonthTest,
    ::testing::Values(
        BasinCase{"AllZero", {0, 0, 0, 0, 0, 0, 0}, {0, 0}, {0, 0}},
        BasinCase{
            "SmallBasin", {10, 0.1, 0.2, 0.1, 0.05, 0, 0}, {0.1, 0.1, 0.1}, {0.038, 0.076, 0.115}},
        BasinCase{"StoredWater",
                  {25, 0.08, 0.3, 0.2, 0.1, 1e6, 5e5},
                  {0.08, 0.08, 0.08},
                  {0.25, 0.373, 0.5}},
        BasinCase{"NegativeRain", {10, -0.1, 0.2, 0.1, 0.05, 0, 0}, {-0.1, -0.1}, {-0.038, -0.076}},
        BasinCase{"VariableRain", {10, 0, 0.2, 0.1, 0.05, 0, 0}, {0.1, 0.05}, {0.038, 0.057}}),
    testing::CaseName());

// Month 1 sends out 0.2 × 500000 = 100000 from the surface, yet the store stays at 500000 and
// month 2 adds its full half million.
TEST(StepMonth, CarriesUnroundedStoresAndNeverDrainsThem) {
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  BasinState state = initialState(inputs);
  stepMonth(state, inputs, inputs.rainfall);
  EXPECT_EQ(state.surface, 500000.0);
  EXPECT_EQ(state.ground, 25000.0);
  stepMonth(state, inputs, inputs.rainfall);
  EXPECT_EQ(state.surface, 1000000.0);
  EXPECT_EQ(state.ground, 75000.0);
  stepMonth(state, inputs, inputs.rainfall);
  EXPECT_EQ(state.surface, 1500000.0);
  EXPECT_EQ(state.ground, 150000.0);
}

TEST(StepMonth, GroundwaterGrowsWithoutRain) {
  const BasinInputs inputs{10, 0, 0.2, 0.1, 0.05, 1000, 0};
  BasinState state = initialState(inputs);
  stepMonth(state, inputs, 0.0);
  stepMonth(state, inputs, 0.0);
  EXPECT_EQ(state.surface, 1000.0);
  EXPECT_EQ(state.ground, 100.0);  // two months of half of 0.1 × 1000
}

// A flow that isn't negative gets a space where the minus would stand. Trailing zeros are dropped,
// and a large month is written without grouping or exponent.
TEST(FormatFlowLine, WritesMonthLiteralAndFlow) {
  EXPECT_EQ(formatFlowLine(1, 0.038), " 1. AY   için debi (m3/sn) =  0.038");
  EXPECT_EQ(formatFlowLine(12, 0.0), " 12. AY   için debi (m3/sn) =  0");
  EXPECT_EQ(formatFlowLine(2, -0.076), " 2. AY   için debi (m3/sn) = -0.076");
  EXPECT_EQ(formatFlowLine(1000000, 0.25), " 1000000. AY   için debi (m3/sn) =  0.25");
}

}  // namespace
}  // namespace tolvaru
