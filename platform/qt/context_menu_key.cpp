#include "platform/qt/context_menu_key.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

namespace tolvaru::qt {

bool openContextMenuOnShiftF10(QWidget* widget, const QKeyEvent& key, QPoint local) {
  if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::ShiftModifier) return false;
  // The event the Menu key gives, so that whatever menu the widget has opens.
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, local, widget->mapToGlobal(local));
  QCoreApplication::sendEvent(widget, &menu);
  return true;
}

}  // namespace tolvaru::qt
