#include "platform/win32/win32_clipboard.h"

#include "platform/win32/win32_text.h"

#include <cstring>
#include <utility>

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

void placeOnClipboard(HWND owner, const std::vector<ClipboardItem>& items,
                      const std::function<ClipboardPicture()>& figure) {
  // Everything is made first, so the clipboard is held open only to hand it over.
  std::vector<std::pair<UINT, GlobalMemory>> blocks;
  ClipboardPicture picture;
  for (const ClipboardItem& item : items) {
    switch (item.format) {
      case ClipboardFormat::text:
        blocks.emplace_back(CF_UNICODETEXT, unicodeText(widen(item.data)));
        break;
      case ClipboardFormat::sylk: {
        const std::string sylk = ansiText(item.data);
        blocks.emplace_back(CF_SYLK, globalCopy(sylk.c_str(), sylk.size() + 1));
        break;
      }
      case ClipboardFormat::figure:
        if (figure) picture = figure();
        break;
    }
  }
  ClipboardCopy clipboard(owner);
  if (!clipboard.open()) return;
  for (auto& [format, memory] : blocks) clipboard.put(format, memory);
  clipboard.put(CF_BITMAP, picture.bitmap);
  clipboard.put(CF_ENHMETAFILE, picture.metafile);
}

}  // namespace tolvaru::win32
