/*
 * Recomputes a run month by month and writes a header row and then one row per month to the
 * writer; an empty `rainfall` leaves just the header row.
 */
#include "results/water_balance.h"

#include "model/basin.h"

#include <array>
#include <string_view>

namespace tolvaru {
namespace {

// In the order writeWaterBalance fills a row: the month, the nine quantities of its inner loop,
// the reported flow.
constexpr std::array<std::string_view, 11> kHeaders = {
    "Ay",     "Yağış (m3/m2/ay)", "V (m3)", "S (m3)",    "Qs (m3)",     "I (m3)",
    "G (m3)", "Qg (m3)",          "T (m3)", "Q (m3/sn)", "Debi (m3/sn)"};

}  // namespace

void writeWaterBalance(const RunInputs& run, std::int64_t firstMonth,
                       std::span<const double> rainfall, TableWriter& writer) {
  for (std::string_view header : kHeaders) writer.text(header);
  writer.endRow();
  const BasinInputs& inputs = run.basin;
  BasinState state = initialState(inputs);
  std::int64_t month = firstMonth;
  for (double monthRainfall : rainfall) {
    const MonthBalance b = monthBalance(state, inputs, monthRainfall);
    // The stores this month ends with are what the next one starts from.
    state = BasinState{b.surface, b.ground};
    writer.whole(static_cast<std::size_t>(month++));
    for (double quantity : {monthRainfall, b.rainVolume, b.surface, b.surfaceOutflow,
                            b.infiltration, b.ground, b.groundOutflow, b.monthlyOutflow, b.flow}) {
      writer.number(quantity, -1);
    }
    writer.number(b.reported, kFlowDecimals);
    writer.endRow();
  }
}

}  // namespace tolvaru
