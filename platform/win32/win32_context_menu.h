#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tolvaru::win32 {

// Where a context menu opens: at the pointer, or for a menu asked for from
// the keyboard (`position` -1) just inside the top-left corner of `target`.
POINT contextMenuPoint(HWND target, LPARAM position);

// Shows `menu` at `at` for `owner` and returns the chosen item's identifier, or 0.
UINT trackMenu(HMENU menu, POINT at, HWND owner);

}  // namespace tolvaru::win32
