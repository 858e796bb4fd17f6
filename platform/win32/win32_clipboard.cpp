#include "platform/win32/win32_clipboard.h"

#include <cstring>

namespace tolvaru::win32 {
namespace {

// The clipboard, opened and emptied for one copy, closed at the end of the scope.
class ClipboardCopy {
 public:
  explicit ClipboardCopy(HWND owner) : open_(OpenClipboard(owner) != FALSE) {
    if (open_) EmptyClipboard();
  }
  ~ClipboardCopy() {
    if (open_) CloseClipboard();
  }
  ClipboardCopy(const ClipboardCopy&) = delete;
  ClipboardCopy& operator=(const ClipboardCopy&) = delete;

  bool open() const { return open_; }
  // Hands `data` to the clipboard as `format`; what it refuses stays `data`'s.
  template <class Handle, auto Release>
  void put(UINT format, OwnedHandle<Handle, Release>& data) {
    if (open_ && data.get() != nullptr && SetClipboardData(format, data.get()) != nullptr) {
      static_cast<void>(data.release());  // the clipboard's now
    }
  }

 private:
  bool open_;
};

// A block of global memory holding `bytes`; null when there is none.
[[nodiscard]] GlobalMemory globalCopy(const void* data, std::size_t bytes) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (memory.get() == nullptr) return {};
  void* target = GlobalLock(memory.get());
  if (target == nullptr) return {};
  std::memcpy(target, data, bytes);
  GlobalUnlock(memory.get());
  return memory;
}

[[nodiscard]] GlobalMemory unicodeText(const std::wstring& text) {
  return globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace

void copyTextToClipboard(HWND owner, const std::wstring& text) {
  ClipboardCopy clipboard(owner);
  if (!clipboard.open()) return;
  GlobalMemory unicode = unicodeText(text);
  clipboard.put(CF_UNICODETEXT, unicode);
}

void copyTableToClipboard(HWND owner, const std::wstring& text, const std::string& sylk) {
  ClipboardCopy clipboard(owner);
  if (!clipboard.open()) return;
  GlobalMemory unicode = unicodeText(text);
  clipboard.put(CF_UNICODETEXT, unicode);
  GlobalMemory spreadsheet = globalCopy(sylk.c_str(), sylk.size() + 1);
  clipboard.put(CF_SYLK, spreadsheet);
}

void copyPictureToClipboard(HWND owner, GdiObject<HBITMAP> bitmap, EnhMetafile metafile) {
  ClipboardCopy clipboard(owner);
  clipboard.put(CF_BITMAP, bitmap);
  clipboard.put(CF_ENHMETAFILE, metafile);
}

}  // namespace tolvaru::win32
