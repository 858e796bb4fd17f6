// "Bileşenleri göster" on both platforms: the selected line's run as its
// rainfall, flows and stores, read month by month, and let go on a clear.
#include "results/commands.h"
#include "results/components.h"
#include "tests/behaviour/form_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

TEST_P(WindowBehaviour, TheComponentsShowTheSelectedRunsStoresAndFollowAClear) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  EXPECT_EQ(driver->menuCaption(kShowComponentsCaption), "Bileşenleri göster");
  EXPECT_FALSE(driver->menuEnabled(kShowComponentsCaption));  // waits for a selected line
  driver->selectLine(1);
  ASSERT_TRUE(driver->menuEnabled(kShowComponentsCaption));
  driver->chooseByLetter(kShowComponentsCaption);
  ASSERT_TRUE(driver->componentsShown());
  EXPECT_EQ(driver->componentsTitle(), "Havza Modeli – Bileşenler – 1. hesaplama");
  const std::string point = driver->decimalSeparator();
  // The run's summary, then each month's values under the keys.
  const std::string summary = driver->componentsDescription();
  EXPECT_EQ(summary.rfind("1. hesaplama, 3 ay; Yağış en yüksek 0" + point + "1 m3/m2/ay", 0), 0u)
      << summary;
  driver->keyInComponents(ViewKey::end);
  const std::string month3 = driver->componentsDescription();
  EXPECT_EQ(month3.rfind("3. ay: Yağış 0" + point + "1 m3/m2/ay; Q ", 0), 0u) << month3;
  EXPECT_NE(month3.find("; S 1500000 m³; G 150000 m³"), std::string::npos) << month3;
  driver->keyInComponents(ViewKey::left);
  EXPECT_NE(driver->componentsDescription().find("2. ay: "), std::string::npos);
  EXPECT_NE(driver->componentsDescription().find("; S 1000000 m³; G 75000 m³"), std::string::npos)
      << driver->componentsDescription();

  // Cleared: it says it has nothing, and reads no row that is gone.
  driver->choose(kClearListCaption);
  ASSERT_TRUE(driver->lines().empty());
  EXPECT_EQ(driver->componentsDescription(), kComponentsClearedText);
  EXPECT_EQ(driver->componentsTitle(), kComponentsTitle);
  driver->keyInComponents(ViewKey::end);
  EXPECT_EQ(driver->componentsDescription(), kComponentsClearedText);
  driver->keyInComponents(ViewKey::escape);
  EXPECT_FALSE(driver->componentsShown());
}

}  // namespace
}  // namespace tolvaru::testing
