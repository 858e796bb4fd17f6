#pragma once

#include "platform/win32/win32_handles.h"
#include "runtime/image_scale.h"

#include <string>
#include <string_view>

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

// The face Windows is asked for when the form names `face`.
std::wstring systemFace(std::string_view face);

// A font of the Turkish character set, `points` (a multiple of a quarter
// point) high at `dpi`.
GdiObject<HFONT> createFont(const std::wstring& face, double points, int weight, bool italic,
                            bool underline, UINT dpi);

// The pixels of an icon's colour image, top row first, fully opaque.
Pixels iconPixels(HICON icon);
// An icon of those pixels, or null.
IconHandle iconFromPixels(const Pixels& image);

// The format of a 32-bit 0xAARRGGBB image, top row first, for DIB sections
// and GetDIBits.
BITMAPINFO topDownArgbFormat(int width, int height);

}  // namespace tolvaru::win32
