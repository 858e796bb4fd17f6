#pragma once

#include "platform/win32/win32_handles.h"
#include "results/commands.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tolvaru::win32 {

// Pieces of UTF-8 written straight into a block of global memory, as UTF-16
// (Unicode text), in the ANSI code page (SYLK) or as they are (HTML), a
// piece at a time. The block is made as large as expected: pages never
// written to cost nothing.
class GlobalSink final : public ClipboardSink {
 public:
  enum class Encoding { utf16, ansi, utf8 };
  GlobalSink(Encoding encoding, std::size_t expectedBytes);
  ~GlobalSink() override { unlock(); }
  GlobalSink(const GlobalSink&) = delete;
  GlobalSink& operator=(const GlobalSink&) = delete;

  void append(std::string_view piece) override;
  // The bytes written so far, to be changed in place; empty once writing failed.
  std::span<char> written();
  // The block, ended by a zero character and no larger than its contents.
  [[nodiscard]] GlobalMemory finish();

 private:
  char* at() { return base_ + used_; }
  void copy(std::string_view bytes);
  bool room(std::size_t more);
  void grow(std::size_t capacity);
  void unlock();

  Encoding encoding_;
  GlobalMemory memory_;
  char* base_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  bool failed_ = false;
};

}  // namespace tolvaru::win32
