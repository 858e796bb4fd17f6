#pragma once

#include "platform/win32/win32_handles.h"

#include <string>
#include <string_view>

namespace tolvaru::win32 {

// The face Windows is asked for when the form names `face`.
std::wstring systemFace(std::string_view face);

// A font of the Turkish character set, `points` (a multiple of a quarter
// point) high at `dpi`.
[[nodiscard]] GdiObject<HFONT> createFont(const std::wstring& face, double points, int weight,
                                          bool italic, bool underline, UINT dpi);

// The system's message font (as message boxes show), `points` high at `dpi`.
[[nodiscard]] GdiObject<HFONT> createMessageFont(int points, UINT dpi);

}  // namespace tolvaru::win32
