/*
 * Answers accessibility clients' questions about push buttons. The factory wraps a QPushButton in
 * an interface that reads role, name, state and actions from the widget at each call and keeps no
 * copy of them. Listing the button's own action and performing it share one test, acts(), and
 * whatever is not the button's own is left to QAccessibleWidget.
 */
#include "platform/qt/button_accessible.h"

#include "platform/qt/accessible_factory.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>

namespace tolvaru::qt {
namespace {

// A caption without its mnemonic marks: "&&" is an "&", any other "&" goes.
QString withoutMarks(const QString& caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // The condition itself steps past the mark, so the character after it is copied unexamined:
    // "&Deneme" gives "Deneme" and "A&&B" gives "A&B". A lone "&" at the end leaves the loop
    // instead of reading past the caption.
    if (caption[i] == u'&' && ++i == caption.size()) break;
    text.append(caption[i]);
  }
  return text;
}

class ButtonAccessible final : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QPushButton* button)
      : QAccessibleWidget(button,
                          button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button) {
    // Chosen once, when the interface is made, whereas role() and state() ask the button each
    // time.
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                               : QStringLiteral("clicked()"));
  }

  QAccessible::Role role() const override {
    return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
  }
  QString text(QAccessible::Text kind) const override {
    QString text;
    switch (kind) {
      case QAccessible::Name:
        text = button()->accessibleName();
        if (text.isEmpty()) text = withoutMarks(button()->text());
        break;
      case QAccessible::Accelerator: text = mnemonic(); break;
      default: text = QAccessibleWidget::text(kind); break;
    }
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
  }

  // Press, or toggle for a checkable button, while it is shown and enabled;
  // then the widget's own actions (taking the focus).
  QStringList actionNames() const override {
    QStringList names;
    if (acts()) names << ownAction();
    names << QAccessibleWidget::actionNames();
    return names;
  }
  void doAction(const QString& name) override {
    if (name == ownAction()) {
      // Tested again because a client may name an action it listed while the button was still
      // shown. The request is then dropped, not passed to the base class.
      if (!acts()) return;
      if (button()->isCheckable()) {
        button()->toggle();
      } else {
        // animateClick() releases the button from a timer, so the caller has its answer before the
        // clicked() handlers run. toggle() emits toggled() at once.
        button()->animateClick();
      }
      return;
    }
    QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == ownAction() && !mnemonic().isEmpty()) return {mnemonic()};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
  bool acts() const { return button()->isEnabled() && button()->isVisible(); }
  QString ownAction() const { return button()->isCheckable() ? toggleAction() : pressAction(); }
  // "Alt+D" for "&Deneme"; Enter for the default button.
  QString mnemonic() const {
    if (button()->isDefault())
      return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
    return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
  }
};

QAccessibleInterface* buttonFactory(const QString& className, QObject* object) {
  // Qt asks with the object's own class name first and then with those of its base classes, so a
  // subclass without an interface of its own arrives here too.
  if (className != QLatin1String("QPushButton")) return nullptr;
  auto* button = qobject_cast<QPushButton*>(object);
  return button != nullptr ? new ButtonAccessible(button) : nullptr;
}

}  // namespace

void installButtonAccessibility() { installAccessibleFactory<buttonFactory>(); }

}  // namespace tolvaru::qt
