#include "platform/win32/win32_accessible.h"

#include "platform/win32/win32_dpi.h"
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

POINT contextMenuPoint(HWND target, LPARAM position) {
  if (position != -1) {
    return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  }
  RECT rect;
  GetWindowRect(target, &rect);
  const int inset = scaled(4, windowDpi(target));
  return POINT{rect.left + inset, rect.top + inset};
}

UINT trackMenu(HMENU menu, POINT at, HWND owner) {
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                          at.x, at.y, 0, owner, nullptr));
}

}  // namespace tolvaru::win32
