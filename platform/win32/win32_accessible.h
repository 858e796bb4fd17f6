#pragma once

#include "platform/win32/win32_handles.h"

#include <functional>
#include <string>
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

// The accessible descriptions of a list's rows, asked row by row of a server
// Windows' dynamic annotation calls (where the system has it): nothing is
// kept per row. `describe(row)` gets the row counted from 0. Cleared, and the
// server cut off from `describe`, when this goes.
class RowDescriptions {
 public:
  RowDescriptions(HWND list, std::function<std::wstring(std::size_t row)> describe);
  ~RowDescriptions();
  RowDescriptions(const RowDescriptions&) = delete;
  RowDescriptions& operator=(const RowDescriptions&) = delete;

 private:
  class Server;
  HWND list_;
  ComPtr<IAccPropServices> services_;
  Server* server_ = nullptr;  // one reference of ours
};

}  // namespace tolvaru::win32
