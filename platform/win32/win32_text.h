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

// The user's decimal separator and digit group separator, as UTF-8.
std::string decimalSeparator();
std::string groupSeparator();

// Puts `text` on the clipboard as Unicode text, in place of what was there.
void copyTextToClipboard(HWND owner, const std::wstring& text);

// A block of global memory holding `bytes`, for the clipboard; null on failure.
HGLOBAL globalCopy(const void* data, std::size_t bytes);

}  // namespace tolvaru::win32
