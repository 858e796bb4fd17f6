#pragma once

#include "results/hydrograph.h"
#include "results/trial.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace tolvaru::qt {

// A spin box for one input of the trial: free typing in the system's number
// format (a decimal point of either kind, an exponent), every digit of the
// double kept and shown in its shortest text, the arrow keys and Page Up /
// Page Down stepping as the input's step says (results/trial.h). A variable
// trial's rainfall box is disabled and reads kVariableCell.
class TrialInputBox final : public QDoubleSpinBox {
 public:
  TrialInputBox(std::size_t input, QWidget* parent);
  void setVariable(bool variable);
  bool variable() const { return variable_; }

  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;
  void stepBy(int steps) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::size_t input_;
  bool variable_ = false;
};

// The month count: Page Up / Page Down move a year.
class TrialMonthsBox final : public QSpinBox {
 public:
  explicit TrialMonthsBox(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The hydrograph window's trial panel: the seven inputs under the form's
// labels, the month count and "Alanlara aktar". Each change recomputes the
// trial's flows and calls `changed`; "Alanlara aktar" calls `copyToFields`.
class TrialPanel final : public QWidget {
 public:
  TrialPanel(QWidget* parent, std::function<void()> changed,
             std::function<void(const Trial&)> copyToFields);

  // Fills the boxes from `trial` and computes its flows.
  void start(const Trial& trial);
  const Trial& trial() const { return trial_; }
  const ChartTrial& chartTrial() const { return chart_; }
  // After the list was cleared: a variable trial keeps its inputs as a
  // constant one.
  void listCleared();

  TrialInputBox* inputBox(std::size_t input) const { return inputs_[input]; }
  TrialMonthsBox* monthsBox() const { return months_; }

 private:
  // The boxes' values into the trial, then its flows anew.
  void boxesChanged();
  void recompute();
  void showVariable();

  std::function<void()> changed_;
  Trial trial_;
  std::vector<double> flows_;
  ChartTrial chart_;
  std::array<TrialInputBox*, kInputCount> inputs_{};
  TrialMonthsBox* months_ = nullptr;
  bool filling_ = false;  // the boxes are being set from a trial
};

}  // namespace tolvaru::qt
