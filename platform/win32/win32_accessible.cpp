#include "platform/win32/win32_accessible.h"

#include "platform/win32/win32_text.h"

namespace tolvaru::win32 {

void AccessibleProperties::set(HWND window, MSAAPROPID property, std::string_view text) {
  if (!tried_) {
    tried_ = true;
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     services_.out());
  }
  if (!services_) return;
  if (text.empty()) {
    services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
  } else {
    services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                              widen(text).c_str());
  }
}

}  // namespace tolvaru::win32
