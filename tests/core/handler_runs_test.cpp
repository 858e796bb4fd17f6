/*
 * Checks that button handlers run one at a time, with a busy marker alive during the run and the
 * new rows published when it returns. A test presses a button on a windowless form, which passes
 * the handler to HandlerRuns; the handler works through the FormHost interface and records what it
 * saw in the form's seen list. Closing the form in the middle of a run stops the publishing and
 * makes later presses return false.
 */
#include "results/handler_runs.h"

#include "results/result_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

constexpr std::array<ControlEntry, 2> kControls = {{
    {"Go", ControlKind::button, "Git", 0, 0, 900, 375, FontRole::standard},
    {"Rows", ControlKind::listBox, "", 0, 400, 900, 900, FontRole::standard},
}};
const FormTable kForm{"Runs", "Çalışmalar", 2000, 2000, kControls, {}, nullptr, {}};

// A form as a platform's is, but without a window: its handler runs go
// through HandlerRuns, and it records what the handlers see.
class WindowlessForm final : public FormHost {
 public:
  // Must stay above runs, which is constructed from it: members are initialised in the order they
  // are declared.
  FormLists lists{kForm};
  HandlerRuns runs{lists};
  int busy = 0;  // busy cursors alive
  std::vector<std::string> seen;

  // A press of a button whose handler is `handler`; true when it ran.
  bool press(Handler handler) {
    // Passes a way to make the marker rather than a marker, so run decides whether and when one
    // exists. Busy cannot be copied; the returned object is built directly in its destination.
    return runs.run(handler, *this, [this] { return Busy(busy); });
  }

  std::string controlText(std::string_view) const override { return {}; }
  void setControlText(std::string_view, std::string_view) override {}
  ResultList& resultList(std::string_view list) override { return lists.named(list); }
  std::string promptText(std::string_view) override { return {}; }
  void showMessage(std::string_view) override {}
  bool confirm(std::string_view) override { return false; }
  ClipboardCells clipboardCells() override { return {}; }
  NumberFormat numberFormat() const override { return {}; }
  // Closing is recorded in runs alone, and closed() reads it back from there, so the form holds no
  // second flag that could disagree.
  void endProgram() override { runs.close(); }
  bool closed() const override { return runs.closed(); }

 private:
  // Counts itself through a reference to the form's counter. Copying is deleted because a copy
  // would be subtracted on destruction without having been added.
  struct Busy {
    explicit Busy(int& count) : count_(count) { ++count_; }
    ~Busy() { --count_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& count_;
  };
};

// The cast is unchecked and holds only because the handlers here are always run with a
// WindowlessForm.
WindowlessForm& formOf(FormHost& host) { return static_cast<WindowlessForm&>(host); }

// Appends a row and says what it saw while it ran.
void appendRow(FormHost& host) {
  WindowlessForm& form = formOf(host);
  host.resultList("Rows").append(1, 0.5, 0);
  form.seen.push_back("ran, busy " + std::to_string(form.busy) + ", running " +
                      std::to_string(form.runs.running()) + ", shown " +
                      std::to_string(host.resultList("Rows").published()));
}

TEST(HandlerRuns, RunBusyAndShowTheirRowsAsTheyReturn) {
  WindowlessForm form;
  EXPECT_TRUE(form.press(appendRow));
  // Seen from inside the handler: the marker is alive, the run is marked as running, and the row
  // just appended is not yet published.
  EXPECT_EQ(form.seen, std::vector<std::string>{"ran, busy 1, running 1, shown 0"});
  EXPECT_EQ(form.lists.named("Rows").published(), 1u);
  EXPECT_EQ(form.busy, 0);
  EXPECT_FALSE(form.runs.running());
  EXPECT_TRUE(form.press(appendRow));  // one after another is no nesting
  EXPECT_EQ(form.lists.named("Rows").published(), 2u);
}

void pressDuringRun(FormHost& host) {
  WindowlessForm& form = formOf(host);
  // Presses again from inside a handler. The inner press returns false and appendRow never starts,
  // so it adds neither a row nor a line to seen.
  form.seen.push_back(form.press(appendRow) ? "second run" : "refused");
}

TEST(HandlerRuns, NeverNest) {
  WindowlessForm form;
  EXPECT_TRUE(form.press(pressDuringRun));
  EXPECT_EQ(form.seen, std::vector<std::string>{"refused"});
  EXPECT_EQ(form.lists.named("Rows").size(), 0u);
  EXPECT_EQ(form.busy, 0);
}

void closeWhileRunning(FormHost& host) {
  // The row is appended before closing, so that there is something unpublished when the handler
  // returns.
  host.resultList("Rows").append(1, 0.5, 0);
  host.endProgram();
  formOf(host).seen.push_back(host.closed() ? "closed" : "open");
}

TEST(HandlerRuns, ShowNothingAfterTheWindowClosedAndStartNoMore) {
  WindowlessForm form;
  // Still true: the handler ran to its end, even though the form closed on the way.
  EXPECT_TRUE(form.press(closeWhileRunning));
  EXPECT_EQ(form.seen, std::vector<std::string>{"closed"});
  EXPECT_EQ(form.lists.named("Rows").size(), 1u);
  EXPECT_EQ(form.lists.named("Rows").published(), 0u);  // the closed window shows nothing
  EXPECT_EQ(form.busy, 0);
  EXPECT_FALSE(form.runs.running());
  EXPECT_FALSE(form.press(appendRow));
  EXPECT_EQ(form.lists.named("Rows").size(), 1u);
  EXPECT_EQ(form.busy, 0);
}

TEST(HandlerRuns, AButtonWithoutAHandlerRunsNothing) {
  WindowlessForm form;
  EXPECT_FALSE(form.press(nullptr));
  EXPECT_EQ(form.busy, 0);
  EXPECT_FALSE(form.runs.running());
  // The press without a handler must leave no run marked as in progress, or this one would be
  // refused.
  EXPECT_TRUE(form.press(appendRow));
}

}  // namespace
}  // namespace tolvaru
