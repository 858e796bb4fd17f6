#pragma once

#include "results/form_lists.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"

namespace tolvaru {

// What a form does around the handlers its buttons start, whatever the
// toolkit: runs never nest (a press during a prompt does nothing), nothing
// runs once the window has closed, and the rows a handler appended are shown
// as it returns, unless the window closed while it ran.
class HandlerRuns {
 public:
  explicit HandlerRuns(FormLists& lists) : lists_(lists) {}
  HandlerRuns(const HandlerRuns&) = delete;
  HandlerRuns& operator=(const HandlerRuns&) = delete;

  // Runs `handler` on `host` when it may run now, with what `makeBusy`
  // returns (the toolkit's busy cursor) alive until the lists are shown.
  // False when it did not run.
  template <class MakeBusy>
  bool run(Handler handler, FormHost& host, MakeBusy makeBusy) {
    if (handler == nullptr || running_ || closed_) return false;
    running_ = true;
    {
      const auto busy = makeBusy();
      handler(host);
      if (!closed_) lists_.publish();
    }
    running_ = false;
    return true;
  }

  // A handler is running: presses wait for it to end.
  bool running() const { return running_; }
  // The window was closed or the program ended; a running handler, seeing
  // it, asks nothing more.
  bool closed() const { return closed_; }
  void close() { closed_ = true; }

 private:
  FormLists& lists_;
  bool running_ = false;
  bool closed_ = false;
};

}  // namespace tolvaru
