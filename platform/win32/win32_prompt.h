#pragma once

#include "platform/win32/win32_handles.h"

#include <optional>
#include <string>

namespace tolvaru::win32 {

// The modal prompt of the dialog resource: the prompt, an empty entry box
// without a length limit, Tamam and İptal, titled with the application
// title. The entered text on Tamam; nothing on İptal, Esc or closing.
std::optional<std::wstring> runPrompt(HINSTANCE instance, HWND owner, const std::wstring& prompt);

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

// Ends every dialog `owner` has open as if cancelled.
void cancelOwnedDialogs(HWND owner);

}  // namespace tolvaru::win32
