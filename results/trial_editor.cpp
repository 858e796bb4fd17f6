/*
 * Keeps an editable trial in step with the boxes, flows and chart that show it. Text typed into a
 * box is read as a number and handed to setValue(), which clamps or rejects it; a value that
 * differs from the one held replaces it and makes recompute() work out the flows again. Key steps
 * end in setValue() too. The held axis span is stored beside the flows and is set only by
 * holdAxis(), which start() calls again once the new flows exist.
 */
#include "results/trial_editor.h"

#include "results/chart_legend.h"
#include "runtime/pasted_series.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

// An empty part never matches: typedNumber() advances by the part's length, so a match on an empty
// group separator would loop forever.
bool startsWith(std::string_view text, std::size_t at, std::string_view part) {
  return !part.empty() && text.substr(at, part.size()) == part;
}

}  // namespace

std::optional<double> readTrialNumber(std::string_view text, const NumberFormat& format) {
  if (std::optional<double> system = readCellAs(text, format)) return system;
  // With "," as the system's decimal mark and "." as its group separator, "1.5" fails the first
  // read and gives 1.5 here. The system's reading wins where both fit, so "1.234" is 1234.
  const std::string other = format.decimalSeparator == "." ? "," : ".";
  return readCellAs(text, NumberFormat{other, ""});
}

TypedNumber typedNumber(std::string_view text, const NumberFormat& format) {
  if (readTrialNumber(text, format)) return TypedNumber::number;
  // Only the characters are checked, not their order: "1e" is unfinished, "12a" is junk.
  // Separators are matched as whole strings because they may be longer than one byte.
  for (std::size_t at = 0; at < text.size();) {
    if (startsWith(text, at, format.decimalSeparator)) {
      at += format.decimalSeparator.size();
    } else if (startsWith(text, at, format.groupSeparator)) {
      at += format.groupSeparator.size();
    } else if (std::string_view("0123456789.,+-eE").find(text[at]) != std::string_view::npos ||
               kIgnoredBlanks.find(text[at]) != std::string_view::npos) {
      ++at;
    } else {
      return TypedNumber::junk;
    }
  }
  return TypedNumber::unfinished;
}

std::int64_t clampedMonths(double value, std::int64_t most) {
  // std::clamp would pass NaN through, and casting NaN to an integer is undefined. Otherwise 12.7
  // gives 12, and -0.5 floors to -1 and gives 0.
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::floor(value), 0.0, static_cast<double>(most)));
}

void TrialEditor::start(const Trial& trial, const NumberFormat& format) {
  trial_ = trial;
  format_ = format;
  // mostMonths() reads trial_, so the trial is stored before its months are clamped. recompute()
  // must precede holdAxis(), which measures the new flows.
  trial_.months = clampedMonths(static_cast<double>(trial_.months), mostMonths());
  recompute();
  holdAxis(axisHeld_);
}

void TrialEditor::listCleared(const TrialSource& source) { start(fieldsTrial(source), format_); }

void TrialEditor::holdAxis(bool held) {
  axisHeld_ = held;
  chart_.heldFlows.reset();
  if (!held) return;
  ChartTrial::FlowSpan span;
  // With no flows a default span is stored, so heldFlows is set whenever the axis is held.
  if (!flows_.empty()) {
    const auto [low, high] = std::minmax_element(flows_.begin(), flows_.end());
    span = ChartTrial::FlowSpan{*low, *high};
  }
  chart_.heldFlows = span;
}

TrialEditor::Typed TrialEditor::type(std::size_t box, std::string_view typedText) {
  Typed typed;
  if (!enabled(box)) return typed;
  const std::optional<double> value = read(typedText);
  if (!value) return typed;  // not (yet) a number: the trial stays as it was
  // The two results are independent: "12.7" typed while the trial has 12 months changes nothing,
  // yet the box must show "12".
  typed.changed = setValue(box, *value);
  typed.shown = correctedText(box, typedText);
  return typed;
}

std::optional<std::string> TrialEditor::correctedText(std::size_t box,
                                                      std::string_view typedText) const {
  if (box != kTrialMonthsBox) return std::nullopt;
  const std::optional<double> value = read(typedText);
  if (!value) return std::nullopt;
  const std::int64_t months = clampedMonths(*value, mostMonths());
  if (static_cast<double>(months) == *value) return std::nullopt;
  return std::to_string(months);
}

bool TrialEditor::setValue(std::size_t box, double value) {
  // enabled() accepts an index past the last box, so the bound is checked before values[box] is
  // reached.
  if (!enabled(box) || box >= kTrialBoxCount) return false;
  if (box == kTrialMonthsBox) {
    const std::int64_t months = clampedMonths(value, mostMonths());
    if (months == trial_.months) return false;
    trial_.months = months;
  } else {
    if (!std::isfinite(value)) return false;
    std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
    // 0 and -0 compare equal, so the sign is compared too and going from one to the other counts
    // as a change.
    if (values[box] == value && std::signbit(values[box]) == std::signbit(value)) return false;
    values[box] = value;
    trial_.inputs.basin = toBasinInputs(values);
  }
  recompute();
  return true;
}

bool TrialEditor::step(std::size_t box, int steps, bool page) {
  if (box == kTrialMonthsBox) {
    const std::int64_t by = page ? kTrialMonthPage : kTrialMonthStep;
    // setValue() does the clamping: a step down from 0 asks for -1, gets 0 and reports no change.
    return setValue(box, static_cast<double>(trial_.months + steps * by));
  }
  if (!enabled(box)) return false;
  return setValue(box, steppedInput(box, value(box), steps, page));
}

double TrialEditor::value(std::size_t box) const {
  if (box == kTrialMonthsBox) return static_cast<double>(trial_.months);
  // The index is not checked, so box must be below kTrialBoxCount.
  return inputValues(trial_.inputs.basin)[box];
}

double TrialEditor::valueOfText(std::size_t box, std::string_view typedText) const {
  const std::optional<double> read = this->read(typedText);
  if (!read) return value(box);
  return box == kTrialMonthsBox ? static_cast<double>(clampedMonths(*read, mostMonths())) : *read;
}

std::string TrialEditor::text(std::size_t box) const { return textOf(box, value(box)); }

std::string TrialEditor::textOf(std::size_t box, double value) const {
  if (box == kTrialMonthsBox) return std::to_string(clampedMonths(value, mostMonths()));
  if (!enabled(box)) return std::string(kVariableCell);
  return trialBoxText(value, format_);
}

bool TrialEditor::enabled(std::size_t box) const {
  return box != kRainfallInput || !trial_.inputs.variableRainfall;
}

std::array<std::string, kInputCount> TrialEditor::fieldTexts() const {
  const std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
  std::array<std::string, kInputCount> texts;
  for (std::size_t i = 0; i < kInputCount; ++i) texts[i] = fieldText(values[i]);
  return texts;
}

void TrialEditor::copyToFields(const TrialSource& source) const {
  if (source.form == nullptr) return;
  const std::array<std::string, kInputCount> texts = fieldTexts();
  for (std::size_t i = 0; i < kInputCount; ++i)
    source.form->setControlText(source.fields[i], texts[i]);
}

std::string holdAxisText() {
  // The letter must occur in the caption, or the second substr() throws. Here it is found at 0,
  // giving "&Ekseni sabitle".
  const std::size_t at = kHoldAxisCaption.find(kHoldAxisMnemonic);
  std::string text(kHoldAxisCaption.substr(0, at));
  text.push_back('&');
  text.append(kHoldAxisCaption.substr(at));
  return text;
}

void TrialEditor::recompute() {
  // Has to follow every change to trial_, or the chart would pair new inputs with old flows.
  // heldFlows is left alone, which is what keeps a held axis still.
  flows_ = trialFlows(trial_);
  chart_.flows = flows_;
  chart_.inputs = &trial_.inputs;
}

}  // namespace tolvaru
