/*
 * Picks the screen point for a context menu, and shows a menu modally until an item is chosen or
 * it is dismissed.
 */
#include "platform/win32/win32_context_menu.h"

#include "platform/win32/win32_dpi.h"

namespace tolvaru::win32 {

POINT contextMenuPoint(HWND target, LPARAM position) {
  if (position != -1) {
    // The casts keep the sign: left of the primary monitor, 0xFFF6 means -10, not 65526.
    return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  }
  RECT rect;
  GetWindowRect(target, &rect);
  const int inset = scaled(4, windowDpi(target));
  return POINT{rect.left + inset, rect.top + inset};
}

UINT trackMenu(HMENU menu, POINT at, HWND owner) {
  // TPM_RETURNCMD makes the return value the chosen identifier instead of a success flag.
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                          at.x, at.y, 0, owner, nullptr));
}

}  // namespace tolvaru::win32
