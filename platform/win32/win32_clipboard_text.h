#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "runtime/pasted_cells.h"

#include <string>

namespace tolvaru::win32 {

// The clipboard's Unicode text as UTF-8, as a paste reads it: the empty
// text when the clipboard holds none or cannot be opened.
std::string clipboardText(HWND owner);

// What a paste of cells reads: the SYLK a spreadsheet offers (as UTF-8),
// else the Unicode text.
ClipboardCells clipboardCells(HWND owner);

}  // namespace tolvaru::win32
