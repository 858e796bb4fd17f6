#include "platform/win32/win32_message_box.h"

#include "platform/win32/win32_text.h"
#include "runtime/captions.h"

#include <string>

namespace tolvaru::win32 {
namespace {

// Captions the box's buttons as it is first activated. A box of one button
// has it as IDOK, or (on some systems) as IDCANCEL: either is "Tamam" there.
void captionButtons(HWND box, bool okOnly) {
  wchar_t name[16] = {};
  GetClassNameW(box, name, 16);
  if (std::wstring_view(name) != L"#32770") return;
  const std::wstring ok = widen(kOkCaption);
  if (GetDlgItem(box, IDOK) != nullptr) {
    SetDlgItemTextW(box, IDOK, ok.c_str());
    if (!okOnly) SetDlgItemTextW(box, IDCANCEL, widen(kCancelCaption).c_str());
  } else if (okOnly) {
    SetDlgItemTextW(box, IDCANCEL, ok.c_str());
  }
}

LRESULT CALLBACK okOnlyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) captionButtons(reinterpret_cast<HWND>(wParam), true);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK okCancelHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) captionButtons(reinterpret_cast<HWND>(wParam), false);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A hook of this thread's window activations, for the scope's duration.
class CbtHook {
 public:
  explicit CbtHook(HOOKPROC proc)
      : hook_(SetWindowsHookExW(WH_CBT, proc, nullptr, GetCurrentThreadId())) {}
  ~CbtHook() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  }
  CbtHook(const CbtHook&) = delete;
  CbtHook& operator=(const CbtHook&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

int messageBox(HWND owner, std::string_view text, std::string_view title, UINT type) {
  const bool okOnly = (type & MB_TYPEMASK) == MB_OK;
  const CbtHook hook(okOnly ? okOnlyHook : okCancelHook);
  return MessageBoxW(owner, widen(text).c_str(), widen(title).c_str(), type);
}

}  // namespace tolvaru::win32
