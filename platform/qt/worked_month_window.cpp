#include "platform/qt/worked_month_window.h"

#include "platform/qt/command_actions.h"
#include "platform/qt/qt_text.h"
#include "results/commands.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

namespace tolvaru::qt {

WorkedMonthWindow::WorkedMonthWindow(ResultList& list, QWidget* owner)
    : QWidget(nullptr, Qt::Window),
      list_(list),
      text_(new QPlainTextEdit(this)),
      previous_(new QPushButton(toQString(kPreviousMonthCaption), this)),
      next_(new QPushButton(toQString(kNextMonthCaption), this)),
      copy_(new QPushButton(toQString(kCopyWorkedMonthCaption), this)) {
  setFont(owner->font());
  setWindowTitle(toQString(kWorkedMonthTitle));
  setAccessibleName(toQString(kWorkedMonthName));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  // Read-only, with a caret the arrow keys move, so that the text is
  // selectable from the keyboard and read line by line; Tab leaves it.
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text_->setTabChangesFocus(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setAccessibleName(toQString(kWorkedMonthName));

  // Enter presses the focused button, as in a dialog; outside one Qt leaves it to Space.
  for (QPushButton* button : {previous_, next_, copy_}) button->setAutoDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch();
  buttons->addWidget(copy_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  resize(620, 440);

  connect(previous_, &QPushButton::clicked, this, [this] { step(false); });
  connect(next_, &QPushButton::clicked, this, [this] { step(true); });
  connect(copy_, &QPushButton::clicked, this, [this] {
    placeOnClipboard({ClipboardItem{ClipboardFormat::text, joinedLines(month_.lines, "\n")}});
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  list_.addObserver(this);
}

WorkedMonthWindow::~WorkedMonthWindow() { list_.removeObserver(this); }

void WorkedMonthWindow::showRow(std::size_t row, const NumberFormat& format) {
  format_ = format;
  present(row);
  show();
  raise();
  activateWindow();
  text_->setFocus();
}

void WorkedMonthWindow::present(std::optional<std::size_t> row) {
  row_ = row && *row < list_.published() ? row : std::nullopt;
  month_ = row_ ? workedMonth(list_.rows(), *row_, list_.published(), format_) : WorkedMonth{};
  text_->setPlainText(row_ ? toQString(joinedLines(month_.lines, "\n"))
                           : toQString(kWorkedMonthClearedText));
  previous_->setEnabled(month_.previousRow.has_value());
  next_->setEnabled(month_.nextRow.has_value());
  copy_->setEnabled(row_.has_value());
}

void WorkedMonthWindow::step(bool forward) {
  const std::optional<std::size_t> to = forward ? month_.nextRow : month_.previousRow;
  if (!to) return;
  QPushButton* pressed = forward ? next_ : previous_;
  const bool hadFocus = pressed->hasFocus();
  present(to);
  // The button greyed at the run's end gives the focus to the text, not to the next button.
  if (hadFocus && !pressed->isEnabled()) text_->setFocus();
}

void WorkedMonthWindow::rowsPublished(std::size_t, std::size_t) {
  // Rows shown since may hold the month after the one shown.
  if (!row_) return;
  month_.nextRow = neighbourRows(list_.rows(), *row_, list_.published()).nextRow;
  next_->setEnabled(month_.nextRow.has_value());
}

}  // namespace tolvaru::qt
