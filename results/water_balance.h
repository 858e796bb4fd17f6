#pragma once

#include "results/run_inputs.h"
#include "runtime/table_writer.h"

#include <cstdint>
#include <span>

namespace tolvaru {

// "Su bütçesini kopyala": a run's months again, recomputed from what the run
// was run with by the model's own month balance (the one each line was
// reported from): one row per month with Ay, Yağış, V, S, Qs, I, G, Qg, T
// (m³), Q (m³/s) unrounded, and the reported flow. `rainfall` holds each
// month's rainfall from `firstMonth` on.
void writeWaterBalance(const RunInputs& inputs, std::int64_t firstMonth,
                       std::span<const double> rainfall, TableWriter& writer);

}  // namespace tolvaru
