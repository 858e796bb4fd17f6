// The hostile-input table against the scripted form: what the program does
// with each case, without a window.
#include "runs/run_controls.h"
#include "runtime/form_table.h"
#include "tests/core/case_name.h"
#include "tests/core/hostile_cases.h"
#include "tests/core/scripted_form.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::HostileCase;
using testing::PrintTo;
using testing::ScriptedForm;

// Pairs values with kInputFields by position, so values may not hold more entries than there are
// input fields.
void setFields(ScriptedForm& form, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    form.texts[std::string(kInputFields[i])] = values[i];
}

void press(ScriptedForm& form, std::string_view button) { clickHandler(form1(), button)(form); }

// Each table row becomes a test of its own with a fresh ScriptedForm.
class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, GivesItsResultOrOneMessageAndKeepsEarlierLines) {
  const HostileCase& c = GetParam();
  ScriptedForm form;
  setFields(form, testing::kSmallBasin);
  form.answers = {"1"};
  press(form, "Command1");
  ASSERT_EQ(form.lines(), std::vector<std::string>{testing::kEarlierLine});
  // Forgets the earlier run's prompt, so that the count below covers the hostile press alone.
  form.prompts.clear();

  setFields(form, c.fields);
  form.answers.assign(c.answers.begin(), c.answers.end());
  press(form, c.button);

  // Equal counts and no unanswered prompt together catch both a missing question and an extra one.
  EXPECT_EQ(form.prompts.size(), c.answers.size());  // asks for each answer, and no more
  EXPECT_EQ(form.unansweredPrompts, 0);
  // The earlier line is the 1 here. FlowOverflowsInTheSecondMonth, for example, expects 1 + 1 = 2
  // lines: the month computed before the overflow is kept beside the message.
  EXPECT_EQ(form.lines().size(), 1 + c.newLines);
  EXPECT_EQ(form.lines().front(), testing::kEarlierLine);
  EXPECT_EQ(form.messages,
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  EXPECT_FALSE(form.closed());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(testing::hostileCases()),
                         testing::CaseName());

}  // namespace
}  // namespace tolvaru
