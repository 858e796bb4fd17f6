#pragma once

#include "model/basin.h"
#include "results/flow_rows.h"
#include "results/run_inputs.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// A trial beside the runs in the hydrograph: inputs the user changes and
// sees at once, drawn as one more series. It is no run: it adds no line and
// no copy of the list holds it.
struct Trial {
  RunInputs inputs;
  std::int64_t months = 0;
  // A variable trial's monthly rainfall is that of the run it came from,
  // read from the list where the run keeps it, never copied: `rows` and the
  // run's index. Null for a constant trial.
  const FlowRows* rows = nullptr;
  std::size_t run = 0;
};

// The months a trial can span: a variable trial no more than its run has
// rainfall for, a constant one no more than the list could hold.
std::int64_t mostTrialMonths(const Trial& trial);

// The rainfall of month `month` (from 1): the run's for a variable trial,
// the trial's rainfall for a constant one.
double trialRainfall(const Trial& trial, std::int64_t month);

// The trial's reported flow of each month from 1, as a run with its inputs
// would report them (its months at most mostTrialMonths). Like a run, it
// stops before the first month whose flow is beyond a double.
std::vector<double> trialFlows(const Trial& trial);

// What a trial starts from: the run of the selected row, else the last run,
// else the form's fields as a run reads them (`fields`, with `fieldMonths`
// months).
Trial startingTrial(const FlowRows& rows, std::optional<std::size_t> selectedRow,
                    const std::array<double, kInputCount>& fields, std::int64_t fieldMonths);

// Where a chart's trial comes from and goes to: the form whose fields a
// trial from no run reads and "Alanlara aktar" writes (named `fields`, in
// input order), and the row selected in the results list.
struct TrialSource {
  FormHost* form = nullptr;
  std::array<std::string_view, kInputCount> fields{};
  std::function<std::optional<std::size_t>()> selectedRow;
};

// startingTrial from what `source` shows now: its selected row, and its
// form's fields with kTrialDefaultMonths months.
Trial startingTrial(const FlowRows& rows, const TrialSource& source);

// The trial of `source`'s fields as a run reads them, kTrialDefaultMonths
// months: where a trial starts from an empty list, and starts again after
// the list was cleared.
Trial fieldsTrial(const TrialSource& source);

// The text boxes the form's input labels (kInputLabels) stand for, in input
// order, as the form's table names them.
std::array<std::string_view, kInputCount> inputFields(const FormTable& form);

// How far the arrow keys (a step) and Page Up / Page Down (a page) move an
// input. The coefficients, shares from 0 to 1, move by 0.01 and 0.1. The
// other inputs (area, rainfall and the stores) move by a tenth and a whole
// of the value's decade: the power of ten at or below its magnitude, the one
// below that when stepping down from a power of ten itself (so 10 steps
// down to 9.9, not 9), and a typical size of the input where the value is
// 0 (1 km², 0.1 m, 1,000,000 m³). The stepped value lands on a whole
// multiple of the step, so that repeated steps never gather rounding noise.
struct InputStep {
  double step;
  double page;
};
InputStep inputStep(std::size_t input, double value, bool down);

// The value `steps` steps (negative: down) from `value`, `page` for pages.
double steppedInput(std::size_t input, double value, int steps, bool page);

// The trial panel's texts: the month count's label (the inputs are
// labelled as the form labels them, kInputLabels), the button that writes
// the trial into the form's fields, and the panel's name for screen readers.
inline constexpr std::string_view kTrialMonthsLabel = "Ay sayısı :";
inline constexpr std::string_view kCopyToFieldsCaption = "Alanlara aktar";
inline constexpr std::string_view kTrialPanelName = "Deneme girdileri";

// The month count moves by a month and a year.
inline constexpr std::int64_t kTrialMonthStep = 1;
inline constexpr std::int64_t kTrialMonthPage = 12;
// The month count a trial from the fields starts with.
inline constexpr std::int64_t kTrialDefaultMonths = 12;

// The text a field gets from the trial ("Alanlara aktar"): the shortest
// digits with "." as decimal point and no grouping that readNumber reads
// back to exactly the same double, so that a run of the fields runs this
// very trial; written out plainly ("1000000", "0.085"), in the exponent form
// ("1e20") only where the plain digits would be more than 15.
std::string fieldText(double value);

// The text a trial box shows: the same digits in the system's `format`,
// its decimal separator and its whole part grouped ("1.000.000", "0,085"
// in Turkish settings), as readTrialNumber reads them back.
std::string trialBoxText(double value, const NumberFormat& format);

}  // namespace tolvaru
