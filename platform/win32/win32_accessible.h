#pragma once

#include "platform/win32/win32_handles.h"

#include <string_view>

#include <oleacc.h>

namespace tolvaru::win32 {

// Windows' dynamic annotation of a window's accessible name and
// description, where the system has it (Wine does not).
class AccessibleProperties {
 public:
  // Sets the window's client object's property; an empty text clears it.
  void set(HWND window, MSAAPROPID property, std::string_view text);

 private:
  ComPtr<IAccPropServices> services_;
  bool tried_ = false;
};

// Where a context menu opens: at the pointer, or for a menu asked for from
// the keyboard (`position` -1) just inside the top-left corner of `target`.
POINT contextMenuPoint(HWND target, LPARAM position);

// Shows `menu` at `at` for `owner` and returns the chosen item's identifier, or 0.
UINT trackMenu(HMENU menu, POINT at, HWND owner);

}  // namespace tolvaru::win32
