#pragma once

#include "model/basin.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru::testing {

// A stand-in for the window: fields set by the test, prompts answered from a
// script (nullopt is Cancel), and everything the program does recorded.
// Every control the program names must be one of Form1's, of the right kind.
class ScriptedForm : public FormHost {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> lines;
  std::vector<RunInputs> runs;    // what each run said it was run with
  std::vector<double> rainfalls;  // each line's rainfall
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> prompts;
  std::vector<std::string> messages;
  std::vector<std::string> events;  // "read Text1", "prompt ...", "line ...", "message ..."
  int unansweredPrompts = 0;
  bool ended = false;
  // The window is closed while the prompt of this number (counted from 1) is open.
  int closeAtPrompt = 0;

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
  std::size_t listCount(std::string_view list) const override {
    expectControl(list, {ControlKind::listBox});
    return lines.size();
  }
  ListId listId(std::string_view list) const override {
    expectControl(list, {ControlKind::listBox});
    return findControl(form1(), list);
  }
  void startRun(ListId list, const RunInputs& inputs) override {
    EXPECT_EQ(list, findControl(form1(), "List1"));
    events.push_back(inputs.variableRainfall ? "run variable" : "run constant");
    runs.push_back(inputs);
  }
  void appendFlow(ListId list, std::int64_t month, double reported, double rainfall) override {
    EXPECT_EQ(list, findControl(form1(), "List1"));
    rainfalls.push_back(rainfall);
    const std::string line = formatFlowLine(month, reported);
    events.push_back("line " + line);
    lines.push_back(line);
  }
  std::string promptText(std::string_view prompt) override {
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
    events.push_back("message " + std::string(message));
    messages.emplace_back(message);
  }
  void endProgram() override { ended = true; }
  bool closed() const override { return ended; }
};

}  // namespace tolvaru::testing
