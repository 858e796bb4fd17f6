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

#include <limits>

namespace tolvaru::qt {
namespace {

// Every digit a double has, so that the spin box never rounds a value.
constexpr int kAllDecimals = std::numeric_limits<double>::max_exponent10 + 15;

NumberFormat systemFormat() {
  const QLocale system = QLocale::system();
  return {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()};
}

QValidator::State validated(const TrialEditor& editor, const QString& text) {
  switch (editor.typed(text.toStdString())) {
    case TypedNumber::number: return QValidator::Acceptable;
    case TypedNumber::unfinished: return QValidator::Intermediate;
    case TypedNumber::junk: return QValidator::Invalid;
  }
  return QValidator::Invalid;
}

// Page Up and Page Down: the editor's page, the text selected.
bool pageKey(QAbstractSpinBox& box, QKeyEvent& event, const std::function<void(int)>& page) {
  if (event.key() != Qt::Key_PageUp && event.key() != Qt::Key_PageDown) return false;
  page(event.key() == Qt::Key_PageUp ? 1 : -1);
  box.selectAll();
  event.accept();
  return true;
}

}  // namespace

TrialInputBox::TrialInputBox(TrialEditor& editor, std::size_t input, QWidget* parent)
    : QDoubleSpinBox(parent), editor_(editor), input_(input) {
  setDecimals(kAllDecimals);
  setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  setKeyboardTracking(true);
  setAccelerated(false);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void TrialInputBox::showEditor() {
  setEnabled(editor_.enabled(input_));
  setValue(editor_.value(input_));
  lineEdit()->setText(textFromValue(value()));
}

QValidator::State TrialInputBox::validate(QString& text, int&) const {
  return editor_.enabled(input_) ? validated(editor_, text) : QValidator::Acceptable;
}

double TrialInputBox::valueFromText(const QString& text) const {
  return editor_.read(text.toStdString()).value_or(value());
}

QString TrialInputBox::textFromValue(double value) const {
  return toQString(editor_.textOf(input_, value));
}

void TrialInputBox::stepBy(int steps) {
  editor_.step(input_, steps, false);
  setValue(editor_.value(input_));
  selectAll();
}

void TrialInputBox::keyPressEvent(QKeyEvent* event) {
  if (pageKey(*this, *event, [this](int steps) {
        editor_.step(input_, steps, true);
        setValue(editor_.value(input_));
      })) {
    return;
  }
  QDoubleSpinBox::keyPressEvent(event);
}

TrialMonthsBox::TrialMonthsBox(TrialEditor& editor, QWidget* parent)
    : QSpinBox(parent), editor_(editor) {
  setKeyboardTracking(true);
}

void TrialMonthsBox::showEditor() {
  setRange(0, static_cast<int>(editor_.mostMonths()));
  setValue(static_cast<int>(editor_.value(kTrialMonthsBox)));
}

QValidator::State TrialMonthsBox::validate(QString& text, int& pos) const {
  // A count the trial does not draw shows as the count it draws.
  if (const std::optional<std::string> shown =
          editor_.correctedText(kTrialMonthsBox, text.toStdString())) {
    text = toQString(*shown);
    pos = static_cast<int>(text.size());
  }
  return validated(editor_, text);
}

int TrialMonthsBox::valueFromText(const QString& text) const {
  const std::optional<double> read = editor_.read(text.toStdString());
  return read ? static_cast<int>(clampedMonths(*read, editor_.mostMonths())) : value();
}

QString TrialMonthsBox::textFromValue(int value) const {
  return toQString(editor_.textOf(kTrialMonthsBox, value));
}

void TrialMonthsBox::stepBy(int steps) {
  editor_.step(kTrialMonthsBox, steps, false);
  setValue(static_cast<int>(editor_.value(kTrialMonthsBox)));
  selectAll();
}

void TrialMonthsBox::keyPressEvent(QKeyEvent* event) {
  if (pageKey(*this, *event, [this](int steps) {
        editor_.step(kTrialMonthsBox, steps, true);
        setValue(static_cast<int>(editor_.value(kTrialMonthsBox)));
      })) {
    return;
  }
  QSpinBox::keyPressEvent(event);
}

TrialPanel::TrialPanel(QWidget* parent, std::function<void()> changed,
                       std::function<void(const TrialEditor&)> copyToFields)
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
  for (std::size_t i = 0; i < kInputCount; ++i) {
    inputs_[i] = new TrialInputBox(editor_, i, this);
    addRow(kInputLabels[i], inputs_[i]);
    connect(inputs_[i], &QDoubleSpinBox::valueChanged, this,
            [this, i](double value) { boxChanged(i, value); });
  }
  // Made after the inputs, it comes after them for Tab and screen readers.
  months_ = new TrialMonthsBox(editor_, this);
  addRow(kTrialMonthsLabel, months_);
  connect(months_, &QSpinBox::valueChanged, this,
          [this](int value) { boxChanged(kTrialMonthsBox, value); });
  auto* copy = new QPushButton(toQString(kCopyToFieldsCaption), this);
  column->addWidget(copy);
  column->addStretch(1);
  connect(copy, &QPushButton::clicked, this,
          [this, copyToFields = std::move(copyToFields)] { copyToFields(editor_); });
}

void TrialPanel::start(const Trial& trial) {
  editor_.start(trial, systemFormat());
  showEditor();
}

void TrialPanel::listCleared() {
  editor_.listCleared();
  showEditor();
}

void TrialPanel::showEditor() {
  filling_ = true;
  for (TrialInputBox* box : inputs_) box->showEditor();
  months_->showEditor();
  filling_ = false;
  if (changed_) changed_();
}

void TrialPanel::boxChanged(std::size_t box, double value) {
  if (filling_) return;
  editor_.setValue(box, value);  // a step has set it already
  if (changed_) changed_();
}

}  // namespace tolvaru::qt
