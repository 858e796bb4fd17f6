/*
 * Edits one trial through a column of number boxes and computes its flows again at each change. A
 * box's valueChanged leads to boxesChanged, which reads all boxes back into trial_, and recompute
 * then renews the flows and the chart data before calling the owner. start and listCleared go the
 * other way, from the trial to the boxes, and raise filling_ meanwhile so that the boxes' signals
 * do not write back. TrialInputBox replaces the spin box's own reading, printing and stepping, so
 * that a value keeps its full precision.
 */
#include "platform/qt/trial_panel.h"

#include "platform/qt/qt_text.h"
#include "results/chart_legend.h"
#include "results/run_inputs.h"
#include "runtime/form_table.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace tolvaru::qt {
namespace {

// Every digit a double has, so that the spin box never rounds a value.
constexpr int kAllDecimals = std::numeric_limits<double>::max_exponent10 + 15;

// A number in the system's format, else with a decimal point; only a finite
// number counts.
bool readTyped(const QString& text, double* value) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  // The system's reading wins. Where the comma is the decimal separator, "2,5" is read here and
  // "2.5" by the second try, but if the point groups thousands there, "1.234" is 1234.
  double read = QLocale::system().toDouble(trimmed, &ok);
  if (!ok) read = QLocale::c().toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

// What may stand in a number still being typed: digits, separators of
// either kind, a sign and an exponent.
bool mayBecomeNumber(const QString& text) {
  // Only the characters are checked, not their order: "1e-" passes because a digit may follow, and
  // so does an empty text.
  const QLocale locale = QLocale::system();
  for (const QChar c : text) {
    const QString one(c);
    if (c.isDigit() || c == u'.' || c == u',' || c == u'+' || c == u'-' || c == u'e' || c == u'E' ||
        c.isSpace() || one == locale.decimalPoint() || one == locale.groupSeparator() ||
        one == locale.negativeSign()) {
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

TrialInputBox::TrialInputBox(std::size_t input, QWidget* parent)
    : QDoubleSpinBox(parent), input_(input) {
  // This makes 308 + 15 = 323 decimals. QDoubleSpinBox rounds each value it is given to this many
  // places, so a small setting would change the trial's inputs.
  setDecimals(kAllDecimals);
  setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  // valueChanged comes while the user types, so the flows follow each keystroke that leaves a
  // readable number.
  setKeyboardTracking(true);
  setAccelerated(false);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void TrialInputBox::setVariable(bool variable) {
  variable_ = variable;
  setEnabled(!variable);
  // textFromValue reads variable_, so the flag is set first. The text is written directly because
  // the value has not changed and the box would have no reason to print it again.
  lineEdit()->setText(textFromValue(value()));
}

QValidator::State TrialInputBox::validate(QString& text, int&) const {
  if (variable_) return QValidator::Acceptable;
  double value = 0;
  if (readTyped(text, &value)) return QValidator::Acceptable;
  // "1e" is Intermediate and may stay while typing goes on; "1x" is Invalid, so the keystroke is
  // refused.
  return mayBecomeNumber(text) ? QValidator::Intermediate : QValidator::Invalid;
}

double TrialInputBox::valueFromText(const QString& text) const {
  // Unreadable text gives back the present value, so a half-typed number does not reset the box.
  double read = value();
  readTyped(text, &read);
  return read;
}

QString TrialInputBox::textFromValue(double value) const {
  if (variable_) return toQString(kVariableCell);
  QString text = toQString(fieldText(value));
  return text.replace(u'.', QLocale::system().decimalPoint());
}

void TrialInputBox::stepBy(int steps) {
  // The step comes from the input's own rule, not from singleStep. The last argument is false for
  // an arrow step and true for a page step.
  setValue(steppedInput(input_, value(), steps, false));
  selectAll();
}

void TrialInputBox::keyPressEvent(QKeyEvent* event) {
  // Caught before the base class, which would turn a page key into ten arrow steps.
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    setValue(steppedInput(input_, value(), event->key() == Qt::Key_PageUp ? 1 : -1, true));
    selectAll();
    event->accept();
    return;
  }
  QDoubleSpinBox::keyPressEvent(event);
}

TrialMonthsBox::TrialMonthsBox(QWidget* parent) : QSpinBox(parent) {
  setSingleStep(static_cast<int>(kTrialMonthStep));
  setKeyboardTracking(true);
}

void TrialMonthsBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    // stepBy counts single steps, so the months moved are kTrialMonthPage times kTrialMonthStep,
    // held within the range.
    stepBy(static_cast<int>(event->key() == Qt::Key_PageUp ? kTrialMonthPage : -kTrialMonthPage));
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

TrialPanel::TrialPanel(QWidget* parent, std::function<void()> changed,
                       std::function<void(const Trial&)> copyToFields)
    : QWidget(parent), changed_(std::move(changed)) {
  setAccessibleName(toQString(kTrialPanelName));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  column->addLayout(form);
  auto addRow = [this, form](std::string_view caption, QWidget* box) {
    auto* label = new QLabel(toQString(caption).trimmed(), this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(box);
    box->setAccessibleName(toQString(fieldName(caption)));
    form->addRow(label, box);
  };
  // The index ties label, box and value together: kInputLabels, inputValues and toBasinInputs must
  // keep the same order.
  for (std::size_t i = 0; i < kInputCount; ++i) {
    inputs_[i] = new TrialInputBox(i, this);
    addRow(kInputLabels[i], inputs_[i]);
    connect(inputs_[i], &QDoubleSpinBox::valueChanged, this, [this] { boxesChanged(); });
  }
  // Made after the inputs, it comes after them for Tab and screen readers.
  months_ = new TrialMonthsBox(this);
  addRow(kTrialMonthsLabel, months_);
  connect(months_, &QSpinBox::valueChanged, this, [this] { boxesChanged(); });
  auto* copy = new QPushButton(toQString(kCopyToFieldsCaption), this);
  column->addWidget(copy);
  column->addStretch(1);
  connect(copy, &QPushButton::clicked, this,
          [this, copyToFields = std::move(copyToFields)] { copyToFields(trial_); });
}

void TrialPanel::start(const Trial& trial) {
  trial_ = trial;
  // Without the flag the first setValue would run boxesChanged, which would overwrite trial_ with
  // the old contents of the boxes not yet filled.
  filling_ = true;
  const std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
  for (std::size_t i = 0; i < kInputCount; ++i) inputs_[i]->setValue(values[i]);
  // The range goes first because setValue clamps to it: on a new box, whose range ends at 99, a
  // trial of 120 months would be cut to 99.
  months_->setRange(0, static_cast<int>(mostTrialMonths(trial_)));
  months_->setValue(static_cast<int>(trial_.months));
  filling_ = false;
  showVariable();
  recompute();
}

void TrialPanel::listCleared() {
  // Dropping the run can change both the month limit and the variable flag, so the range and the
  // rainfall box are set again after it.
  dropRemovedRun(trial_);
  filling_ = true;
  months_->setRange(0, static_cast<int>(mostTrialMonths(trial_)));
  filling_ = false;
  showVariable();
  recompute();
}

void TrialPanel::showVariable() {
  inputs_[kRainfallInput]->setVariable(trial_.inputs.variableRainfall);
}

void TrialPanel::boxesChanged() {
  if (filling_) return;
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) values[i] = inputs_[i]->value();
  trial_.inputs.basin = toBasinInputs(values);
  trial_.months = months_->value();
  recompute();
}

void TrialPanel::recompute() {
  flows_ = trialFlows(trial_);
  // chart_ is renewed before changed_ runs, so a callback that reads chartTrial() gets the new
  // flows.
  chart_.flows = flows_;
  chart_.inputs = &trial_.inputs;
  if (changed_) changed_();
}

}  // namespace tolvaru::qt
