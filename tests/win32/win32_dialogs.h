#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace tolvaru::testing {

// A window's class name.
inline std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline BOOL CALLBACK findVisibleDialog(HWND window, LPARAM result) {
  if (IsWindowVisible(window) && classOf(window) == L"#32770") {
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  return TRUE;
}

// The dialog this thread shows, a prompt or a message box, or null.
inline HWND openDialog() {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findVisibleDialog, reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

}  // namespace tolvaru::testing
