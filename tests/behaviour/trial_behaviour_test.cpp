// The chart's trial panel ("Deneme") on both platforms: opened from the
// last run, stepped by the keys, and written into the fields so that the
// next run gives the trial's lines.
#include "model/basin.h"
#include "results/commands.h"
#include "results/trial.h"
#include "tests/behaviour/form_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

TEST_P(WindowBehaviour, TheTrialStartsFromTheRunAndItsKeysStepEachInput) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  const std::string point = driver->decimalSeparator();
  EXPECT_EQ(driver->trialFlows(), (std::vector<double>{0.038, 0.076, 0.115}));
  EXPECT_EQ(driver->trialBoxText(1), "0" + point + "1");
  driver->stepTrial(2, true, false);  // Katsayı1 0.2 → 0.21
  EXPECT_EQ(driver->trialBoxText(2), "0" + point + "21");
  driver->stepTrial(0, false, true);  // area 10 → 9, a page down from a decade
  EXPECT_EQ(driver->trialBoxText(0), "9");
  driver->stepTrial(kInputCount, true, true);  // a year more
  EXPECT_EQ(driver->trialBoxText(kInputCount), "15");
  EXPECT_EQ(driver->trialFlows().size(), 15u);
  EXPECT_EQ(driver->form().controlText("Text1"), "10");  // the fields as they were
}

TEST_P(WindowBehaviour, CopyingTheTrialToTheFieldsMakesTheNextRunTheTrialLineForLine) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  driver->stepTrial(4, false, false);  // Katsayı3 0.05 → 0.04
  driver->stepTrial(6, true, true);    // the ground store 0 → 1,000,000
  driver->stepTrial(kInputCount, true, false);
  const std::vector<double> flows = driver->trialFlows();
  ASSERT_EQ(flows.size(), 4u);
  const std::string group = driver->groupSeparator();
  EXPECT_EQ(driver->trialBoxText(6), "1" + group + "000" + group + "000");
  driver->copyTrialToFields();
  EXPECT_EQ(driver->form().controlText("Text5"), "0.04");
  EXPECT_EQ(driver->form().controlText("Text7"), "1000000");
  driver->answer("4");
  driver->press("Command1");
  const std::vector<std::string> lines = driver->lines();
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t m = 0; m < flows.size(); ++m) {
    EXPECT_EQ(lines[3 + m], formatFlowLine(static_cast<std::int64_t>(m + 1), flows[m]));
  }
}

// A trial of the small basin with these inputs, as the chart would draw it.
std::vector<double> flowsOf(const BasinInputs& inputs, std::int64_t months) {
  return tolvaru::trialFlows(Trial{RunInputs{false, inputs}, months});
}

// Numbers typed into the boxes read in the system's format, else with the
// other decimal mark; the month count shows the count drawn; "Alanlara
// aktar" writes what was typed, and the next run gives the trial's lines.
TEST_P(WindowBehaviour, NumbersTypedIntoTheTrialReadWithEitherDecimalMark) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  const std::string point = driver->decimalSeparator();
  const std::string other = point == "," ? "." : ",";
  BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  for (const std::string& mark : {point, other}) {
    SCOPED_TRACE("decimal mark " + mark);
    driver->typeInTrial(3, "0" + mark + "3");  // Katsayı2
    inputs.coefficient2 = 0.3;
    EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
    driver->typeInTrial(1, "0" + mark + "25");  // the rainfall
    inputs.rainfall = 0.25;
    EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
    driver->typeInTrial(0, "12" + mark + "5");  // the area
    inputs.area = 12.5;
    EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
    EXPECT_EQ(driver->trialBoxText(0), "12" + mark + "5");
    driver->typeInTrial(3, "0" + point + "1");
    driver->typeInTrial(1, "0" + point + "1");
    inputs.coefficient2 = 0.1;
    inputs.rainfall = 0.1;
    EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
  }
  // Digits grouped in threes as the system groups them.
  const std::string group = driver->groupSeparator();
  if (!group.empty() && group != point) {
    driver->typeInTrial(5, "1" + group + "234" + point + "5");  // the surface store
    inputs.initialSurface = 1234.5;
    EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
  }
  // Junk leaves the value as it was.
  driver->typeInTrial(4, "x");
  EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 3));
  // The month count: a part of a month is none, more than the trial draws
  // is the most; the box shows the count drawn.
  driver->typeInTrial(kInputCount, "12" + other + "5");
  EXPECT_EQ(driver->trialBoxText(kInputCount), "12");
  EXPECT_EQ(driver->trialFlows().size(), 12u);
  driver->typeInTrial(kInputCount, "1e12");
  EXPECT_EQ(driver->trialBoxText(kInputCount), "1000000");
  EXPECT_EQ(driver->trialFlows().size(), 1'000'000u);
  driver->typeInTrial(kInputCount, "4");
  EXPECT_EQ(driver->trialFlows(), flowsOf(inputs, 4));
  driver->typeInTrial(4, "0" + other + "04");  // Katsayı3
  inputs.coefficient3 = 0.04;
  const std::vector<double> flows = driver->trialFlows();
  ASSERT_EQ(flows, flowsOf(inputs, 4));

  driver->copyTrialToFields();
  EXPECT_EQ(driver->form().controlText("Text1"), "12.5");
  EXPECT_EQ(driver->form().controlText("Text4"), "0.1");
  EXPECT_EQ(driver->form().controlText("Text5"), "0.04");
  EXPECT_EQ(driver->form().controlText("Text6"), group.empty() || group == point ? "0" : "1234.5");
  driver->answer("4");
  driver->press("Command1");
  const std::vector<std::string> lines = driver->lines();
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t m = 0; m < flows.size(); ++m) {
    EXPECT_EQ(lines[3 + m], formatFlowLine(static_cast<std::int64_t>(m + 1), flows[m]));
  }
}

// A store of 1000000 typed into the fields: the trial's box shows it as
// the system writes numbers, a step makes it a plain number again, and
// "Alanlara aktar" writes it back as typed, never "1e6".
TEST_P(WindowBehaviour, TheTrialShowsAndWritesTheStoresAsTyped) {
  fill({"25", "0.08", "0.3", "0.2", "0.085", "1000000", "500000"});
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  const std::string point = driver->decimalSeparator();
  const std::string group = driver->groupSeparator();
  EXPECT_EQ(driver->trialBoxText(5), "1" + group + "000" + group + "000");
  EXPECT_EQ(driver->trialBoxText(6), "500" + group + "000");
  EXPECT_EQ(driver->trialBoxText(4), "0" + point + "085");
  driver->stepTrial(5, true, false);
  EXPECT_EQ(driver->trialBoxText(5), "1" + group + "100" + group + "000");
  driver->stepTrial(5, false, false);
  driver->copyTrialToFields();
  EXPECT_EQ(driver->form().controlText("Text6"), "1000000");
  EXPECT_EQ(driver->form().controlText("Text7"), "500000");
  EXPECT_EQ(driver->form().controlText("Text5"), "0.085");
}

// After "Listeyi temizle" the trial starts again from the fields: neither
// the inputs it was changed to nor its run's months stay.
TEST_P(WindowBehaviour, AfterTheListIsClearedTheTrialStartsFromTheFields) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  driver->stepTrial(0, true, true);  // the area 10 → 20
  driver->stepTrial(kInputCount, true, true);
  ASSERT_EQ(driver->trialFlows().size(), 15u);
  driver->type("Text2", "0.2");
  driver->choose(kClearListCaption);  // Tamam
  ASSERT_TRUE(driver->lines().empty());
  EXPECT_EQ(driver->trialBoxText(0), "10");
  const std::string point = driver->decimalSeparator();
  EXPECT_EQ(driver->trialBoxText(1), "0" + point + "2");
  EXPECT_EQ(driver->trialBoxText(kInputCount), std::to_string(kTrialDefaultMonths));
  EXPECT_EQ(driver->trialFlows(),
            flowsOf(BasinInputs{10, 0.2, 0.2, 0.1, 0.05, 0, 0}, kTrialDefaultMonths));
}

// "Ekseni sabitle", checked as the panel opens, holds the chart's flow
// axis as the trial grows and shrinks; unchecked, the axis follows it.
TEST_P(WindowBehaviour, TheHeldAxisStaysAsTheTrialChangesAndFollowsItOnceLetGo) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});  // its peak: 0.115 m³/s
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  EXPECT_TRUE(driver->holdAxisChecked());
  const std::string point = driver->decimalSeparator();
  const std::vector<std::string> first = driver->flowAxisLabels();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), "0" + point + "12");
  driver->typeInTrial(1, "0" + point + "4");  // the rainfall four times
  EXPECT_EQ(driver->flowAxisLabels(), first);
  driver->typeInTrial(1, "0" + point + "02");
  EXPECT_EQ(driver->flowAxisLabels(), first);
  driver->toggleHoldAxis();
  EXPECT_FALSE(driver->holdAxisChecked());
  driver->typeInTrial(1, "0" + point + "4");
  EXPECT_EQ(driver->flowAxisLabels().back(), "0" + point + "5");
  // Checked again, it holds the axis where it stands now.
  driver->toggleHoldAxis();
  EXPECT_TRUE(driver->holdAxisChecked());
  const std::vector<std::string> grown = driver->flowAxisLabels();
  driver->typeInTrial(1, "0" + point + "1");
  EXPECT_EQ(driver->flowAxisLabels(), grown);
}

}  // namespace
}  // namespace tolvaru::testing
