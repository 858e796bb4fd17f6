// The chart's trial panel ("Deneme") on both platforms: opened from the
// last run, stepped by the keys, and written into the fields so that the
// next run gives the trial's lines.
#include "model/basin.h"
#include "results/commands.h"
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
  driver->copyTrialToFields();
  EXPECT_EQ(driver->form().controlText("Text5"), "0.04");
  EXPECT_EQ(driver->form().controlText("Text7"), "1e6");
  driver->answer("4");
  driver->press("Command1");
  const std::vector<std::string> lines = driver->lines();
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t m = 0; m < flows.size(); ++m) {
    EXPECT_EQ(lines[3 + m], formatFlowLine(static_cast<std::int64_t>(m + 1), flows[m]));
  }
}

}  // namespace
}  // namespace tolvaru::testing
