/*
 * Gives windows accessible names and descriptions through Windows' annotation service, in two
 * ways. AccessibleProperties stores a fixed string for a window and creates the service at its
 * first call. RowDescriptions registers a callback server for a list, which turns the identity
 * string it is handed into a row number and asks `describe` for the text. Both need COM started on
 * the calling thread; when the service cannot be had, the failure is logged and they do nothing
 * more.
 */
#include "platform/win32/win32_accessible.h"

#include "platform/win32/win32_text.h"

#include <atomic>
#include <cwchar>
#include <utility>

namespace tolvaru::win32 {
namespace {

// Says in the debugger's output which call failed and how; the window
// goes on without what it asked for.
bool logIfFailed(HRESULT result, const wchar_t* call) {
  // Any success code counts, S_FALSE too; E_NOINTERFACE, for one, is printed as 0x80004002.
  if (SUCCEEDED(result)) return false;
  wchar_t line[128];
  std::swprintf(line, 128, L"Tolvaru: %ls failed (0x%08lX)\n", call,
                static_cast<unsigned long>(result));
  OutputDebugStringW(line);
  return true;
}

}  // namespace

void AccessibleProperties::set(HWND window, MSAAPROPID property, std::string_view text) {
  // Marked before the attempt, so a failed creation is logged once and not repeated at each call.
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

// Answers the description of the row an identity string names; a server
// whose list is gone answers nothing.
class RowDescriptions::Server final : public IAccPropServer {
 public:
  Server(IAccPropServices* services, std::function<std::wstring(std::size_t)> describe)
      : services_(services), describe_(std::move(describe)) {}
  // Others may still hold references after the owner lets go, so the server can outlive it; from
  // here on it answers that it has no description.
  void detach() { describe_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IAccPropServer) {
      *object = static_cast<IAccPropServer*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local, since no member may be read after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* identity, DWORD size, MSAAPROPID property,
                                         VARIANT* value, BOOL* has) override {
    if (value == nullptr || has == nullptr) return E_POINTER;
    *has = FALSE;
    value->vt = VT_EMPTY;
    // `describe_` is tested before `services_` is touched: once detached, the owner and its
    // service may be gone.
    if (!describe_ || property != PROPID_ACC_DESCRIPTION) return S_OK;
    HWND window = nullptr;
    DWORD object = 0;
    DWORD child = 0;
    if (FAILED(services_->DecomposeHwndIdentityString(identity, size, &window, &object, &child)) ||
        child == CHILDID_SELF) {
      return S_OK;
    }
    // Child identifiers count from 1 and 0 is the list itself, turned away above: child 1 asks for
    // row 0, and the subtraction cannot wrap.
    const std::wstring text = describe_(static_cast<std::size_t>(child - 1));
    if (text.empty()) return S_OK;
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(text.c_str());
    *has = value->bstrVal != nullptr ? TRUE : FALSE;
    if (*has == FALSE) value->vt = VT_EMPTY;
    return S_OK;
  }

 private:
  IAccPropServices* services_;  // outlives the server: its owner holds it
  std::function<std::wstring(std::size_t)> describe_;
  // Starts at 1 for the creator, which gives it up with Release.
  std::atomic<ULONG> references_{1};
};

RowDescriptions::RowDescriptions(HWND list, std::function<std::wstring(std::size_t row)> describe)
    : list_(list) {
  if (logIfFailed(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, services_.out()),
                  L"CoCreateInstance(AccPropServices)")) {
    services_.reset();
    return;
  }
  server_ = new Server(services_.get(), std::move(describe));
  MSAAPROPID property = PROPID_ACC_DESCRIPTION;
  // ANNO_CONTAINER extends the server to the list's children, its rows; without it only the list
  // itself would be asked about.
  if (logIfFailed(services_->SetHwndPropServer(list_, static_cast<DWORD>(OBJID_CLIENT),
                                               CHILDID_SELF, &property, 1, server_, ANNO_CONTAINER),
                  L"SetHwndPropServer")) {
    server_->detach();
    server_->Release();
    server_ = nullptr;
  }
}

RowDescriptions::~RowDescriptions() {
  if (server_ == nullptr) return;
  MSAAPROPID property = PROPID_ACC_DESCRIPTION;
  // The registration is cleared while `services_` is still held, then the server is detached, and
  // our reference goes last because Release may delete it.
  logIfFailed(services_->ClearHwndProps(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                        &property, 1),
              L"ClearHwndProps");
  server_->detach();
  server_->Release();
}

}  // namespace tolvaru::win32
