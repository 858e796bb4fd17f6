#pragma once

#include "results/chart_view.h"

#include <Qt>

namespace tolvaru::qt {

// A chart window's key as the shared view state names it.
inline ViewKey viewKey(int key) {
  switch (key) {
    case Qt::Key_Left: return ViewKey::left;
    case Qt::Key_Right: return ViewKey::right;
    case Qt::Key_Home: return ViewKey::home;
    case Qt::Key_End: return ViewKey::end;
    case Qt::Key_PageUp: return ViewKey::pageUp;
    case Qt::Key_PageDown: return ViewKey::pageDown;
    case Qt::Key_Escape: return ViewKey::escape;
    default: return ViewKey::other;
  }
}

}  // namespace tolvaru::qt
