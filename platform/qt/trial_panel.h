#pragma once

#include "results/trial_editor.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QWidget>

#include <array>
#include <functional>

namespace tolvaru::qt {

// A spin box for one input of the trial: the text typed read, shown and
// stepped (arrows, Page Up / Page Down) as the trial's editor says
// (results/trial_editor.h).
class TrialInputBox final : public QDoubleSpinBox {
 public:
  TrialInputBox(TrialEditor& editor, std::size_t input, QWidget* parent);
  // Shows the editor's value and whether the box takes input.
  void showEditor();

  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;
  void stepBy(int steps) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TrialEditor& editor_;
  std::size_t input_;
};

// The month count, read, clamped and stepped by the editor.
class TrialMonthsBox final : public QSpinBox {
 public:
  TrialMonthsBox(TrialEditor& editor, QWidget* parent);
  void showEditor();

  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  QString textFromValue(int value) const override;
  void stepBy(int steps) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TrialEditor& editor_;
};

// The hydrograph window's trial panel: the seven inputs under the form's
// labels, the month count and "Alanlara aktar". Each change goes to the
// editor, then `changed` is called; "Alanlara aktar" calls `copyToFields`.
class TrialPanel final : public QWidget {
 public:
  TrialPanel(QWidget* parent, std::function<void()> changed,
             std::function<void(const TrialEditor&)> copyToFields);

  // Fills the boxes from `trial` and computes its flows.
  void start(const Trial& trial);
  const Trial& trial() const { return editor_.trial(); }
  const ChartTrial& chartTrial() const { return editor_.chartTrial(); }
  // After the list was cleared: a variable trial keeps its inputs as a
  // constant one.
  void listCleared();

  TrialInputBox* inputBox(std::size_t input) const { return inputs_[input]; }
  TrialMonthsBox* monthsBox() const { return months_; }

 private:
  // A box took `value` (typed, stepped or set by a screen reader).
  void boxChanged(std::size_t box, double value);
  // The boxes show the editor's trial.
  void showEditor();

  std::function<void()> changed_;
  TrialEditor editor_;
  std::array<TrialInputBox*, kInputCount> inputs_{};
  TrialMonthsBox* months_ = nullptr;
  bool filling_ = false;  // the boxes are being set from the editor
};

}  // namespace tolvaru::qt
