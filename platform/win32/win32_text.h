#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace tolvaru::win32 {

// UTF-8 at the runtime's interface, UTF-16 for Windows.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// UTF-8 text in the system's ANSI code page, as older clipboard formats
// (SYLK) carry it; characters the code page lacks become "?".
std::string ansiText(std::string_view utf8);

// A window's whole text.
std::wstring windowText(HWND window);

}  // namespace tolvaru::win32
