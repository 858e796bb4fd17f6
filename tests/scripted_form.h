/*
 * Plays the window's part from memory, so the program's logic can run with no real window. Field
 * reads come from the texts map and prompts take the next entry of the answers queue, so both are
 * filled before the program runs. Reads, writes, appended lines, prompts and messages also go into
 * one shared event list, which shows their order relative to each other.
 */
#pragma once

#include "runtime/form_host.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru::testing {

// A stand-in for the window: fields set by the test, prompts answered from a
// script (nullopt is Cancel), and everything the program does recorded.
class ScriptedForm : public FormHost {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> lines;
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> prompts;
  std::vector<std::string> messages;
  std::vector<std::string> events;  // "read Text1", "prompt ...", "line ...", "message ..."
  int unansweredPrompts = 0;
  bool ended = false;

  void setFields(std::initializer_list<std::string> values) {
    // Numbering starts at 1, so {"10", "0.1"} sets Text1 and Text2; other fields keep their text,
    // and no event is recorded.
    int i = 1;
    for (const auto& v : values) texts["Text" + std::to_string(i++)] = v;
  }

  std::string controlText(std::string_view control) const override {
    // The interface makes reading const, yet the read must be recorded.
    const_cast<ScriptedForm*>(this)->events.push_back("read " + std::string(control));
    auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
  void setControlText(std::string_view control, std::string_view text) override {
    events.push_back("write " + std::string(control));
    texts[std::string(control)] = std::string(text);
  }
  std::size_t listCount(std::string_view) const override { return lines.size(); }
  void appendLine(std::string_view, std::string_view line) override {
    events.push_back("line " + std::string(line));
    lines.emplace_back(line);
  }
  std::string promptText(std::string_view prompt) override {
    events.push_back("prompt " + std::string(prompt));
    prompts.emplace_back(prompt);
    // An exhausted script returns the same empty text as Cancel; only the counter tells them
    // apart.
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
};

}  // namespace tolvaru::testing
