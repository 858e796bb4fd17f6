#include "platform/win32/win32_clipboard_text.h"

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_text.h"
#include "runtime/cell_reading.h"

#include <algorithm>
#include <climits>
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

// SYLK as UTF-8: Excel writes its texts in the system's ANSI code page;
// bytes that are UTF-8 already (ours, ASCII) stay as they are.
std::string sylkAsUtf8(std::string bytes) {
  if (isUtf8(bytes)) return bytes;
  const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
  const int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), wide);
  return narrow(text);
}

// The bytes of a clipboard format up to its first nul.
std::string formatBytes(UINT format) {
  HANDLE block = GetClipboardData(format);
  if (block == nullptr) return {};
  const GlobalLockScope locked(block);
  if (locked.data() == nullptr) return {};
  const auto* bytes = static_cast<const char*>(locked.data());
  const std::size_t most = GlobalSize(block);
  return std::string(bytes, std::find(bytes, bytes + most, '\0'));
}

std::string unicodeText() {
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block == nullptr) return {};
  const GlobalLockScope locked(block);
  if (locked.data() == nullptr) return {};
  // The text ends at its first nul, or at the end of the block.
  const std::size_t most = GlobalSize(block) / sizeof(wchar_t);
  const auto* text = static_cast<const wchar_t*>(locked.data());
  return narrow(std::wstring_view(text, std::find(text, text + most, L'\0') - text));
}

}  // namespace

ClipboardCells clipboardCells(HWND owner) {
  const ClipboardRead clipboard(owner);
  if (!clipboard.open()) return {};
  ClipboardCells cells;
  if (IsClipboardFormatAvailable(CF_SYLK)) {
    cells.format = ClipboardCells::Format::sylk;
    cells.bytes = sylkAsUtf8(formatBytes(CF_SYLK));
  } else if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    cells.format = ClipboardCells::Format::text;
    cells.bytes = unicodeText();
  }
  return cells;
}

std::string clipboardText(HWND owner) {
  const ClipboardRead clipboard(owner);
  if (!clipboard.open()) return {};
  return unicodeText();
}

}  // namespace tolvaru::win32
