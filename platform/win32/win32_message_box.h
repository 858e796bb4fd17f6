#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>

namespace tolvaru::win32 {

// MessageBoxW with its buttons captioned "Tamam" and "İptal" whatever the
// system's language (Windows captions them in its own: "OK", "Cancel").
// `type` is MB_OK or MB_OKCANCEL with an icon and a default button.
int messageBox(HWND owner, std::string_view text, std::string_view title, UINT type);

}  // namespace tolvaru::win32
