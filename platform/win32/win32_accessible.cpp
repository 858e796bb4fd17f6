#include "platform/win32/win32_accessible.h"

#include "platform/win32/win32_text.h"

#include <cwchar>

namespace tolvaru::win32 {
namespace {

// Says in the debugger's output which call failed and how; the window
// goes on without what it asked for.
bool logIfFailed(HRESULT result, const wchar_t* call) {
  if (SUCCEEDED(result)) return false;
  wchar_t line[128];
  std::swprintf(line, 128, L"Tolvaru: %ls failed (0x%08lX)\n", call,
                static_cast<unsigned long>(result));
  OutputDebugStringW(line);
  return true;
}

}  // namespace

void AccessibleProperties::set(HWND window, MSAAPROPID property, std::string_view text) {
  if (!tried_) {
    tried_ = true;
    // Without the service (Wine, or COM not started) screen readers keep
    // what the controls themselves say.
    if (logIfFailed(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IAccPropServices, services_.out()),
                    L"CoCreateInstance(AccPropServices)")) {
      services_.reset();
    }
  }
  if (!services_) return;
  const auto object = static_cast<DWORD>(OBJID_CLIENT);
  if (!text.empty() && !logIfFailed(services_->SetHwndPropStr(window, object, CHILDID_SELF,
                                                              property, widen(text).c_str()),
                                    L"SetHwndPropStr")) {
    return;
  }
  // Cleared, or a text that could not be set: better none than one gone stale.
  logIfFailed(services_->ClearHwndProps(window, object, CHILDID_SELF, &property, 1),
              L"ClearHwndProps");
}

}  // namespace tolvaru::win32
