/*
 * Collects text in one movable block of global memory that grows as needed and is handed over at
 * the end. Each write first asks room for space, then goes in at used_ and advances it. The block
 * stays locked between writes, until grow or finish unlocks it. Once failed_ is set, append does
 * nothing and finish gives an empty handle; finish is the last call, as it moves the block out.
 */
#include "platform/win32/win32_global_sink.h"

#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tolvaru::win32 {

GlobalSink::GlobalSink(Encoding encoding, std::size_t expectedBytes) : encoding_(encoding) {
  grow(std::max<std::size_t>(expectedBytes, 256));
}

void GlobalSink::append(std::string_view piece) {
  if (piece.empty() || failed_) return;
  const int size = static_cast<int>(piece.size());
  if (encoding_ == Encoding::utf16) {
    // The first call has no buffer and returns the length in UTF-16 units, so the space is there
    // before the second writes into the block.
    const int length = MultiByteToWideChar(CP_UTF8, 0, piece.data(), size, nullptr, 0);
    if (!room(static_cast<std::size_t>(length) * sizeof(wchar_t))) return;
    MultiByteToWideChar(CP_UTF8, 0, piece.data(), size, reinterpret_cast<wchar_t*>(at()), length);
    used_ += static_cast<std::size_t>(length) * sizeof(wchar_t);
  } else if (encoding_ == Encoding::utf8 || std::all_of(piece.begin(), piece.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x80;
             })) {
    copy(piece);  // UTF-8 as it is; ASCII, the same in every code page
  } else {
    copy(ansiText(piece));
  }
}

std::span<char> GlobalSink::written() {
  if (failed_) return {};
  return {base_, used_};
}

GlobalMemory GlobalSink::finish() {
  const std::size_t end = encoding_ == Encoding::utf16 ? sizeof(wchar_t) : 1;
  if (failed_ || !room(end)) return {};
  std::memset(at(), 0, end);
  used_ += end;
  unlock();
  if (HGLOBAL shrunk = GlobalReAlloc(memory_.get(), used_, GMEM_MOVEABLE)) {
    static_cast<void>(memory_.release());
    memory_.reset(shrunk);
  }
  return std::move(memory_);
}

void GlobalSink::copy(std::string_view bytes) {
  if (!room(bytes.size())) return;
  std::memcpy(at(), bytes.data(), bytes.size());
  used_ += bytes.size();
}

bool GlobalSink::room(std::size_t more) {
  // Growing by at least half spares a reallocation for each small piece: with 256 bytes full, 10
  // more ask for max(266, 384), so 384.
  if (used_ + more > capacity_) grow(std::max(used_ + more, capacity_ + capacity_ / 2));
  return !failed_;
}

void GlobalSink::grow(std::size_t capacity) {
  unlock();
  HGLOBAL block = memory_.get() == nullptr ? GlobalAlloc(GMEM_MOVEABLE, capacity)
                                           : GlobalReAlloc(memory_.get(), capacity, GMEM_MOVEABLE);
  if (block == nullptr) {
    failed_ = true;
    return;
  }
  // After a reallocation the old handle is no longer ours to free, so it is let go before reset
  // takes the new one.
  static_cast<void>(memory_.release());
  memory_.reset(block);
  base_ = static_cast<char*>(GlobalLock(block));
  failed_ = base_ == nullptr;
  capacity_ = capacity;
}

void GlobalSink::unlock() {
  if (base_ != nullptr) GlobalUnlock(memory_.get());
  base_ = nullptr;
}

}  // namespace tolvaru::win32
