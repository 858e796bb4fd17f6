#include "platform/win32/win32_clipboard.h"

#include <cstring>

namespace tolvaru::win32 {

HGLOBAL globalCopy(const void* data, std::size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, bytes);
  GlobalUnlock(memory);
  return memory;
}

void copyTextToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  if (HGLOBAL memory = globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t))) {
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void copyTableToClipboard(HWND owner, const std::wstring& text, const std::string& sylk) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  if (HGLOBAL memory = globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t))) {
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  if (HGLOBAL memory = globalCopy(sylk.c_str(), sylk.size() + 1)) {
    if (SetClipboardData(CF_SYLK, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

}  // namespace tolvaru::win32
