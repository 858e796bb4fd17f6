#include "platform/qt/window_accessible.h"

#include "platform/qt/accessible_factory.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tolvaru::qt {
namespace {

// The windows are plain widgets to Qt's meta-object system: their class name
// is QWidget's. Dialogs, menus and every other window have names of their own.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow() || widget->metaObject() != &QWidget::staticMetaObject) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void installWindowAccessibility() { installAccessibleFactory<windowFactory>(); }

}  // namespace tolvaru::qt
