#include "platform/win32/win32_clipboard_text.h"

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_text.h"

#include <algorithm>
#include <string_view>

namespace tolvaru::win32 {
namespace {

// The clipboard, opened for reading, closed at the end of the scope.
class ClipboardRead {
 public:
  explicit ClipboardRead(HWND owner) : open_(openClipboard(owner)) {}
  ~ClipboardRead() {
    if (open_) CloseClipboard();
  }
  ClipboardRead(const ClipboardRead&) = delete;
  ClipboardRead& operator=(const ClipboardRead&) = delete;

  bool open() const { return open_; }

 private:
  bool open_;
};

// A global memory block locked until the end of the scope.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HANDLE block) : block_(block), data_(GlobalLock(block)) {}
  ~GlobalLockScope() {
    if (data_ != nullptr) GlobalUnlock(block_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;

  const void* data() const { return data_; }

 private:
  HANDLE block_;
  void* data_;
};

}  // namespace

std::string clipboardText(HWND owner) {
  const ClipboardRead clipboard(owner);
  if (!clipboard.open()) return {};
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block == nullptr) return {};
  const GlobalLockScope locked(block);
  if (locked.data() == nullptr) return {};
  // The text ends at its first nul, or at the end of the block.
  const std::size_t most = GlobalSize(block) / sizeof(wchar_t);
  const auto* text = static_cast<const wchar_t*>(locked.data());
  return narrow(std::wstring_view(text, std::find(text, text + most, L'\0') - text));
}

}  // namespace tolvaru::win32
