#include "platform/win32/win32_form.h"

#include "platform/win32/win32_message_box.h"

#include "platform/win32/components_window.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/results_list_view.h"
#include "platform/win32/win32_clipboard_text.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_field_cues.h"
#include "platform/win32/win32_focus_keeper.h"
#include "platform/win32/win32_icons.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_prompt.h"
#include "platform/win32/win32_window_proc.h"
#include "platform/win32/worked_month_window.h"
#include "results/table_text.h"
#include "runtime/captions.h"

#include <commctrl.h>

#include <algorithm>

namespace tolvaru::win32 {
namespace {

constexpr COLORREF toColorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

int toPixels(int twips, UINT dpi) { return twipsToPixels(twips, static_cast<int>(dpi)); }

// The busy cursor while a handler runs; the cursor before it comes back
// only to a window still open.
class BusyCursor {
 public:
  explicit BusyCursor(HWND window) : window_(window) {
    previous_ = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
  }
  ~BusyCursor() {
    if (IsWindow(window_)) SetCursor(previous_);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  HWND window_;
  HCURSOR previous_ = nullptr;
};

const wchar_t* windowClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::label: return L"STATIC";
    case ControlKind::textBox: return L"EDIT";
    case ControlKind::button: return L"BUTTON";
    case ControlKind::listBox: return WC_LISTVIEWW;
  }
  return L"STATIC";
}

}  // namespace

Win32Form::Win32Form(const FormTable& table, HINSTANCE instance)
    : table_(table), instance_(instance), lists_(table), clipboard_(instance) {
  const std::wstring className = widen(kApplicationTitle) + L"." + widen(table_.name);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ownedWindowProc<Win32Form, &Win32Form::window_, &Win32Form::handle>;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(TOLVARU_IDI_APP));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  if (!registerWindowClass(windowClass)) return;  // a second form of the same name reuses it

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const UINT systemDpi = windowDpi(nullptr);
  const RECT frame =
      windowRectForClient(toPixels(table_.clientWidth, systemDpi),
                          toPixels(table_.clientHeight, systemDpi), style, 0, systemDpi);
  window_ = CreateWindowExW(0, className.c_str(), widen(table_.caption).c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) return;
  if (!createControls()) {  // a window without all its controls is not made either
    destroyOwnedWindow(window_);
    window_ = nullptr;
    return;
  }
  listAccelerators_ = commandAccelerators(CommandMenu::resultsList);
  keys_ = std::make_unique<ModalKeys>(window_);
  // The picture at its own size (100 × 101), not the system's icon size.
  const IconHandle picture(static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(TOLVARU_IDI_APP), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
  picture_ = iconPixels(picture.get());
  // The window was sized for the system's DPI; its own monitor may have another.
  const UINT dpi = windowDpi(window_);
  if (dpi != systemDpi) sizeForDpi(dpi, nullptr);
  applyDpi(dpi);
}

Win32Form::~Win32Form() {
  keys_.reset();  // before the windows whose keys it hands on
  destroyOwnedWindow(window_);
}

bool Win32Form::createControls() {
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    const int id = kFirstControlId + static_cast<int>(i);
    views_.emplace_back();
    if (c.kind == ControlKind::listBox) {
      views_.back() = std::make_unique<ResultsListView>(*lists_.at(i), window_, id, instance_);
      if (views_.back()->window() == nullptr) return false;
      controls_.push_back(views_.back()->window());
      continue;
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (c.kind) {
      case ControlKind::label:
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;  // one line, cut at the box like a caption
        break;
      case ControlKind::textBox:
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::button: style |= WS_TABSTOP | BS_PUSHBUTTON; break;
      case ControlKind::listBox: break;
    }
    HWND control = CreateWindowExW(
        exStyle, windowClassOf(c.kind), widen(c.caption).c_str(), style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (control == nullptr) return false;
    if (c.kind == ControlKind::textBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    controls_.push_back(control);
  }
  // The other controls keep their creation order, which is the tab order.
  // A label that names a control lies just above it, where screen readers
  // look for an edit's or a list's name (its box is trimmed to end where the
  // control begins, so it never covers it); other labels lie beneath all.
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    if (table_.controls[i].kind != ControlKind::label) continue;
    const std::size_t named = labelledControl(table_, i);
    HWND after = HWND_BOTTOM;
    if (named != kNoControl) {
      HWND above = GetWindow(controls_[named], GW_HWNDPREV);
      after = above != nullptr ? above : HWND_TOP;
    }
    SetWindowPos(controls_[i], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Each field shows its note while its text is not read whole.
  std::vector<HWND> fields;
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    if (table_.controls[i].kind == ControlKind::textBox) fields.push_back(controls_[i]);
  }
  if (!cues_.create(window_, instance_, fields)) return false;
  // Names also as window text, for accessibility layers that read only that
  // (Wine's, for list views); a list view never shows its window text.
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    const std::size_t label = labelOf(table_, i);
    if (label != kNoControl && table_.controls[i].kind == ControlKind::listBox) {
      SetWindowTextW(controls_[i], widen(table_.controls[label].caption).c_str());
    }
  }
  return true;
}

std::string Win32Form::cueOf(std::string_view name) const { return cues_.cueOf(control(name)); }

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

ResultsListView* Win32Form::viewOf(HWND list) const {
  const int index = indexOf(list);
  return index < 0 ? nullptr : views_[static_cast<std::size_t>(index)].get();
}

bool Win32Form::translate(MSG& message) {
  // A list's shortcuts while it has the focus, the chart's in the chart.
  if (viewOf(message.hwnd) != nullptr && listAccelerators_.get() != nullptr &&
      TranslateAcceleratorW(window_, listAccelerators_.get(), &message) != 0) {
    return true;
  }
  const auto dialog = [this](MSG& form) { return IsDialogMessageW(window_, &form) != FALSE; };
  if (!keys_) return dialog(message);
  return keys_->translate(message, dialog);
}

std::string Win32Form::controlText(std::string_view name) const {
  HWND c = control(name);
  return c == nullptr ? std::string() : narrow(windowText(c));
}

void Win32Form::setControlText(std::string_view name, std::string_view text) {
  if (HWND c = control(name)) SetWindowTextW(c, widen(text).c_str());
}

std::string Win32Form::promptText(std::string_view prompt) {
  lists_.publish();
  const FocusKeeper focus(window_, savedFocus_);
  return narrow(runPrompt(instance_, window_, widen(prompt)).value_or(std::wstring()));
}

void Win32Form::showMessage(std::string_view message) {
  lists_.publish();
  const FocusKeeper focus(window_, savedFocus_);
  messageBox(window_, message, kApplicationTitle, MB_OK | MB_ICONWARNING);
}

bool Win32Form::confirm(std::string_view question) {
  lists_.publish();
  return ask(question);
}

ClipboardCells Win32Form::clipboardCells() { return win32::clipboardCells(window_); }

NumberFormat Win32Form::numberFormat() const { return systemNumberFormat(); }

void Win32Form::endProgram() {
  runs_.close();
  DestroyWindow(window_);
}

void Win32Form::onCommand(int id, int code) {
  // A list's shortcut: the list that has the focus is the one it was for.
  if (const Command* command = commandOf(CommandMenu::resultsList, static_cast<UINT>(id))) {
    if (viewOf(GetFocus()) != nullptr) runCommand(GetFocus(), *command);
    return;
  }
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return;
  const ControlEntry& c = table_.controls[static_cast<std::size_t>(index)];
  if (code == EN_CHANGE && c.kind == ControlKind::textBox) {
    cues_.update(controls_[static_cast<std::size_t>(index)]);
    return;
  }
  if (code != BN_CLICKED || c.kind != ControlKind::button) return;
  runHandler(clickHandler(table_, c.name));
}

void Win32Form::runHandler(Handler handler) {
  runs_.run(handler, *this, [this] { return BusyCursor(window_); });
}

void Win32Form::close() {
  // Ends the program also in the middle of a run: the open prompt or message
  // ends as if cancelled, the run sees closed() and asks nothing more, and
  // the message loop ends on the quit message the window's end posts.
  runs_.close();
  cancelOwnedDialogs(window_);
  DestroyWindow(window_);
}

LRESULT Win32Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> answered = cues_.handle(message, wParam, lParam)) {
    return *answered;
  }
  switch (message) {
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (const ResultsListView* view = viewOf(header->hwndFrom)) {
        if (const std::optional<LRESULT> answered = view->notify(*header)) return *answered;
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
        SetTextColor(dc, font != nullptr && !font->systemColour ? toColorRef(font->colour)
                                                                : GetSysColor(COLOR_WINDOWTEXT));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CONTEXTMENU: {
      const auto target = reinterpret_cast<HWND>(wParam);
      if (viewOf(target) != nullptr) {
        showListMenu(target, lParam);
        return 0;
      }
      break;
    }
    case WM_DPICHANGED:
      applyDpi(HIWORD(wParam));
      sizeForDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE: close(); return 0;
    case WM_ENDSESSION:
      if (wParam != FALSE) close();
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to
      // the control that had it, after a prompt, a message or another window.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
      } else {
        HWND target = savedFocus_ != nullptr && IsWindow(savedFocus_) ? savedFocus_ : nullptr;
        if (target == nullptr) {
          const std::size_t first = firstFocusControl(table_);
          if (first != kNoControl) target = controls_[first];
        }
        if (target != nullptr) SetFocus(target);
      }
      return 0;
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
