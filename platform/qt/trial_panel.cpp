#include "platform/qt/trial_panel.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/system_number_format.h"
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

}  // namespace

template <class Spin>
TrialBox<Spin>::TrialBox(TrialEditor& editor, std::size_t box, QWidget* parent)
    : Spin(parent), editor_(editor), box_(box) {
  if constexpr (std::is_same_v<Value, double>) {
    this->setDecimals(kAllDecimals);
    this->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  }
  this->setKeyboardTracking(true);
  this->setAccelerated(false);
}

template <class Spin>
void TrialBox<Spin>::showEditor() {
  this->setEnabled(editor_.enabled(box_));
  if constexpr (std::is_same_v<Value, int>) {
    this->setRange(0, static_cast<int>(editor_.mostMonths()));
  }
  this->setValue(static_cast<Value>(editor_.value(box_)));
  this->lineEdit()->setText(textFromValue(this->value()));  // a variable trial's rainfall
}

template <class Spin>
QValidator::State TrialBox<Spin>::validate(QString& text, int& pos) const {
  if (!editor_.enabled(box_)) return QValidator::Acceptable;
  // One line: a pasted line break is no part of a number.
  if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
    return QValidator::Invalid;
  }
  // A month count the trial does not draw shows as the count it draws.
  if (const std::optional<std::string> shown = editor_.correctedText(box_, text.toStdString())) {
    text = toQString(*shown);
    pos = static_cast<int>(text.size());
  }
  switch (editor_.typed(text.toStdString())) {
    case TypedNumber::number: return QValidator::Acceptable;
    case TypedNumber::unfinished: return QValidator::Intermediate;
    case TypedNumber::junk: return QValidator::Invalid;
  }
  return QValidator::Invalid;
}

// Text the rule does not read, left on leaving the box, shows the value the
// trial uses: the stock fix-up would drop group marks and read what is left.
template <class Spin>
void TrialBox<Spin>::fixup(QString& text) const {
  text = textFromValue(this->value());
}

template <class Spin>
auto TrialBox<Spin>::valueFromText(const QString& text) const -> Value {
  return static_cast<Value>(editor_.valueOfText(box_, text.toStdString()));
}

template <class Spin>
QString TrialBox<Spin>::textFromValue(Value value) const {
  return toQString(editor_.textOf(box_, value));
}

template <class Spin>
void TrialBox<Spin>::step(int steps, bool page) {
  editor_.step(box_, steps, page);
  this->setValue(static_cast<Value>(editor_.value(box_)));  // the panel hears valueChanged
  this->selectAll();
}

template <class Spin>
void TrialBox<Spin>::stepBy(int steps) {
  step(steps, false);
}

template <class Spin>
void TrialBox<Spin>::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    step(event->key() == Qt::Key_PageUp ? 1 : -1, true);
    event->accept();
    return;
  }
  Spin::keyPressEvent(event);
}

template class TrialBox<QDoubleSpinBox>;
template class TrialBox<QSpinBox>;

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
  months_ = new TrialMonthsBox(editor_, kTrialMonthsBox, this);
  addRow(kTrialMonthsLabel, months_);
  connect(months_, &QSpinBox::valueChanged, this,
          [this](int value) { boxChanged(kTrialMonthsBox, value); });
  copy_ = new QPushButton(toQString(kCopyToFieldsCaption), this);
  column->addWidget(copy_);
  connect(copy_, &QPushButton::clicked, this,
          [this, copyToFields = std::move(copyToFields)] { copyToFields(editor_); });
  holdAxis_ = new QCheckBox(toQString(holdAxisText()), this);
  holdAxis_->setAccessibleName(toQString(kHoldAxisCaption));
  holdAxis_->setFocusPolicy(Qt::StrongFocus);
  column->addWidget(holdAxis_);
  column->addStretch(1);
  // Toggled, not clicked: assistive tools toggle it without a click.
  connect(holdAxis_, &QCheckBox::toggled, this, [this](bool held) {
    if (filling_ || held == editor_.axisHeld()) return;
    editor_.holdAxis(held);
    if (changed_) changed_();
  });
}

void TrialPanel::start(const Trial& trial) {
  editor_.start(trial, systemNumberFormat());
  showEditor();
}

void TrialPanel::listCleared(const TrialSource& source) {
  editor_.listCleared(source);
  showEditor();
}

void TrialPanel::showEditor() {
  filling_ = true;
  for (TrialInputBox* box : inputs_) box->showEditor();
  months_->showEditor();
  holdAxis_->setChecked(editor_.axisHeld());
  filling_ = false;
  if (changed_) changed_();
}

void TrialPanel::boxChanged(std::size_t box, double value) {
  if (filling_) return;
  editor_.setValue(box, value);  // a step has set it already
  if (changed_) changed_();
}

}  // namespace tolvaru::qt
