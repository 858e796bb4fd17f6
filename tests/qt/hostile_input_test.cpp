// The hostile-input table against the real window, and the list filled to
// its capacity.
#include "runs/run.h"
#include "runs/run_controls.h"
#include "tests/core/case_name.h"
#include "tests/core/hostile_cases.h"
#include "tests/qt/form1_fixture.h"

#include <QAction>
#include <QClipboard>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

using testing::Form1Test;
using testing::HostileCase;
using testing::kEarlierLine;
using testing::kSmallBasin;

// Drives the real window with one table case at a time and checks that a line already in the list
// is left alone. A case first makes that line from known inputs, then forgets the dialogs seen so
// far, queues its own answers and presses its button. Answers are queued before the click because
// the click is what opens the dialogs. A separate test fills the list to capacity and asks for one
// month more.
const QString kFirstLine = QString::fromStdString(kEarlierLine);

class HostileInputTest : public Form1Test, public ::testing::WithParamInterface<HostileCase> {
 protected:
  // Values pair with kInputFields by position, so there must be no more of them than names there.
  void setFields(const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      form->setControlText(kInputFields[i], values[i]);
  }
};

TEST_P(HostileInputTest, GivesItsResultOrOneMessageAndKeepsEarlierLines) {
  const HostileCase& c = GetParam();
  // One line from an earlier run, which must survive whatever follows.
  setFields(kSmallBasin);
  driver->answer("1");
  click("Command1");
  ASSERT_EQ(lines(), QStringList({kFirstLine}));
  // Drops the first run's month prompt, which would otherwise raise the prompt count below by one.
  driver->seen.clear();

  setFields(c.fields);
  for (const auto& answer : c.answers) {
    // An entry without a value stands for a cancelled prompt.
    if (answer) {
      driver->answer(*answer);
    } else {
      driver->cancel();
    }
  }
  click(c.button);

  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(list()->rowCount(), static_cast<int>(1 + c.newLines));
  EXPECT_EQ(list()->lineText(0), kFirstLine);
  std::size_t prompts = 0;
  std::vector<std::string> messages;
  for (const auto& seen : driver->seen) {
    if (seen.prompt) {
      ++prompts;
    } else {
      messages.push_back(seen.text);
    }
  }
  EXPECT_EQ(prompts, c.answers.size());  // asks for each answer, and no more
  EXPECT_EQ(messages,
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(testing::hostileCases()),
                         testing::CaseName());

TEST_F(Form1Test, RunsUntilTheListIsFullThenSaySo) {
  for (std::size_t i = 0; i < kSmallBasin.size(); ++i) {
    form->setControlText(kInputFields[i], kSmallBasin[i]);
  }
  driver->answer("600000");
  click("Command1");
  driver->answer("400000");
  click("Command1");
  ASSERT_EQ(list()->rowCount(), static_cast<int>(kListCapacity));
  // Rows count from 0, so the first run fills 0 to 599999 and the second starts at 600000. Its
  // first month equals the first run's, so nothing carries over between runs.
  EXPECT_EQ(list()->lineText(600'000), kFirstLine);
  driver->seen.clear();
  driver->answer("1");
  click("Command1");
  // The month prompt comes first, then the refusal, so the message is at index 1.
  ASSERT_EQ(driver->seen.size(), 2u);
  EXPECT_FALSE(driver->seen[1].prompt);
  EXPECT_EQ(driver->seen[1].text,
            "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 0 satır daha alabilir. "
            "İstenen ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.");
  EXPECT_EQ(list()->rowCount(), static_cast<int>(kListCapacity));
  EXPECT_EQ(list()->lineText(0), kFirstLine);
  EXPECT_TRUE(form->isVisible());

  // "Tümünü kopyala" of the full list: every row, the two runs' months in turn.
  listAction("Tümünü kopyala")->trigger();
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
  // The exact count also rules out a newline after the last row, which split would turn into one
  // more, empty entry.
  ASSERT_EQ(copied.size(), static_cast<int>(kListCapacity));
  EXPECT_EQ(copied.front(), kFirstLine);
  EXPECT_EQ(copied[599'999], list()->lineText(599'999));
  EXPECT_TRUE(copied[599'999].startsWith(" 600000. AY"));
  EXPECT_EQ(copied[600'000], kFirstLine);
  EXPECT_TRUE(copied.back().startsWith(" 400000. AY"));
}

}  // namespace
}  // namespace tolvaru
