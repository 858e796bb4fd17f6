// The Win32 window driven for the shared window behaviours, under Wine on
// Linux: real controls, the real prompt dialog and message boxes, the real
// clipboard.
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_number_format.h"
#include "tests/behaviour/form_driver.h"
#include "tests/win32/win32_dialogs.h"
#include "window/form1.h"

#include <commctrl.h>

#include <memory>

namespace tolvaru::testing {
namespace {

using win32::narrow;
using win32::widen;

std::string dialogItemText(HWND dialog, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return narrow(text);
}

class Win32FormDriver;
Win32FormDriver* answering = nullptr;  // the driver whose dialogs the timer answers

class Win32FormDriver final : public FormDriver {
 public:
  Win32FormDriver()
      : owned_(std::make_unique<win32::Win32Form>(form1(), GetModuleHandleW(nullptr))),
        form_(*owned_) {
    form_.start(SW_SHOWNORMAL);
    answering = this;
    timer_ = SetTimer(nullptr, 0, 10, &Win32FormDriver::onTimer);
  }
  ~Win32FormDriver() override {
    KillTimer(nullptr, timer_);
    answering = nullptr;
    // The window's end posts a quit message; left in the queue, it would end
    // the next test's first dialog at once.
    owned_.reset();
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  FormHost& form() override { return form_; }
  void type(std::string_view field, std::string_view text) override {
    // The edit reports the change as it does for typing.
    SetWindowTextW(form_.control(field), widen(text).c_str());
  }
  void press(std::string_view button) override {
    SendMessageW(form_.control(button), BM_CLICK, 0, 0);
  }
  int pressAndRunToTheEnd(std::string_view button) override {
    PostMessageW(form_.control(button), BM_CLICK, 0, 0);
    return win32::runMessageLoop(form_);
  }
  void enterAndEscapeIn(std::string_view field) override {
    HWND edit = form_.control(field);
    SetFocus(edit);
    for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
      MSG message{edit, WM_KEYDOWN, key, 0, 0, {}};
      form_.translate(message);
    }
    // Deliver whatever the keys caused, for a moment.
    const ULONGLONG until = GetTickCount64() + 100;
    MSG pending;
    while (GetTickCount64() < until) {
      if (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE) && !form_.translate(pending)) {
        DispatchMessageW(&pending);
      }
    }
  }

  // The lines as the list view gives them to anyone who asks, screen readers included.
  std::vector<std::string> lines() override {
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
  void selectLine(int row) override {
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&selected));
  }
  void pressCopyKey() override {
    SetFocus(list());
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG key{list(), WM_KEYDOWN, 'C', 0, 0, {}};
    EXPECT_TRUE(form_.translate(key));
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  std::string menuCaption(ListCommand command) override {
    const win32::MenuHandle menu(form_.createListMenu(list()));
    wchar_t caption[64] = {};
    GetMenuStringW(menu.get(), menuItem(command), caption, 64, MF_BYCOMMAND);
    // Without the shortcut after the tab.
    return narrow(caption).substr(0, narrow(caption).find('\t'));
  }
  bool menuEnabled(ListCommand command) override {
    const win32::MenuHandle menu(form_.createListMenu(list()));
    return (GetMenuState(menu.get(), menuItem(command), MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  void choose(ListCommand command) override {
    // What the menu does once an item is chosen.
    switch (command) {
      case ListCommand::copyLine: pressCopyKey(); break;
      case ListCommand::copyAll: form_.copyAll(list()); break;
      case ListCommand::copyTable: form_.copyTable(list()); break;
      case ListCommand::showHydrograph: form_.showHydrograph(list()); break;
      case ListCommand::copyBalance: form_.copyBalance(list()); break;
      case ListCommand::clearList: form_.clearList(list()); break;
    }
  }
  std::string clipboardText() override {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = narrow(static_cast<const wchar_t*>(GlobalLock(data)));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }
  std::string clipboardSylk() override {
    std::string sylk;
    if (!OpenClipboard(nullptr)) return sylk;
    if (HANDLE data = GetClipboardData(CF_SYLK)) {
      sylk = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return sylk;
  }
  std::string lineEnd() override { return "\r\n"; }
  std::string decimalSeparator() override { return win32::decimalSeparator(); }
  std::string cue(std::string_view field) override { return form_.cueOf(field); }

  bool hydrographShown() override {
    return form_.hydrograph() != nullptr && IsWindowVisible(form_.hydrograph()->window());
  }
  std::string hydrographTitle() override {
    return narrow(win32::windowText(form_.hydrograph()->window()));
  }
  void escapeInHydrograph() override {
    SendMessageW(form_.hydrograph()->window(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
  bool formEnabled() override { return IsWindowEnabled(form_.window()) != FALSE; }
  bool formGone() override { return !IsWindow(form_.window()); }
  bool dialogOpen() override { return openDialog() != nullptr; }

 private:
  HWND list() { return form_.control("List1"); }
  static UINT menuItem(ListCommand command) {
    switch (command) {
      case ListCommand::copyLine: return win32::kMenuCopy;
      case ListCommand::copyAll: return win32::kMenuCopyAll;
      case ListCommand::copyTable: return win32::kMenuCopyTable;
      case ListCommand::showHydrograph: return win32::kMenuShowHydrograph;
      case ListCommand::copyBalance: return win32::kMenuCopyBalance;
      case ListCommand::clearList: return win32::kMenuClearList;
    }
    return 0;
  }
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (answering != nullptr) answering->answerDialog();
  }

  void answerDialog() {
    HWND dialog = openDialog();
    if (dialog == nullptr || GetPropW(dialog, L"answered") != nullptr) return;
    SetPropW(dialog, L"answered", reinterpret_cast<HANDLE>(1));
    SeenDialog record;
    record.title = narrow(win32::windowText(dialog));
    record.linesAtOpen = static_cast<std::size_t>(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0));
    HWND edit = GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT);
    record.prompt = edit != nullptr;
    if (edit == nullptr) {  // a message box: its text is the static with id 0xFFFF
      record.text = dialogItemText(dialog, 0xFFFF);
      seen.push_back(record);
      const bool refuse = !steps.empty() && steps.front().kind == DialogStep::Kind::refuse;
      if (refuse) steps.pop_front();
      PostMessageW(dialog, WM_COMMAND, refuse ? IDCANCEL : IDOK, 0);
      return;
    }
    record.text = dialogItemText(dialog, TOLVARU_IDC_PROMPT_TEXT);
    record.initialText = narrow(win32::windowText(edit));
    record.buttons = {dialogItemText(dialog, IDOK), dialogItemText(dialog, IDCANCEL)};
    seen.push_back(record);
    if (steps.empty()) {
      ADD_FAILURE() << "unexpected prompt: " << record.text;
      SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      return;
    }
    const DialogStep step = steps.front();
    steps.pop_front();
    for (const std::string& button : step.pressFirst) press(button);
    switch (step.kind) {
      case DialogStep::Kind::answer:
        SetWindowTextW(edit, widen(step.text).c_str());
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
      case DialogStep::Kind::cancel:
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
      case DialogStep::Kind::closeDialog:
        SetWindowTextW(edit, widen(step.text).c_str());  // typed, then closed unanswered
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case DialogStep::Kind::closeWindow:
        PostMessageW(form_.window(), WM_CLOSE, 0, 0);  // as the close button or Alt+F4 does
        break;
      case DialogStep::Kind::refuse:
        ADD_FAILURE() << "a prompt where a question was expected: " << record.text;
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
    }
  }

  std::unique_ptr<win32::Win32Form> owned_;
  win32::Win32Form& form_;
  UINT_PTR timer_ = 0;
};

std::unique_ptr<FormDriver> makeWin32Driver() { return std::make_unique<Win32FormDriver>(); }

INSTANTIATE_TEST_SUITE_P(Win32, WindowBehaviour, ::testing::Values(&makeWin32Driver));

}  // namespace
}  // namespace tolvaru::testing
