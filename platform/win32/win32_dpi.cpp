#include "platform/win32/win32_dpi.h"

#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cmath>

namespace tolvaru::win32 {
namespace {

constexpr BYTE kTurkishCharset = 162;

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
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

int scaled(int value, UINT dpi) {
  return MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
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

std::wstring systemFace(std::string_view face) {
  // "MS Sans Serif" is a bitmap font with a few fixed sizes, scaled blockily
  // above 96 DPI; its TrueType successor has the same metrics.
  if (face == "MS Sans Serif") return L"Microsoft Sans Serif";
  return widen(face);
}

GdiObject<HFONT> createFont(const std::wstring& face, double points, int weight, bool italic,
                            bool underline, UINT dpi) {
  const int quarterPoints = static_cast<int>(std::lround(points * 4));
  return GdiObject<HFONT>(CreateFontW(-MulDiv(quarterPoints, static_cast<int>(dpi), 72 * 4), 0, 0,
                                      0, weight, italic, underline, FALSE, kTurkishCharset,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

BITMAPINFO topDownArgbFormat(int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  return format;
}

Pixels iconPixels(HICON icon) {
  Pixels out;
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return out;
  const GdiObject<HBITMAP> colour(info.hbmColor);
  const GdiObject<HBITMAP> mask(info.hbmMask);
  BITMAP bitmap{};
  if (colour.get() == nullptr || GetObjectW(colour.get(), sizeof bitmap, &bitmap) == 0) return out;
  BITMAPINFO format = topDownArgbFormat(bitmap.bmWidth, bitmap.bmHeight);
  out.width = bitmap.bmWidth;
  out.height = bitmap.bmHeight;
  out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const WindowDc screen(nullptr);
  if (GetDIBits(screen.get(), colour.get(), 0, static_cast<UINT>(out.height), out.argb.data(),
                &format, DIB_RGB_COLORS) == 0) {
    return {};
  }
  for (std::uint32_t& pixel : out.argb) pixel |= 0xFF000000u;
  return out;
}

IconHandle iconFromPixels(const Pixels& image) {
  if (image.argb.empty()) return {};
  BITMAPINFO format = topDownArgbFormat(image.width, image.height);
  void* bits = nullptr;
  const GdiObject<HBITMAP> colour(
      CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (colour.get() == nullptr) return {};
  std::copy(image.argb.begin(), image.argb.end(), static_cast<std::uint32_t*>(bits));
  const GdiObject<HBITMAP> mask(CreateBitmap(image.width, image.height, 1, 1, nullptr));
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return IconHandle(CreateIconIndirect(&info));
}

}  // namespace tolvaru::win32
