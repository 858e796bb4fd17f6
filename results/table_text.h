#pragma once

#include "results/flow_rows.h"
#include "runtime/table_writer.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// "Tablo olarak kopyala": first one row per run (Hesaplama; Yağış, "sabit"
// or "değişken"; the seven inputs as read, under their labels), a blank
// line, then one row per month (Hesaplama, Ay, Yağış (m3/m2/ay), Debi
// (m3/sn) with three decimals). Runs are counted from 1.
void writeResultsTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                       TableWriter& writer);

// The same as tab-separated text, as SYLK and as HTML.
std::string resultsTableText(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator, std::string_view lineEnd);
std::string resultsTableSylk(const FlowRows& rows, std::span<const std::string_view> inputLabels);
std::string resultsTableHtml(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator);

// "Su bütçesini kopyala": the water balance of the run that `row` belongs
// to, recomputed from what the run was run with; as tab-separated text (the
// system's separator, no grouping), as SYLK and as HTML.
void writeRunBalance(const FlowRows& rows, std::size_t row, TableWriter& writer);

// What the water balance of a run is written from, apart from the list: a
// copy written from it later writes the run as it was when copied.
struct RunBalance {
  RunInputs inputs;
  std::int64_t firstMonth;
  std::vector<double> rainfall;  // each month's, from firstMonth on
};
RunBalance runBalance(const FlowRows& rows, std::size_t row);
void writeRunBalance(const RunBalance& balance, TableWriter& writer);
std::string runBalanceText(const FlowRows& rows, std::size_t row, std::string_view decimalSeparator,
                           std::string_view lineEnd);
std::string runBalanceSylk(const FlowRows& rows, std::size_t row);
std::string runBalanceHtml(const FlowRows& rows, std::size_t row,
                           std::string_view decimalSeparator);

}  // namespace tolvaru
