/*
 * Reads the user's decimal and digit group separators from the Windows locale settings at each
 * call, falling back to a point and to an empty string.
 */
#include "platform/win32/win32_number_format.h"

#include "platform/win32/win32_text.h"

namespace tolvaru::win32 {

std::string decimalSeparator() {
  wchar_t separator[8] = L".";
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0) {
    return ".";
  }
  return narrow(separator);
}

std::string groupSeparator() {
  wchar_t separator[8] = L"";
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8) == 0) return {};
  return narrow(separator);
}

}  // namespace tolvaru::win32
