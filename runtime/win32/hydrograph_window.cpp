/*
 * Draws the hydrograph in a Win32 window of its own, describes it to screen readers and copies it
 * to the clipboard as a bitmap. windowProc finds the object behind a window and passes its
 * messages to handle(), which keeps the font at the window's DPI, paints, hides the window and
 * opens the menu. WM_PAINT and copyPicture() share paint(), which computes the layout anew for the
 * size it is given. Closing only hides the window; the destructor destroys it.
 */
#include "runtime/win32/hydrograph_window.h"

#include "results/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/win32_util.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace tolvaru::win32 {
namespace {

// Not 0, which TrackPopupMenu returns when the menu is dismissed without a choice.
constexpr UINT kMenuCopyPicture = 1;
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 250;

COLORREF colourOf(std::uint32_t rgb) {
  // The chart's colours are 0xRRGGBB while a COLORREF is 0x00BBGGRR, so 0x1F77B4 becomes 0xB4771F.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

UINT dpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up at run time, once, because older Windows lacks the function and a direct import
  // would keep the program from starting there. Without it the DPI counts as 96.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr && window != nullptr) return getDpiForWindow(window);
  return USER_DEFAULT_SCREEN_DPI;
}

std::string decimalSeparator() {
  wchar_t separator[8] = L".";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return narrow(separator);
}

void text(HDC dc, const std::string& utf8, RECT box, UINT format) {
  const std::wstring wide = widen(utf8);
  // DT_VCENTER works only with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand as it is, and
  // DT_NOCLIP lets a label run past its box instead of being cut.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
            format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

}  // namespace

HydrographWindow::HydrographWindow(const FlowRows& rows, HWND owner, HINSTANCE instance)
    : rows_(rows) {
  const std::wstring className = widen(kApplicationTitle) + L".Hydrograph";
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);  // a second window reuses the class
  const UINT dpi = dpiOf(owner);
  // WM_CREATE arrives before this call returns, so windowProc sets window_ itself and the font
  // exists by then. The size is given for 96 DPI and scaled: at 144 DPI, 640 by 420 becomes 960 by
  // 630.
  window_ = CreateWindowExW(0, className.c_str(), widen(kHydrographTitle).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            MulDiv(640, static_cast<int>(dpi), 96),
                            MulDiv(420, static_cast<int>(dpi), 96), owner, nullptr, instance, this);
  // Take the owner's icons for the title bar and taskbar.
  for (WPARAM which : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    SendMessageW(window_, WM_SETICON, which, SendMessageW(owner, WM_GETICON, which, 0));
  }
}

HydrographWindow::~HydrographWindow() {
  // Windows destroys an owned window along with its owner, so the handle may already be dead here.
  if (window_ != nullptr && IsWindow(window_)) {
    // Cleared first, so that the messages DestroyWindow sends no longer reach this object while it
    // is being torn down.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (font_ != nullptr) DeleteObject(font_);
  if (accessibleProperties_ != nullptr) {
    static_cast<IAccPropServices*>(accessibleProperties_)->Release();
  }
}

void HydrographWindow::show() {
  refresh();
  // A minimized window still counts as visible and needs SW_SHOWNORMAL to be restored; a hidden
  // one comes back with SW_SHOW at the size and place it had.
  ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNORMAL : SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

void HydrographWindow::refresh() {
  describe();
  InvalidateRect(window_, nullptr, FALSE);
}

void HydrographWindow::describe() {
  // The window's name and summary for screen readers (Windows' dynamic
  // annotation; Wine lacks it, and shows only the title there).
  if (accessibleProperties_ == nullptr) {
    // Made on first use and kept until the destructor releases it. A failure leaves the pointer
    // null, so the next refresh tries again; COM must be initialized on this thread for it to
    // succeed.
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     &accessibleProperties_);
  }
  if (accessibleProperties_ == nullptr) return;
  auto* properties = static_cast<IAccPropServices*>(accessibleProperties_);
  properties->SetHwndPropStr(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, widen(kHydrographName).c_str());
  properties->SetHwndPropStr(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, widen(hydrographSummary(rows_)).c_str());
}

void HydrographWindow::copyPicture() {
  RECT client;
  GetClientRect(window_, &client);
  // The client area can be tiny, or empty while minimized; the picture is then laid out at the
  // least size instead.
  const int width = std::max<int>(client.right, kLeastWidth);
  const int height = std::max<int>(client.bottom, kLeastHeight);
  HDC screen = GetDC(window_);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the window's DC, not the memory DC: a new memory DC holds a monochrome bitmap, and
  // one compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  paint(memory, width, height);
  // The bitmap has to leave the DC before the clipboard can take it or DeleteObject can free it.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(window_, screen);
  if (OpenClipboard(window_)) {
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, bitmap) != nullptr) bitmap = nullptr;  // the clipboard owns it
    CloseClipboard();
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
}

void HydrographWindow::paint(HDC dc, int width, int height) const {
  const int dpi = static_cast<int>(dpiOf(window_));
  HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ChartMetrics measure;
  measure.characterWidth = metrics.tmAveCharWidth;
  measure.lineHeight = metrics.tmHeight;
  const ChartLayout chart = layoutHydrograph(rows_, width, height, measure, decimalSeparator());

  const COLORREF background = GetSysColor(COLOR_WINDOW);
  const COLORREF foreground = GetSysColor(COLOR_WINDOWTEXT);
  // The grid is 85 % background and 15 % text colour, so it stays faint in light and dark schemes
  // alike: black on white gives 216 for each channel.
  const COLORREF grid = RGB((GetRValue(background) * 85 + GetRValue(foreground) * 15) / 100,
                            (GetGValue(background) * 85 + GetGValue(foreground) * 15) / 100,
                            (GetBValue(background) * 85 + GetBValue(foreground) * 15) / 100);
  RECT all{0, 0, width, height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, foreground);

  // Rounds a layout position, taken as non-negative, to the nearest pixel: 10.4 gives 10 and 10.5
  // gives 11.
  const auto px = [](double v) { return static_cast<int>(v + 0.5); };
  const int left = px(chart.plot.left);
  const int top = px(chart.plot.top);
  const int right = px(chart.plot.left + chart.plot.width);
  const int bottom = px(chart.plot.top + chart.plot.height);
  const int line = metrics.tmHeight;

  HPEN gridPen = CreatePen(PS_SOLID, 1, grid);
  HPEN axisPen = CreatePen(PS_SOLID, std::max(1, MulDiv(1, dpi, 96)), foreground);
  HGDIOBJ oldPen = SelectObject(dc, gridPen);
  for (const ChartTick& tick : chart.flowTicks) {
    MoveToEx(dc, left, px(tick.position), nullptr);
    LineTo(dc, right, px(tick.position));
  }
  SelectObject(dc, axisPen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Rectangle leaves out its right and bottom edges, hence the + 1. The null brush keeps it from
  // filling over the grid lines drawn before.
  Rectangle(dc, left, top, right + 1, bottom + 1);
  MoveToEx(dc, left, px(chart.zeroY), nullptr);
  LineTo(dc, right, px(chart.zeroY));
  for (const ChartTick& tick : chart.flowTicks) {
    text(dc, tick.label,
         RECT{0, px(tick.position) - line / 2, left - 4, px(tick.position) + line / 2},
         DT_RIGHT | DT_VCENTER);
  }
  for (const ChartTick& tick : chart.monthTicks) {
    MoveToEx(dc, px(tick.position), bottom, nullptr);
    LineTo(dc, px(tick.position), bottom + 4);
    text(dc, tick.label,
         RECT{px(tick.position) - 60, bottom + 4, px(tick.position) + 60, bottom + 4 + line},
         DT_CENTER | DT_TOP);
  }
  text(dc, chart.monthTitle, RECT{left, bottom + 4 + line, right, bottom + 4 + 2 * line},
       DT_CENTER | DT_TOP);
  text(dc, chart.flowTitle, RECT{4, 4, width - 4, 4 + line}, DT_LEFT | DT_TOP);

  // Keeps the curves inside the plot, with two pixels to spare on each side for the width of a
  // line at the edge. The region's right and bottom are exclusive, hence 3 there.
  HRGN clip = CreateRectRgn(left - 2, top - 2, right + 3, bottom + 3);
  SelectClipRgn(dc, clip);
  const int seriesWidth = std::max(2, MulDiv(2, dpi, 96));
  for (const ChartSeries& series : chart.series) {
    HPEN pen = CreatePen(PS_SOLID, seriesWidth, colourOf(series.rgb));
    SelectObject(dc, pen);
    std::vector<POINT> points;
    points.reserve(series.points.size());
    for (const ChartPoint& p : series.points) points.push_back(POINT{px(p.x), px(p.y)});
    // A line needs two points, so a run with a single row is drawn as a dot instead.
    if (points.size() == 1) {
      HBRUSH dot = CreateSolidBrush(colourOf(series.rgb));
      SelectObject(dc, dot);
      Ellipse(dc, points[0].x - 3, points[0].y - 3, points[0].x + 4, points[0].y + 4);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      DeleteObject(dot);
    } else {
      Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    // GDI does not delete a pen that is still selected, so another one takes its place first.
    SelectObject(dc, axisPen);
    DeleteObject(pen);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    // The middle of the legend's row i: with the top at 10 and lines of 16, the first two rows lie
    // at 18 and 34.
    const int y = px(chart.legend.top + (static_cast<double>(i) + 0.5) * line);
    const int x = px(chart.legend.left);
    HPEN pen = CreatePen(PS_SOLID, std::max(3, MulDiv(3, dpi, 96)), colourOf(chart.series[i].rgb));
    SelectObject(dc, pen);
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + 16, y);
    SelectObject(dc, axisPen);
    DeleteObject(pen);
    text(dc, chart.series[i].legend, RECT{x + 20, y - line / 2, width, y + line / 2},
         DT_LEFT | DT_VCENTER);
  }
  // The caller's objects go back into the DC before the pens made here are deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(gridPen);
  DeleteObject(axisPen);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK HydrographWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self = windowOwner<HydrographWindow>(window, message, lParam);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Messages sent during CreateWindowExW come before the constructor has its result, and handle()
  // needs the handle already.
  if (self->window_ == nullptr) self->window_ = window;
  return self->handle(message, wParam, lParam);
}

LRESULT HydrographWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_DPICHANGED: {
      // The window's own font, at its DPI.
      NONCLIENTMETRICSW nonClient{};
      nonClient.cbSize = sizeof nonClient;
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof nonClient, &nonClient, 0);
      // Nine points at the window's DPI: -12 at 96, -18 at 144. Negative means character height
      // without internal leading. On a DPI change the new value is taken from the message.
      nonClient.lfMessageFont.lfHeight = -MulDiv(
          9, static_cast<int>(message == WM_DPICHANGED ? HIWORD(wParam) : dpiOf(window_)), 72);
      if (font_ != nullptr) DeleteObject(font_);
      font_ = CreateFontIndirectW(&nonClient.lfMessageFont);
      if (message == WM_DPICHANGED) {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // Windows suggests a rectangle that fits the new DPI; its size and position are taken as
        // they are.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_SIZE: InvalidateRect(window_, nullptr, FALSE); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      RECT client;
      GetClientRect(window_, &client);
      // Drawn off screen first, so resizing does not flicker.
      HDC memory = CreateCompatibleDC(dc);
      // An empty client area still gets a bitmap of one pixel by one.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<int>(client.right, 1),
                                              std::max<int>(client.bottom, 1));
      HGDIOBJ previous = SelectObject(memory, bitmap);
      paint(memory, client.right, client.bottom);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        ShowWindow(window_, SW_HIDE);
        return 0;
      }
      break;
    case WM_CLOSE: ShowWindow(window_, SW_HIDE); return 0;  // opens again as it was
    case WM_CONTEXTMENU: {
      // Screen coordinates are negative left of or above the primary monitor, so the words are
      // read as signed: 0xFF38 is -200, not 65336.
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // -1 means the menu was asked for from the keyboard, with no pointer position; it then opens
      // near the window's top left corner.
      if (lParam == -1) {
        RECT rect;
        GetWindowRect(window_, &rect);
        at = POINT{rect.left + 8, rect.top + 8};
      }
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, kMenuCopyPicture, widen(kCopyPictureCaption).c_str());
      // TPM_RETURNCMD hands the choice back here instead of posting WM_COMMAND, so the menu can be
      // destroyed before the copy begins.
      const UINT chosen = static_cast<UINT>(TrackPopupMenu(
          menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
      DestroyMenu(menu);
      if (chosen == kMenuCopyPicture) copyPicture();
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tolvaru::win32
