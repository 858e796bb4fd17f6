#pragma once

#include <QObject>

class QLineEdit;

namespace tolvaru::qt {

// Keeps a field's cursor steady instead of blinking while the field holds a
// very long text: Qt lays the whole line out again each time the cursor
// blinks, which with a million characters keeps a core busy while the
// program idles. The cursor blinks as usual in every other field.
class SteadyCursorForLongText final : public QObject {
 public:
  explicit SteadyCursorForLongText(QObject* parent) : QObject(parent) {}
  void watch(QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update(QLineEdit* edit, bool focused);

  int usualFlashTime_ = -1;  // the desktop's blink period, while a long field has the focus
};

}  // namespace tolvaru::qt
