#include "platform/win32/win32_clipboard.h"

#include "platform/win32/win32_global_sink.h"
#include "platform/win32/win32_html_format.h"
#include "platform/win32/win32_window_proc.h"
#include "results/streamed_table.h"
#include "runtime/png_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tolvaru::win32 {
namespace {

// Hands `data` to the clipboard, open now, as `format`; what it refuses stays `data`'s.
template <class Handle, auto Release>
void hand(UINT format, OwnedHandle<Handle, Release>& data) {
  if (data.get() != nullptr && SetClipboardData(format, data.get()) != nullptr) {
    static_cast<void>(data.release());  // the clipboard's now
  }
}

}  // namespace

bool openClipboard(HWND owner) {
  for (int tries = 1;; ++tries) {
    if (OpenClipboard(owner) != FALSE) return true;
    if (tries == 50) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    MSG sent;
    PeekMessageW(&sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

namespace {

// The clipboard, opened (and emptied for a new copy), closed at the end of the scope.
class ClipboardCopy {
 public:
  explicit ClipboardCopy(HWND owner, bool empty = true) : open_(openClipboard(owner)) {
    if (open_ && empty) EmptyClipboard();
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
    if (open_) hand(format, data);
  }

 private:
  bool open_;
};

// The wait cursor until the end of the scope, then the one before.
class WaitCursor {
 public:
  WaitCursor() : before_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(before_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR before_;
};

// The item's block: text as UTF-16, SYLK in the ANSI code page, HTML as
// UTF-8 after the HTML format's header, whose offsets are filled in last.
[[nodiscard]] GlobalMemory itemBlock(const ClipboardItem& item) {
  const bool text = item.format == ClipboardFormat::text;
  const bool html = item.format == ClipboardFormat::html;
  const GlobalSink::Encoding encoding = text   ? GlobalSink::Encoding::utf16
                                        : html ? GlobalSink::Encoding::utf8
                                               : GlobalSink::Encoding::ansi;
  const std::size_t expected = text ? item.sizeHint * sizeof(wchar_t) : item.sizeHint;
  GlobalSink sink(encoding, expected + item.data.size() * sizeof(wchar_t) + 256);
  if (html) sink.append(kHtmlFormatHeader);
  writeItem(item, sink);
  if (html) fillHtmlFormatHeader(sink.written());
  return sink.finish();
}

// The clipboard format of a text, SYLK or HTML item; 0 for a figure.
UINT formatOf(const ClipboardItem& item) {
  switch (item.format) {
    case ClipboardFormat::text: return CF_UNICODETEXT;
    case ClipboardFormat::sylk: return CF_SYLK;
    case ClipboardFormat::html: return RegisterClipboardFormatW(kHtmlFormatName);
    case ClipboardFormat::figure: break;
  }
  return 0;
}

using FormatBlocks = std::vector<std::pair<UINT, GlobalMemory>>;

// The text, SYLK and HTML items' blocks, written side by side (a figure's stays empty).
FormatBlocks itemBlocks(const std::vector<const ClipboardItem*>& items) {
  std::optional<WaitCursor> wait;
  std::size_t expected = 0;
  for (const ClipboardItem* item : items) expected += item->sizeHint + item->data.size();
  if (longCopy(expected)) wait.emplace();
  FormatBlocks blocks(items.size());
  writeSideBySide(items.size(), [&](std::size_t i) {
    const UINT format = formatOf(*items[i]);
    if (format == 0) return;
    blocks[i] = {format, itemBlock(*items[i])};
  });
  return blocks;
}

// A block of global memory holding `bytes`; null when there is none.
[[nodiscard]] GlobalMemory globalCopy(std::span<const std::byte> first,
                                      std::span<const std::byte> second = {}) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, first.size() + second.size()));
  if (memory.get() == nullptr) return {};
  auto* target = static_cast<std::byte*>(GlobalLock(memory.get()));
  if (target == nullptr) return {};
  std::memcpy(target, first.data(), first.size());
  if (!second.empty()) std::memcpy(target + first.size(), second.data(), second.size());
  GlobalUnlock(memory.get());
  return memory;
}

// The figure's bitmap as the formats office programs and Paint read: a
// device-independent bitmap (bottom row first, opaque), with a version 5
// header as well, and PNG under the registered name "PNG"; each stating
// `pixelsPerMetre`, when not 0.
struct BitmapBlocks {
  GlobalMemory dib;
  GlobalMemory dibV5;
  GlobalMemory png;
};

BitmapBlocks bitmapBlocks(HBITMAP bitmap, int pixelsPerMetre) {
  DIBSECTION section{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof section, &section) != sizeof section ||
      section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 32) {
    return {};
  }
  GdiFlush();
  const int width = section.dsBm.bmWidth;
  const int height = section.dsBm.bmHeight;
  const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::span<const std::uint32_t> topDown(
      static_cast<const std::uint32_t*>(section.dsBm.bmBits), pixelCount);
  std::vector<std::uint32_t> bottomUp(pixelCount);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = topDown.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* to = bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * width;
    for (int x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000U;
  }
  const auto pixels = std::as_bytes(std::span<const std::uint32_t>(bottomUp));

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(pixels.size());
  info.biXPelsPerMeter = pixelsPerMetre;
  info.biYPelsPerMeter = pixelsPerMetre;
  BITMAPV5HEADER v5{};
  v5.bV5Size = sizeof v5;
  v5.bV5Width = width;
  v5.bV5Height = height;
  v5.bV5Planes = 1;
  v5.bV5BitCount = 32;
  v5.bV5Compression = BI_BITFIELDS;
  v5.bV5SizeImage = info.biSizeImage;
  v5.bV5XPelsPerMeter = pixelsPerMetre;
  v5.bV5YPelsPerMeter = pixelsPerMetre;
  v5.bV5RedMask = 0x00FF0000U;
  v5.bV5GreenMask = 0x0000FF00U;
  v5.bV5BlueMask = 0x000000FFU;
  v5.bV5AlphaMask = 0xFF000000U;
  v5.bV5CSType =
      0x73524742;  // LCS_sRGB, 'sRGB', which mingw's header spells as a multi-character constant
  v5.bV5Intent = LCS_GM_IMAGES;
  const std::string png =
      pngImage(topDown, width, height, static_cast<std::size_t>(width), pixelsPerMetre);
  return BitmapBlocks{globalCopy(std::as_bytes(std::span(&info, 1)), pixels),
                      globalCopy(std::as_bytes(std::span(&v5, 1)), pixels),
                      globalCopy(std::as_bytes(std::span(png.data(), png.size())))};
}

// Places `items` as placeOnClipboard does, then, with the clipboard still
// open, calls `offer` (when set), which offers the formats written later.
void placeItems(HWND owner, const std::vector<const ClipboardItem*>& items,
                const std::function<ClipboardPicture()>& figure,
                const std::function<void()>& offer) {
  // Everything is made first, so the clipboard is held open only to hand it over.
  FormatBlocks blocks = itemBlocks(items);
  ClipboardPicture picture;
  for (const ClipboardItem* item : items) {
    if (item->format == ClipboardFormat::figure && figure) picture = figure();
  }
  BitmapBlocks bitmap = bitmapBlocks(picture.bitmap.get(), picture.pixelsPerMetre);
  picture.bitmap.reset();
  blocks.emplace_back(CF_DIBV5, std::move(bitmap.dibV5));
  blocks.emplace_back(CF_DIB, std::move(bitmap.dib));
  blocks.emplace_back(RegisterClipboardFormatW(L"PNG"), std::move(bitmap.png));
  ClipboardCopy clipboard(owner);
  if (!clipboard.open()) {
    MessageBeep(MB_ICONERROR);  // the copy did not reach the clipboard, which holds what it held
    return;
  }
  for (auto& [format, memory] : blocks) clipboard.put(format, memory);
  clipboard.put(CF_ENHMETAFILE, picture.metafile);
  if (offer) offer();
}

constexpr wchar_t kOwnerClass[] = L"Tolvaru.ClipboardOwner";

}  // namespace

void placeOnClipboard(HWND owner, const std::vector<ClipboardItem>& items,
                      const std::function<ClipboardPicture()>& figure) {
  std::vector<const ClipboardItem*> all;
  for (const ClipboardItem& item : items) all.push_back(&item);
  placeItems(owner, all, figure, {});
}

ClipboardOwner::ClipboardOwner(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc =
      ownedWindowProc<ClipboardOwner, &ClipboardOwner::window_, &ClipboardOwner::handle>;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kOwnerClass;
  if (!registerWindowClass(windowClass)) return;
  CreateWindowExW(0, kOwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
}

ClipboardOwner::~ClipboardOwner() {
  // Destroying the clipboard's owner sends it WM_RENDERALLFORMATS first.
  if (window_ != nullptr) DestroyWindow(window_);
}

void ClipboardOwner::place(const std::vector<ClipboardItem>& items) {
  std::vector<const ClipboardItem*> now;
  std::vector<std::pair<UINT, ClipboardItem>> later;
  for (const ClipboardItem& item : items) {
    if (window_ != nullptr && item.holdsItsData && formatOf(item) != 0) {
      later.emplace_back(formatOf(item), item);
    } else {
      now.push_back(&item);
    }
  }
  // Emptying the clipboard lets go of what the owner offered before
  // (WM_DESTROYCLIPBOARD); the new formats are offered after that.
  placeItems(window_, now, {}, [&] {
    offered_ = std::move(later);
    for (const auto& entry : offered_) SetClipboardData(entry.first, nullptr);
  });
}

LRESULT ClipboardOwner::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RENDERFORMAT: render(static_cast<UINT>(wParam)); return 0;
    case WM_RENDERALLFORMATS: renderAll(); return 0;
    case WM_DESTROYCLIPBOARD: offered_.clear(); return 0;
    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      return result;
    }
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

// A program asks for an offered format: the clipboard, open in that
// program's name, takes the block now.
void ClipboardOwner::render(UINT format) {
  const auto entry = std::find_if(offered_.begin(), offered_.end(), [format](const auto& offered) {
    return offered.first == format;
  });
  if (entry == offered_.end()) return;
  FormatBlocks blocks = itemBlocks({&entry->second});
  offered_.erase(entry);
  hand(blocks[0].first, blocks[0].second);
}

// The owner goes while formats are still offered: every one is written
// (side by side), so that the clipboard keeps the whole copy.
void ClipboardOwner::renderAll() {
  if (offered_.empty()) return;
  ClipboardCopy clipboard(window_, false);
  if (clipboard.open() && GetClipboardOwner() == window_) {
    std::vector<const ClipboardItem*> items;
    for (const auto& entry : offered_) items.push_back(&entry.second);
    FormatBlocks blocks = itemBlocks(items);
    for (auto& [format, memory] : blocks) clipboard.put(format, memory);
  }
  offered_.clear();
}

}  // namespace tolvaru::win32
