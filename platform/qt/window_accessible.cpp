#include "platform/qt/window_accessible.h"

#include "platform/qt/accessible_factory.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tolvaru::qt {
namespace {

// A plain widget (a window, or a panel of controls) whose children, to an
// assistive tool, are only those shown with it: a hidden panel and every
// control in it are not in the tree until they are shown.
class ShownChildrenAccessible final : public QAccessibleWidget {
 public:
  ShownChildrenAccessible(QWidget* widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList children = shown();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // The child widgets as Qt lists them, less those not shown with this one.
  QWidgetList shown() const {
    QWidgetList children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child == nullptr || child->isWindow() || !child->isVisibleTo(widget()) ||
          child->objectName() == QLatin1String("qt_rubberband")) {
        continue;
      }
      children.append(child);
    }
    return children;
  }
};

// The program's windows and panels are plain widgets to Qt's meta-object
// system: their class name is QWidget's. Dialogs, menus and every other
// widget have names of their own. A window is reported as one, which
// assistive tools read as a frame, where Qt would report a filler.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->metaObject() != &QWidget::staticMetaObject) return nullptr;
  return new ShownChildrenAccessible(
      widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client);
}

}  // namespace

void installWindowAccessibility() { installAccessibleFactory<windowFactory>(); }

}  // namespace tolvaru::qt
