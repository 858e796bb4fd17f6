/*
 * Runs the calculation on rainfall taken from the clipboard and holds it against the same run made
 * with the button and its prompts. A scripted form takes the place of the window: field texts,
 * clipboard, answers and replies go in, and result lines, messages, questions and an ordered list
 * of events can be read afterwards. Each run must be set up completely before it is started, since
 * the script is used up while it runs. The later tests call the functions that word the question
 * and the field notes directly, without a form.
 */
#include "runs/run.h"

#include "tests/core/scripted_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using tolvaru::testing::ScriptedForm;

// The decimal separator comes first, then the one for grouping. The format affects how the
// clipboard is read and how the question writes its numbers, while the fields keep their decimal
// point.
const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};
// The second text is the rainfall field, which only the constant run calculates with. At 999 it
// would change the flows visibly if a run with its own series took it by mistake.
const std::vector<std::string> kSmallBasin = {"10", "999", "0.2", "0.1", "0.05", "0", "0"};

// Fields are numbered from 1 on the form, so fields[0] becomes Text1.
ScriptedForm formWith(const std::vector<std::string>& fields) {
  ScriptedForm form;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    form.texts["Text" + std::to_string(i + 1)] = fields[i];
  }
  return form;
}

// A press of the variable run's button on the same fields, each prompt
// answered as given.
ScriptedForm buttonRun(const std::vector<std::string>& fields,
                       std::deque<std::optional<std::string>> answers,
                       std::size_t earlierLines = 0) {
  ScriptedForm form = formWith(fields);
  // Lines from before go in first, so that a test can tell what the run itself added and can fill
  // the list up to its limit.
  form.addEarlierLines(earlierLines);
  form.answers = std::move(answers);
  run(RunMode::variable, form);
  return form;
}

// The reply defaults to yes, so a test that expects nothing to be calculated for another reason is
// not merely seeing a refusal.
ScriptedForm pastedRun(const std::vector<std::string>& fields, std::string clipboard,
                       std::deque<bool> replies = {true}, std::size_t earlierLines = 0) {
  ScriptedForm form = formWith(fields);
  form.addEarlierLines(earlierLines);
  form.format = kTurkish;
  form.clipboard = std::move(clipboard);
  form.replies = std::move(replies);
  runPastedRainfall(form);
  return form;
}

// The heading line is not taken for a month: the button's answers are the count 2 and two
// rainfalls, and the clipboard must give the same two. The button's lines are counted first, so
// that two empty results cannot pass as equal.
TEST(PastedRun, GivesTheLinesOfAVariableRunAnsweredWithTheSeries) {
  ScriptedForm button = buttonRun(kSmallBasin, {"2", "0.1", "0.05"});
  ScriptedForm pasted = pastedRun(kSmallBasin, "Yağış\r\n0,1\r\n0,05\r\n");
  ASSERT_EQ(button.lines().size(), 2u);
  EXPECT_EQ(pasted.lines(), button.lines());
  EXPECT_EQ(pasted.rainfalls(), button.rainfalls());
  ASSERT_EQ(pasted.runs().size(), 1u);
  EXPECT_TRUE(pasted.runs()[0].variableRainfall);
  EXPECT_EQ(inputValues(pasted.runs()[0].basin), inputValues(button.runs()[0].basin));
  EXPECT_TRUE(pasted.prompts.empty());
  EXPECT_TRUE(pasted.messages.empty());
  // The fields as a button's run reads them, then the clipboard, then the question.
  const std::vector<std::string> head(pasted.events.begin(), pasted.events.begin() + 9);
  // Seven field reads, the clipboard and the question make the nine events compared. Their order
  // matters: the fields are read before the user is asked.
  EXPECT_EQ(head, (std::vector<std::string>{
                      "read Text1", "read Text2", "read Text3", "read Text4", "read Text5",
                      "read Text6", "read Text7", "read clipboard",
                      "question 'Yağış' sütunundan 2 aylık yağış okundu (en küçük 0,05; en "
                      "büyük 0,1; toplam 0,15).\nOkunan: metin, sistemin sayı biçimiyle.\nBu "
                      "yağışlarla hesaplansın mı?"}));
}

// One number format for the whole series: in Turkish settings "1.250"
// beside "0.5" and "0.75" is 1,25, not 1.250.
TEST(PastedRun, ReadsASeriesInOneNumberFormat) {
  ScriptedForm pasted = pastedRun({"10", "", "0.2", "0.1", "0.05", "0", "0"}, "0.5\n1.250\n0.75\n");
  ASSERT_EQ(pasted.questions.size(), 1u);
  // The question has to name the reading chosen, since the user is the one to confirm it before
  // anything is calculated.
  EXPECT_NE(pasted.questions[0].find("Okunan: metin, ondalık noktayla."), std::string::npos);
  EXPECT_EQ(pasted.lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0.189",
                                                      " 2. AY   için debi (m3/sn) =  0.664",
                                                      " 3. AY   için debi (m3/sn) =  0.956"}));
}

TEST(PastedRun, CancelledAppendsNothing) {
  ScriptedForm form = pastedRun(kSmallBasin, "0,1\n0,05", {false}, 3);
  EXPECT_EQ(form.questions.size(), 1u);
  EXPECT_EQ(form.rows().size(), 3u);
  // A run may therefore be started in the rows only after the reply, not while the question is
  // still open.
  EXPECT_EQ(form.rows().runCount(), 1u);  // the earlier lines', not even an empty run
  EXPECT_TRUE(form.messages.empty());
}

TEST(PastedRun, ClosingTheWindowDuringTheQuestionAppendsNothingAndSaysNothing) {
  ScriptedForm form = formWith(kSmallBasin);
  form.clipboard = "0.1\n0.05";
  // The window goes away while the question is being shown, so the code after it must neither add
  // lines nor show a message on a form that is gone.
  form.closeAtQuestion = true;
  runPastedRainfall(form);
  EXPECT_EQ(form.questions.size(), 1u);
  EXPECT_TRUE(form.lines().empty());
  EXPECT_TRUE(form.messages.empty());
}

TEST(PastedRun, ABadCellOrNoNumberStopsBeforeTheQuestionWithItsOwnMessage) {
  struct Case {
    std::string clipboard;
    std::string message;
  };
  // Longer than the 40 characters a message quotes, so the cell must come out cut, with an
  // ellipsis behind it.
  const std::string longCell(60, 'x');
  for (const Case& c : {
           Case{"0,1\n0,05\n0,2\n0,3\nabc\n0,1",
                "5. satırdaki 'abc' sayı olarak okunamadı; hiçbir şey hesaplanmadı."},
           Case{"0,1\n" + longCell, "2. satırdaki '" + std::string(40, 'x') +
                                        "…' sayı olarak okunamadı; hiçbir şey hesaplanmadı."},
           // A control character, a nul above all, would cut the message
           // short where a screen reader or Windows reads it.
           Case{std::string("0,1\nab\0c\x1b\x7f", 10),
                "2. satırdaki 'ab�c��' sayı olarak okunamadı; hiçbir şey hesaplanmadı."},
           Case{"", "Panoda yağış olarak okunacak bir sayı yok; hiçbir şey hesaplanmadı."},
           Case{"\r\n\t\r\n",
                "Panoda yağış olarak okunacak bir sayı yok; hiçbir şey hesaplanmadı."},
       }) {
    // The form would answer yes, so an empty list of questions shows that the run stopped earlier,
    // not that it was declined.
    ScriptedForm form = pastedRun(kSmallBasin, c.clipboard, {true}, 2);
    EXPECT_EQ(form.messages, std::vector<std::string>{c.message}) << c.clipboard;
    EXPECT_TRUE(form.questions.empty());
    EXPECT_EQ(form.rows().size(), 2u);
    EXPECT_EQ(form.rows().runCount(), 1u);  // the earlier lines'
  }
}

// A pasted run stops where a button's run with the same answers stops, with
// the same message.
TEST(PastedRun, StopsWithTheMessagesOfAButtonsRun) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
    std::string clipboard;
    std::deque<std::optional<std::string>> answers;
    std::size_t earlierLines;
  };
  std::vector<std::string> hugeArea = kSmallBasin;
  // Reads as minus infinity, so the run has to stop at the field itself.
  hugeArea[0] = "-1e400";
  std::vector<std::string> largeArea = kSmallBasin;
  // Fits a double, but multiplied by a rainfall of 1e300 it does not, so the run fails only while
  // calculating. Lines and run counts are compared too, because the two runs must have got equally
  // far.
  largeArea[0] = "1e300";
  for (const Case& c : {
           Case{"field too large", hugeArea, "0,1", {"1", "0.1"}, 0},
           Case{"flow out of range", largeArea, "0,1\n1e300", {"2", "0.1", "1e300"}, 0},
       }) {
    ScriptedForm button = buttonRun(c.fields, c.answers, c.earlierLines);
    ScriptedForm pasted = pastedRun(c.fields, c.clipboard, {true}, c.earlierLines);
    // Without exactly one message from the button's run, the comparison below could hold with both
    // lists empty.
    ASSERT_EQ(button.messages.size(), 1u) << c.what;
    EXPECT_EQ(pasted.messages, button.messages) << c.what;
    EXPECT_EQ(pasted.lines(), button.lines()) << c.what;
    EXPECT_EQ(pasted.rows().runCount(), button.rows().runCount()) << c.what;
  }
  // The bound is told before the question, with the count read: nothing is
  // asked that cannot run.
  const ScriptedForm full = pastedRun(kSmallBasin, "0,1\n0,05", {true}, kListCapacity - 1);
  EXPECT_TRUE(full.questions.empty());
  EXPECT_EQ(full.messages, std::vector<std::string>{
                               "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 1 satır "
                               "daha alabilir. Panodan okunan 2 aylık yağış bundan fazla olduğu "
                               "için hiçbir ay hesaplanmadı."});
  EXPECT_EQ(full.rows().size(), kListCapacity - 1);
  // The limit itself is allowed: with one place left, a single month still runs and fills the list
  // exactly.
  EXPECT_EQ(pastedRun(kSmallBasin, "0,1", {true}, kListCapacity - 1).rows().size(), kListCapacity);
}

// Members not set here keep their defaults; a test that needs a series read along a row sets that
// afterwards.
PastedSeries seriesOf(std::vector<double> values, std::string heading = {},
                      PastedReading reading = PastedReading::values) {
  PastedSeries series;
  series.values = std::move(values);
  series.heading = std::move(heading);
  series.reading = reading;
  return series;
}

TEST(PastedRainfallQuestion, SummarisesTheSeriesAsTheSystemWritesNumbers) {
  // 118 equal months share what is left of 14.2 after the two added below, about 0.117 each. That
  // lies between 0.012 and 0.35, so those two are the smallest and the largest, and the total is
  // known.
  std::vector<double> tenYears(118, (14.2 - 0.012 - 0.35) / 118);
  tenYears.push_back(0.012);
  tenYears.push_back(0.35);
  EXPECT_EQ(pastedRainfallQuestion(seriesOf(tenYears, "Yağış"), kTurkish),
            "'Yağış' sütunundan 120 aylık yağış okundu (en küçük 0,012; en büyük 0,35; toplam "
            "14,2).\nOkunan: hesap tablosunun değerleri.\nBu yağışlarla hesaplansın mı?");
  EXPECT_EQ(pastedRainfallQuestion(seriesOf(tenYears, {}, PastedReading::decimalPoint), kEnglish),
            "Panodan 120 aylık yağış okundu (en küçük 0.012; en büyük 0.35; toplam 14.2).\n"
            "Okunan: metin, ondalık noktayla.\nBu yağışlarla hesaplansın mı?");
  // The decimal separator is always shown, so that 1.000 is not taken for one.
  PastedSeries large = seriesOf(std::vector<double>(1234, 1000.25), "Yağış",
                                PastedReading::ambiguous);  // total 1.234.308,5
  // Changes the wording from column to row. The values are over a thousand, so they lose their
  // decimals and get a zero after the comma: 1000.25 is shown as 1.000,0 and the total 1234308.5
  // as 1.234.309,0.
  large.alongRow = true;
  EXPECT_EQ(pastedRainfallQuestion(large, kTurkish),
            "'Yağış' satırından 1.234 aylık yağış okundu (en küçük 1.000,0; en büyük 1.000,0; "
            "toplam 1.234.309,0).\nOkunan: metin; sayılar iki biçimde de okunabildiğinden "
            "sistemin sayı biçimiyle okundu (ondalık ayırıcı “,”).\nBu yağışlarla hesaplansın mı?");
  // Notes stand between the line on how the text was read and the closing question. The small
  // values in this case keep three significant digits: 0.0004567 is shown as 0,000457 and the sum,
  // -0.0118833, as -0,0119.
  const std::vector<std::string> notes = {"Katsayı1 alanındaki “0,2” 0 olarak okunur."};
  EXPECT_EQ(
      pastedRainfallQuestion(seriesOf({-0.01234, 0, 0.0004567}, {}, PastedReading::systemFormat),
                             kTurkish, notes),
      "Panodan 3 aylık yağış okundu (en küçük -0,0123; en büyük 0,000457; toplam "
      "-0,0119).\nOkunan: metin, sistemin sayı biçimiyle.\nKatsayı1 alanındaki “0,2” 0 "
      "olarak okunur.\nBu yağışlarla hesaplansın mı?");
}

// Each value fits a double but their sum, 2e308, becomes infinite. The question must say so in
// words and not print what the infinity is written as.
TEST(PastedRainfallQuestion, SaysATotalPastADoublesRangeIsTooLarge) {
  const std::string question = pastedRainfallQuestion(seriesOf({1e308, 1e308}), kTurkish);
  EXPECT_NE(question.find("toplam çok büyük)"), std::string::npos) << question;
  EXPECT_EQ(question.find("inf"), std::string::npos) << question;
}

TEST(FieldNotes, NameEveryFieldTheRunReadsOtherwiseThanItShows) {
  // A decimal comma ends the reading, so "0,2" counts as 0 and the note suggests the point. For "5
  // m3" the number is read as meant, so there is only the value. The empty last field gets no
  // note, and neither do texts read in full.
  const FieldTexts form = {"10", "0,1", "0,2", "0.1", "5 m3", "0", ""};
  const std::vector<std::string> variable = {
      "Katsayı1 alanındaki “0,2” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.2.",
      "Katsayı3 alanındaki “5 m3” 5 olarak okunur."};
  EXPECT_EQ(fieldNotes(RunMode::variable, form), variable);
  // The constant run reads the rainfall field too.
  const std::vector<std::string> constant = fieldNotes(RunMode::constant, form);
  // Asserted because the next line takes the first note, which belongs to the rainfall field as it
  // comes earlier on the form.
  ASSERT_EQ(constant.size(), 3u);
  // rfind with start 0 can match only at the beginning, so this tests how the note starts and
  // leaves its ending open.
  EXPECT_EQ(constant[0].rfind("Yağış (m3/m2/ay) alanındaki “0,1” 0 olarak okunur", 0), 0u)
      << constant[0];
}

}  // namespace
}  // namespace tolvaru
