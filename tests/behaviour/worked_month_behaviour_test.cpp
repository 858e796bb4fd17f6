// "Ayın hesabını göster" on both platforms: the selected line's month worked
// out in a window of its own, stepped through, copied, closed and cleared.
#include "results/commands.h"
#include "results/worked_month_pager.h"
#include "tests/behaviour/form_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

using namespace std::string_literals;

// Typed in field order: 10 and a rainfall of 0.1 give V = 1.000.000 m³ a month, then come K1 =
// 0.2, K2 = 0.1 and K3 = 0.05, then S and G, which start at 0.
const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

// `text` with "," as the system's decimal separator and "." as its group separator.
std::string inSystemFormat(FormDriver& driver, const std::string& text) {
  // Builds a new string one character at a time, so swapped separators don't undo each other:
  // where the system writes "." for decimals and "," for groups, "1.000,5" becomes "1,000.5".
  // Every full stop counts as a group separator, so texts with an ordinal such as "3. ay" must be
  // compared without this function.
  std::string out;
  for (char c : text) {
    if (c == ',') {
      out += driver.decimalSeparator();
    } else if (c == '.') {
      out += driver.groupSeparator();
    } else {
      out += c;
    }
  }
  return out;
}

// Whether one of the text's lines is `line`.
bool holdsLine(const std::string& text, const std::string& line) {
  std::size_t start = 0;
  // `<=` lets the empty line after a final '\n' be compared too. The last line has no '\n' to
  // find, so `min` ends it at the text's size, and `start` then passes the size and stops the
  // loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (text.compare(start, end - start, line) == 0) return true;
    start = end + 1;
  }
  return false;
}

TEST_P(WindowBehaviour, TheWorkedMonthShowsTheSelectedLinesStepsAndStepsThroughTheRun) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  EXPECT_EQ(driver->menuCaption(kShowWorkedMonthCaption), "Ayın hesabını göster");
  EXPECT_FALSE(driver->menuEnabled(kShowWorkedMonthCaption));  // waits for a selected line
  driver->selectLine(2);
  EXPECT_TRUE(driver->menuEnabled(kShowWorkedMonthCaption));
  driver->choose(kShowWorkedMonthCaption);
  ASSERT_TRUE(driver->workedMonthShown());
  // The title names the month, for a screen reader to speak it as it changes.
  EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı – 1. hesaplama, 3. ay");
  const auto system = [this](const std::string& text) { return inSystemFormat(*driver, text); };
  // The suite runs once more under Turkish settings, which say which separator they expect.
  if (const char* expectedSeparator = std::getenv("TOLVARU_EXPECT_SEPARATOR")) {
    EXPECT_EQ(driver->decimalSeparator(), expectedSeparator);
  }

  std::string text = driver->workedMonthText();
  EXPECT_EQ(text.rfind("1. hesaplama, 3. ay (sabit yağış)\n", 0), 0u) << text;
  for (const char* line : {
           "Ayın başında S = 1.000.000 m³; G = 75.000 m³",
           "S = S + 0,5 × V = 1.000.000 + 0,5 × 1.000.000 = 1.500.000 m³",
           "Qs = K1 × S = 0,2 × 1.500.000 = 300.000 m³",
           "I = K2 × S = 0,1 × 1.500.000 = 150.000 m³",
           "G = G + 0,5 × I = 75.000 + 0,5 × 150.000 = 150.000 m³",
           "Qg = K3 × G = 0,05 × 150.000 = 7.500 m³",
           "T = Qs + Qg = 300.000 + 7.500 = 307.500 m³",
           "Debi (3 ondalık) = 0,115 m³/sn",
       }) {
    EXPECT_TRUE(holdsLine(text, system(line))) << system(line) << "\nin\n" << text;
  }
  EXPECT_TRUE(holdsLine(text, "Listede: 3. AY   için debi (m3/sn) =  0.115")) << text;
  // The notes a student reads with the steps, in the text shown, copied and read aloud.
  const std::string& group = driver->groupSeparator();
  for (const std::string& note : {
           "Not: Bu modelde Qs ve Qg, S ve G depolarından çıkarılmaz; bu yüzden yağış ve "
           "katsayılar sıfırdan büyükse depolar yalnızca büyür."s,
           "Not: 2" + group + "678" + group + "400 sn = 31 gün × 86" + group +
               "400 sn; bu modelde her ay 31 gündür.",
           "Not: Debi, 3 ondalık basamağa yuvarlanmış Q değeridir; listede bu değer yazılır."s,
       }) {
    EXPECT_TRUE(holdsLine(text, note)) << note << "\nin\n" << text;
  }
  EXPECT_TRUE(driver->workedMonthButtonEnabled(kPreviousMonthCaption));
  EXPECT_FALSE(driver->workedMonthButtonEnabled(kNextMonthCaption));  // the run's last month

  driver->pressInWorkedMonth(kPreviousMonthCaption);
  text = driver->workedMonthText();
  EXPECT_EQ(text.rfind("1. hesaplama, 2. ay (sabit yağış)\n", 0), 0u) << text;
  EXPECT_TRUE(holdsLine(text, system("T = Qs + Qg = 200.000 + 3.750 = 203.750 m³"))) << text;
  EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı – 1. hesaplama, 2. ay");
  driver->pressInWorkedMonth(kPreviousMonthCaption);
  EXPECT_EQ(driver->workedMonthText().rfind("1. hesaplama, 1. ay", 0), 0u);
  EXPECT_FALSE(driver->workedMonthButtonEnabled(kPreviousMonthCaption));  // the run's first
  driver->pressInWorkedMonth(kNextMonthCaption);
  driver->pressInWorkedMonth(kNextMonthCaption);
  EXPECT_EQ(driver->workedMonthText().rfind("1. hesaplama, 3. ay", 0), 0u);

  // Kopyala: the whole text, in the platform's line ends.
  driver->pressInWorkedMonth(kCopyWorkedMonthCaption);
  std::string copied = driver->clipboardText();
  std::string expected;
  for (char c : driver->workedMonthText()) {
    expected += c == '\n' ? driver->lineEnd() : std::string(1, c);
  }
  EXPECT_EQ(copied, expected);

  driver->escapeInWorkedMonth();
  EXPECT_FALSE(driver->workedMonthShown());
  EXPECT_EQ(driver->lines().size(), 3u);
}

TEST_P(WindowBehaviour, TheWorkedMonthOpensAgainOnAnotherRunAndSaysWhenTheListIsCleared) {
  fill(kSmallBasin);
  driver->answer("2");
  driver->press("Command1");
  driver->answer("2");
  driver->answer("0.1");
  driver->answer("0.05");
  driver->press("Command2");
  driver->selectLine(3);  // the variable run's second month
  driver->choose(kShowWorkedMonthCaption);
  std::string text = driver->workedMonthText();
  EXPECT_EQ(text.rfind("2. hesaplama, 2. ay (değişken yağış)\n", 0), 0u) << text;
  EXPECT_TRUE(holdsLine(text, inSystemFormat(*driver, "Yağış (m3/m2/ay): değişken; bu ay 0,05")))
      << text;
  EXPECT_TRUE(holdsLine(text, "Listede: 2. AY   için debi (m3/sn) =  0.057")) << text;
  driver->pressInWorkedMonth(kPreviousMonthCaption);
  EXPECT_EQ(driver->workedMonthText().rfind("2. hesaplama, 1. ay", 0), 0u);
  EXPECT_FALSE(driver->workedMonthButtonEnabled(kPreviousMonthCaption));  // not into run 1

  driver->choose(kClearListCaption);  // asked, and confirmed
  EXPECT_TRUE(driver->lines().empty());
  EXPECT_EQ(driver->workedMonthText(), "Liste temizlendi; gösterilecek bir ay kalmadı.");
  EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı");
  for (std::string_view button :
       {kPreviousMonthCaption, kNextMonthCaption, kCopyWorkedMonthCaption}) {
    EXPECT_FALSE(driver->workedMonthButtonEnabled(button)) << button;
  }
}

// A variable run shows its months as it asks for the next month's rainfall:
// the worked month opened on its last month shown takes "Sonraki ay ►" once
// the run shows the month after, and not into the run after it.
TEST_P(WindowBehaviour, TheWorkedMonthsSonrakiTakesAPressOnceTheRunShowsTheMonthAfter) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->answer("0.1");
  driver->answer("0.05");
  driver->answer("0");
  // The prompts for the second and the third month's rainfall.
  driver->atPrompt[2] = [this] {
    ASSERT_EQ(driver->lines().size(), 1u);
    driver->selectLine(0);
    driver->choose(kShowWorkedMonthCaption);
    ASSERT_TRUE(driver->workedMonthShown());
    EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı – 1. hesaplama, 1. ay");
    EXPECT_FALSE(driver->workedMonthButtonEnabled(kNextMonthCaption));  // none shown yet
  };
  driver->atPrompt[3] = [this] {
    ASSERT_EQ(driver->lines().size(), 2u);
    EXPECT_TRUE(driver->workedMonthButtonEnabled(kNextMonthCaption));
    EXPECT_EQ(driver->workedMonthText().rfind("1. hesaplama, 1. ay", 0), 0u);  // the text stays
    driver->pressInWorkedMonth(kNextMonthCaption);
    EXPECT_EQ(driver->workedMonthText().rfind("1. hesaplama, 2. ay (değişken yağış)\n", 0), 0u);
    EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı – 1. hesaplama, 2. ay");
    EXPECT_FALSE(driver->workedMonthButtonEnabled(kNextMonthCaption));
  };
  driver->press("Command2");
  ASSERT_EQ(driver->lines().size(), 3u);
  // The run's end shows its last month.
  EXPECT_TRUE(driver->workedMonthButtonEnabled(kNextMonthCaption));
  driver->pressInWorkedMonth(kNextMonthCaption);
  EXPECT_EQ(driver->workedMonthTitle(), "Havza Modeli – Ayın hesabı – 1. hesaplama, 3. ay");
  EXPECT_FALSE(driver->workedMonthButtonEnabled(kNextMonthCaption));
  // The next run's months are its own.
  driver->answer("2");
  driver->press("Command1");
  ASSERT_EQ(driver->lines().size(), 5u);
  EXPECT_FALSE(driver->workedMonthButtonEnabled(kNextMonthCaption));
  EXPECT_TRUE(driver->workedMonthButtonEnabled(kPreviousMonthCaption));
}

}  // namespace
}  // namespace tolvaru::testing
