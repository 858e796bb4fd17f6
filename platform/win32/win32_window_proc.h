#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tolvaru::win32 {

// The window procedure of a class whose windows each belong to an object
// of `Owner`, passed as CreateWindowEx's last argument. From WM_NCCREATE on
// the object is kept in the window's user data, learns its window (the
// member `Window`) and is handed every message (the member `Handle`);
// before that, and once the object has let the window go, the default
// procedure answers.
template <class Owner, HWND Owner::*Window, LRESULT (Owner::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ownedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    if (owner != nullptr) owner->*Window = window;
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return (owner->*Handle)(message, wParam, lParam);
}

// Registers a window class; true also when a window made before registered it.
inline bool registerWindowClass(const WNDCLASSEXW& windowClass) {
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Destroys a window its owner lets go of: its last messages (WM_DESTROY
// among them) reach only the default procedure.
inline void destroyOwnedWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace tolvaru::win32
