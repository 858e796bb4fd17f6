/*
 * Keeps the window around the components chart: it passes list changes, keys and pointer moves to
 * view_, and redraws when there is something new to show. refresh() renews the title and the
 * accessible texts and invalidates the client area; WM_PAINT then draws from view_ and stores the
 * layout in shown_, which the next pointer move is measured against. Menu choices and shortcuts
 * meet in runCommand(), and copies are drawn afresh by figure(), not taken from the screen.
 * Closing only hides the window, so the view keeps its state.
 */
#include "platform/win32/components_window.h"

#include "platform/win32/win32_view_keys.h"

#include "platform/win32/gdi_chart_painter.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_context_menu.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_figure.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_proc.h"
#include "runtime/captions.h"

#include <algorithm>

namespace tolvaru::win32 {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr int kFontPoints = 9;

// Swaps the byte order: a COLORREF keeps red in its low byte, the chart's colours keep it in the
// third. Orange, red 255 and green 128, is 0x000080FF there and becomes 0xFF8000.
std::uint32_t fromColorRef(COLORREF colour) {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

}  // namespace

ComponentsWindow::ComponentsWindow(ResultList& list, HWND owner, HINSTANCE instance)
    : list_(list), view_(list) {
  const std::wstring className = widen(kApplicationTitle) + L".Components";
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // handle() uses window_ from WM_CREATE on, before CreateWindowExW returns, so the procedure is
  // given the member itself; the object reaches it as the creation parameter, the last argument
  // below.
  windowClass.lpfnWndProc =
      ownedWindowProc<ComponentsWindow, &ComponentsWindow::window_, &ComponentsWindow::handle>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = className.c_str();
  if (!registerWindowClass(windowClass)) return;
  const UINT dpi = windowDpi(owner);
  window_ = CreateWindowExW(0, className.c_str(), widen(view_.title()).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, scaled(640, dpi), scaled(540, dpi), owner,
                            nullptr, instance, this);
  if (window_ == nullptr) return;
  // The class names no icon, so the owner's are borrowed; WM_SETICON does not take them over.
  for (WPARAM which : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    SendMessageW(window_, WM_SETICON, which, SendMessageW(owner, WM_GETICON, which, 0));
  }
  accelerators_ = commandAccelerators(CommandMenu::components);
  list_.addObserver(this);
}

// The list is left first, so that no change can call refresh() on a destroyed window.
ComponentsWindow::~ComponentsWindow() {
  list_.removeObserver(this);
  destroyOwnedWindow(window_);
}

void ComponentsWindow::showRow(std::size_t row) {
  view_.show(row);
  refresh(false);
  // A minimised window still counts as visible, and SW_SHOWNORMAL restores it; a hidden one comes
  // back at the size it had.
  ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNORMAL : SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

std::string ComponentsWindow::description() const {
  return view_.description(systemNumberFormat());
}

void ComponentsWindow::refresh(bool announce) {
  SetWindowTextW(window_, widen(view_.title()).c_str());
  accessible_.set(window_, PROPID_ACC_NAME, kComponentsName);
  accessible_.set(window_, PROPID_ACC_DESCRIPTION, description());
  InvalidateRect(window_, nullptr, FALSE);
  // Sent after the new text is set, since a screen reader answers the event by asking for the
  // description.
  if (announce) NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ComponentsWindow::rowsPublished(std::size_t, std::size_t) {
  if (view_.rowsPublished()) refresh(true);
}

void ComponentsWindow::rowsCleared() {
  view_.rowsCleared();
  refresh(true);
}

// True means the command has already run: TranslateAcceleratorW sends WM_COMMAND straight to
// handle() before it returns.
bool ComponentsWindow::translate(MSG& message) {
  if (window_ == nullptr || message.hwnd != window_ || accelerators_.get() == nullptr) return false;
  return TranslateAcceleratorW(window_, accelerators_.get(), &message) != 0;
}

void ComponentsWindow::runCommand(const Command& command) {
  const std::optional<ChartEffect> effect =
      performChartCommand(command, CommandContext{list_, std::nullopt});
  if (!effect) return;
  // std::visit needs a case for each effect, so ToggleTrial has an empty one. The figure is passed
  // as a function and is not drawn here.
  std::visit(Overloaded{[this](const effect::Copy& copy) {
                          placeOnClipboard(window_, copy.items, [this] { return figure(); });
                        },
                        [](const effect::ToggleTrial&) {}},  // the window has no trial
             *effect);
}

void ComponentsWindow::copyPicture() {
  placeOnClipboard(window_, {ClipboardItem{ClipboardFormat::figure, {}}},
                   [this] { return figure(); });
}

ClipboardPicture ComponentsWindow::figure() const {
  RECT client;
  GetClientRect(window_, &client);
  // Back to standard pixels, so the figure does not depend on the monitor's scaling: at 144 dpi
  // the scale is 1.5, and a client area 960 wide gives 640.
  const double screenScale = static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI;
  const FigureSize size =
      componentsFigureSize(client.right / screenScale, client.bottom / screenScale);
  return drawnFigure(
      window_, size,
      [this, &size](HDC dc) {
        GdiChartPainter painter(dc, font_.get());
        drawComponentsFigure(painter, size, view_.components(), systemNumberFormat());
      },
      kComponentsTitle, kComponentsName);
}

LRESULT ComponentsWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      dpi_ = windowDpi(window_);
      font_ = createMessageFont(kFontPoints, dpi_);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.get());
    case WM_DPICHANGED: {
      // Set before SetWindowPos, which makes Windows ask for WM_GETMINMAXINFO, answered with dpi_.
      dpi_ = HIWORD(wParam);
      font_ = createMessageFont(kFontPoints, dpi_);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The smallest size at which the chart's texts do not overlap.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // The limit is for the outer window, so frame and title bar are added to the client size;
      // the rectangle need not start at 0, hence the differences.
      const RECT frame = windowRectForClient(scaled(static_cast<int>(kLeastComponentsWidth), dpi_),
                                             scaled(static_cast<int>(kLeastComponentsHeight), dpi_),
                                             kWindowStyle, 0, dpi_);
      limits->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    // The class has no redraw style, so Windows would repaint just the uncovered strip, though the
    // whole chart changes with the size.
    case WM_SIZE: InvalidateRect(window_, nullptr, FALSE); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      RECT client;
      GetClientRect(window_, &client);
      const double scale = static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI;
      // The client area can be empty; a bitmap needs at least one pixel each way.
      const int width = std::max<int>(client.right, 1);
      const int height = std::max<int>(client.bottom, 1);
      const ChartColours colours{fromColorRef(GetSysColor(COLOR_WINDOW)),
                                 fromColorRef(GetSysColor(COLOR_WINDOWTEXT))};
      const auto draw = [&](HDC target) {
        GdiChartPainter painter(target, font_.get());
        shown_ = drawComponents(painter, view_.components(), width, height, colours,
                                systemNumberFormat(), scale, view_.month());
      };
      {
        // Drawn off screen first, so resizing does not flicker.
        const MemoryDc memory(dc);
        // Made from dc, not from memory: a new memory context holds a monochrome bitmap, and one
        // compatible with it would have no colours.
        const GdiObject<HBITMAP> bitmap(
            memory.get() == nullptr ? nullptr : CreateCompatibleBitmap(dc, width, height));
        if (bitmap.get() != nullptr) {
          // Declared after bitmap and so undone before it is deleted; GDI does not delete a bitmap
          // that is still selected.
          const Selection target(memory.get(), bitmap.get());
          draw(memory.get());
          BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
        } else {
          draw(dc);
        }
      }
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_KEYDOWN: {
      const ChartReaction reaction = view_.press(viewKey(wParam));
      if (reaction.action == ViewAction::monthMoved) refresh(true);
      if (reaction.action == ViewAction::close) ShowWindow(window_, SW_HIDE);
      if (reaction.taken) return 0;
      // A dialog's own loop (a prompt) translates no shortcut of this window.
      MSG key{window_, WM_KEYDOWN, wParam, lParam, 0, {}};
      if (translate(key)) return 0;
      break;
    }
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window_, 0};
      // TME_LEAVE holds for one leave only, so each move asks again.
      TrackMouseEvent(&leave);
      // Signed coordinates: 0xFFFF means -1, not 65535.
      const double x = static_cast<short>(LOWORD(lParam));
      const double y = static_cast<short>(HIWORD(lParam));
      if (view_.point(shown_, x, y)) refresh(true);
      return 0;
    }
    case WM_MOUSELEAVE:
      if (view_.leave()) refresh(true);
      return 0;
    case WM_COMMAND:
      if (const Command* command = commandOf(CommandMenu::components, LOWORD(wParam))) {
        runCommand(*command);
      }
      return 0;
    // Left to DefWindowProcW, this message would destroy the window.
    case WM_CLOSE: ShowWindow(window_, SW_HIDE); return 0;  // opens again as it was
    case WM_CONTEXTMENU:
      if (const Command* command =
              chooseCommand(CommandMenu::components, CommandContext{list_, std::nullopt},
                            contextMenuPoint(window_, lParam), window_)) {
        runCommand(*command);
      }
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tolvaru::win32
