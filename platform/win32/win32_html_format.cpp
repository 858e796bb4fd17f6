#include "platform/win32/win32_html_format.h"

#include "runtime/table_writer.h"

namespace tolvaru::win32 {
namespace {

// Writes `offset` as the ten digits after `name` in the header.
void writeOffset(std::span<char> block, std::string_view name, std::size_t offset) {
  const std::size_t at = kHtmlFormatHeader.find(name) + name.size();
  for (std::size_t i = 10; i-- > 0; offset /= 10) {
    block[at + i] = static_cast<char>('0' + offset % 10);
  }
}

}  // namespace

void fillHtmlFormatHeader(std::span<char> block) {
  const std::string_view bytes(block.data(), block.size());
  if (!bytes.starts_with(kHtmlFormatHeader)) return;
  const std::size_t startHtml = kHtmlFormatHeader.size();
  const std::size_t endHtml = bytes.size();
  // The start is near the beginning and the end near the end: each is
  // looked for from its own side, never across the table.
  std::size_t startFragment = bytes.find(kHtmlFragmentStart, startHtml);
  std::size_t endFragment = bytes.rfind(kHtmlFragmentEnd);
  if (startFragment == std::string_view::npos || endFragment == std::string_view::npos ||
      endFragment < startFragment + kHtmlFragmentStart.size()) {
    startFragment = startHtml;
    endFragment = endHtml;
  } else {
    startFragment += kHtmlFragmentStart.size();
  }
  writeOffset(block, "StartHTML:", startHtml);
  writeOffset(block, "EndHTML:", endHtml);
  writeOffset(block, "StartFragment:", startFragment);
  writeOffset(block, "EndFragment:", endFragment);
}

}  // namespace tolvaru::win32
