/*
 * Checks which slice of a long list is chosen around a row: a table of single cases fixes the
 * exact bounds, and a sweep over a million rows checks that the slice holds its row, keeps its
 * full size and moves only in half steps.
 */
#include "runtime/row_window.h"

#include <gtest/gtest.h>

namespace tolvaru {
namespace {

TEST(RowWindow, LiesAroundTheCurrentRowOrTheRowsInView) {
  struct Case {
    const char* name;
    int count, current;
    // When false, firstInView decides the window instead of current.
    bool currentInView;
    int firstInView;
    // end is one past the last row of the window.
    int first, end;
  };
  // Row 2600 is rounded down to the half step 2500, and a quarter window, 250, is taken off: 2250
  // to 3250. Row 4999 would give 4250 to 5250, so its window is moved back to 4000 to 5000.
  const Case cases[] = {
      {"a short list is whole", 10, 5, true, 0, 0, 10},
      {"an empty list has none", 0, -1, false, 0, 0, 0},
      {"a list of the most rows is whole", kMostRowChildren, 999, true, 0, 0, kMostRowChildren},
      {"one row more is cut", kMostRowChildren + 1, 0, true, 0, 0, kMostRowChildren},
      {"near the start", 5000, 10, true, 0, 0, 1000},
      {"around the current row", 5000, 2600, true, 0, 2250, 3250},
      {"around the rows in view when the current row is not", 5000, 2600, false, 4100, 3750, 4750},
      {"around the rows in view when there is no current row", 5000, -1, false, 1200, 750, 1750},
      {"kept within the list at its end", 5000, 4999, true, 0, 4000, 5000},
  };
  for (const Case& c : cases) {
    const RowWindow window = rowWindow(c.count, c.current, c.currentInView, c.firstInView);
    EXPECT_EQ(window.first, c.first) << c.name;
    EXPECT_EQ(window.end, c.end) << c.name;
  }
}

TEST(RowWindow, HoldsEveryCurrentRowOfALongListAndMovesByHalfSteps) {
  constexpr int kRows = 1'000'000;
  constexpr int kStep = kMostRowChildren / 2;
  // 997 shares no factor with the step of 500, so the rows tried fall at varied places within
  // their half steps.
  for (int row = 0; row < kRows; row += 997) {
    const RowWindow window = rowWindow(kRows, row, true, 0);
    ASSERT_TRUE(window.holds(row)) << row;
    ASSERT_EQ(window.end - window.first, kMostRowChildren) << row;
    // Rows of the same half step share the window.
    ASSERT_EQ(window.first, rowWindow(kRows, row / kStep * kStep, true, 0).first) << row;
  }
  const RowWindow last = rowWindow(kRows, kRows - 1, true, 0);
  EXPECT_TRUE(last.holds(kRows - 1));
  EXPECT_FALSE(last.holds(kRows));
  EXPECT_FALSE(last.holds(last.first - 1));
}

}  // namespace
}  // namespace tolvaru
