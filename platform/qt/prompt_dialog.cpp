/*
 * Asks for one line of text; the cue only informs, so OK accepts whatever the entry holds and
 * text() returns it unparsed.
 */
#include "platform/qt/prompt_dialog.h"

#include "platform/qt/line_edit_cue.h"
#include "platform/qt/qt_text.h"
#include "runtime/captions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace tolvaru::qt {

PromptDialog::PromptDialog(const QString& title, const QString& prompt, QWidget* parent)
    : QDialog(parent), entry_(new QLineEdit(this)) {
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);  // the form only: the chart and the worked month still answer
  auto* label = new QLabel(prompt, this);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(entry_);
  // QLineEdit's default limit of 32767 characters would cut a longer paste.
  entry_->setMaxLength(std::numeric_limits<int>::max());
  entry_->setMinimumWidth(entry_->fontMetrics().averageCharWidth() * 40);
  showFieldCueWhileEdited(entry_);  // the number is read as a field's is

  auto* ok = new QPushButton(toQString(kOkCaption), this);
  // Enter in the entry presses OK.
  ok->setDefault(true);
  auto* cancel = new QPushButton(toQString(kCancelCaption), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(entry_);
  layout->addLayout(buttons);
  // The dialog keeps to its layout's size hint and cannot be resized by hand, so the entry's
  // minimum width has to leave enough room.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  entry_->setFocus();
}

// The entry keeps its text after Cancel or Esc too, so only the dialog's result tells whether it
// was accepted.
QString PromptDialog::text() const { return entry_->text(); }

}  // namespace tolvaru::qt
