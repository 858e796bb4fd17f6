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
      pager_(list),
      text_(new QPlainTextEdit(this)),
      previous_(new QPushButton(toQString(kPreviousMonthCaption), this)),
      next_(new QPushButton(toQString(kNextMonthCaption), this)),
      copy_(new QPushButton(toQString(kCopyWorkedMonthCaption), this)),
      controls_{text_, previous_, next_, copy_} {
  setFont(owner->font());
  setWindowTitle(toQString(pager_.title()));
  setAccessibleName(toQString(pager_.accessibleName()));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone keeps the program open
  setPalette(QApplication::palette());      // the desktop's colours, not the form's own
  // Read-only, with a caret the arrow keys move, so that the text is
  // selectable from the keyboard and read line by line; Tab leaves it.
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text_->setTabChangesFocus(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setAccessibleName(toQString(pager_.accessibleName()));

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

  connect(previous_, &QPushButton::clicked, this, [this] { apply(pager_.step(false, focused())); });
  connect(next_, &QPushButton::clicked, this, [this] { apply(pager_.step(true, focused())); });
  connect(copy_, &QPushButton::clicked, this, [this] {
    if (auto copied = pager_.copied("\n")) {
      placeOnClipboard({ClipboardItem{ClipboardFormat::text, std::move(*copied)}});
    }
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  list_.addObserver(this);
}

WorkedMonthWindow::~WorkedMonthWindow() { list_.removeObserver(this); }

void WorkedMonthWindow::showRow(std::size_t row, const NumberFormat& format) {
  const PagerChange change = pager_.show(row, format);
  show();
  raise();
  activateWindow();
  apply(change);
}

void WorkedMonthWindow::apply(const PagerChange& change) {
  if (change.focus) control(*change.focus)->setFocus();
  if (change.monthChanged) {
    text_->setPlainText(toQString(pager_.text("\n")));
    setWindowTitle(toQString(pager_.title()));
    // Qt tells screen readers of the new name, which they speak on the focused text.
    const QString name = toQString(pager_.accessibleName());
    setAccessibleName(name);
    text_->setAccessibleName(name);
  }
  for (WorkedMonthControl which : kWorkedMonthButtons) {
    control(which)->setEnabled(pager_.enabled(which));
  }
}

}  // namespace tolvaru::qt
