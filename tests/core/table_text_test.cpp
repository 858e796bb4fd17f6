#include "results/table_text.h"

#include "model/basin.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

namespace tolvaru {
namespace {

using testing::PrintTo;

// The rows a 3-month and then a 2-month run of the small basin give, the
// second with rainfall 0.05.
FlowRows twoRuns() {
  FlowRows rows(appendFlowLine);
  const BasinInputs first{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  BasinState state = initialState(first);
  for (std::int64_t m = 1; m <= 3; ++m) rows.append(m, stepMonth(state, first, first.rainfall));
  const BasinInputs second{10, 0.05, 0.2, 0.1, 0.05, 0, 0};
  state = initialState(second);
  for (std::int64_t m = 1; m <= 2; ++m) rows.append(m, stepMonth(state, second, second.rainfall));
  return rows;
}

TEST(TableText, NumbersRunsAndUsesTheLocalesSeparator) {
  EXPECT_EQ(tableText(twoRuns(), ",", "\n"),
            "Hesaplama\tAy\tDebi (m3/sn)\n1\t1\t0,038\n1\t2\t0,076\n1\t3\t0,115\n2\t1\t0,019\n"
            "2\t2\t0,038\n");
  EXPECT_EQ(tableText(twoRuns(), ".", "\r\n"),
            "Hesaplama\tAy\tDebi (m3/sn)\r\n1\t1\t0.038\r\n1\t2\t0.076\r\n1\t3\t0.115\r\n"
            "2\t1\t0.019\r\n2\t2\t0.038\r\n");
}

TEST(TableText, AnEmptyListIsTheHeaderAlone) {
  EXPECT_EQ(tableText(FlowRows(appendFlowLine), ",", "\n"), "Hesaplama\tAy\tDebi (m3/sn)\n");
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
    ::testing::Values(FixedCase{"Zero", 0.0, "0,000"}, FixedCase{"NegativeZero", -0.0, "0,000"},
                      FixedCase{"Small", 0.038, "0,038"}, FixedCase{"Half", 0.5, "0,500"},
                      FixedCase{"Whole", 12, "12,000"}, FixedCase{"Negative", -0.038, "-0,038"},
                      FixedCase{"Thousands", 233385836.694, "233385836,694"},
                      FixedCase{"Huge", 1e20, "100000000000000000000,000"}),
    testing::CaseName());

}  // namespace
}  // namespace tolvaru
