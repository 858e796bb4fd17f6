#include "results/worked_month.h"

#include "model/basin.h"
#include "results/run_inputs.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tolvaru {
namespace {

// The model's constants, as the steps name them.
constexpr double kSquareMetresPerKm2 = 1'000'000;
constexpr double kShareToStore = 0.5;
constexpr double kSecondsOfMonth = 2'678'400;

constexpr std::string_view kCubicMetres = " m³";
constexpr std::string_view kFlowUnit = " m³/sn";

std::string wholeNumber(std::int64_t value, const NumberFormat& format) {
  return groupedDigits(std::to_string(value), format.groupSeparator);
}

// The state a month starts from and its balance, computed from the run's
// start as the water balance copy computes it.
struct MonthSteps {
  BasinState start;
  MonthBalance balance;
};

MonthSteps stepsOf(const FlowRows& rows, std::size_t row) {
  const std::size_t run = rows.runOf(row);
  const BasinInputs& inputs = rows.runInputs(run).basin;
  BasinState state = initialState(inputs);
  MonthSteps steps{state, {}};
  for (std::size_t r = rows.runStart(run); r <= row; ++r) {
    steps.start = state;
    steps.balance = monthBalance(state, inputs, rows.rainfall(r));
    state = BasinState{steps.balance.surface, steps.balance.ground};
  }
  return steps;
}

// "name = formula = numbers = result unit".
std::string stepLine(std::string_view name, std::string_view formula, const std::string& numbers,
                     const std::string& result, std::string_view unit) {
  std::string line(name);
  line.append(" = ").append(formula).append(" = ").append(numbers).append(" = ");
  line.append(result).append(unit);
  return line;
}

}  // namespace

std::string workedNumber(double value, const NumberFormat& format) {
  std::string text = shortestText(value, format.decimalSeparator);
  if (text.find('E') != std::string::npos) return text;
  return groupedDigits(std::move(text), format.groupSeparator);
}

WorkedMonth workedMonth(const FlowRows& rows, std::size_t row, std::size_t shownRows,
                        const NumberFormat& format) {
  const auto n = [&format](double value) { return workedNumber(value, format); };
  const std::size_t run = rows.runOf(row);
  const RunInputs& given = rows.runInputs(run);
  const BasinInputs& in = given.basin;
  const double rainfall = rows.rainfall(row);
  const MonthSteps steps = stepsOf(rows, row);
  const MonthBalance& b = steps.balance;

  WorkedMonth month;
  std::vector<std::string>& lines = month.lines;
  lines.push_back(wholeNumber(static_cast<std::int64_t>(run + 1), format) + ". hesaplama, " +
                  wholeNumber(rows.month(row), format) + ". ay (" +
                  (given.variableRainfall ? "değişken" : "sabit") + " yağış)");
  const auto values = inputValues(in);
  for (std::size_t i = 0; i < kInputCount; ++i) {
    std::string line = fieldName(kInputLabels[i]) + ": ";
    if (i == kRainfallInput && given.variableRainfall) {
      line += "değişken; bu ay " + n(rainfall);
    } else {
      line += n(values[i]);
    }
    lines.push_back(std::move(line));
  }
  lines.push_back("Ayın başında S = " + n(steps.start.surface) + std::string(kCubicMetres) +
                  "; G = " + n(steps.start.ground) + std::string(kCubicMetres));
  const std::string half = n(kShareToStore);
  lines.push_back(stepLine("V", "A × P × " + n(kSquareMetresPerKm2),
                           n(in.area) + " × " + n(rainfall) + " × " + n(kSquareMetresPerKm2),
                           n(b.rainVolume), kCubicMetres));
  lines.push_back(stepLine("S", "S + " + half + " × V",
                           n(steps.start.surface) + " + " + half + " × " + n(b.rainVolume),
                           n(b.surface), kCubicMetres));
  lines.push_back(stepLine("Qs", "K1 × S", n(in.coefficient1) + " × " + n(b.surface),
                           n(b.surfaceOutflow), kCubicMetres));
  lines.push_back(stepLine("I", "K2 × S", n(in.coefficient2) + " × " + n(b.surface),
                           n(b.infiltration), kCubicMetres));
  lines.push_back(stepLine("G", "G + " + half + " × I",
                           n(steps.start.ground) + " + " + half + " × " + n(b.infiltration),
                           n(b.ground), kCubicMetres));
  lines.push_back(stepLine("Qg", "K3 × G", n(in.coefficient3) + " × " + n(b.ground),
                           n(b.groundOutflow), kCubicMetres));
  lines.push_back(stepLine("T", "Qs + Qg", n(b.surfaceOutflow) + " + " + n(b.groundOutflow),
                           n(b.monthlyOutflow), kCubicMetres));
  lines.push_back(stepLine("Q", "T / " + n(kSecondsOfMonth),
                           n(b.monthlyOutflow) + " / " + n(kSecondsOfMonth), n(b.flow), kFlowUnit));
  lines.push_back("Debi (" + std::to_string(kFlowDecimals) + " ondalık) = " + n(b.reported) +
                  std::string(kFlowUnit));
  lines.push_back("Listede:" + rows.text(row));

  static_cast<MonthNeighbours&>(month) = neighbourRows(rows, row, shownRows);
  return month;
}

MonthNeighbours neighbourRows(const FlowRows& rows, std::size_t row, std::size_t shownRows) {
  const std::size_t run = rows.runOf(row);
  MonthNeighbours neighbours;
  if (row > rows.runStart(run)) neighbours.previousRow = row - 1;
  if (row + 1 < std::min(rows.runEnd(run), shownRows)) neighbours.nextRow = row + 1;
  return neighbours;
}

std::string joinedLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) text.append(lineEnd);
    text.append(lines[i]);
  }
  return text;
}

}  // namespace tolvaru
