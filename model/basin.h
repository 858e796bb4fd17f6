#pragma once

#include <array>
#include <cstddef>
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

// The inputs in the order of the window's fields, for what reads or lists
// them by position: the fields a run reads, a results table's columns.
inline constexpr std::array<double BasinInputs::*, 7> kInputOrder = {
    &BasinInputs::area,         &BasinInputs::rainfall,     &BasinInputs::coefficient1,
    &BasinInputs::coefficient2, &BasinInputs::coefficient3, &BasinInputs::initialSurface,
    &BasinInputs::initialGround};
inline constexpr std::size_t kInputCount = kInputOrder.size();
inline constexpr std::size_t kRainfallInput = 1;  // the rainfall's position among the inputs
static_assert(kInputOrder[kRainfallInput] == &BasinInputs::rainfall);

// The inputs from their values in field order, and back.
BasinInputs toBasinInputs(const std::array<double, kInputCount>& values);
std::array<double, kInputCount> inputValues(const BasinInputs& inputs);

// Storage carried from month to month within one run, unrounded, in m³.
struct BasinState {
  double surface;
  double ground;
};

inline constexpr int kFlowDecimals = 3;

// The model's constants: m² in a km², the shares of the month's rain volume
// and of its infiltration that enter the stores, and the seconds of every
// month: each month has 31 days.
inline constexpr std::int64_t kSquareMetresPerSquareKilometre = 1'000'000;
inline constexpr double kRainShareToSurface = 0.5;
inline constexpr double kInfiltrationShareToGround = 0.5;
inline constexpr std::int64_t kDaysPerMonth = 31;
inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr std::int64_t kSecondsPerMonth = kDaysPerMonth * kSecondsPerDay;

// One month's water balance, each quantity as the month's steps give it.
struct MonthBalance {
  double rainVolume;      // V, m³
  double surface;         // S after the month's rain, m³
  double surfaceOutflow;  // Qs, m³
  double infiltration;    // I, m³
  double ground;          // G after the month's infiltration, m³
  double groundOutflow;   // Qg, m³
  double monthlyOutflow;  // T = Qs + Qg, m³
  double flow;            // Q = T / seconds of a month, m³/s, unrounded
  double reported;        // Q rounded to kFlowDecimals
};

BasinState initialState(const BasinInputs& inputs);

// The balance of the month after `state` with `rainfall`; the state itself
// is left as it is.
MonthBalance monthBalance(const BasinState& state, const BasinInputs& inputs, double rainfall);
// The same balance without its reported flow (left 0): what carrying the
// stores through many months needs, without rounding each month's flow.
MonthBalance unroundedBalance(const BasinState& state, const BasinInputs& inputs, double rainfall);

// Advances the stores by one month of `rainfall` and returns the month's
// outflow in m³/s, rounded to kFlowDecimals. The outflows are reported only:
// they are never taken out of the stores.
// It is the month's balance, kept.
double stepMonth(BasinState& state, const BasinInputs& inputs, double rainfall);

// The results-list line for month `month` reporting `reported` m³/s.
std::string formatFlowLine(std::int64_t month, double reported);

// Appends the same line to `out`, for callers that pack many lines together.
void appendFlowLine(std::string& out, std::int64_t month, double reported);

}  // namespace tolvaru
