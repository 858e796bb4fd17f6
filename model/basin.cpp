/*
 * Carries two water stores, surface and ground, through the months of a run and words each month's
 * flow as a list line. A run takes its stores from initialState, then stepMonth replaces them
 * month after month, so months must be stepped in order. Only the reported flow is rounded; the
 * stores stay unrounded.
 */
#include "model/basin.h"

#include "runtime/numbers.h"

#include <string_view>

namespace tolvaru {
namespace {

constexpr std::string_view kFlowLineMiddle = ". AY   için debi (m3/sn) = ";

}  // namespace

BasinInputs toBasinInputs(const std::array<double, kInputCount>& values) {
  BasinInputs inputs{};
  for (std::size_t i = 0; i < kInputCount; ++i) inputs.*kInputOrder[i] = values[i];
  return inputs;
}

std::array<double, kInputCount> inputValues(const BasinInputs& inputs) {
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) values[i] = inputs.*kInputOrder[i];
  return values;
}

BasinState initialState(const BasinInputs& inputs) {
  return BasinState{inputs.initialSurface, inputs.initialGround};
}

MonthBalance unroundedBalance(const BasinState& state, const BasinInputs& inputs, double rainfall) {
  // Each step reads the one before, and nothing is subtracted from a store. With area 10, rain
  // 0.1, coefficients 0.2, 0.1 and 0.05 and empty stores: rain 1,000,000 m³, surface 500,000,
  // outflow 100,000, infiltration 50,000, ground 25,000, its outflow 1,250, so 101,250 / 2,678,400
  // gives 0.0378, reported as 0.038.
  MonthBalance b{};
  b.rainVolume = (inputs.area * rainfall) * static_cast<double>(kSquareMetresPerSquareKilometre);
  b.surface = state.surface + kRainShareToSurface * b.rainVolume;
  b.surfaceOutflow = inputs.coefficient1 * b.surface;
  b.infiltration = inputs.coefficient2 * b.surface;
  b.ground = state.ground + kInfiltrationShareToGround * b.infiltration;
  b.groundOutflow = inputs.coefficient3 * b.ground;
  b.monthlyOutflow = b.surfaceOutflow + b.groundOutflow;
  b.flow = b.monthlyOutflow / static_cast<double>(kSecondsPerMonth);
  return b;
}

MonthBalance monthBalance(const BasinState& state, const BasinInputs& inputs, double rainfall) {
  MonthBalance b = unroundedBalance(state, inputs, rainfall);
  b.reported = roundTo(b.flow, kFlowDecimals);
  return b;
}

double stepMonth(BasinState& state, const BasinInputs& inputs, double rainfall) {
  const MonthBalance balance = monthBalance(state, inputs, rainfall);
  state = BasinState{balance.surface, balance.ground};
  return balance.reported;
}

void appendFlowLine(std::string& out, std::int64_t month, double reported) {
  appendNumberText(out, static_cast<double>(month));
  out.append(kFlowLineMiddle);
  appendNumberText(out, reported);
}

std::string formatFlowLine(std::int64_t month, double reported) {
  std::string line;
  line.reserve(48);
  appendFlowLine(line, month, reported);
  return line;
}

}  // namespace tolvaru
