#pragma once

#include <string>

namespace tolvaru::win32 {

// The user's decimal separator and digit group separator, as UTF-8.
std::string decimalSeparator();
std::string groupSeparator();

}  // namespace tolvaru::win32
