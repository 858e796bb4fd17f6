#pragma once

#include "results/trial_editor.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <array>
#include <functional>
#include <type_traits>

namespace tolvaru::qt {

// A spin box for one of the trial's boxes (results/trial_editor.h): the
// text typed read, the value shown and stepped (the arrows, Page Up / Page
// Down) as the trial's editor says. QDoubleSpinBox for an input, QSpinBox
// for the month count.
template <class Spin>
class TrialBox final : public Spin {
 public:
  using Value = std::conditional_t<std::is_same_v<Spin, QSpinBox>, int, double>;
  TrialBox(TrialEditor& editor, std::size_t box, QWidget* parent);
  // Shows the editor's value and whether the box takes input.
  void showEditor();

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  Value valueFromText(const QString& text) const override;
  QString textFromValue(Value value) const override;
  void stepBy(int steps) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void step(int steps, bool page);

  TrialEditor& editor_;
  std::size_t box_;
};
using TrialInputBox = TrialBox<QDoubleSpinBox>;
using TrialMonthsBox = TrialBox<QSpinBox>;

// The hydrograph window's trial panel: the seven inputs under the form's
// labels, the month count, "Alanlara aktar" and "Ekseni sabitle". Each
// change goes to the editor, then `changed` is called; "Alanlara aktar"
// calls `copyToFields`.
class TrialPanel final : public QWidget {
 public:
  TrialPanel(QWidget* parent, std::function<void()> changed,
             std::function<void(const TrialEditor&)> copyToFields);

  // Fills the boxes from `trial` and computes its flows.
  void start(const Trial& trial);
  const Trial& trial() const { return editor_.trial(); }
  const ChartTrial& chartTrial() const { return editor_.chartTrial(); }
  // After the list was cleared: the trial starts again from `source`'s fields.
  void listCleared(const TrialSource& source);

  TrialInputBox* inputBox(std::size_t input) const { return inputs_[input]; }
  TrialMonthsBox* monthsBox() const { return months_; }
  QPushButton* copyButton() const { return copy_; }
  // "Ekseni sabitle": checked, the chart's flow axis stays as the trial changes.
  QCheckBox* holdAxisCheck() const { return holdAxis_; }

 private:
  // A box took `value` (typed, stepped or set by a screen reader).
  void boxChanged(std::size_t box, double value);
  // The boxes show the editor's trial.
  void showEditor();

  std::function<void()> changed_;
  TrialEditor editor_;
  std::array<TrialInputBox*, kInputCount> inputs_{};
  TrialMonthsBox* months_ = nullptr;
  QPushButton* copy_ = nullptr;
  QCheckBox* holdAxis_ = nullptr;
  bool filling_ = false;  // the boxes are being set from the editor
};

}  // namespace tolvaru::qt
