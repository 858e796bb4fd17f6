#pragma once

#include "platform/win32/win32_handles.h"

#include <string>

namespace tolvaru::win32 {

// The program's copies: each puts its formats on the clipboard in place of
// what was there; what the clipboard does not take is freed.

// `text` as Unicode text.
void copyTextToClipboard(HWND owner, const std::wstring& text);

// A table as Unicode text and as SYLK (in the ANSI code page).
void copyTableToClipboard(HWND owner, const std::wstring& text, const std::string& sylk);

// A picture as a bitmap and as an enhanced metafile; either may be missing.
void copyPictureToClipboard(HWND owner, GdiObject<HBITMAP> bitmap, EnhMetafile metafile);

}  // namespace tolvaru::win32
