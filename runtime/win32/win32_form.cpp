#include "runtime/win32/win32_form.h"

#include "runtime/captions.h"
#include "runtime/win32/resource_ids.h"

#include <algorithm>
#include <cmath>

namespace tolvaru::win32 {
namespace {

constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuCopyAll = 2;
constexpr BYTE kTurkishCharset = 162;

// The window's default font, as the classic form runtime had it.
constexpr wchar_t kStandardFace[] = L"MS Sans Serif";
constexpr double kStandardPoints = 8.0;

int toPixels(int twips, UINT dpi) { return twipsToPixels(twips, static_cast<int>(dpi)); }

// Functions of Windows 10 and later, looked up so the program still starts on
// older systems, where it falls back to the system DPI.
UINT windowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr && window != nullptr) return getDpiForWindow(window);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  RECT rect{0, 0, width, height};
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return rect;
}

HFONT createFont(const std::wstring& face, double points, int weight, bool italic, bool underline,
                 UINT dpi) {
  // Point sizes here are multiples of a quarter point.
  const int quarterPoints = static_cast<int>(std::lround(points * 4));
  return CreateFontW(-MulDiv(quarterPoints, static_cast<int>(dpi), 72 * 4), 0, 0, 0, weight, italic,
                     underline, FALSE, kTurkishCharset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void copyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(target));
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// The row a list view shows selected, or -1.
int selectedRow(HWND list) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

struct PromptState {
  std::wstring prompt;
  std::wstring answer;
};

INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<PromptState*>(lParam);
      SetWindowTextW(dialog, widen(kApplicationTitle).c_str());
      SetDlgItemTextW(dialog, IDOK, widen(kOkCaption).c_str());
      SetDlgItemTextW(dialog, IDCANCEL, widen(kCancelCaption).c_str());
      SetDlgItemTextW(dialog, TOLVARU_IDC_PROMPT_TEXT, state->prompt.c_str());
      SendDlgItemMessageW(dialog, TOLVARU_IDC_PROMPT_EDIT, EM_SETLIMITTEXT, 0, 0);  // no limit
      return TRUE;  // focus to the entry box, the first tab stop
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        state->answer = windowText(GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

Win32Form::Win32Form(const FormTable& table, HINSTANCE instance)
    : table_(table), instance_(instance) {
  const std::wstring className = widen(kApplicationTitle) + L"." + widen(table_.name);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(TOLVARU_IDI_APP));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);  // a second form of the same name reuses the class

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const UINT systemDpi = windowDpi(nullptr);
  const RECT frame =
      windowRectForClient(toPixels(table_.clientWidth, systemDpi),
                          toPixels(table_.clientHeight, systemDpi), style, 0, systemDpi);
  window_ = CreateWindowExW(0, className.c_str(), widen(table_.caption).c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance_, this);
  createControls();
  applyDpi(windowDpi(window_));
}

Win32Form::~Win32Form() {
  if (window_ != nullptr && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (HFONT font : fonts_) {
    if (font != nullptr) DeleteObject(font);
  }
}

void Win32Form::createControls() {
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (c.kind) {
      case ControlKind::label:
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;  // one line, cut at the box like a caption
        break;
      case ControlKind::textBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case ControlKind::listBox:
        // Looks like a list box: one column, no header, one selected row.
        windowClass = WC_LISTVIEWW;
        style |= WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                 LVS_SHOWSELALWAYS;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    }
    const auto id = static_cast<INT_PTR>(kFirstControlId + static_cast<int>(i));
    HWND control = CreateWindowExW(exStyle, windowClass, widen(c.caption).c_str(), style, 0, 0, 0,
                                   0, window_, reinterpret_cast<HMENU>(id), instance_, nullptr);
    if (c.kind == ControlKind::textBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    rows_.push_back(nullptr);
    if (c.kind == ControlKind::listBox) {
      SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
      rows_.back() = std::make_unique<FlowRows>(table_.rowText);
    }
    controls_.push_back(control);
  }
  // Labels lie on the form beneath every other control; the others keep
  // their creation order, which is the tab order.
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    if (table_.controls[i].kind == ControlKind::label) {
      SetWindowPos(controls_[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void Win32Form::applyDpi(UINT dpi) {
  dpi_ = dpi;
  std::array<HFONT, 4> fonts{};
  fonts[static_cast<std::size_t>(FontRole::standard)] =
      createFont(kStandardFace, kStandardPoints, FW_NORMAL, false, false, dpi);
  for (const FontEntry& font : table_.fonts) {
    if (font.face.empty()) continue;
    fonts[static_cast<std::size_t>(font.role)] =
        createFont(widen(font.face), font.points, font.weight, font.italic, font.underline, dpi);
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    HFONT font = fonts[static_cast<std::size_t>(c.font)];
    if (font == nullptr) font = fonts[static_cast<std::size_t>(FontRole::standard)];
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(controls_[i], nullptr, toPixels(c.left, dpi), toPixels(c.top, dpi),
                 toPixels(c.width, dpi), toPixels(c.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HFONT old : fonts_) {
    if (old != nullptr) DeleteObject(old);
  }
  fonts_ = fonts;
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Form::start(int showCommand) {
  if (table_.load != nullptr) table_.load(*this);
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  const std::size_t first = firstFocusControl(table_);
  if (first != kNoControl) SetFocus(controls_[first]);
}

HWND Win32Form::control(std::string_view name) const {
  const std::size_t index = controlIndex(table_, name);
  return index == kNoControl ? nullptr : controls_[index];
}

int Win32Form::indexOf(HWND control) const {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  return found == controls_.end() ? -1 : static_cast<int>(found - controls_.begin());
}

bool Win32Form::translate(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == 'C' &&
      (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    const int index = indexOf(message.hwnd);
    if (index >= 0 &&
        table_.controls[static_cast<std::size_t>(index)].kind == ControlKind::listBox) {
      copySelected(message.hwnd);
      return true;
    }
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

std::string Win32Form::controlText(std::string_view name) const {
  HWND c = control(name);
  return c == nullptr ? std::string() : narrow(windowText(c));
}

void Win32Form::setControlText(std::string_view name, std::string_view text) {
  if (HWND c = control(name)) SetWindowTextW(c, widen(text).c_str());
}

FormHost::ListId Win32Form::listId(std::string_view list) const {
  return controlIndex(table_, list);
}

std::size_t Win32Form::listCount(std::string_view list) const {
  const std::size_t index = controlIndex(table_, list);
  return index < rows_.size() && rows_[index] ? rows_[index]->size() : 0;
}

void Win32Form::appendFlow(ListId list, std::int64_t month, double reported) {
  if (list < rows_.size() && rows_[list]) rows_[list]->append(month, reported);
}

const FlowRows* Win32Form::rowsOf(HWND list) const {
  const int index = indexOf(list);
  return index < 0 ? nullptr : rows_[static_cast<std::size_t>(index)].get();
}

void Win32Form::publishLines() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i]) continue;
    HWND list = controls_[i];
    const auto count = static_cast<WPARAM>(rows_[i]->size());
    if (static_cast<WPARAM>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) == count) continue;
    SendMessageW(list, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    // The column is as wide as the widest row, in the list's own font.
    const std::wstring widest = widen(rows_[i]->widestText());
    HDC dc = GetDC(list);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0,
                 MAKELPARAM(extent.cx + MulDiv(12, static_cast<int>(dpi_), 96), 0));
    if (count > 0) SendMessageW(list, LVM_ENSUREVISIBLE, count - 1, FALSE);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
}

void Win32Form::fillRowText(NMLVDISPINFOW& request) const {
  if ((request.item.mask & LVIF_TEXT) == 0 || request.item.pszText == nullptr ||
      request.item.cchTextMax <= 0) {
    return;
  }
  const FlowRows* rows = rowsOf(request.hdr.hwndFrom);
  const auto row = static_cast<std::size_t>(request.item.iItem);
  std::wstring text;
  if (rows != nullptr && request.item.iItem >= 0 && row < rows->size()) {
    text = widen(rows->text(row));
  }
  const std::size_t room = static_cast<std::size_t>(request.item.cchTextMax) - 1;
  const std::size_t length = std::min(text.size(), room);
  std::copy_n(text.c_str(), length, request.item.pszText);
  request.item.pszText[length] = L'\0';
}

std::string Win32Form::promptText(std::string_view prompt) {
  publishLines();
  PromptState state{widen(prompt), {}};
  const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(TOLVARU_IDD_PROMPT), window_,
                                         promptProc, reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? narrow(state.answer) : std::string();
}

void Win32Form::showMessage(std::string_view message) {
  publishLines();
  MessageBoxW(window_, widen(message).c_str(), widen(kApplicationTitle).c_str(),
              MB_OK | MB_ICONWARNING);
}

void Win32Form::endProgram() { DestroyWindow(window_); }

void Win32Form::onCommand(int id, int code) {
  const int index = id - kFirstControlId;
  if (code != BN_CLICKED || index < 0 || index >= static_cast<int>(controls_.size())) return;
  const ControlEntry& c = table_.controls[static_cast<std::size_t>(index)];
  if (c.kind != ControlKind::button) return;
  const Handler handler = clickHandler(table_, c.name);
  if (handler == nullptr) return;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
  handler(*this);
  if (IsWindow(window_)) {
    publishLines();
    SetCursor(previous);
  }
}

void Win32Form::copySelected(HWND list) {
  const FlowRows* rows = rowsOf(list);
  const int row = selectedRow(list);
  if (rows != nullptr && row >= 0 && static_cast<std::size_t>(row) < rows->size()) {
    copyToClipboard(window_, widen(rows->text(static_cast<std::size_t>(row))));
  }
}

void Win32Form::copyAll(HWND list) {
  if (const FlowRows* rows = rowsOf(list)) copyToClipboard(window_, widen(rows->joined("\r\n")));
}

void Win32Form::showListMenu(HWND list, LPARAM position) {
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {  // from the keyboard: below the list's top-left corner
    RECT rect;
    GetWindowRect(list, &rect);
    at = POINT{rect.left + 4, rect.top + 4};
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kMenuCopy, (widen(kCopyLineCaption) + L"\tCtrl+C").c_str());
  AppendMenuW(menu, MF_STRING, kMenuCopyAll, widen(kCopyAllCaption).c_str());
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
  DestroyMenu(menu);
  if (chosen == kMenuCopy) copySelected(list);
  if (chosen == kMenuCopyAll) copyAll(list);
}

LRESULT CALLBACK Win32Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (form->window_ == nullptr) form->window_ = window;
  return form->handle(message, wParam, lParam);
}

LRESULT Win32Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == LVN_GETDISPINFOW) {
        fillRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const int index = indexOf(reinterpret_cast<HWND>(lParam));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      if (index >= 0) {
        const FontEntry* font =
            fontFor(table_, table_.controls[static_cast<std::size_t>(index)].font);
        SetTextColor(dc, font != nullptr && !font->systemColour
                             ? RGB(font->colour.red, font->colour.green, font->colour.blue)
                             : GetSysColor(COLOR_WINDOWTEXT));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CONTEXTMENU: {
      const auto target = reinterpret_cast<HWND>(wParam);
      const int index = indexOf(target);
      if (index >= 0 &&
          table_.controls[static_cast<std::size_t>(index)].kind == ControlKind::listBox) {
        showListMenu(target, lParam);
        return 0;
      }
      break;
    }
    case WM_DPICHANGED: {
      applyDpi(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

int runMessageLoop(Win32Form& form) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.translate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace tolvaru::win32
