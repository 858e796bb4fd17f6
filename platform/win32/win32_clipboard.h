#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <string>

namespace tolvaru::win32 {

// Puts `text` on the clipboard as Unicode text, in place of what was there.
void copyTextToClipboard(HWND owner, const std::wstring& text);

// A table on the clipboard as Unicode text and as SYLK.
void copyTableToClipboard(HWND owner, const std::wstring& text, const std::string& sylk);

// A block of global memory holding `bytes`, for the clipboard; null on failure.
HGLOBAL globalCopy(const void* data, std::size_t bytes);

}  // namespace tolvaru::win32
