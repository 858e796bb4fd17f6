#include "platform/win32/win32_modal_keys.h"

namespace tolvaru::win32 {
namespace {

// The form window's property that leads the hook to its keys.
constexpr wchar_t kProperty[] = L"Tolvaru.ModalKeys";

// The top-level window at the end of `window`'s parents and owners (an
// overlapped window's owner is no parent, so GA_ROOTOWNER stops at it).
HWND firstOwner(HWND window) {
  HWND root = GetAncestor(window, GA_ROOT);
  while (root != nullptr) {
    HWND owner = GetWindow(root, GW_OWNER);
    if (owner == nullptr) break;
    root = GetAncestor(owner, GA_ROOT);
  }
  return root;
}

}  // namespace

ModalKeys::ModalKeys(HWND form)
    : form_(form),
      hook_(SetWindowsHookExW(WH_MSGFILTER, &ModalKeys::filter, nullptr, GetCurrentThreadId())) {
  SetPropW(form_, kProperty, this);
}

ModalKeys::~ModalKeys() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  if (IsWindow(form_)) RemovePropW(form_, kProperty);
}

void ModalKeys::add(Handler handler) { handlers_.push_back(std::move(handler)); }

bool ModalKeys::translate(MSG& message, const Handler& rest) {
  const bool outer = !busy_;
  busy_ = true;
  bool taken = false;
  for (const Handler& handler : handlers_) {
    if (handler(message)) {
      taken = true;
      break;
    }
  }
  if (!taken && rest) taken = rest(message);
  if (outer) busy_ = false;
  return taken;
}

LRESULT CALLBACK ModalKeys::filter(int code, WPARAM wParam, LPARAM lParam) {
  // A message of one of the form's windows (all owned by it) that a modal
  // loop took: the form's keys, unless they are being handled already.
  if (code >= 0 && lParam != 0) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    HWND root = message->hwnd != nullptr ? firstOwner(message->hwnd) : nullptr;
    auto* keys = root != nullptr ? static_cast<ModalKeys*>(GetPropW(root, kProperty)) : nullptr;
    if (keys != nullptr && !keys->busy_ && keys->translate(*message)) return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tolvaru::win32
