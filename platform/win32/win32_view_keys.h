#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "results/chart_view.h"

namespace tolvaru::win32 {

// A chart window's key as the shared view state names it.
inline ViewKey viewKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return ViewKey::left;
    case VK_RIGHT: return ViewKey::right;
    case VK_HOME: return ViewKey::home;
    case VK_END: return ViewKey::end;
    case VK_PRIOR: return ViewKey::pageUp;
    case VK_NEXT: return ViewKey::pageDown;
    case VK_TAB: return ViewKey::tab;
    case VK_ESCAPE: return ViewKey::escape;
    default: return ViewKey::other;
  }
}

}  // namespace tolvaru::win32
