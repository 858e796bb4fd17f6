#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tolvaru::qt {

// The modal prompt: a line of text, an empty entry box without a length
// limit, and OK (the default button, also Enter) and Cancel (also Esc and
// closing). The entry box shows a field's cue while its text is not read
// whole as a number. Built from plain widgets: Qt's input dialog looks up themed
// button icons each time it opens, which costs more than the rest of it.
class PromptDialog final : public QDialog {
 public:
  PromptDialog(const QString& title, const QString& prompt, QWidget* parent);

  QString text() const;

 private:
  QLineEdit* entry_;
};

}  // namespace tolvaru::qt
