#pragma once

#include "runtime/numbers.h"

#include <string>

namespace tolvaru::win32 {

// The user's decimal separator and digit group separator, as UTF-8.
std::string decimalSeparator();
std::string groupSeparator();
// Both, as the system's number format.
inline NumberFormat systemNumberFormat() { return {decimalSeparator(), groupSeparator()}; }

}  // namespace tolvaru::win32
