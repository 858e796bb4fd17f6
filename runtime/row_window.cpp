/*
 * Picks which rows of a long list are exposed.
 */
#include "runtime/row_window.h"

#include <algorithm>

namespace tolvaru {

RowWindow rowWindow(int count, int current, bool currentInView, int firstInView) {
  if (count <= kMostRowChildren) return RowWindow{0, count};
  const int anchor = current >= 0 && currentInView ? current : firstInView;
  constexpr int kStep = kMostRowChildren / 2;
  // For 5000 rows, anchors 1000 to 1499 all give rows 750 to 1749.
  const int first = std::clamp(anchor / kStep * kStep - kStep / 2, 0, count - kMostRowChildren);
  return RowWindow{first, first + kMostRowChildren};
}

}  // namespace tolvaru
