#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tolvaru::win32 {

// Remembers which control of `window` has the focus while a modal dialog of
// the window is open, and puts the focus back there when it ends. The
// window's own activation restores the same control, whichever comes last.
class FocusKeeper {
 public:
  FocusKeeper(HWND window, HWND& saved);
  ~FocusKeeper();
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  HWND& saved_;
};

}  // namespace tolvaru::win32
