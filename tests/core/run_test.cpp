/*
 * Plays whole runs against a scripted form and checks what the user would see: the result lines,
 * the prompts in their order and the message when a run stops. A test sets the fields and queues
 * the answers, calls run, then reads the record the form kept. One form can take several runs,
 * which add to the same list. The later tests cover the ways a run ends early: a number too large,
 * a list without room and a closed window.
 */
#include "runs/run.h"

#include "tests/core/scripted_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using tolvaru::testing::ScriptedForm;

// The first three months of a constant run on smallBasin. The first line also fits a variable run
// whose first rainfall is 0.1, because that equals the basin's own rainfall.
const std::string kLine1 = " 1. AY   için debi (m3/sn) =  0.038";
const std::string kLine2 = " 2. AY   için debi (m3/sn) =  0.076";
const std::string kLine3 = " 3. AY   için debi (m3/sn) =  0.115";

ScriptedForm smallBasin() {
  ScriptedForm form;
  form.setFields({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  return form;
}

TEST(Runs, SayWhatTheyWereRunWithBeforeTheirFirstLine) {
  ScriptedForm form = smallBasin();
  form.answers = {"2"};
  run(RunMode::constant, form);
  // Only the rainfall field changes between the runs, so the inputs kept for the first run must
  // still show 0.1.
  form.texts["Text2"] = "999";
  form.answers = {"2", "0.1", "0.05"};
  run(RunMode::variable, form);
  const std::vector<RunInputs> runs = form.runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].variableRainfall);
  EXPECT_EQ(inputValues(runs[0].basin), (std::array<double, 7>{10, 0.1, 0.2, 0.1, 0.05, 0, 0}));
  EXPECT_TRUE(runs[1].variableRainfall);
  EXPECT_EQ(runs[1].basin.rainfall, 999);  // as read, though the run does not use it
  // The constant run gives its one rainfall for each of its two months; the variable run adds its
  // two answers.
  EXPECT_EQ(form.rainfalls(), (std::vector<double>{0.1, 0.1, 0.1, 0.05}));
  // Runs and rows count from zero: the first run filled rows 0 and 1.
  EXPECT_EQ(form.rows().runStart(1), 2u);
}

TEST(ConstantRun, ReadsFieldsInOrderThenAsksMonthCount) {
  ScriptedForm form = smallBasin();
  form.answers = {"3"};
  run(RunMode::constant, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{kLine1, kLine2, kLine3}));
  // Seven field reads and the month count prompt; the lines that follow are checked above.
  const std::vector<std::string> head(form.events.begin(), form.events.begin() + 8);
  EXPECT_EQ(head, (std::vector<std::string>{"read Text1", "read Text2", "read Text3", "read Text4",
                                            "read Text5", "read Text6", "read Text7",
                                            "prompt Hesaplama KAC AY icin yapilacak"}));
  EXPECT_TRUE(form.messages.empty());
}

TEST(ConstantRun, StoredWaterExample) {
  ScriptedForm form;
  form.setFields({"25", "0.08", "0.3", "0.2", "0.1", "1000000", "500000"});
  form.answers = {"3"};
  run(RunMode::constant, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0.25",
                                                    " 2. AY   için debi (m3/sn) =  0.373",
                                                    " 3. AY   için debi (m3/sn) =  0.5"}));
}

TEST(ConstantRun, EmptyFieldsReportZero) {
  ScriptedForm form;
  // An empty field counts as zero and not as an error, so each month still gets its line.
  form.setFields({"", "", "", "", "", "", ""});
  form.answers = {"2"};
  run(RunMode::constant, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0",
                                                    " 2. AY   için debi (m3/sn) =  0"}));
}

TEST(ConstantRun, RepeatedRunAppendsTheSameBlockAgain) {
  ScriptedForm form = smallBasin();
  // Each run takes one answer from the queue. The second block starts again at month 1 with the
  // same flows, so nothing carries over from the run before.
  form.answers = {"2", "2"};
  run(RunMode::constant, form);
  run(RunMode::constant, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{kLine1, kLine2, kLine1, kLine2}));
}

TEST(ConstantRun, TwelveMonthsInOrder) {
  ScriptedForm form = smallBasin();
  form.answers = {"12"};
  run(RunMode::constant, form);
  ASSERT_EQ(form.rows().size(), 12u);
  // The part compared is the blank, the month's digits and the dot: 3 characters for month 1, 4
  // for month 12.
  for (std::size_t m = 0; m < 12; ++m) {
    // std::string(" ") rather than " ": mingw's GCC 12 takes the latter for an overlapping copy.
    EXPECT_EQ(form.lines()[m].substr(0, 1 + std::to_string(m + 1).size() + 1),
              std::string(" ") + std::to_string(m + 1) + ".");
  }
  EXPECT_EQ(form.lines()[11], " 12. AY   için debi (m3/sn) =  0.484");
}

TEST(VariableRun, AsksEachMonthAfterTheLineBefore) {
  ScriptedForm form;
  form.setFields({"10", "999", "0.2", "0.1", "0.05", "0", "0"});
  form.answers = {"2", "0.1", "0.05"};
  run(RunMode::variable, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0.038",
                                                    " 2. AY   için debi (m3/sn) =  0.057"}));
  // Skips the seven field reads. The second rainfall prompt must come after the first line, so the
  // user sees each month's flow before answering for the next.
  const std::vector<std::string> tail(form.events.begin() + 7, form.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "prompt Hesaplama KAC AY icin yapilacak",
                      "prompt  1. AY icin yagis Degeri GIRIN",
                      "line  1. AY   için debi (m3/sn) =  0.038",
                      "prompt  2. AY icin yagis Degeri GIRIN",
                      "line  2. AY   için debi (m3/sn) =  0.057",
                  }));
}

TEST(VariableRun, IgnoresRainfallFieldEvenWhenHuge) {
  ScriptedForm form;
  // 1e999 is beyond the range of a double and would stop a run that used the field.
  form.setFields({"10", "1e999", "0.2", "0.1", "0.05", "0", "0"});
  form.answers = {"1", "0.1"};
  run(RunMode::variable, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{kLine1}));
}

TEST(VariableRun, CancelledRainfallIsZeroAndTheRunGoesOn) {
  ScriptedForm form = smallBasin();
  // The empty answer stands for a cancelled prompt. Month 2 then stays at 0.038, and month 3
  // reaches 0.077 where three equal rainfalls give 0.115.
  form.answers = {"3", "0.1", std::nullopt, "0.1"};
  run(RunMode::variable, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0.038",
                                                    " 2. AY   için debi (m3/sn) =  0.038",
                                                    " 3. AY   için debi (m3/sn) =  0.077"}));
  // The month count and three rainfalls use up the four answers, so no further prompt was opened.
  EXPECT_EQ(form.unansweredPrompts, 0);
}

TEST(RunMessages, NameTheFieldByItsLabel) {
  ScriptedForm form = smallBasin();
  // The sign makes no difference: a negative number beyond the range is reported as too large as
  // well.
  form.texts["Text1"] = "-1e400";
  run(RunMode::constant, form);
  ASSERT_EQ(form.messages.size(), 1u);
  EXPECT_EQ(form.messages[0],
            "“Havza Alanı (km2)” alanındaki sayı çok büyük. Hesaplama durduruldu; listedeki "
            "satırlar korundu.");
}

TEST(RunMessages, InfiniteRainfallAnswerStopsAtThatMonth) {
  ScriptedForm form = smallBasin();
  // 1e309 is just past the largest double, about 1.8e308. The line of month 1 was already in the
  // list and has to stay.
  form.answers = {"3", "0.1", "1e309", "0.1"};
  run(RunMode::variable, form);
  EXPECT_EQ(form.lines(), (std::vector<std::string>{kLine1}));
  ASSERT_EQ(form.messages.size(), 1u);
  EXPECT_EQ(form.messages[0],
            "2. ay için girilen yağış değeri çok büyük. Hesaplama durduruldu; "
            "listedeki satırlar korundu.");
  EXPECT_EQ(form.answers.size(), 1u);  // month 3 was never asked
}

TEST(OutcomeMessage, GroupsThousandsTheTurkishWay) {
  RunOutcome outcome;
  outcome.status = RunStatus::flowOutOfRange;
  // The months lie on both sides of each new separator: 999 has none, 1000 the first, 1234567 two.
  for (auto [month, text] :
       {std::pair{std::int64_t{7}, "7. ay"}, std::pair{std::int64_t{999}, "999. ay"},
        std::pair{std::int64_t{1000}, "1.000. ay"}, std::pair{std::int64_t{123456}, "123.456. ay"},
        std::pair{std::int64_t{1234567}, "1.234.567. ay"}}) {
    outcome.month = month;
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the text.
    EXPECT_EQ(outcomeMessage(outcome).rfind(text, 0), 0u) << outcomeMessage(outcome);
  }
  // Cleared so that no month from the loop is left in the outcome.
  outcome = {};
  outcome.status = RunStatus::listFull;
  outcome.roomLeft = 999'999;
  EXPECT_NE(outcomeMessage(outcome).find("şu anda 999.999 satır"), std::string::npos);
}

TEST(ListCapacity, RefusesARunThatWouldOverfillTheList) {
  ScriptedForm form = smallBasin();
  // Room for five lines and a request for six: the run is refused as a whole and does not fill the
  // five.
  form.addEarlierLines(kListCapacity - 5);
  form.answers = {"6"};
  run(RunMode::constant, form);
  EXPECT_EQ(form.rows().size(), kListCapacity - 5);
  ASSERT_EQ(form.messages.size(), 1u);
  EXPECT_EQ(form.messages[0],
            "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 5 satır daha alabilir. "
            "İstenen ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.");

  // The refused run left the form usable, and a request for exactly the room left is accepted.
  form.answers = {"5"};
  run(RunMode::constant, form);
  EXPECT_EQ(form.rows().size(), kListCapacity);
}

TEST(ListCapacity, HugeMonthCountsAnswerAtOnce) {
  // 1e309 does not fit a double, yet it is treated as a count that is too large. 1000001 is one
  // more than an empty list can take.
  for (const char* count : {"1e12", "1e309", "1000001"}) {
    ScriptedForm form = smallBasin();
    form.answers = {count};
    // The variable run is used because it would open a prompt for each month if the count were let
    // through.
    run(RunMode::variable, form);
    EXPECT_TRUE(form.lines().empty());
    EXPECT_EQ(form.prompts.size(), 1u);  // no month prompt opened
  }
}

TEST(ClosedWindow, StopsAVariableRunAtThePromptItClosed) {
  ScriptedForm form = smallBasin();
  // The large count would keep the run asking for a very long time if it did not notice that the
  // window had closed.
  form.answers = {"500000", "0.1", "0.1", "0.1"};
  form.closeAtPrompt = 3;  // month 2's rainfall
  run(RunMode::variable, form);
  EXPECT_EQ(form.prompts.size(), 3u);
  // Month 1 was finished before the window closed, so its line stays; month 2 gets none, though an
  // answer was queued for it.
  EXPECT_EQ(form.lines(), (std::vector<std::string>{kLine1}));
  EXPECT_TRUE(form.messages.empty());
}

TEST(ClosedWindow, StopsAtTheMonthCountPromptWithNothingAppended) {
  // Both modes ask for the month count first, so both must stop there, even with a usable answer
  // in the queue.
  for (RunMode mode : {RunMode::constant, RunMode::variable}) {
    ScriptedForm form = smallBasin();
    form.answers = {"3", "0.1"};
    form.closeAtPrompt = 1;
    run(mode, form);
    EXPECT_EQ(form.prompts.size(), 1u);
    EXPECT_TRUE(form.lines().empty());
    EXPECT_TRUE(form.messages.empty());
  }
}

}  // namespace
}  // namespace tolvaru
