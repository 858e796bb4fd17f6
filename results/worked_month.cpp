/*
 * Explains one row of the flow list as lines of text, each step with its formula, numbers and
 * result. The month's starting stores are not looked up but rebuilt by running the model from the
 * start of the row's run, and the same balance then supplies every number in the lines. The rows
 * before and after are found separately, so a caller can refresh them without writing the text
 * again.
 */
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

// The units carry their own leading space, because stepLine() appends them straight after the
// number.
constexpr std::string_view kCubicMetres = " m³";
constexpr std::string_view kFlowUnit = " m³/sn";
constexpr std::string_view kNote = "Not: ";

// The significant digits a month's numbers are written with: what a few
// steps of double arithmetic keep of the inputs' digits, without the binary
// tails of its roundings ("233.100", not "233.100,00000000003").
constexpr int kWorkedDigits = 12;

// Groups the digits without going through a double: 1234 becomes "1.234" where the group separator
// is ".".
std::string wholeNumber(std::int64_t value, const NumberFormat& format) {
  return groupedDigits(std::to_string(value), format.groupSeparator);
}

// The state a month starts from and its balance, computed from the run's
// start as the water balance copy computes it.
struct MonthSteps {
  // The stores before the month's rain is added; balance.surface and balance.ground are the stores
  // after it.
  BasinState start;
  MonthBalance balance;
};

// Replays the run up to the row, so the cost grows with the row's position in its run. For a run's
// first row the loop does not execute and the start is initialState().
MonthSteps stepsOf(const FlowRows& rows, std::size_t row) {
  const std::size_t run = rows.runOf(row);
  const RunInputs& given = rows.runInputs(run);
  const BasinInputs& inputs = given.basin;
  BasinState state = initialState(inputs);
  // The months before carry only their stores: no flow of theirs is rounded.
  for (std::size_t r = rows.runStart(run); r < row; ++r) {
    // A constant run's rainfall is its field's, without a lookup per month.
    const double rainfall = given.variableRainfall ? rows.rainfall(r) : inputs.rainfall;
    // Each month's closing stores are the next month's opening ones, so the months must be taken
    // in order and none skipped.
    const MonthBalance b = unroundedBalance(state, inputs, rainfall);
    state = BasinState{b.surface, b.ground};
  }
  // Only the explained month goes through monthBalance(), whose reported flow the text needs.
  return MonthSteps{state, monthBalance(state, inputs, rows.rainfall(row))};
}

// "name = formula = numbers = result unit".
std::string stepLine(std::string_view name, std::string_view formula, const std::string& numbers,
                     const std::string& result, std::string_view unit) {
  // For example, name "Qs", formula "K1 × S", numbers "0,2 × 50", result "10" and unit " m³" give
  // "Qs = K1 × S = 0,2 × 50 = 10 m³".
  std::string line(name);
  line.append(" = ").append(formula).append(" = ").append(numbers).append(" = ");
  line.append(result).append(unit);
  return line;
}

}  // namespace

// Runs are indexed from 0 but named from 1, so the rows of run 0 are headed "1. hesaplama". The
// month number comes from the row as it is.
std::string workedMonthName(const FlowRows& rows, std::size_t row, const NumberFormat& format) {
  return wholeNumber(static_cast<std::int64_t>(rows.runOf(row) + 1), format) + ". hesaplama, " +
         wholeNumber(rows.month(row), format) + ". ay";
}

WorkedMonth workedMonth(const FlowRows& rows, std::size_t row, std::size_t shownRows,
                        const NumberFormat& format) {
  // Inputs and intermediate results share this precision, so a number reads the same in each line
  // that repeats it.
  const auto n = [&format](double value) {
    return significantNumber(value, kWorkedDigits, format);
  };
  const std::size_t run = rows.runOf(row);
  const RunInputs& given = rows.runInputs(run);
  const BasinInputs& in = given.basin;
  const double rainfall = rows.rainfall(row);
  const MonthSteps steps = stepsOf(rows, row);
  const MonthBalance& b = steps.balance;

  WorkedMonth month;
  std::vector<std::string>& lines = month.lines;
  lines.push_back(
      workedMonthName(rows, row, format) + " (" +
      std::string(given.variableRainfall ? kVariableRainfallName : kConstantRainfallName) +
      " yağış)");
  const auto values = inputValues(in);
  for (std::size_t i = 0; i < kInputCount; ++i) {
    std::string line = fieldName(kInputLabels[i]) + ": ";
    // A variable run does not use the rainfall field, so the line gives the month's own rainfall
    // instead of the field's value.
    if (i == kRainfallInput && given.variableRainfall) {
      line += std::string(kVariableRainfallName) + "; bu ay " + n(rainfall);
    } else {
      line += n(values[i]);
    }
    lines.push_back(std::move(line));
  }
  lines.push_back("Ayın başında S = " + n(steps.start.surface) + std::string(kCubicMetres) +
                  "; G = " + n(steps.start.ground) + std::string(kCubicMetres));
  const std::string squareMetres = n(static_cast<double>(kSquareMetresPerSquareKilometre));
  const std::string seconds = n(static_cast<double>(kSecondsPerMonth));
  const std::string rainShare = n(kRainShareToSurface);
  const std::string infiltrationShare = n(kInfiltrationShareToGround);
  // The lines follow the order of the calculation, since each one uses results of those above.
  // With A = 2 and P = 0.05, V is 2 × 0.05 × 1000000 = 100000 m³.
  lines.push_back(stepLine("V", "A × P × " + squareMetres,
                           n(in.area) + " × " + n(rainfall) + " × " + squareMetres, n(b.rainVolume),
                           kCubicMetres));
  lines.push_back(stepLine("S", "S + " + rainShare + " × V",
                           n(steps.start.surface) + " + " + rainShare + " × " + n(b.rainVolume),
                           n(b.surface), kCubicMetres));
  lines.push_back(stepLine("Qs", "K1 × S", n(in.coefficient1) + " × " + n(b.surface),
                           n(b.surfaceOutflow), kCubicMetres));
  lines.push_back(stepLine("I", "K2 × S", n(in.coefficient2) + " × " + n(b.surface),
                           n(b.infiltration), kCubicMetres));
  lines.push_back(
      stepLine("G", "G + " + infiltrationShare + " × I",
               n(steps.start.ground) + " + " + infiltrationShare + " × " + n(b.infiltration),
               n(b.ground), kCubicMetres));
  lines.push_back(stepLine("Qg", "K3 × G", n(in.coefficient3) + " × " + n(b.ground),
                           n(b.groundOutflow), kCubicMetres));
  lines.push_back(std::string(kNote) +
                  "Bu modelde Qs ve Qg, S ve G depolarından çıkarılmaz; bu yüzden yağış ve "
                  "katsayılar sıfırdan büyükse depolar yalnızca büyür.");
  lines.push_back(stepLine("T", "Qs + Qg", n(b.surfaceOutflow) + " + " + n(b.groundOutflow),
                           n(b.monthlyOutflow), kCubicMetres));
  // Q with all its digits: the reported flow is rounded from them.
  lines.push_back(stepLine("Q", "T / " + seconds, n(b.monthlyOutflow) + " / " + seconds,
                           significantNumber(b.flow, kShortestDigits, format), kFlowUnit));
  lines.push_back(std::string(kNote) + seconds + " sn = " + wholeNumber(kDaysPerMonth, format) +
                  " gün × " + wholeNumber(kSecondsPerDay, format) + " sn; bu modelde her ay " +
                  wholeNumber(kDaysPerMonth, format) + " gündür.");
  const std::string decimals = std::to_string(kFlowDecimals);
  // Uses b.reported, the rounded flow, not b.flow, so that it can be compared with the list's line
  // below.
  lines.push_back("Debi (" + decimals + " ondalık) = " + formattedNumber(b.reported, format) +
                  std::string(kFlowUnit));
  lines.push_back(std::string(kNote) + "Debi, " + decimals +
                  " ondalık basamağa yuvarlanmış Q değeridir; listede bu değer yazılır.");
  lines.push_back("Listede:" + rows.text(row));

  // Assigns only the base part of month; the lines gathered above stay.
  static_cast<MonthNeighbours&>(month) = neighbourRows(rows, row, shownRows);
  return month;
}

MonthNeighbours neighbourRows(const FlowRows& rows, std::size_t row, std::size_t shownRows) {
  const std::size_t run = rows.runOf(row);
  MonthNeighbours neighbours;
  // The row before needs no check against shownRows, because row itself is below it.
  if (row > rows.runStart(run)) neighbours.previousRow = row - 1;
  // Both limits are exclusive. In a run of rows 10 to 14 with 13 rows shown, row 12 has no next
  // row, as 13 < min(15, 13) fails; once 14 rows are shown, its next row is 13.
  if (row + 1 < std::min(rows.runEnd(run), shownRows)) neighbours.nextRow = row + 1;
  return neighbours;
}

// The separator goes between lines only: nothing follows the last one, and no lines give an empty
// text.
std::string joinedLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) text.append(lineEnd);
    text.append(lines[i]);
  }
  return text;
}

}  // namespace tolvaru
