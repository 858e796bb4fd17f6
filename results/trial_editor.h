#pragma once

#include "results/hydrograph.h"
#include "results/trial.h"
#include "runtime/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// The trial panel's boxes: the seven inputs in input order, then the month count.
inline constexpr std::size_t kTrialMonthsBox = kInputCount;
inline constexpr std::size_t kTrialBoxCount = kInputCount + 1;

// A number typed into a trial box: read whole in the system's `format` (its
// decimal separator, its group separator only between groups of three in
// the whole part), else with the other decimal mark ("." where the system's
// is ",", else ",") and no grouping; blanks around it ignored. Nothing for
// anything else, a number beyond a double's range included: the box's value
// then stays as it was.
std::optional<double> readTrialNumber(std::string_view text, const NumberFormat& format);

// What a box's text is while it is typed: a number as readTrialNumber reads
// it, the start of one (only digits, either decimal mark, the group
// separator, signs, an exponent's "e" and blanks), or neither.
enum class TypedNumber { number, unfinished, junk };
TypedNumber typedNumber(std::string_view text, const NumberFormat& format);

// The month count a typed `value` stands for: its whole part, clamped as a
// double to from 0 to `most` (so that 1e12 months is `most`, never a cast
// beyond a whole number's range).
std::int64_t clampedMonths(double value, std::int64_t most);

// The trial as its panel edits it: the inputs and the month count (never
// more than the trial draws), the flows drawn, and what each box shows.
// Each platform's panel hands it the text typed into a box and the keys
// that step a box, and shows what it says.
class TrialEditor {
 public:
  TrialEditor() = default;
  TrialEditor(const TrialEditor&) = delete;  // chartTrial() points into it
  TrialEditor& operator=(const TrialEditor&) = delete;

  // Starts from `trial` (its months clamped), typed numbers read in `format`;
  // a held axis is held at the flows it starts with.
  void start(const Trial& trial, const NumberFormat& format);
  // After the list was cleared: the trial starts again from `source`'s
  // fields (fieldsTrial), not from the inputs and months it had.
  void listCleared(const TrialSource& source);

  // "Ekseni sabitle": while held, the chart's flow axis spans the trial's
  // flows as they were when it was held (or the trial started), whatever
  // the trial becomes, so that a change of the trial leaves the axis where
  // it stands; not held, the axis spans the trial's flows of the moment.
  // Held from the start.
  void holdAxis(bool held);
  bool axisHeld() const { return axisHeld_; }

  // After `text` was typed into `box`: whether the trial changed, and the
  // text the box shows instead of the typed one where that one is not what
  // is drawn (a month count beyond what the trial draws, or not whole).
  struct Typed {
    bool changed = false;
    std::optional<std::string> shown;
  };
  Typed type(std::size_t box, std::string_view typedText);
  // The text `box` shows instead of `typedText`, which reads as a month
  // count other than the one it would draw; none where the typed text stays.
  std::optional<std::string> correctedText(std::size_t box, std::string_view typedText) const;
  // A value the box took otherwise (a screen reader setting it); whether
  // the trial changed.
  bool setValue(std::size_t box, double value);
  // An arrow key (`steps` 1 or -1) or a page key (`page`) in `box`; whether
  // the trial changed. A disabled box does not step.
  bool step(std::size_t box, int steps, bool page);

  // What `box` holds and shows, and the text of another value in it.
  double value(std::size_t box) const;
  std::string text(std::size_t box) const;
  std::string textOf(std::size_t box, double value) const;
  // A variable trial's rainfall box takes no input: its run's rainfall is used.
  bool enabled(std::size_t box) const;
  // The most months the trial draws.
  std::int64_t mostMonths() const { return mostTrialMonths(trial_); }

  std::optional<double> read(std::string_view text) const { return readTrialNumber(text, format_); }
  // The value `box` takes from `typedText`: read, a month count clamped;
  // its value where the text does not read.
  double valueOfText(std::size_t box, std::string_view typedText) const;
  TypedNumber typed(std::string_view text) const { return typedNumber(text, format_); }

  const Trial& trial() const { return trial_; }
  // The trial as the chart draws it: its flows and its inputs.
  const ChartTrial& chartTrial() const { return chart_; }

  // "Alanlara aktar": the texts the form's fields get, in input order, each
  // read back by a run to the trial's very input; and writing them into
  // `source`'s form.
  std::array<std::string, kInputCount> fieldTexts() const;
  void copyToFields(const TrialSource& source) const;

 private:
  void recompute();

  Trial trial_;
  NumberFormat format_;
  std::vector<double> flows_;
  ChartTrial chart_;
  bool axisHeld_ = true;
};

// The caption of the trial panel's check that holds the flow axis
// (TrialEditor::holdAxis), and its letter, unique in the panel and the
// chart window; the caption as a control's text, "&" before the letter.
inline constexpr std::string_view kHoldAxisCaption = "Ekseni sabitle";
inline constexpr std::string_view kHoldAxisMnemonic = "E";
std::string holdAxisText();

}  // namespace tolvaru
