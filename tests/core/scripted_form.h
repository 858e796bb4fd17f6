#pragma once

#include "model/basin.h"
#include "results/result_list.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru::testing {

// A stand-in for the window: fields set by the test, prompts answered from a
// script (nullopt is Cancel), and everything the program does recorded.
// Every control the program names must be one of Form1's, of the right kind.
// The results list is a real one; its new rows are recorded as "line"
// events when the window would show them: before each prompt or message,
// and when the test reads the lines.
class ScriptedForm : public FormHost {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> prompts;
  std::vector<std::string> messages;
  std::vector<std::string> events;  // "read Text1", "prompt ...", "line ...", "message ..."
  int unansweredPrompts = 0;
  bool ended = false;
  // The window is closed while the prompt of this number (counted from 1) is open.
  int closeAtPrompt = 0;
  // The clipboard's text, the system's number format, and the replies to
  // the questions asked (true for Tamam); a question with none left gets
  // İptal, its default.
  std::string clipboard;
  ClipboardCells::Format clipboardFormat = ClipboardCells::Format::text;  // what `clipboard` holds
  NumberFormat format;
  std::deque<bool> replies;
  std::vector<std::string> questions;
  bool closeAtQuestion = false;  // the window is closed while a question is open

  void setFields(std::initializer_list<std::string> values) {
    int i = 1;
    for (const auto& v : values) texts["Text" + std::to_string(i++)] = v;
  }

  static void expectControl(std::string_view name, std::initializer_list<ControlKind> kinds) {
    const std::size_t index = findControl(form1(), name);
    if (index == kNoControl) {
      ADD_FAILURE() << "Form1 has no control named \"" << name << '"';
      return;
    }
    const ControlKind kind = form1().controls[index].kind;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end())
        << name << " is not a control of the kind used";
  }

  std::string controlText(std::string_view control) const override {
    expectControl(control, {ControlKind::textBox, ControlKind::label, ControlKind::button});
    const_cast<ScriptedForm*>(this)->events.push_back("read " + std::string(control));
    auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
  void setControlText(std::string_view control, std::string_view text) override {
    expectControl(control, {ControlKind::textBox, ControlKind::label, ControlKind::button});
    events.push_back("write " + std::string(control));
    texts[std::string(control)] = std::string(text);
  }
  ResultList& resultList(std::string_view list) override {
    expectControl(list, {ControlKind::listBox});
    return *results_;
  }
  const FlowRows& rows() const { return results_->rows(); }

  // Every line of the list, as the window shows them.
  std::vector<std::string> lines() {
    recordNewLines();
    std::vector<std::string> out;
    for (std::size_t row = 0; row < rows().size(); ++row) out.push_back(rows().text(row));
    return out;
  }
  // What each run kept of what it was run with, and each line's rainfall.
  std::vector<RunInputs> runs() const {
    std::vector<RunInputs> out;
    for (std::size_t run = 0; run < rows().runCount(); ++run) out.push_back(rows().runInputs(run));
    return out;
  }
  std::vector<double> rainfalls() const {
    std::vector<double> out;
    for (std::size_t row = 0; row < rows().size(); ++row) out.push_back(rows().rainfall(row));
    return out;
  }
  // Lines of earlier runs: months 1 to `count`, each reporting 1.
  void addEarlierLines(std::size_t count) {
    for (std::size_t month = 1; month <= count; ++month) {
      results_->append(static_cast<std::int64_t>(month), 1.0, 0.0);
    }
    recordNewLines();
  }

  std::string promptText(std::string_view prompt) override {
    recordNewLines();
    events.push_back("prompt " + std::string(prompt));
    prompts.emplace_back(prompt);
    if (static_cast<int>(prompts.size()) == closeAtPrompt) {
      ended = true;
      return {};
    }
    if (answers.empty()) {
      ++unansweredPrompts;
      return {};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer.value_or(std::string());
  }
  void showMessage(std::string_view message) override {
    recordNewLines();
    events.push_back("message " + std::string(message));
    messages.emplace_back(message);
  }
  bool confirm(std::string_view question) override {
    recordNewLines();
    events.push_back("question " + std::string(question));
    questions.emplace_back(question);
    if (closeAtQuestion) {
      ended = true;
      return false;
    }
    if (replies.empty()) return false;
    const bool reply = replies.front();
    replies.pop_front();
    return reply;
  }
  ClipboardCells clipboardCells() override {
    events.push_back("read clipboard");
    if (clipboard.empty()) return {};
    return {clipboardFormat, clipboard};
  }
  NumberFormat numberFormat() const override { return format; }
  void endProgram() override { ended = true; }
  bool closed() const override { return ended; }

 private:
  void recordNewLines() {
    for (; recorded_ < rows().size(); ++recorded_)
      events.push_back("line " + rows().text(recorded_));
  }

  std::unique_ptr<ResultList> results_ = std::make_unique<ResultList>();  // movable with the form
  std::size_t recorded_ = 0;
};

}  // namespace tolvaru::testing
