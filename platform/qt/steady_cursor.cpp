#include "platform/qt/steady_cursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

namespace tolvaru::qt {
namespace {

constexpr qsizetype kLongText = 20'000;  // characters
// A blink period so long that the cursor stays as it is (about a day); a
// period of 0 would make Qt's fields run their blink timer without pause.
constexpr int kSteadyFlashTime = 100'000'000;  // milliseconds

}  // namespace

void SteadyCursorForLongText::watch(QLineEdit* edit) {
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, [this, edit] {
    // A field starts its blink when it gains the focus: when a text typed or
    // pasted becomes long (or short), let it lose and regain the focus, as
    // on a window switch, so it blinks with the right period.
    const bool steady = edit->text().size() > kLongText;
    if (!edit->hasFocus() || steady == (usualFlashTime_ >= 0)) return;
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    QCoreApplication::sendEvent(edit, &in);
  });
}

bool SteadyCursorForLongText::eventFilter(QObject* watched, QEvent* event) {
  // Seen before the field handles its focus, so it starts its cursor with
  // the period set here.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    update(static_cast<QLineEdit*>(watched), event->type() == QEvent::FocusIn);
  }
  return false;
}

void SteadyCursorForLongText::update(QLineEdit* edit, bool focused) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const bool steady = focused && edit->text().size() > kLongText;
  if (steady && usualFlashTime_ < 0) {
    usualFlashTime_ = hints->cursorFlashTime();
    hints->setCursorFlashTime(kSteadyFlashTime);
  } else if (!steady && usualFlashTime_ >= 0) {
    hints->setCursorFlashTime(usualFlashTime_);
    usualFlashTime_ = -1;
  }
}

}  // namespace tolvaru::qt
