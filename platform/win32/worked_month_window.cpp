/*
 * Shows one month's working as read-only text, with buttons to step to another month and to copy
 * the text. The pager decides what is shown; showRow and the buttons pass its PagerChange to
 * apply, which brings focus, text, title and buttons into line. The constructor makes the window
 * and its controls, then scales them, and observes the list last. Closing or Esc hides the window,
 * so the same one can be shown again. Keys come in through translate, ahead of the window
 * procedure.
 */
#include "platform/win32/worked_month_window.h"

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_proc.h"
#include "runtime/captions.h"

#include <algorithm>

namespace tolvaru::win32 {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kFontPoints = 9;
constexpr int kTextId = 100;
constexpr int kFirstButtonId = 101;  // then one a button, in Button order

// The pixels a caption takes in `font`.
SIZE textSize(HWND window, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  const WindowDc dc(window);
  // Without a device context the size is 0 by 0, and layout falls back on its least button width.
  if (dc.get() == nullptr) return size;
  // Declared after `dc`, so it is destroyed first and the old font is back before the context is
  // released.
  const Selection selected(dc.get(), font);
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace

WorkedMonthWindow::WorkedMonthWindow(ResultList& list, HWND owner, HINSTANCE instance)
    : list_(list), pager_(list) {
  const std::wstring className = widen(kApplicationTitle) + L".WorkedMonth";
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc =
      ownedWindowProc<WorkedMonthWindow, &WorkedMonthWindow::window_, &WorkedMonthWindow::handle>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A system colour given as its index plus one stands in for a brush, which leaves no brush to
  // free.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  if (!registerWindowClass(windowClass)) return;  // a second window reuses it
  const UINT dpi = windowDpi(owner);
  // Passing `this` lets ownedWindowProc set window_ at WM_NCCREATE, so messages sent during this
  // call already reach handle, before there are controls.
  window_ = CreateWindowExW(0, className.c_str(), widen(pager_.title()).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, scaled(620, dpi), scaled(460, dpi), owner,
                            nullptr, instance, this);
  if (window_ == nullptr) return;
  if (!createControls(instance)) {  // a window without all its controls is not made either
    // The window is cut off from this object before it is destroyed, so its last messages do not
    // come back to a half-made one. The null then keeps the destructor from destroying it again.
    destroyOwnedWindow(window_);
    window_ = nullptr;
    return;
  }
  // Take the owner's icons for the title bar and taskbar.
  for (WPARAM which : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    SendMessageW(window_, WM_SETICON, which, SendMessageW(owner, WM_GETICON, which, 0));
  }
  // The size above came from the owner's DPI; the window may have opened on another monitor, so
  // fonts and layout use its own.
  applyDpi(windowDpi(window_));
  list_.addObserver(this);
}

WorkedMonthWindow::~WorkedMonthWindow() {
  // The list lets go of this object first, so no change in it can reach a window that is being
  // destroyed.
  list_.removeObserver(this);
  destroyOwnedWindow(window_);
}

bool WorkedMonthWindow::createControls(HINSTANCE instance) {
  edit_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                          ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                      0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
                      instance, nullptr);
  if (edit_ == nullptr) return false;
  SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
  // Ids and array places follow kWorkedMonthButtons, while onCommand and layout go by the Button
  // values, so the two orders must agree.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = CreateWindowExW(
        0, L"BUTTON", widen(workedMonthCaption(kWorkedMonthButtons[i])).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + static_cast<int>(i))),
        instance, nullptr);
    if (buttons_[i] == nullptr) return false;
  }
  accessible_.set(edit_, PROPID_ACC_NAME, pager_.accessibleName());
  return true;
}

void WorkedMonthWindow::applyDpi(UINT dpi) {
  // Set before layout runs, since every margin and width there is scaled by it. When no font can
  // be made the old one stays, and the layout still follows the new DPI.
  dpi_ = dpi;
  GdiObject<HFONT> font = createMessageFont(kFontPoints, dpi);
  if (font.get() != nullptr) {
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    for (HWND button : buttons_) {
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    font_ = std::move(font);  // the old font goes once no control uses it
  }
  layout();
  InvalidateRect(window_, nullptr, TRUE);
}

void WorkedMonthWindow::layout() {
  if (edit_ == nullptr) return;  // sized while being made, before its controls
  RECT client;
  GetClientRect(window_, &client);
  const int margin = scaled(8, dpi_);
  const int gap = scaled(6, dpi_);
  const SIZE letters = textSize(window_, font_.get(), L"Ay");
  const int height = letters.cy + scaled(12, dpi_);
  // With a client height of 200, a margin of 8 and a row 28 high, the buttons start at 164 and the
  // text, after a gap of 6, gets 150. In a tiny window the row stops at the margin and the text
  // shrinks to 0.
  const int top = std::max<int>(margin, client.bottom - margin - height);
  int widths[3];
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    widths[i] = std::max<int>(
        scaled(88, dpi_),
        textSize(window_, font_.get(), widen(workedMonthCaption(kWorkedMonthButtons[i]))).cx +
            scaled(24, dpi_));
  }
  SetWindowPos(edit_, nullptr, margin, margin, std::max<int>(0, client.right - 2 * margin),
               std::max<int>(0, top - gap - margin), SWP_NOZORDER | SWP_NOACTIVATE);
  const auto place = [&](Button which, int left) {
    SetWindowPos(button(which), nullptr, left, top, widths[static_cast<std::size_t>(which)], height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(Button::previous, margin);
  place(Button::next, margin + widths[0] + gap);
  // Copy sits at the right edge unless it would cover Next. With margin 8, gap 6 and widths of 88,
  // a client 380 wide puts it at max(196, 284) = 284, and one 250 wide at max(196, 154) = 196.
  place(Button::copy,
        std::max<int>(margin + widths[0] + widths[1] + 2 * gap, client.right - margin - widths[2]));
}

void WorkedMonthWindow::showRow(std::size_t row, const NumberFormat& format) {
  const PagerChange change = pager_.show(row, format);
  // A visible window may be minimised, and SW_SHOWNORMAL restores it; a hidden one is shown at the
  // size it had.
  ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNORMAL : SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  // Applied after activation, when the focus is normally inside the window and can be moved at
  // once; otherwise apply saves it for later.
  apply(change);
}

std::optional<WorkedMonthControl> WorkedMonthWindow::focused() const {
  HWND focus = GetFocus();
  // While the focus is elsewhere, the control that would get it back on activation stands in for
  // it.
  return controlOf(controls(), focus != nullptr && IsChild(window_, focus) ? focus : savedFocus_);
}

void WorkedMonthWindow::apply(const PagerChange& change) {
  // The focus moves before the buttons are disabled below: a button disabled while it has the
  // focus would leave the keyboard without a target. It is not taken from another window.
  if (change.focus) {
    if (GetFocus() != nullptr && IsChild(window_, GetFocus())) {
      SetFocus(control(*change.focus));
    } else {
      savedFocus_ = control(*change.focus);  // given as the window is activated again
    }
  }
  // The text is replaced only for a different month, because setting it again would lose the
  // reader's selection and scroll position.
  if (change.monthChanged) {
    SetWindowTextW(edit_, widen(pager_.text("\r\n")).c_str());
    // The title tells the system of its change itself; the text's name is told here.
    SetWindowTextW(window_, widen(pager_.title()).c_str());
    accessible_.set(edit_, PROPID_ACC_NAME, pager_.accessibleName());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, edit_, OBJID_CLIENT, CHILDID_SELF);
  }
  for (WorkedMonthControl which : kWorkedMonthButtons) {
    EnableWindow(control(which), pager_.enabled(which) ? TRUE : FALSE);
  }
}

bool WorkedMonthWindow::translate(MSG& message) {
  // Messages of other windows are refused, so that the next handler in turn can have them.
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    ShowWindow(window_, SW_HIDE);
    return true;
  }
  // The multiline edit keeps Tab for itself in a dialog; here it moves on.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && message.hwnd == edit_) {
    // GetKeyState is negative while Shift is down, which makes the search go backwards.
    if (HWND next = GetNextDlgTabItem(window_, edit_, GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
    return true;
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

void WorkedMonthWindow::onCommand(int id) {
  // Id 101 gives 0, the first button; the text's id, 100, gives -1 and matches none.
  switch (id - kFirstButtonId) {
    case static_cast<int>(Button::previous): apply(pager_.step(false, focused())); break;
    case static_cast<int>(Button::next): apply(pager_.step(true, focused())); break;
    case static_cast<int>(Button::copy):
      // With nothing to copy, the clipboard keeps what it had.
      if (auto copied = pager_.copied("\r\n")) {
        placeOnClipboard(window_, {ClipboardItem{ClipboardFormat::text, std::move(*copied)}});
      }
      break;
    default: break;
  }
}

LRESULT WorkedMonthWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {  // Esc, as the dialog manager sends it
        ShowWindow(window_, SW_HIDE);
      } else if (LOWORD(wParam) == IDOK) {  // Enter: the focused button, if one is
        const HWND focus = GetFocus();
        if (std::find(buttons_.begin(), buttons_.end(), focus) != buttons_.end()) {
          onCommand(GetDlgCtrlID(focus));
        }
      } else if (HIWORD(wParam) == BN_CLICKED) {
        onCommand(LOWORD(wParam));
      }
      return 0;
    // A dialog's own procedure would answer this, but here the window has to. A nonzero low word
    // of lParam means wParam is the control itself; otherwise a nonzero wParam asks for the
    // previous tab stop and zero for the next.
    case WM_NEXTDLGCTL: {  // what a multiline edit asks for on Tab in dialog mode
      HWND to = LOWORD(lParam) != 0
                    ? reinterpret_cast<HWND>(wParam)
                    : GetNextDlgTabItem(window_, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (to != nullptr) SetFocus(to);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only text on the window's colour, as text to be read.
      if (reinterpret_cast<HWND>(lParam) == edit_) {
        // A read-only edit asks for its colours as a static control does. The brush returned
        // belongs to the system and must not be deleted.
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_SIZE: layout(); return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // The limit is for the whole window, so the least client size is first widened by the frame,
      // whose left and top need not be zero.
      const RECT frame =
          windowRectForClient(scaled(380, dpi_), scaled(200, dpi_), kWindowStyle, 0, dpi_);
      limits->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_DPICHANGED: {
      // The new DPI first: the least size the move is held to is the new DPI's.
      applyDpi(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      // The focus leaves with the window and comes back to the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
      } else {
        // The saved button may have been disabled while the window was inactive; the text, which
        // apply does not disable, then takes the focus.
        const bool saved =
            savedFocus_ != nullptr && IsWindow(savedFocus_) && IsWindowEnabled(savedFocus_);
        SetFocus(saved ? savedFocus_ : edit_);
      }
      // The default procedure would give the focus to the window itself, undoing the choice just
      // made.
      return 0;
    case WM_CLOSE: ShowWindow(window_, SW_HIDE); return 0;  // opens again on the next month
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tolvaru::win32
