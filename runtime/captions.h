#pragma once

#include "runtime/numbers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaru {

// Texts the runtime shows around the form on every platform: the title of
// its prompts and messages, their buttons, and the results list's menu.
inline constexpr std::string_view kApplicationTitle = "Tolvaru";
inline constexpr std::string_view kOkCaption = "Tamam";
inline constexpr std::string_view kCancelCaption = "İptal";
inline constexpr std::string_view kCopyLineCaption = "Kopyala";
inline constexpr std::string_view kCopyAllCaption = "Tümünü kopyala";
inline constexpr std::string_view kCopyTableCaption = "Tablo olarak kopyala";
inline constexpr std::string_view kCopyBalanceCaption = "Su bütçesini kopyala";
inline constexpr std::string_view kShowHydrographCaption = "Hidrografı göster";
inline constexpr std::string_view kClearListCaption = "Listeyi temizle";

// The question "Listeyi temizle" asks first: "Listedeki 1.234 satır silinsin mi?"
inline std::string clearListQuestion(std::size_t rows) {
  return "Listedeki " + groupedCount(static_cast<std::int64_t>(rows)) + " satır silinsin mi?";
}
// Shown when the system cannot make the program's window.
inline constexpr std::string_view kWindowFailedMessage =
    "Programın penceresi açılamadı; program kapanıyor.";

// The hydrograph window: its title, its name for screen readers, its menu.
inline constexpr std::string_view kHydrographTitle = "Havza Modeli – Hidrograf";
inline constexpr std::string_view kHydrographName = "Hidrograf";
inline constexpr std::string_view kCopyPictureCaption = "Resmi kopyala";

}  // namespace tolvaru
