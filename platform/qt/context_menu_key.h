#pragma once

#include <QKeyEvent>
#include <QPoint>
#include <QWidget>

namespace tolvaru::qt {

// Shift+F10 opens a widget's context menu as the Menu key does: the desktops'
// shortcut for keyboards without that key, which Qt leaves to the program.
// Opens it at `local` (the widget's coordinates) and says whether the key was
// that one.
bool openContextMenuOnShiftF10(QWidget* widget, const QKeyEvent& key, QPoint local);

}  // namespace tolvaru::qt
