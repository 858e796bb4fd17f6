#pragma once

#include "platform/win32/win32_handles.h"

#include <string_view>

#include <oleacc.h>

namespace tolvaru::win32 {

// Windows' dynamic annotation of a window's accessible name and
// description, where the system has it (Wine does not).
class AccessibleProperties {
 public:
  // Sets the window's client object's property; an empty text clears it.
  void set(HWND window, MSAAPROPID property, std::string_view text);

 private:
  ComPtr<IAccPropServices> services_;
  bool tried_ = false;
};

}  // namespace tolvaru::win32
