#pragma once

#include "runtime/numbers.h"

#include <functional>
#include <string>
#include <string_view>

namespace tolvaru {

// The few shapes and measures the hydrograph's layout and drawing share.

struct ChartPoint {
  double x, y;  // pixels from the drawing area's top-left corner
};

struct ChartRect {
  double left, top, width, height;
};

enum class ChartDash { solid, dashed, dotted, dashDotted };

// What the platform's text measures, in pixels: an average character
// width, a line height, and the width of a text (estimated from the
// average width when the platform gives none).
struct ChartMetrics {
  double characterWidth = 7;
  double lineHeight = 16;
  std::function<double(std::string_view)> textWidth;
  double widthOf(std::string_view text) const;
};

// How the locale writes numbers: the system's number format.
using ChartNumbers = NumberFormat;

}  // namespace tolvaru
