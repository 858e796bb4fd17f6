/*
 * Runs the Win32 form inside the test's own thread, works it with window messages and reads back
 * what its windows and the clipboard hold. Opening a menu or a dialog blocks the calling method in
 * a modal loop, so a 10 ms timer on a hidden window, which those loops dispatch, picks the pending
 * menu entry or answers the dialog from within. Tests therefore queue their steps before the press
 * or choice that opens a dialog, and find what was shown recorded in order afterwards. Some keys
 * pass through the form's translation first, as in its message loop, and others go straight to a
 * window. The same class serves as the driver for the shared window behaviour suite.
 */
#include "tests/win32/win32_form_driver.h"

#include "platform/win32/components_window.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/trial_panel.h"
#include "platform/win32/win32_bitmap_format.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/worked_month_window.h"
#include "results/commands.h"
#include "tests/behaviour/form_driver.h"
#include "tests/win32/win32_dialogs.h"
#include "window/form1.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tolvaru::testing {
namespace {

using win32::narrow;
using win32::widen;

// The window property under which the timer window keeps its driver, since a timer callback is a
// plain function with no object of its own.
constexpr wchar_t kDriverProperty[] = L"Tolvaru.FormDriver";

std::string dialogItemText(HWND dialog, int id) {
  // Holds 511 characters and the closing zero; a longer text comes back cut there.
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return narrow(text);
}

// Whether a bitmap has a pixel of colour `rgb`.
bool bitmapHas(HBITMAP bitmap, std::uint32_t rgb, SIZE* size) {
  // Asks for the pixels as 32-bit values whatever the bitmap's own depth, then compares the low 24
  // bits, so a pixel 0xFF0000FF matches the colour 0x0000FF whatever its top byte.
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  if (size != nullptr) *size = SIZE{info.bmWidth, info.bmHeight};
  BITMAPINFO format = win32::topDownArgbFormat(info.bmWidth, info.bmHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  const win32::WindowDc screen(nullptr);
  GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &format,
            DIB_RGB_COLORS);
  return std::any_of(pixels.begin(), pixels.end(),
                     [rgb](std::uint32_t p) { return (p & 0xFFFFFF) == rgb; });
}

// Ctrl held down, as the thread's keyboard state tells it, while this lives.
class ControlHeld {
 public:
  // The high bit, 0x80, marks a key as down. The end of the scope sets Ctrl as up rather than
  // restoring what it was before, so two of these must not be nested.
  ControlHeld() { setControl(0x80); }
  ~ControlHeld() { setControl(0); }
  ControlHeld(const ControlHeld&) = delete;
  ControlHeld& operator=(const ControlHeld&) = delete;

 private:
  static void setControl(BYTE state) {
    // SetKeyboardState replaces the state of all 256 keys, so the table is read first and a single
    // entry changed.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = state;
    SetKeyboardState(keys);
  }
};

// Whether the system's accessibility layer takes the names and descriptions
// a window gives its parts (Wine's answers that it does not implement it):
// tried on a window of the test's own.
bool takesAnnotations(HWND window) {
  // A failure at any point counts as no, and the callers then return no value instead of comparing
  // a text that could not have been stored.
  win32::ComPtr<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, services.out()))) {
    return false;
  }
  MSAAPROPID name = PROPID_ACC_NAME;
  if (services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, name,
                               L"probe") != S_OK) {
    return false;
  }
  // Takes the probe's name off again, so the window is left without it.
  services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
  return true;
}

// The text a window's tooltip (of class tooltips_class32, owned by the
// window) shows for one of its controls, as the tooltip asks the window.
std::string tooltipText(HWND window, HWND control) {
  // Carries the owner in and the tooltip out through the enumeration's one parameter; the lambda
  // can capture nothing, because it is passed as a plain callback.
  struct Search {
    HWND owner;
    HWND tooltip;
  } search{window, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM out) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(out);
        if (GetWindow(candidate, GW_OWNER) != wanted->owner ||
            classOf(candidate) != TOOLTIPS_CLASSW) {
          return TRUE;
        }
        wanted->tooltip = candidate;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.tooltip == nullptr) return "(no tooltip)";
  wchar_t text[512] = {};
  // A tool is known by its window and its id together, and here the id is the control's handle. If
  // the tooltip has no such tool the buffer stays empty, which reads differently from the "(no
  // tooltip)" returned when no tooltip window exists.
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(search.tooltip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return narrow(text);
}

// The colour an edit of `window` is painted on, as the window answers its
// WM_CTLCOLOREDIT (0xRRGGBB).
std::uint32_t editBackground(HWND window, HWND edit) {
  // The brush the window returns is not looked at: the colour is what its handler leaves set in
  // the device context. If it sets none, the system's window colour set beforehand comes back.
  const win32::WindowDc dc(edit);
  SetBkColor(dc.get(), GetSysColor(COLOR_WINDOW));  // what an edit the window leaves shows
  SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()),
               reinterpret_cast<LPARAM>(edit));
  const COLORREF colour = GetBkColor(dc.get());
  // A COLORREF keeps red in its lowest byte, so the outer two change places: 0x00C8F0FF, which is
  // red FF, green F0 and blue C8, becomes 0xFFF0C8.
  return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
         GetBValue(colour);
}

}  // namespace

// Gives three different answers: "(no accessible object)" if the window offers none, an empty text
// if the object has no description, and otherwise the description. `child` is CHILDID_SELF for the
// window itself or the number of one of its parts, counted from 1.
std::string accessibleDescription(HWND window, LONG child) {
  const HRESULT com = CoInitialize(nullptr);
  std::string text = "(no accessible object)";
  IAccessible* accessible = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&accessible))) &&
      accessible != nullptr) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = child;
    BSTR description = nullptr;
    text.clear();
    if (accessible->get_accDescription(self, &description) == S_OK && description != nullptr) {
      text = narrow(description);
    }
    // The string is the caller's to free, and freeing a null one does nothing.
    SysFreeString(description);
    accessible->Release();
  }
  // Balances a CoInitialize that succeeded, also one that found COM already started on the thread
  // (S_FALSE); one that failed must not be balanced. The object is released before this, while COM
  // is still up.
  if (SUCCEEDED(com)) CoUninitialize();
  return text;
}

// Works as accessibleDescription does, with the same three kinds of answer, for the name of the
// window itself.
std::string accessibleName(HWND window) {
  const HRESULT com = CoInitialize(nullptr);
  std::string text = "(no accessible object)";
  IAccessible* accessible = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&accessible))) &&
      accessible != nullptr) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    text.clear();
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr) text = narrow(name);
    SysFreeString(name);
    accessible->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return text;
}

// Does what a message loop does with one key: the form may take it as a shortcut, and otherwise
// the window gets it. Returns whether the form took it. Ctrl stays down until the return, because
// handlers ask for its state while they run.
bool pressWithControl(win32::Win32Form& form, HWND window, WPARAM key) {
  const ControlHeld held;
  MSG message{window, WM_KEYDOWN, key, 0, 0, {}};
  if (form.translate(message)) return true;
  DispatchMessageW(&message);
  return false;
}

// Goes straight to the window's procedure, past the form's shortcuts, and returns once the key has
// been handled.
void sendWithControl(HWND window, WPARAM key) {
  const ControlHeld held;
  SendMessageW(window, WM_KEYDOWN, key, 0);
}

// The bitmap remains the clipboard's, so it is searched before the clipboard is closed and is not
// deleted here. `size` is left as it was when there is no bitmap or the clipboard cannot be
// opened.
bool clipboardBitmapHas(std::uint32_t rgb, SIZE* size) {
  bool found = false;
  if (!OpenClipboard(nullptr)) return false;
  if (auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    found = bitmapHas(bitmap, rgb, size);
  }
  CloseClipboard();
  return found;
}

// The timer window is a message-only one: it is never visible and exists just to own the timer.
Win32FormDriver::Win32FormDriver()
    : form_(std::make_unique<win32::Win32Form>(form1(), GetModuleHandleW(nullptr))),
      timerWindow_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr)) {
  form_->start(SW_SHOWNORMAL);
  // Set before the timer starts, so the first tick already finds its driver.
  SetPropW(timerWindow_.get(), kDriverProperty, this);
  SetTimer(timerWindow_.get(), 1, 10, &Win32FormDriver::onTimer);
}

Win32FormDriver::~Win32FormDriver() {
  // Goes before the form, so no tick can look for the form's list or answer a dialog while the
  // form is being taken down.
  timerWindow_.reset();  // its timer with it
  // The window's end posts a quit message; left in the queue, it would end
  // the next test's first dialog at once.
  form_.reset();
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

void Win32FormDriver::type(std::string_view field, std::string_view text) {
  // The edit reports the change as it does for typing.
  SetWindowTextW(form_->control(field), widen(text).c_str());
}

// Sent, not posted: the call returns when the click has been handled, including any dialog it
// opened and the timer answered. Steps for such a dialog must already be queued.
void Win32FormDriver::press(std::string_view button) {
  SendMessageW(form_->control(button), BM_CLICK, 0, 0);
}

// Posted, so the click is taken by the form's own message loop, as in the running program. Returns
// the loop's result, and so comes back only if the press leads to the loop's end.
int Win32FormDriver::pressAndRunToTheEnd(std::string_view button) {
  PostMessageW(form_->control(button), BM_CLICK, 0, 0);
  return win32::runMessageLoop(*form_);
}

// Each key is offered to the form alone; one it does not take is dropped here and never reaches
// the edit. Dialogs that the keys open are answered by the timer while the waiting messages are
// delivered.
void Win32FormDriver::enterAndEscapeIn(std::string_view field) {
  HWND edit = form_->control(field);
  SetFocus(edit);
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    MSG message{edit, WM_KEYDOWN, key, 0, 0, {}};
    form_->translate(message);
  }
  // Deliver whatever the keys caused, for a moment.
  const ULONGLONG until = GetTickCount64() + 100;
  MSG pending;
  // Polls for 100 ms instead of waiting in GetMessage, which blocks for as long as the queue is
  // empty.
  while (GetTickCount64() < until) {
    if (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE) && !form_->translate(pending)) {
      DispatchMessageW(&pending);
    }
  }
}

// The lines as the list view gives them to anyone who asks, screen readers included.
std::vector<std::string> Win32FormDriver::lines() {
  // The item structure starts zeroed, so the text asked for is that of column 0. A line longer
  // than 255 characters would come back cut.
  std::vector<std::string> all;
  const auto count = SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0);
  for (int row = 0; row < count; ++row) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    all.push_back(narrow(text));
  }
  return all;
}

// The message reads just the state and its mask; the row travels in its first parameter, counted
// from 0. The focus moves with the selection, so keyboard commands act on the same row.
void Win32FormDriver::selectLine(int row) {
  LVITEMW selected{};
  selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  selected.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&selected));
}

std::string Win32FormDriver::lineTooltip(int row) {
  // What the list view asks its parent when the pointer rests on a row, its
  // text in the buffer as the list view puts it there.
  wchar_t text[INFOTIPSIZE] = L"";
  NMLVGETINFOTIPW tip{};
  tip.hdr.hwndFrom = list();
  tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list()));
  tip.hdr.code = LVN_GETINFOTIPW;
  // Says that the row's text is already shown in full, in which case the buffer arrives empty and
  // the parent writes the whole tip. A parent that writes nothing thus gives an empty result.
  tip.dwFlags = LVGIT_UNFOLDED;
  tip.pszText = text;
  tip.cchTextMax = INFOTIPSIZE;
  tip.iItem = row;
  SendMessageW(form_->window(), WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
  return narrow(text);
}

// Rows count from 0, but the accessible parts of a list view count from 1, with 0 for the list
// itself: row 0 is part 1. No value means that this system cannot store descriptions, which a test
// must tell apart from an empty one.
std::optional<std::string> Win32FormDriver::lineDescription(int row) {
  if (!takesAnnotations(timerWindow_.get())) return std::nullopt;
  return accessibleDescription(list(), row + 1);
}

// Expects the form to take the key as a shortcut; pressCopyKeyOn makes no such demand, since there
// the key may as well go on to the button.
void Win32FormDriver::pressCopyKey() {
  SetFocus(list());
  EXPECT_TRUE(pressWithControl(*form_, list(), 'C'));
}

void Win32FormDriver::pressCopyKeyOn(std::string_view button) {
  HWND target = form_->control(button);
  SetFocus(target);
  EXPECT_EQ(GetFocus(), target) << button;
  pressWithControl(*form_, target, 'C');
}

namespace {

// A command missing from the list's menu fails the test and gives 0, the value pendingMenuItem_
// has when no choice is waiting.
UINT menuItem(std::string_view command) {
  const Command* entry = findCommand(CommandMenu::resultsList, command);
  EXPECT_NE(entry, nullptr) << "no menu entry " << command;
  return entry == nullptr ? 0 : win32::commandId(CommandMenu::resultsList, *entry);
}

// The popup menu window the thread shows, if any.
HWND openMenu() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM out) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        // The system's own class name for popup menu windows; a menu is no child of the form, so
        // it is looked for among the thread's top-level windows.
        if (std::wstring_view(name) == L"#32768" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(out) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

// Reads a menu made for the purpose, without showing one. A caption such as "Copy\tCtrl+C" gives
// "Copy"; without a tab the search finds nothing and the whole caption is kept. chooseByLetter
// gets its letter from this text.
std::string Win32FormDriver::menuItemText(std::string_view command) {
  const win32::MenuHandle menu = form_->listMenu(list());
  wchar_t caption[64] = {};
  GetMenuStringW(menu.get(), menuItem(command), caption, 64, MF_BYCOMMAND);
  // Without the shortcut after the tab.
  return narrow(caption).substr(0, narrow(caption).find('\t'));
}

bool Win32FormDriver::menuEnabled(std::string_view command) {
  const win32::MenuHandle menu = form_->listMenu(list());
  // GetMenuState answers -1 for an entry the menu lacks, which has the greyed bit set, so a
  // missing entry reads as not enabled.
  return (GetMenuState(menu.get(), menuItem(command), MF_BYCOMMAND) & MF_GRAYED) == 0;
}

// Opens the list's menu from the keyboard (the Menu key's WM_CONTEXTMENU)
// and picks the entry with the arrow keys and Enter once the menu shows.
void Win32FormDriver::choose(std::string_view command) {
  SetForegroundWindow(form_->window());
  SetFocus(list());
  // Set before the queue is emptied and the menu opens. A tick that comes too early finds no menu
  // and leaves the entry pending for a later one.
  pendingMenuItem_ = menuItem(command);
  // What is still queued (a paint, a timer) is delivered first: a menu
  // opened with messages waiting may end at once under Wine.
  MSG queued;
  while (PeekMessageW(&queued, nullptr, 0, 0, PM_REMOVE)) {
    if (!form_->translate(queued)) DispatchMessageW(&queued);
  }
  // The position -1 marks a request from the keyboard, not the mouse. The menu runs its own loop
  // within this call, and there the timer's tick calls pickFromOpenMenu.
  SendMessageW(form_->window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list()),
               static_cast<LPARAM>(-1));
  // pickFromOpenMenu clears the entry as soon as it finds the menu, so one still pending here
  // means that no tick ever saw it.
  EXPECT_EQ(pendingMenuItem_, 0u) << "the menu never opened";
  pendingMenuItem_ = 0;
}

// An entry without a letter is tried with '?', because 0 would mean going by the arrow keys. The
// letter is cleared afterwards so that the next plain choose uses the arrows again.
void Win32FormDriver::chooseByLetter(std::string_view command) {
  const std::wstring letter = widen(readMenuItemText(menuItemText(command)).mnemonic);
  pendingLetter_ = letter.empty() ? L'?' : letter[0];
  choose(command);
  pendingLetter_ = 0;
}

// Steps to the pending entry with Down, past the separators, and takes it
// with Enter, or types its letter; a greyed entry cannot be taken, so the
// menu closes with Esc.
bool Win32FormDriver::pickFromOpenMenu() {
  // Returns whether this tick dealt with a menu; if not, onTimer looks for a dialog instead.
  if (pendingMenuItem_ == 0) return false;
  HWND window = openMenu();
  if (window == nullptr) return false;
  // Taken now, since the menu window is gone once the keys below are handled.
  GetWindowRect(window, &lastMenu_);
  if (pendingLetter_ != 0) {
    // Esc after it closes the menu if no entry took the letter.
    pendingMenuItem_ = 0;
    // Posted, for the menu's loop to take in this order after the timer's callback has returned.
    PostMessageW(window, WM_CHAR, pendingLetter_, 0);
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return true;
  }
  auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  // Counts the presses of Down needed from a menu with nothing selected, where the first press
  // lands on the first entry. Separators are passed over and greyed entries counted: in A,
  // separator, B, C, reaching C takes three. An entry that is not found leaves `greyed` true, so
  // the menu is closed with Esc.
  int downs = 0;
  bool greyed = true;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0) continue;
    ++downs;
    if (GetMenuItemID(menu, i) == pendingMenuItem_) {
      greyed = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
      break;
    }
  }
  // Cleared before the keys are handled: the menu is still open at that moment, and another tick
  // would otherwise post them a second time.
  pendingMenuItem_ = 0;
  if (!greyed) {
    for (int i = 0; i < downs; ++i) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  }
  PostMessageW(window, WM_KEYDOWN, greyed ? VK_ESCAPE : VK_RETURN, 0);
  return true;
}

std::string Win32FormDriver::clipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  // If the format was only offered so far, this request makes the clipboard's owner write it now.
  // The handle stays the clipboard's, so it is unlocked and not freed, and the text is copied
  // before the clipboard closes.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = narrow(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string Win32FormDriver::clipboardSylk() {
  std::string sylk;
  if (!OpenClipboard(nullptr)) return sylk;
  if (HANDLE data = GetClipboardData(CF_SYLK)) {
    // Copies the bytes up to the first zero byte and leaves them in the code page they were
    // written in, so expected texts must be in that page too.
    sylk = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return sylk;
}

// Gives the whole block, header included, unlike clipboardHtml, which cuts the document out of it.
// Registering the name again returns the id that the name already has.
std::string clipboardHtmlFormat() {
  std::string block;
  if (!OpenClipboard(nullptr)) return block;
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))) {
    block = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return block;
}

// Reads the digits between the name's colon and the line's end. In
// "Version:0.9\r\nStartHTML:0000000105\r\n" the name is at 13 and 9 long, so the digits run from
// 23 to the '\r' at 33 and give 105. A name first found after the first '<' belongs to the
// document, not to the header, and counts as missing.
std::size_t htmlFormatOffset(const std::string& block, std::string_view name) {
  const std::size_t at = block.find(std::string(name) + ":");
  if (at == std::string::npos || at > block.find("<")) return std::string::npos;
  return std::stoul(
      block.substr(at + name.size() + 1, block.find('\r', at) - at - name.size() - 1));
}

std::string Win32FormDriver::clipboardHtml() {
  const std::string block = clipboardHtmlFormat();
  const std::size_t start = htmlFormatOffset(block, "StartHTML");
  const std::size_t end = htmlFormatOffset(block, "EndHTML");
  // Offsets that are missing, out of order or past the block's end give an empty text, where
  // substr could throw or return the wrong part.
  if (start == std::string::npos || end == std::string::npos || start > end || end > block.size()) {
    return {};
  }
  return block.substr(start, end - start);
}

std::string Win32FormDriver::decimalSeparator() { return win32::decimalSeparator(); }

bool Win32FormDriver::hydrographShown() {
  // The window object may be null or may exist while hidden, so both are checked. The methods
  // below that read the chart use the pointer unchecked and need the chart to have been opened.
  return form_->hydrograph() != nullptr && IsWindowVisible(form_->hydrograph()->window());
}

std::string Win32FormDriver::hydrographTitle() {
  return narrow(win32::windowText(form_->hydrograph()->window()));
}

std::optional<std::string> Win32FormDriver::hydrographName() {
  if (!takesAnnotations(timerWindow_.get())) return std::nullopt;
  return accessibleName(form_->hydrograph()->window());
}

void Win32FormDriver::escapeInHydrograph() {
  SendMessageW(form_->hydrograph()->window(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// Empties the clipboard first, so that a picture found on it later comes from this copy and not
// from an earlier one.
void Win32FormDriver::copyHydrograph() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  EXPECT_TRUE(pressWithControl(*form_, form_->hydrograph()->window(), 'C'));
}

bool Win32FormDriver::copiedPictureHas(std::uint32_t rgb) { return clipboardBitmapHas(rgb); }

bool Win32FormDriver::formEnabled() { return IsWindowEnabled(form_->window()) != FALSE; }

bool Win32FormDriver::formGone() { return !IsWindow(form_->window()); }

bool Win32FormDriver::dialogOpen() { return openDialog() != nullptr; }

namespace {

// A movable global block holding `bytes` and a nul after them.
win32::GlobalMemory blockOf(const void* bytes, std::size_t size, std::size_t nul) {
  // The zeroed allocation supplies the terminator: "0.1" in UTF-16 takes 6 bytes and 2 for its
  // zero character, 8 in all. The clipboard requires movable memory. A failed allocation gives an
  // empty holder, which callers check.
  win32::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + nul));
  if (block.get() == nullptr) return block;
  if (void* data = GlobalLock(block.get())) {
    std::memcpy(data, bytes, size);
    GlobalUnlock(block.get());
  }
  return block;
}

}  // namespace

void Win32FormDriver::putOnClipboard(std::string_view text) { putCellsOnClipboard(text, {}); }

// Both blocks are made before the clipboard is opened, so a failed allocation returns with the
// clipboard neither open nor emptied.
void Win32FormDriver::putCellsOnClipboard(std::string_view text, std::string_view sylk) {
  const std::wstring wide = widen(text);
  win32::GlobalMemory textBlock =
      blockOf(wide.c_str(), wide.size() * sizeof(wchar_t), sizeof(wchar_t));
  ASSERT_NE(textBlock.get(), nullptr);
  win32::GlobalMemory sylkBlock = blockOf(sylk.data(), sylk.size(), 1);
  ASSERT_NE(sylkBlock.get(), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // On success the system owns the block, so the holder must let go of it or it would be freed
  // twice. On failure the holder keeps it and frees it.
  if (SetClipboardData(CF_UNICODETEXT, textBlock.get()) != nullptr) {
    static_cast<void>(textBlock.release());  // the clipboard's now
  }
  // An empty `sylk` places no such format at all, which is how putOnClipboard offers text alone.
  if (!sylk.empty() && SetClipboardData(CF_SYLK, sylkBlock.get()) != nullptr) {
    static_cast<void>(sylkBlock.release());
  }
  CloseClipboard();
}

void Win32FormDriver::emptyClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

void CALLBACK Win32FormDriver::onTimer(HWND timerWindow, UINT, UINT_PTR, DWORD) {
  if (auto* driver = static_cast<Win32FormDriver*>(GetPropW(timerWindow, kDriverProperty))) {
    // One thing per tick, with the menu first: a dialog waits until no menu choice is left to
    // make.
    if (!driver->pickFromOpenMenu()) driver->answerDialog();
  }
}

void Win32FormDriver::answerDialog() {
  HWND dialog = openDialog();
  // A dialog stays open for some ticks after it has been dealt with, so it carries a mark that
  // keeps it from being recorded and answered again.
  if (dialog == nullptr || GetPropW(dialog, L"answered") != nullptr) return;
  // Runs one waiting action per tick and leaves the prompt unmarked, so that later ticks take the
  // next action and finally answer it. The action is removed before it runs, because it may
  // dispatch messages and let another tick in.
  if (GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT) != nullptr && !whilePromptOpen.empty()) {
    const std::function<void()> action = whilePromptOpen.front();
    whilePromptOpen.pop_front();
    action();
    return;
  }
  SetPropW(dialog, L"answered", reinterpret_cast<HANDLE>(1));
  SeenDialog record;
  record.title = narrow(win32::windowText(dialog));
  // Counts the list's lines when the dialog is first seen, which lets a test tell what had been
  // listed before the question came.
  record.linesAtOpen = static_cast<std::size_t>(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0));
  HWND edit = GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT);
  record.prompt = edit != nullptr;
  if (edit == nullptr) {  // a message box: its text is the static with id 0xFFFF
    record.text = dialogItemText(dialog, 0xFFFF);
    for (const int button : {IDOK, IDCANCEL}) {
      if (GetDlgItem(dialog, button) != nullptr) {
        record.buttons.push_back(dialogItemText(dialog, button));
      }
    }
    seen.push_back(record);
    // Takes a step only if the next one is a refusal. Otherwise the box is accepted with OK and
    // the steps stay queued for the prompts they were meant for.
    const bool refuse = !steps.empty() && steps.front().kind == DialogStep::Kind::refuse;
    if (refuse) steps.pop_front();
    PostMessageW(dialog, WM_COMMAND, refuse ? IDCANCEL : IDOK, 0);
    return;
  }
  record.text = dialogItemText(dialog, TOLVARU_IDC_PROMPT_TEXT);
  record.initialText = narrow(win32::windowText(edit));
  record.buttons = {dialogItemText(dialog, IDOK), dialogItemText(dialog, IDCANCEL)};
  seen.push_back(record);
  // Cancels a prompt nobody planned for, since leaving it open would block the test for good.
  if (steps.empty()) {
    ADD_FAILURE() << "unexpected prompt: " << record.text;
    SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    return;
  }
  // Copied and removed before anything else runs: a button pressed below may open another dialog,
  // whose tick takes the step after this one.
  const DialogStep step = steps.front();
  steps.pop_front();
  // Kept as an index, because a dialog answered meanwhile adds to `seen` and may move its records.
  // The hooks in atPrompt go by the same number, which counts message boxes as well as prompts:
  // after one message box the first prompt is 1.
  const std::size_t recorded = seen.size() - 1;
  for (const std::string& button : step.pressFirst) press(button);
  if (const auto hook = atPrompt.find(recorded); hook != atPrompt.end()) {
    hook->second();
  }
  // Types the step's texts in turn, each replacing the last (the edit
  // reports each change as it does for typing), and records what the entry
  // box showed after each.
  const auto typeStep = [&] {
    // With "1" and "12" typed before and "3" as the step's text, the box holds each in turn, three
    // cues are recorded, and "3" is what remains to be confirmed.
    std::vector<std::string> texts = step.typedBefore;
    texts.push_back(step.text);
    // Asked once for all the texts; where descriptions cannot be stored, each cue's description is
    // left unset.
    const bool annotated = takesAnnotations(timerWindow_.get());
    for (const std::string& text : texts) {
      SetWindowTextW(edit, widen(text).c_str());
      EntryCue cue;
      cue.tooltip = tooltipText(dialog, edit);
      if (annotated) cue.description = accessibleDescription(edit);
      cue.background = editBackground(dialog, edit);
      seen[recorded].entryCues.push_back(cue);
    }
  };
  switch (step.kind) {
    case DialogStep::Kind::answer:
      typeStep();
      SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      break;
    case DialogStep::Kind::enter:
      // Posted, for the dialog's own loop to take as the dialog manager does.
      typeStep();
      SetFocus(edit);
      PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
      break;
    case DialogStep::Kind::cancel:
      SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      break;
    case DialogStep::Kind::closeDialog:
      typeStep();  // typed, then closed unanswered
      // The command that the title bar's close button sends, posted so that the dialog's own loop
      // handles it after this tick.
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case DialogStep::Kind::closeWindow:
      PostMessageW(form_->window(), WM_CLOSE, 0, 0);  // as the close button or Alt+F4 does
      break;
    // A refusal answers a message box; meeting a prompt instead means the steps are out of line
    // with what the form asked. The prompt is cancelled so that the test can go on to its end.
    case DialogStep::Kind::refuse:
      ADD_FAILURE() << "a prompt where a question was expected: " << record.text;
      SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      break;
  }
}

// The worked month.

bool Win32FormDriver::workedMonthShown() {
  return form_->workedMonth() != nullptr && IsWindowVisible(form_->workedMonth()->window());
}

std::string Win32FormDriver::workedMonthTitle() {
  return narrow(win32::windowText(form_->workedMonth()->window()));
}

// A Windows edit parts its lines with "\r\n"; the '\r' is dropped so that texts compare with plain
// "\n" ones: "a\r\nb" gives "a\nb".
std::string Win32FormDriver::workedMonthText() {
  std::string text;
  for (char c : narrow(win32::windowText(form_->workedMonth()->text()))) {
    if (c != '\r') text += c;
  }
  return text;
}

namespace {

HWND workedMonthButton(win32::WorkedMonthWindow& window, std::string_view caption) {
  using Button = win32::WorkedMonthWindow::Button;
  // Finds the button by the caption it shows now, which must match exactly. A caption that is not
  // there fails the test and gives null, which workedMonthButtonEnabled then reports as not
  // enabled.
  for (Button which : {Button::previous, Button::next, Button::copy}) {
    if (narrow(win32::windowText(window.button(which))) == caption) return window.button(which);
  }
  ADD_FAILURE() << "no button " << caption;
  return nullptr;
}

}  // namespace

void Win32FormDriver::pressInWorkedMonth(std::string_view button) {
  SendMessageW(workedMonthButton(*form_->workedMonth(), button), BM_CLICK, 0, 0);
}

bool Win32FormDriver::workedMonthButtonEnabled(std::string_view button) {
  return IsWindowEnabled(workedMonthButton(*form_->workedMonth(), button)) != FALSE;
}

// The key goes to whatever has the focus, through the form's translation first, so the focus must
// be in the worked month beforehand; escapeInWorkedMonth puts it there.
void Win32FormDriver::pressInWorkedMonthKey(WPARAM key) {
  MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  if (!form_->translate(message)) DispatchMessageW(&message);
}

void Win32FormDriver::escapeInWorkedMonth() {
  SetFocus(form_->workedMonth()->text());
  pressInWorkedMonthKey(VK_ESCAPE);
}

std::string Win32FormDriver::groupSeparator() { return win32::groupSeparator(); }

// The components.

bool Win32FormDriver::componentsShown() {
  return form_->components() != nullptr && IsWindowVisible(form_->components()->window());
}

std::string Win32FormDriver::componentsTitle() {
  return narrow(win32::windowText(form_->components()->window()));
}

// What the window gives assistive tools as its description, which Wine's
// accessibility layer cannot read back.
std::string Win32FormDriver::componentsDescription() { return form_->components()->description(); }

void Win32FormDriver::keyInComponents(ViewKey key) {
  // The letter A stands in for ViewKey::other, a key that is none of those named.
  WPARAM code = 'A';
  switch (key) {
    case ViewKey::left: code = VK_LEFT; break;
    case ViewKey::right: code = VK_RIGHT; break;
    case ViewKey::home: code = VK_HOME; break;
    case ViewKey::end: code = VK_END; break;
    case ViewKey::pageUp: code = VK_PRIOR; break;
    case ViewKey::pageDown: code = VK_NEXT; break;
    case ViewKey::tab: code = VK_TAB; break;
    case ViewKey::escape: code = VK_ESCAPE; break;
    case ViewKey::other: break;
  }
  // Sent straight to the window and handled before this returns, unlike keyInHydrograph, which
  // posts its key and needs a running loop to take it.
  SendMessageW(form_->components()->window(), WM_KEYDOWN, code, 0);
}

// The chart's trial panel.

bool Win32FormDriver::openTrial() {
  choose(kShowHydrographCaption);
  win32::HydrographWindow* chart = form_->hydrograph();
  if (chart == nullptr || chart->trialButton() == nullptr) return false;
  // Clicked only while the panel is hidden, so a second call leaves an open panel alone. The
  // result is read again afterwards and tells whether the panel really opened.
  if (!chart->trialShown()) SendMessageW(chart->trialButton(), BM_CLICK, 0, 0);
  return chart->trialShown();
}

namespace {

// Boxes 0 to kInputCount - 1 are the inputs, and any number from kInputCount on means the months
// box.
HWND trialBox(win32::HydrographWindow* chart, std::size_t box) {
  win32::TrialPanel* panel = chart->trialPanel();
  return box < kInputCount ? panel->edit(box) : panel->monthsEdit();
}

}  // namespace

void Win32FormDriver::stepTrial(std::size_t box, bool up, bool page) {
  // Page and up give Page Up, page alone Page Down, up alone the Up arrow, and neither the Down
  // arrow.
  const WPARAM key = page ? (up ? VK_PRIOR : VK_NEXT) : (up ? VK_UP : VK_DOWN);
  HWND edit = trialBox(form_->hydrograph(), box);
  SendMessageW(edit, WM_KEYDOWN, key, 0);
  SendMessageW(edit, WM_KEYUP, key, 0);
}

void Win32FormDriver::typeInTrial(std::size_t box, std::string_view text) {
  HWND edit = trialBox(form_->hydrograph(), box);
  SetFocus(edit);
  // Selects the whole text, so that the first character replaces it and the rest follow one by one
  // as typed. An empty `text` therefore clears nothing and leaves the box selected.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (const wchar_t c : widen(text)) SendMessageW(edit, WM_CHAR, c, 1);
}

std::string Win32FormDriver::trialBoxText(std::size_t box) {
  return narrow(win32::windowText(trialBox(form_->hydrograph(), box)));
}

std::vector<double> Win32FormDriver::trialFlows() {
  const ChartTrial& trial = form_->hydrograph()->trialPanel()->chartTrial();
  // A copy, so flows taken before a change can be compared with those after it.
  return {trial.flows.begin(), trial.flows.end()};
}

void Win32FormDriver::copyTrialToFields() {
  SendMessageW(form_->hydrograph()->trialPanel()->copyButton(), BM_CLICK, 0, 0);
}

void Win32FormDriver::toggleHoldAxis() {
  SendMessageW(form_->hydrograph()->trialPanel()->holdAxisCheck(), BM_CLICK, 0, 0);
}

bool Win32FormDriver::holdAxisChecked() {
  return SendMessageW(form_->hydrograph()->trialPanel()->holdAxisCheck(), BM_GETCHECK, 0, 0) ==
         BST_CHECKED;
}

std::vector<std::string> Win32FormDriver::flowAxisLabels() {
  win32::HydrographWindow* chart = form_->hydrograph();
  // Paints before returning, so the labels are not read while a repaint is still due.
  RedrawWindow(chart->window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<std::string> labels;
  for (const ChartTick& tick : chart->shownChart().flowTicks) labels.push_back(tick.label);
  return labels;
}

// The chart view.

namespace {

// Turns a stop of the chart's tab order into its window, which shrinkHydrograph, focusInHydrograph
// and hydrographFocus share; a kind not listed gives null.
HWND stopWindow(win32::HydrographWindow* chart, const ChartStop& stop) {
  switch (stop.kind) {
    case ChartStopKind::chart: return chart->window();
    case ChartStopKind::trialBox: return trialBox(chart, stop.box);
    case ChartStopKind::copyToFields: return chart->trialPanel()->copyButton();
    case ChartStopKind::holdAxis: return chart->trialPanel()->holdAxisCheck();
    case ChartStopKind::trialButton: return chart->trialButton();
  }
  return nullptr;
}

}  // namespace

FormDriver::ShrunkChart Win32FormDriver::shrinkHydrograph() {
  win32::HydrographWindow* chart = form_->hydrograph();
  // Measured by the same steps before and after the shrinking, so the two lists can be compared.
  // The chart itself and controls not visible are left out.
  const auto boxes = [chart] {
    std::vector<ChartRect> shown;
    for (const ChartStop& stop : chartTabOrder(true, true)) {
      HWND control = stopWindow(chart, stop);
      if (control == chart->window() || !IsWindowVisible(control)) continue;
      RECT box;
      GetWindowRect(control, &box);
      // Treats the rectangle as two points and moves both from the screen to the chart's client
      // area, the same origin that `shrunk.client` has.
      MapWindowPoints(nullptr, chart->window(), reinterpret_cast<POINT*>(&box), 2);
      shown.push_back(ChartRect{static_cast<double>(box.left), static_cast<double>(box.top),
                                static_cast<double>(box.right - box.left),
                                static_cast<double>(box.bottom - box.top)});
    }
    return shown;
  };
  ShrunkChart shrunk;
  shrunk.opened = boxes();
  // As a drag of the frame would: the window's least track size holds it.
  SetWindowPos(chart->window(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(chart->window(), &client);
  shrunk.client =
      ChartRect{0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)};
  shrunk.controls = boxes();
  return shrunk;
}

void Win32FormDriver::focusInHydrograph(const ChartStop& stop) {
  win32::HydrographWindow* chart = form_->hydrograph();
  SetForegroundWindow(chart->window());
  SetActiveWindow(chart->window());
  SetFocus(stopWindow(chart, stop));
}

void Win32FormDriver::keyInHydrograph(ViewKey key) {
  WPARAM code = 'A';
  switch (key) {
    case ViewKey::left: code = VK_LEFT; break;
    case ViewKey::right: code = VK_RIGHT; break;
    case ViewKey::home: code = VK_HOME; break;
    case ViewKey::end: code = VK_END; break;
    case ViewKey::pageUp: code = VK_PRIOR; break;
    case ViewKey::pageDown: code = VK_NEXT; break;
    case ViewKey::tab: code = VK_TAB; break;
    case ViewKey::escape: code = VK_ESCAPE; break;
    case ViewKey::other: break;
  }
  // Posted: the loop running now takes it from the queue, as a typed key.
  PostMessageW(GetFocus(), WM_KEYDOWN, code, 1);
  // The flags for a release, 0xC0000001 in 32 bits: the key was down before (bit 30), is going up
  // (bit 31), and counts once.
  PostMessageW(GetFocus(), WM_KEYUP, code, (LPARAM{3} << 30) | 1);
}

// Gives no value when the focus is on none of the stops, for instance in another window.
std::optional<ChartStop> Win32FormDriver::hydrographFocus() {
  win32::HydrographWindow* chart = form_->hydrograph();
  for (const ChartStop& stop : chartTabOrder(true, true)) {
    if (GetFocus() == stopWindow(chart, stop)) return stop;
  }
  return std::nullopt;
}

namespace {

std::unique_ptr<FormDriver> makeWin32Driver() { return std::make_unique<Win32FormDriver>(); }

// Passes the function and not a driver, so a form is created when a test calls it and not when the
// tests are registered.
INSTANTIATE_TEST_SUITE_P(Win32, WindowBehaviour, ::testing::Values(&makeWin32Driver));

}  // namespace
}  // namespace tolvaru::testing
