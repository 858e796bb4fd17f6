#pragma once

#include <cstdint>
#include <string>

namespace tolvaru {

// The seven numbers a run starts from, in the order of the window's fields.
struct BasinInputs {
  double area;            // km²
  double rainfall;        // depth of one month's rain, m
  double coefficient1;    // share of surface storage that flows off
  double coefficient2;    // share of surface storage that infiltrates
  double coefficient3;    // share of groundwater storage that flows off
  double initialSurface;  // m³
  double initialGround;   // m³
};

// Storage carried from month to month within one run, unrounded, in m³.
struct BasinState {
  double surface;
  double ground;
};

inline constexpr int kFlowDecimals = 3;

BasinState initialState(const BasinInputs& inputs);

// Advances the stores by one month of `rainfall` and returns the month's
// outflow in m³/s, rounded to kFlowDecimals. The outflows are reported only:
// they are never taken out of the stores.
double stepMonth(BasinState& state, const BasinInputs& inputs, double rainfall);

// The results-list line for month `month` reporting `reported` m³/s.
std::string formatFlowLine(std::int64_t month, double reported);

// Appends the same line to `out`, for callers that pack many lines together.
void appendFlowLine(std::string& out, std::int64_t month, double reported);

}  // namespace tolvaru
