// The trial's editor: how a number typed into a trial box reads under
// Turkish and English settings, the steps, the month count clamped to what
// the trial draws, the legend's columns with the trial's inputs, and what
// "Alanlara aktar" writes.
#include "results/trial_editor.h"

#include "results/chart_legend.h"
#include "results/commands.h"
#include "runs/run.h"
#include "runs/run_controls.h"
#include "tests/core/case_name.h"
#include "tests/core/menu_letters.h"
#include "tests/core/scripted_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};
const NumberFormat kPointOnly{".", ""};

struct ReadCase {
  std::string name;
  NumberFormat format;
  std::string text;
  std::optional<double> expected;  // none: the box's value stays
};

class TypedTrialNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedTrialNumber, ReadsInTheSystemsFormatElseWithTheOtherMark) {
  const ReadCase& c = GetParam();
  const std::optional<double> read = readTrialNumber(c.text, c.format);
  ASSERT_EQ(read.has_value(), c.expected.has_value()) << '"' << c.text << '"';
  if (read) {
    EXPECT_EQ(*read, *c.expected) << '"' << c.text << '"';
  }
}

const std::string kBeyondADouble = "1" + std::string(400, '0');

INSTANTIATE_TEST_SUITE_P(Cases, TypedTrialNumber,
                         ::testing::Values(
                             // Turkish settings: a decimal comma, "." between groups of three.
                             ReadCase{"TrComma", kTurkish, "0,3", 0.3},
                             ReadCase{"TrPoint", kTurkish, "0.3", 0.3},
                             ReadCase{"TrPointNotGroups", kTurkish, "12.5", 12.5},
                             ReadCase{"TrCommaTwelve", kTurkish, "12,5", 12.5},
                             ReadCase{"TrGroupOfThree", kTurkish, "1.234", 1234},
                             ReadCase{"TrGroupsAndComma", kTurkish, "1.234.567,25", 1234567.25},
                             ReadCase{"TrPointWithFourDecimals", kTurkish, "1234.567", 1234.567},
                             ReadCase{"TrPointTwoDigits", kTurkish, "12.34", 12.34},
                             ReadCase{"TrGroupsThenPoint", kTurkish, "1.234.5", std::nullopt},
                             ReadCase{"TrNegative", kTurkish, "-0,05", -0.05},
                             ReadCase{"TrBlanksAround", kTurkish, "  0,3 ", 0.3},
                             ReadCase{"TrExponent", kTurkish, "1,5e3", 1500},
                             ReadCase{"TrExponentWithPoint", kTurkish, "1.5e-3", 0.0015},
                             ReadCase{"TrLeadingMark", kTurkish, ",5", 0.5},
                             // English settings: a decimal point, "," between groups of three.
                             ReadCase{"EnPoint", kEnglish, "0.3", 0.3},
                             ReadCase{"EnComma", kEnglish, "0,3", 0.3},
                             ReadCase{"EnCommaTwelve", kEnglish, "12,5", 12.5},
                             ReadCase{"EnGroupOfThree", kEnglish, "1,234", 1234},
                             ReadCase{"EnGroupsAndPoint", kEnglish, "1,234,567.25", 1234567.25},
                             ReadCase{"EnThousandthsPoint", kEnglish, "1234.567", 1234.567},
                             ReadCase{"EnMixedTheOtherWay", kEnglish, "1.234,5", std::nullopt},
                             ReadCase{"EnGroupBadLength", kEnglish, "1,2345", 1.2345},
                             ReadCase{"EnGroupedZero", kEnglish, "0,300", 0.3},
                             // No group separator: the comma is the other mark.
                             ReadCase{"PointOnlyComma", kPointOnly, "0,3", 0.3},
                             // Junk, and numbers beyond a double.
                             ReadCase{"Empty", kTurkish, "", std::nullopt},
                             ReadCase{"Letters", kEnglish, "abc", std::nullopt},
                             ReadCase{"Unit", kTurkish, "0,3 km", std::nullopt},
                             ReadCase{"SignAlone", kEnglish, "-", std::nullopt},
                             ReadCase{"Infinity", kEnglish, "inf", std::nullopt},
                             ReadCase{"BeyondADouble", kTurkish, kBeyondADouble, std::nullopt},
                             ReadCase{"HugeExponent", kEnglish, "1e400", std::nullopt},
                             ReadCase{"LargestDouble", kEnglish, "1.7976931348623157e308",
                                      std::numeric_limits<double>::max()},
                             ReadCase{"TwentyDigits", kTurkish, "99999999999999999999", 1e20}),
                         testing::CaseName{});

TEST(TypedTrialNumber, TellsTheStartOfANumberFromJunk) {
  EXPECT_EQ(typedNumber("0,3", kTurkish), TypedNumber::number);
  for (const char* start : {"", "-", "1e", "1e-", "1.234.5", "+", ","}) {
    EXPECT_EQ(typedNumber(start, kTurkish), TypedNumber::unfinished) << start;
  }
  for (const char* junk : {"x", "0,3a", "1/2", "12%"}) {
    EXPECT_EQ(typedNumber(junk, kEnglish), TypedNumber::junk) << junk;
  }
  // The system's own separators count, whatever they are.
  const NumberFormat blanks{",", "\u00a0"};
  EXPECT_EQ(typedNumber("1\u00a023", blanks), TypedNumber::unfinished);
  EXPECT_EQ(typedNumber("1\u00a0234", blanks), TypedNumber::number);
}

const BasinInputs kSmall{10, 0.1, 0.2, 0.1, 0.05, 0, 0};

Trial constantTrial(std::int64_t months) { return Trial{RunInputs{false, kSmall}, months}; }

// The editor's flows are a trial's flows with the inputs it shows.
std::vector<double> flowsOf(const TrialEditor& editor) {
  return {editor.chartTrial().flows.begin(), editor.chartTrial().flows.end()};
}

TEST(TrialEditor, TypedTextChangesTheInputWhereItReadsAndLeavesItElse) {
  for (const NumberFormat& format : {kTurkish, kEnglish}) {
    SCOPED_TRACE(format.decimalSeparator);
    TrialEditor editor;
    editor.start(constantTrial(3), format);
    const std::vector<double> before = flowsOf(editor);
    ASSERT_EQ(before, trialFlows(constantTrial(3)));
    for (const char* typed : {"0,3", "0.3"}) {
      ASSERT_TRUE(editor.setValue(3, 0.1) || editor.value(3) == 0.1);
      const TrialEditor::Typed result = editor.type(3, typed);  // Katsayı2
      EXPECT_TRUE(result.changed) << typed;
      EXPECT_FALSE(result.shown);
      EXPECT_EQ(editor.value(3), 0.3) << typed;
    }
    Trial expected = constantTrial(3);
    expected.inputs.basin.coefficient2 = 0.3;
    EXPECT_EQ(flowsOf(editor), trialFlows(expected));
    EXPECT_EQ(editor.chartTrial().inputs, &editor.trial().inputs);
    EXPECT_EQ(editor.text(3), "0" + format.decimalSeparator + "3");
    // Junk and unfinished texts leave the value and the flows.
    for (const char* typed : {"", "-", "0,3x", "1e400"}) {
      EXPECT_FALSE(editor.type(3, typed).changed) << typed;
      EXPECT_EQ(editor.value(3), 0.3);
    }
    EXPECT_EQ(flowsOf(editor), trialFlows(expected));
  }
}

TEST(TrialEditor, StepsEachBoxByItsAmount) {
  TrialEditor editor;
  editor.start(constantTrial(3), kTurkish);
  EXPECT_TRUE(editor.step(2, 1, false));  // Katsayı1 0.2 → 0.21
  EXPECT_EQ(editor.value(2), 0.21);
  EXPECT_EQ(editor.text(2), "0,21");
  EXPECT_TRUE(editor.step(0, -1, true));  // area 10 → 9, a page down from a decade
  EXPECT_EQ(editor.value(0), 9);
  EXPECT_TRUE(editor.step(6, 1, true));  // the ground store 0 → 1,000,000
  EXPECT_EQ(editor.text(6), "1.000.000");
  EXPECT_TRUE(editor.step(6, 1, false));  // a tenth of its decade more
  EXPECT_EQ(editor.text(6), "1.100.000");
  EXPECT_TRUE(editor.step(6, -1, false));
  EXPECT_EQ(editor.text(6), "1.000.000");
  EXPECT_TRUE(editor.step(6, -1, false));  // down from a power of ten: its tenth's tenth
  EXPECT_EQ(editor.text(6), "990.000");
  EXPECT_TRUE(editor.step(kTrialMonthsBox, 1, true));  // a year more
  EXPECT_EQ(editor.text(kTrialMonthsBox), "15");
  EXPECT_EQ(editor.chartTrial().flows.size(), 15u);
  EXPECT_TRUE(editor.step(kTrialMonthsBox, -1, false));
  EXPECT_EQ(editor.value(kTrialMonthsBox), 14);
  // No month count below 0.
  editor.type(kTrialMonthsBox, "1");
  EXPECT_TRUE(editor.step(kTrialMonthsBox, -1, true));
  EXPECT_EQ(editor.value(kTrialMonthsBox), 0);
  EXPECT_FALSE(editor.step(kTrialMonthsBox, -1, false));
  EXPECT_TRUE(editor.chartTrial().flows.empty());
}

// A run of 2 months of variable rainfall, the trial started from it.
struct VariableRun {
  FlowRows rows;
  VariableRun() {
    rows.startRun(RunInputs{true, kSmall});
    rows.append(1, 0.038, 0.1);
    rows.append(2, 0.057, 0.05);
  }
};

TEST(TrialEditor, AVariableTrialsRainfallBoxTakesNoInput) {
  VariableRun run;
  TrialEditor editor;
  editor.start(startingTrial(run.rows, std::nullopt, {}, 0), kEnglish);
  EXPECT_FALSE(editor.enabled(kRainfallInput));
  EXPECT_EQ(editor.text(kRainfallInput), kVariableCell);
  EXPECT_FALSE(editor.type(kRainfallInput, "0.5").changed);
  EXPECT_FALSE(editor.step(kRainfallInput, 1, false));
  EXPECT_EQ(editor.trial().inputs.basin.rainfall, 0.1);
  EXPECT_EQ(flowsOf(editor), (std::vector<double>{0.038, 0.057}));
}

// After "Listeyi temizle" the trial starts again from the fields, not from
// the inputs and months it had: a variable trial, changed, becomes the
// fields' constant trial of kTrialDefaultMonths months, its rainfall box open.
TEST(TrialEditor, AfterTheListIsClearedStartsAgainFromTheFields) {
  VariableRun run;
  testing::ScriptedForm form;
  form.setFields({"25", "0.2", "0.3", "0.2", "0.1", "1000000", "500000"});
  TrialSource source{&form, {}, {}};
  for (std::size_t i = 0; i < kInputCount; ++i) source.fields[i] = kInputFields[i];
  TrialEditor editor;
  editor.start(startingTrial(run.rows, std::nullopt, {}, 0), kEnglish);
  editor.step(2, 1, false);
  editor.type(kTrialMonthsBox, "1");
  run.rows.clear();
  editor.listCleared(source);
  EXPECT_TRUE(editor.enabled(kRainfallInput));
  EXPECT_FALSE(editor.trial().inputs.variableRainfall);
  EXPECT_EQ(editor.trial().rows, nullptr);
  EXPECT_EQ(inputValues(editor.trial().inputs.basin),
            (std::array<double, kInputCount>{25, 0.2, 0.3, 0.2, 0.1, 1e6, 5e5}));
  EXPECT_EQ(editor.text(kRainfallInput), "0.2");
  EXPECT_EQ(editor.text(5), "1,000,000");
  EXPECT_EQ(editor.value(kTrialMonthsBox), kTrialDefaultMonths);
  EXPECT_EQ(flowsOf(editor), trialFlows(fieldsTrial(source)));
  EXPECT_EQ(editor.chartTrial().flows.size(), static_cast<std::size_t>(kTrialDefaultMonths));
}

// The month count typed: the count drawn, and the text shown instead of a
// typed one that is not that count.
struct MonthCase {
  std::string name;
  bool variable;  // from a run of 2 months, else constant (at most 1,000,000)
  NumberFormat format;
  std::string text;
  std::int64_t months;
  std::optional<std::string> shown;
};

class TrialMonths : public ::testing::TestWithParam<MonthCase> {};

TEST_P(TrialMonths, AreClampedToWhatTheTrialDrawsAndShowTheCountDrawn) {
  const MonthCase& c = GetParam();
  VariableRun run;
  TrialEditor editor;
  editor.start(c.variable ? startingTrial(run.rows, std::nullopt, {}, 0) : constantTrial(2),
               c.format);
  const TrialEditor::Typed typed = editor.type(kTrialMonthsBox, c.text);
  EXPECT_EQ(editor.value(kTrialMonthsBox), static_cast<double>(c.months));
  EXPECT_EQ(editor.chartTrial().flows.size(), static_cast<std::size_t>(c.months));
  EXPECT_EQ(typed.shown, c.shown);
  EXPECT_EQ(editor.correctedText(kTrialMonthsBox, c.text), c.shown);
  EXPECT_EQ(editor.text(kTrialMonthsBox), std::to_string(c.months));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrialMonths,
    ::testing::Values(MonthCase{"Whole", false, kTurkish, "12", 12, std::nullopt},
                      MonthCase{"TrillionIsTheMost", false, kEnglish, "1e12", 1'000'000, "1000000"},
                      MonthCase{"HalfInTurkish", false, kTurkish, "12,5", 12, "12"},
                      MonthCase{"HalfWithAPoint", false, kTurkish, "12.5", 12, "12"},
                      MonthCase{"HalfInEnglish", false, kEnglish, "12,5", 12, "12"},
                      MonthCase{"Grouped", false, kTurkish, "1.000", 1000, std::nullopt},
                      MonthCase{"Negative", false, kEnglish, "-5", 0, "0"},
                      MonthCase{"Junk", false, kEnglish, "x", 2, std::nullopt},
                      MonthCase{"BeyondADouble", false, kEnglish, "1e400", 2, std::nullopt},
                      MonthCase{"MoreThanTheRunHas", true, kTurkish, "1000000", 2, "2"},
                      MonthCase{"OneOfTheRuns", true, kTurkish, "1", 1, std::nullopt}),
    testing::CaseName{});

TEST(TrialMonths, ClampAsADoubleBeyondAWholeNumbersRange) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(clampedMonths(1e12, 1'000'000), 1'000'000);
  EXPECT_EQ(clampedMonths(1e300, 1'000'000), 1'000'000);
  EXPECT_EQ(clampedMonths(kInfinity, 7), 7);
  EXPECT_EQ(clampedMonths(-kInfinity, 7), 0);
  EXPECT_EQ(clampedMonths(std::nan(""), 7), 0);
  EXPECT_EQ(clampedMonths(6.999, 7), 6);
  // A trial started with more months than it draws starts at the most.
  TrialEditor editor;
  editor.start(constantTrial(5'000'000'000), kEnglish);
  EXPECT_EQ(editor.value(kTrialMonthsBox), 1'000'000);
}

// The legend's columns: the inputs that differ among the runs and the trial.
TEST(TrialLegend, CountsTheTrialsInputsAmongTheRuns) {
  FlowRows rows;
  rows.startRun(RunInputs{false, kSmall});
  rows.append(1, 0.038, 0.1);
  const ChartNumbers numbers{",", "."};
  struct Case {
    const char* name;
    RunInputs trial;
    std::vector<std::string> headings;
    std::vector<std::string> trialRow;
  };
  BasinInputs katsayi2 = kSmall;
  katsayi2.coefficient2 = 0.3;
  BasinInputs rainfall = kSmall;
  rainfall.rainfall = 0.2;
  const std::vector<Case> cases = {
      {"TheSame", RunInputs{false, kSmall}, {}, {"Deneme"}},
      {"Katsayi2", RunInputs{false, katsayi2}, {"Katsayı2"}, {"Deneme", "0,3"}},
      {"Rainfall", RunInputs{false, rainfall}, {"Yağış (m3/m2/ay)"}, {"Deneme", "0,2"}},
      {"VariableBesideConstant",
       RunInputs{true, kSmall},
       {"Yağış (m3/m2/ay)"},
       {"Deneme", "değişken"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LegendTable table = legendTable(rows, kInputLabels, numbers, &c.trial);
    EXPECT_EQ(table.headings, c.headings);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows.back(), c.trialRow);
    EXPECT_EQ(table.rows.front().size(), c.trialRow.size());  // the run's value beside it
    const DifferingInputs differing = differingInputs(rows, kInputCount, &c.trial);
    std::size_t columns = 0;
    for (bool d : differing.differs) columns += d;
    EXPECT_EQ(columns, c.headings.size());
  }
  // Without the trial, one run has no column; the screen readers' entry
  // names the run's value where the trial's differs.
  EXPECT_TRUE(legendTable(rows, kInputLabels, numbers).headings.empty());
  const RunInputs other{false, katsayi2};
  EXPECT_EQ(legendEntries(rows, kInputLabels, numbers, &other),
            std::vector<std::string>{"1. hesaplama — Katsayı2: 0,1"});
  EXPECT_EQ(legendEntries(rows, kInputLabels, numbers), std::vector<std::string>{"1. hesaplama"});
}

TEST(TrialEditor, CopyToFieldsWritesTextsARunReadsBackToTheTrial) {
  testing::ScriptedForm form;
  form.setFields({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  TrialEditor editor;
  editor.start(constantTrial(3), kTurkish);
  editor.type(3, "0,3");
  editor.type(0, "1.234,5");
  editor.step(6, 1, true);
  const std::array<std::string, kInputCount> texts = editor.fieldTexts();
  EXPECT_EQ(texts, (std::array<std::string, kInputCount>{"1234.5", "0.1", "0.2", "0.3", "0.05", "0",
                                                         "1000000"}));
  EXPECT_EQ(editor.text(6), "1.000.000");
  TrialSource source{&form, {}, {}};
  for (std::size_t i = 0; i < kInputCount; ++i) source.fields[i] = kInputFields[i];
  editor.copyToFields(source);
  for (std::size_t i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(form.texts[std::string(kInputFields[i])], texts[i]) << i;
  }
  // A run of those fields gives the trial's flows.
  form.answers = {"3"};
  run(RunMode::constant, form);
  const FlowRows& rows = form.resultList(kResultsList).rows();
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t m = 0; m < 3; ++m) EXPECT_EQ(rows.value(m), editor.chartTrial().flows[m]);
}

// "Ekseni sabitle": held from the start, at the flows the trial starts
// with, whatever the trial becomes; held again, at the flows of then; let
// go, none.
TEST(TrialEditor, AHeldAxisKeepsTheFlowsItWasHeldAt) {
  TrialEditor editor;
  editor.start(constantTrial(3), kEnglish);
  ASSERT_TRUE(editor.axisHeld());
  const std::vector<double> first = flowsOf(editor);
  ASSERT_TRUE(editor.chartTrial().heldFlows.has_value());
  EXPECT_EQ(editor.chartTrial().heldFlows->low, first.front());
  EXPECT_EQ(editor.chartTrial().heldFlows->high, first.back());
  editor.type(1, "0.4");  // four times the rainfall
  editor.type(kTrialMonthsBox, "12");
  ASSERT_GT(flowsOf(editor).back(), 4 * first.back());
  EXPECT_EQ(editor.chartTrial().heldFlows->high, first.back());
  editor.holdAxis(false);
  EXPECT_FALSE(editor.axisHeld());
  EXPECT_FALSE(editor.chartTrial().heldFlows.has_value());
  editor.holdAxis(true);
  ASSERT_TRUE(editor.chartTrial().heldFlows.has_value());
  EXPECT_EQ(editor.chartTrial().heldFlows->high, flowsOf(editor).back());
  // A trial started again is held at its own flows, and stays let go once let go.
  editor.start(constantTrial(2), kEnglish);
  EXPECT_EQ(editor.chartTrial().heldFlows->high, first[1]);
  editor.holdAxis(false);
  editor.start(constantTrial(3), kEnglish);
  EXPECT_FALSE(editor.axisHeld());
  EXPECT_FALSE(editor.chartTrial().heldFlows.has_value());
}

// The check's text marks one letter, which no command of the chart window
// (its menu and its "Deneme" button) takes.
TEST(TrialEditor, TheHoldAxisChecksLetterIsItsOwnInTheChartWindow) {
  const testing::MenuItemText item = testing::readMenuItemText(holdAxisText());
  EXPECT_EQ(item.caption, kHoldAxisCaption);
  EXPECT_EQ(item.marks, 1);
  EXPECT_EQ(item.mnemonic, kHoldAxisMnemonic);
  for (const Command& command : commands(CommandMenu::chart)) {
    EXPECT_NE(testing::foldedLetter(command.mnemonic), testing::foldedLetter(item.mnemonic))
        << command.caption;
  }
}

}  // namespace
}  // namespace tolvaru
