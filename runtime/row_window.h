#pragma once

namespace tolvaru {

// The rows of a long list that assistive tools see as its children. A list
// of a million rows cannot be handed out whole (a reader asking for every
// child would wait for a million interfaces), so the children are a window
// of at most kMostRowChildren rows around the current row, or around the
// rows in view when the current row is elsewhere, as large lists in other
// toolkits expose only the rows they have made.
inline constexpr int kMostRowChildren = 1000;

struct RowWindow {
  int first = 0;
  int end = 0;  // one past the last row
  bool holds(int row) const { return row >= first && row < end; }
};

// The window of a list of `count` rows whose current row is `current` (-1
// for none), shown or not, and whose first row in view is `firstInView`.
// It moves in steps of half its size, so that a reader moving row by row
// sees the same children most of the time.
RowWindow rowWindow(int count, int current, bool currentInView, int firstInView);

}  // namespace tolvaru
