// The chart window on both platforms: its least size holds the whole trial
// panel, and its keys work while a run's prompt is open.
#include "results/chart_view.h"
#include "results/run_inputs.h"
#include "tests/behaviour/form_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

constexpr ChartStop box(std::size_t i) { return ChartStop{ChartStopKind::trialBox, i}; }

bool inside(const ChartRect& outer, const ChartRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

TEST_P(WindowBehaviour, AtItsLeastSizeTheChartWindowHoldsTheWholeTrialPanel) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  const FormDriver::ShrunkChart shrunk = driver->shrinkHydrograph();
  // The inputs' boxes, the month count, "Alanlara aktar", "Ekseni sabitle"
  // and "Deneme".
  ASSERT_EQ(shrunk.controls.size(), kInputCount + 4);
  ASSERT_EQ(shrunk.opened.size(), shrunk.controls.size());
  double panelLeft = shrunk.client.width;
  for (const ChartRect& control : shrunk.controls) {
    EXPECT_TRUE(inside(shrunk.client, control))
        << control.left << "," << control.top << " " << control.width << "×" << control.height
        << " outside " << shrunk.client.width << "×" << shrunk.client.height;
  }
  for (std::size_t i = 0; i < shrunk.controls.size(); ++i) {
    EXPECT_EQ(shrunk.controls[i].height, shrunk.opened[i].height) << i << ": squeezed";
    EXPECT_EQ(shrunk.controls[i].width, shrunk.opened[i].width) << i << ": squeezed";
  }
  for (std::size_t i = 0; i + 1 < shrunk.controls.size(); ++i) {  // the panel's
    panelLeft = std::min(panelLeft, shrunk.controls[i].left);
  }
  EXPECT_GE(panelLeft, kLeastChartWidth) << "the least chart beside the panel";
  EXPECT_GE(shrunk.client.height, kLeastChartHeight);
}

// While the next month count is asked, the user turns to the chart's trial:
// Tab goes on to the next box and Esc closes the chart, as they do without
// a prompt; the prompt is answered afterwards and the run goes on.
TEST_P(WindowBehaviour, TheChartsKeysWorkWhileAPromptIsOpen) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  ASSERT_TRUE(driver->openTrial());
  std::optional<ChartStop> afterTab;
  std::optional<ChartStop> afterChartTab;
  bool shownAfterEscape = true;
  FormDriver& d = *driver;
  d.whilePromptOpen = {
      [&d] {
        d.focusInHydrograph(box(2));
        d.keyInHydrograph(ViewKey::tab);
      },
      [&] {
        afterTab = d.hydrographFocus();
        d.focusInHydrograph(ChartStop{});
        d.keyInHydrograph(ViewKey::tab);
      },
      [&] {
        afterChartTab = d.hydrographFocus();
        d.keyInHydrograph(ViewKey::escape);
      },
      [&] { shownAfterEscape = d.hydrographShown(); },
  };
  driver->answer("2");
  driver->press("Command1");
  EXPECT_TRUE(driver->whilePromptOpen.empty());
  EXPECT_EQ(afterTab, box(3));
  EXPECT_EQ(afterChartTab, box(0)) << "from the chart, Tab goes to the first box";
  EXPECT_FALSE(shownAfterEscape);
  EXPECT_EQ(driver->lines().size(), 5u);
}

}  // namespace
}  // namespace tolvaru::testing
