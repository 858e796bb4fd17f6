/*
 * Answers DPI questions through per-window functions looked up in user32.dll at run time, with a
 * fallback for each when the lookup gives null. Each lookup is kept in a function-local static, so
 * it happens once.
 */
#include "platform/win32/win32_dpi.h"

#include "platform/win32/win32_handles.h"

namespace tolvaru::win32 {
namespace {

// Functions of Windows 10 and later, looked up so that the program still
// starts on older systems.
template <class Function>
Function user32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

UINT windowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  // Reached for a null window, a missing function or a zero result: the screen's own DC gives the
  // DPI.
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

int scaled(int value, UINT dpi) {
  // MulDiv rounds to nearest and uses a 64-bit intermediate: 4 at 144 DPI gives 6.
  return MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  // The frame grows outward from the client area, so left and top can turn negative; the size is
  // right - left by bottom - top.
  RECT rect{0, 0, width, height};
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = user32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return rect;
}

int metricForDpi(int metric, UINT dpi) {
  using GetMetricsForDpiFn = int(WINAPI*)(int, UINT);
  static const auto getMetricsForDpi = user32Function<GetMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (getMetricsForDpi != nullptr) return getMetricsForDpi(metric, dpi);
  return scaled(GetSystemMetrics(metric), dpi);
}

}  // namespace tolvaru::win32
