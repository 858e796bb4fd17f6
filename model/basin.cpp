#include "model/basin.h"

#include "runtime/numbers.h"

#include <string_view>

namespace tolvaru {
namespace {

constexpr std::int64_t kSquareMetresPerSquareKilometre = 1'000'000;
constexpr std::int64_t kSecondsPerMonth = 2'678'400;  // 31 days for every month
constexpr double kRainShareToSurface = 0.5;
constexpr double kInfiltrationShareToGround = 0.5;
constexpr std::string_view kFlowLineMiddle = ". AY   için debi (m3/sn) = ";

}  // namespace

BasinState initialState(const BasinInputs& inputs) {
  return BasinState{inputs.initialSurface, inputs.initialGround};
}

double stepMonth(BasinState& state, const BasinInputs& inputs, double rainfall) {
  const double rainVolume =
      (inputs.area * rainfall) * static_cast<double>(kSquareMetresPerSquareKilometre);
  state.surface = state.surface + kRainShareToSurface * rainVolume;
  const double surfaceOutflow = inputs.coefficient1 * state.surface;
  const double infiltration = inputs.coefficient2 * state.surface;
  state.ground = state.ground + kInfiltrationShareToGround * infiltration;
  const double groundOutflow = inputs.coefficient3 * state.ground;
  const double monthlyOutflow = surfaceOutflow + groundOutflow;
  const double flow = monthlyOutflow / static_cast<double>(kSecondsPerMonth);
  return roundTo(flow, kFlowDecimals);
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
