#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace tolvaru::win32 {

// The clipboard's Unicode text as UTF-8, as a paste reads it: the empty
// text when the clipboard holds none or cannot be opened.
std::string clipboardText(HWND owner);

}  // namespace tolvaru::win32
