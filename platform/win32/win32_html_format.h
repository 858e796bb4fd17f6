#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tolvaru::win32 {

// Windows' HTML clipboard format, registered as "HTML Format": a
// description of byte offsets, then the UTF-8 document. The description is
// written first, each offset ten zeros, so that the document can go
// straight into the clipboard's block after it; once the document is
// written, fillHtmlFormatHeader writes the offsets in place.
inline constexpr wchar_t kHtmlFormatName[] = L"HTML Format";
inline constexpr std::string_view kHtmlFormatHeader =
    "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n"
    "StartFragment:0000000000\r\nEndFragment:0000000000\r\n";

// Fills the offsets of `block` (kHtmlFormatHeader, then the document): the
// document starts after the header and ends with the block; the fragment
// starts just past its first kHtmlFragmentStart and ends at its last
// kHtmlFragmentEnd (the whole document when either is missing). Nothing
// changes when the block does not start with the header.
void fillHtmlFormatHeader(std::span<char> block);

}  // namespace tolvaru::win32
