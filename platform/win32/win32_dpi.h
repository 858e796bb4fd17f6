#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tolvaru::win32 {

// The DPI a window is shown at: its monitor's on Windows 10 and later, the
// system's before (and for no window).
UINT windowDpi(HWND window);

// `value` standard pixels (at 96 DPI) at `dpi`.
int scaled(int value, UINT dpi);

// The outer size of a window of `style` whose client area is width × height at `dpi`.
RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi);

// A system metric (icon sizes and the like) at `dpi`.
int metricForDpi(int metric, UINT dpi);

}  // namespace tolvaru::win32
