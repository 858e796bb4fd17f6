#pragma once

#include <string_view>

namespace tolvaru {

// Texts the runtime shows around the form on every platform: the title of
// its prompts and messages, and their buttons.
inline constexpr std::string_view kApplicationTitle = "Tolvaru";
inline constexpr std::string_view kOkCaption = "Tamam";
inline constexpr std::string_view kCancelCaption = "İptal";
// Shown when the system cannot make the program's window.
inline constexpr std::string_view kWindowFailedMessage =
    "Programın penceresi açılamadı; program kapanıyor.";

// The hydrograph window: its title and its name for screen readers.
inline constexpr std::string_view kHydrographTitle = "Havza Modeli – Hidrograf";
inline constexpr std::string_view kHydrographName = "Hidrograf";

}  // namespace tolvaru
