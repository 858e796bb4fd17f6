/*
 * Records the focused child when built and refocuses it when destroyed, through a variable the
 * caller owns and must keep alive.
 */
#include "platform/win32/win32_focus_keeper.h"

namespace tolvaru::win32 {

FocusKeeper::FocusKeeper(HWND window, HWND& saved) : saved_(saved) {
  HWND focus = GetFocus();
  // Focus outside the window's children leaves the earlier saved control in place.
  if (focus != nullptr && IsChild(window, focus)) saved_ = focus;
}

FocusKeeper::~FocusKeeper() {
  // The control may have been destroyed or disabled in the meantime.
  if (saved_ != nullptr && IsWindow(saved_) && IsWindowEnabled(saved_)) SetFocus(saved_);
}

}  // namespace tolvaru::win32
