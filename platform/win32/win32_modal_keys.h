#pragma once

#include "platform/win32/win32_handles.h"

#include <functional>
#include <vector>

namespace tolvaru::win32 {

// The keys of the windows a form owns (the chart, the worked month), given
// to each window's own handling in the program's loop and also while a
// modal loop runs: a prompt's or a message box's (the dialog manager's), a
// menu's. Those loops translate no key of another window; a WH_MSGFILTER
// hook of the thread, in place while this lives, gives each message they
// take to the same handling. One per form, made once its window is.
class ModalKeys {
 public:
  // A window's own key handling: true when it took the message.
  using Handler = std::function<bool(MSG&)>;

  explicit ModalKeys(HWND form);
  ~ModalKeys();
  ModalKeys(const ModalKeys&) = delete;
  ModalKeys& operator=(const ModalKeys&) = delete;

  // A window of the form registers its key handling once.
  void add(Handler handler);
  // The message to each window's handling in turn, then to `rest`; what
  // they meanwhile hand a modal loop's filter (IsDialogMessage calls it)
  // is theirs already, and left alone.
  bool translate(MSG& message, const Handler& rest = {});

 private:
  static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);

  HWND form_;
  HHOOK hook_ = nullptr;
  std::vector<Handler> handlers_;
  bool busy_ = false;
};

}  // namespace tolvaru::win32
