#pragma once

#include <QAccessible>

namespace tolvaru::qt {

// Installs a factory of accessible interfaces the first time it is asked
// for, and never again: Qt keeps every installed factory and asks each one.
template <QAccessible::InterfaceFactory factory>
void installAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

}  // namespace tolvaru::qt
