/*
 * Turns a results list into two kinds of table: the whole list, or the water balance of one run.
 * The content of each is written once, against the TableWriter interface, and the text, SYLK and
 * HTML functions differ only in the writer they pass and the string it fills. The balance first
 * gathers a run's inputs and rainfall into a RunBalance and writes from that, so the same code
 * serves a copy made at once and one written later.
 */
#include "results/table_text.h"

#include "model/basin.h"
#include "results/water_balance.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

constexpr std::string_view kRunHeader = "Hesaplama";
constexpr std::string_view kModeHeader = "Yağış";
constexpr std::string_view kConstantMode = kConstantRainfallName;
constexpr std::string_view kVariableMode = kVariableRainfallName;
constexpr std::array<std::string_view, 4> kRowHeaders = {"Hesaplama", "Ay", "Yağış (m3/m2/ay)",
                                                         "Debi (m3/sn)"};

}  // namespace

void writeResultsTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                       TableWriter& writer) {
  writer.text(kRunHeader);
  writer.text(kModeHeader);
  for (std::string_view label : inputLabels) writer.text(fieldName(label));
  writer.endRow();
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const RunInputs& inputs = rows.runInputs(run);
    writer.whole(run + 1);
    writer.text(inputs.variableRainfall ? kVariableMode : kConstantMode);
    const auto values = inputValues(inputs.basin);
    // Stops at the shorter of labels and values, so the cells stay under the headers written
    // above; with no labels a run's row holds just its number and its rainfall mode.
    for (std::size_t i = 0; i < inputLabels.size() && i < values.size(); ++i) {
      // A variable run asked for each month's rainfall: the field's value
      // was never used.
      if (i == kRainfallInput && inputs.variableRainfall) {
        writer.text(kVariableMode);
      } else {
        writer.number(values[i], -1);
      }
    }
    writer.endRow();
  }
  writer.endRow();  // the blank line between the two blocks

  for (std::string_view header : kRowHeaders) writer.text(header);
  writer.endRow();
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    // The month is read once per run and then counted up with the rows, which relies on a run's
    // months being consecutive: if a run starts at row 12 with month 1, row 14 is written as month
    // 3.
    std::int64_t month = rows.month(rows.runStart(run));
    for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row, ++month) {
      writer.whole(run + 1);
      writer.whole(static_cast<std::size_t>(month));
      writer.number(rows.rainfall(row), -1);
      writer.number(rows.value(row), kFlowDecimals);
      writer.endRow();
    }
  }
}

std::string resultsTableText(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator, std::string_view lineEnd) {
  std::string out;
  // An estimate to spare reallocations, not a limit: 1,000 rows with a one-character line end
  // reserve 256 + 1000 × 33 = 33,256 bytes, and the string still grows if the rows need more.
  out.reserve(256 + rows.size() * (32 + lineEnd.size()));
  TabTextWriter writer(out, decimalSeparator, lineEnd);
  writeResultsTable(rows, inputLabels, writer);
  return out;
}

std::string resultsTableSylk(const FlowRows& rows, std::span<const std::string_view> inputLabels) {
  std::string out;
  out.reserve(256 + rows.size() * 80);
  SylkWriter writer(out);
  writeResultsTable(rows, inputLabels, writer);
  // Ends the SYLK output, so it has to follow the last row and precede the return of the string.
  writer.finish();
  return out;
}

std::string resultsTableHtml(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator) {
  std::string out;
  HtmlTableWriter writer(out, decimalSeparator);
  writeResultsTable(rows, inputLabels, writer);
  writer.finish();
  return out;
}

// Every row of a run gives the same result, since `row` only serves to find the run; it must be a
// row the list holds. The inputs and the rainfall are copied, so the result no longer depends on
// the list.
RunBalance runBalance(const FlowRows& rows, std::size_t row) {
  const std::size_t run = rows.runOf(row);
  RunBalance balance{rows.runInputs(run), rows.month(rows.runStart(run)), {}};
  balance.rainfall.reserve(rows.runEnd(run) - rows.runStart(run));
  for (std::size_t r = rows.runStart(run); r < rows.runEnd(run); ++r) {
    balance.rainfall.push_back(rows.rainfall(r));
  }
  return balance;
}

void writeRunBalance(const RunBalance& balance, TableWriter& writer) {
  writeWaterBalance(balance.inputs, balance.firstMonth, balance.rainfall, writer);
}

void writeRunBalance(const FlowRows& rows, std::size_t row, TableWriter& writer) {
  // Goes through the copied form, so a balance written straight from the list cannot differ from
  // one written from a RunBalance.
  writeRunBalance(runBalance(rows, row), writer);
}

std::string runBalanceText(const FlowRows& rows, std::size_t row, std::string_view decimalSeparator,
                           std::string_view lineEnd) {
  std::string out;
  TabTextWriter writer(out, decimalSeparator, lineEnd);
  writeRunBalance(rows, row, writer);
  return out;
}

std::string runBalanceSylk(const FlowRows& rows, std::size_t row) {
  std::string out;
  SylkWriter writer(out);
  writeRunBalance(rows, row, writer);
  writer.finish();
  return out;
}

std::string runBalanceHtml(const FlowRows& rows, std::size_t row,
                           std::string_view decimalSeparator) {
  std::string out;
  HtmlTableWriter writer(out, decimalSeparator);
  writeRunBalance(rows, row, writer);
  writer.finish();
  return out;
}

}  // namespace tolvaru
