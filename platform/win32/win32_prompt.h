#pragma once

// The prompt dialog, and the end of the dialogs a window has open when it closes.

#include "platform/win32/win32_handles.h"

#include <optional>
#include <string>

namespace tolvaru::win32 {

// The modal prompt of the dialog resource: the prompt, an empty entry box
// without a length limit, Tamam and İptal, titled with the application
// title. The entry box shows a field's cue while its text is not read
// whole as a number. The entered text on Tamam; nothing on İptal, Esc or
// closing.
std::optional<std::wstring> runPrompt(HINSTANCE instance, HWND owner, const std::wstring& prompt);

// Ends every dialog `owner` has open as if cancelled.
void cancelOwnedDialogs(HWND owner);

}  // namespace tolvaru::win32
