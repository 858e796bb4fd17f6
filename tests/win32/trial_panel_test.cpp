// The chart's trial panel on real Win32 (under Wine on Linux): opened from a
// run by the chart's button, stepped by the up-down keys, written into the
// fields for a run that gives the trial's lines.
#include "platform/win32/trial_panel.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_text.h"
#include "results/chart_legend.h"
#include "results/commands.h"
#include "tests/win32/win32_form_driver.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

const std::vector<std::string> kSmall = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

class Win32TrialPanelTest : public ::testing::Test {
 protected:
  void run(const std::vector<std::string>& fields, const std::string& months) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      driver.type("Text" + std::to_string(i + 1), fields[i]);
    }
    driver.answer(months);
    driver.press("Command1");
  }
  win32::HydrographWindow* openChart() {
    driver.choose(kShowHydrographCaption);
    return driver.window().hydrograph();
  }
  std::string text(HWND window) { return win32::narrow(win32::windowText(window)); }
  // A key pressed in one of the panel's edits, as the keyboard delivers it.
  void key(HWND edit, WPARAM which) {
    SendMessageW(edit, WM_KEYDOWN, which, 0);
    SendMessageW(edit, WM_KEYUP, which, 0);
  }

  // A key pressed where the focus is, through the program's own message
  // handling (its loop's translation, then the window).
  void press(WPARAM which) {
    MSG message{GetFocus(), WM_KEYDOWN, which, 0, 0, {}};
    if (!driver.window().translate(message)) DispatchMessageW(&message);
  }

  ComApartment com;
  Win32FormDriver driver;
};

TEST_F(Win32TrialPanelTest, OpensFromTheSelectedLinesRunAndStepsEachInputByItsAmount) {
  run(kSmall, "3");
  run({"25", "0.08", "0.3", "0.2", "0.1", "1000000", "500000"}, "2");
  driver.selectLine(1);
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(chart->trialButton(), nullptr);
  EXPECT_EQ(text(chart->trialButton()), "&Deneme");
  SendMessageW(chart->trialButton(), BM_CLICK, 0, 0);
  ASSERT_TRUE(chart->trialShown());
  win32::TrialPanel* panel = chart->trialPanel();
  const std::string point = driver.decimalSeparator();
  EXPECT_EQ(text(panel->edit(0)), "10");
  EXPECT_EQ(text(panel->edit(2)), "0" + point + "2");
  EXPECT_EQ(text(panel->monthsEdit()), "3");
  EXPECT_EQ(accessibleName(panel->edit(3)), "Katsayı2 :");
  ASSERT_EQ(panel->chartTrial().flows.size(), 3u);
  EXPECT_EQ(panel->chartTrial().flows[2], 0.115);

  key(panel->edit(2), VK_UP);  // Katsayı1 0.2 → 0.21
  EXPECT_EQ(text(panel->edit(2)), "0" + point + "21");
  EXPECT_EQ(panel->trial().inputs.basin.coefficient1, 0.21);
  EXPECT_NE(panel->chartTrial().flows[2], 0.115);
  key(panel->edit(0), VK_PRIOR);  // area 10 → 20
  EXPECT_EQ(panel->trial().inputs.basin.area, 20);
  key(panel->monthsEdit(), VK_PRIOR);  // a year more
  EXPECT_EQ(panel->chartTrial().flows.size(), 15u);
  // Typed in the system's format.
  SetWindowTextW(panel->edit(4), win32::widen("0" + point + "125").c_str());
  EXPECT_EQ(panel->trial().inputs.basin.coefficient3, 0.125);
  // The chart's menu entry hides it again.
  const Command* trialCommand = findCommand(CommandMenu::chart, kTrialCaption);
  SendMessageW(chart->window(), WM_COMMAND,
               MAKEWPARAM(win32::commandId(CommandMenu::chart, *trialCommand), 0), 0);
  EXPECT_FALSE(chart->trialShown());
  EXPECT_EQ(SendMessageW(chart->trialButton(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32TrialPanelTest, CopyToFieldsMakesTheNextRunTheTrialLineForLine) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  key(panel->edit(2), VK_UP);
  key(panel->edit(5), VK_UP);
  key(panel->monthsEdit(), VK_PRIOR);
  const std::vector<double> flows(panel->chartTrial().flows.begin(),
                                  panel->chartTrial().flows.end());
  ASSERT_EQ(flows.size(), 15u);
  SendMessageW(panel->copyButton(), BM_CLICK, 0, 0);
  EXPECT_EQ(driver.window().controlText("Text3"), "0.21");
  EXPECT_EQ(driver.window().controlText("Text6"), "100000");
  driver.answer("15");
  driver.press("Command1");
  const std::vector<std::string> lines = driver.lines();
  ASSERT_EQ(lines.size(), 18u);
  for (std::size_t m = 0; m < flows.size(); ++m) {
    EXPECT_EQ(lines[3 + m], formatFlowLine(static_cast<std::int64_t>(m + 1), flows[m]));
  }
}

// While the panel is hidden, neither its button nor its boxes act, whatever
// an assistive tool sends them; shown again, the boxes show the trial.
TEST_F(Win32TrialPanelTest, AHiddenPanelActsOnNothing) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  ASSERT_NE(panel, nullptr);
  chart->toggleTrial();
  ASSERT_FALSE(chart->trialShown());
  driver.type("Text3", "0.7");
  SendMessageW(panel->copyButton(), BM_CLICK, 0, 0);
  EXPECT_EQ(driver.window().controlText("Text3"), "0.7");
  SetWindowTextW(panel->edit(2), L"0.9");
  EXPECT_EQ(panel->trial().inputs.basin.coefficient1, 0.2);
  chart->toggleTrial();
  ASSERT_TRUE(chart->trialShown());
  const std::string point = driver.decimalSeparator();
  EXPECT_EQ(text(panel->edit(2)), "0" + point + "2");
}

// Leaving a box shows the value the trial uses, not the text last typed.
TEST_F(Win32TrialPanelTest, LeavingABoxShowsTheValueTheTrialUses) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  ASSERT_NE(panel, nullptr);
  SetFocus(panel->edit(3));
  SetWindowTextW(panel->edit(3), L"1,2,3x");
  EXPECT_EQ(panel->trial().inputs.basin.coefficient2, 0.1);
  SetFocus(panel->edit(4));
  const std::string point = driver.decimalSeparator();
  EXPECT_EQ(text(panel->edit(3)), "0" + point + "1");
  EXPECT_EQ(panel->trial().inputs.basin.coefficient2, 0.1);
}

// The panel's controls in the chart's message font, sized at its DPI, and
// again at another DPI.
TEST_F(Win32TrialPanelTest, ItsControlsTakeTheChartsFontAndDpi) {
  run(kSmall, "1");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  auto width = [](HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return box.right - box.left;
  };
  for (UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    if (dpi != 96) {
      RECT suggested;
      GetWindowRect(chart->window(), &suggested);
      SendMessageW(chart->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    }
    const LRESULT font = SendMessageW(chart->window(), WM_GETFONT, 0, 0);
    EXPECT_EQ(SendMessageW(panel->edit(0), WM_GETFONT, 0, 0), font);
    EXPECT_EQ(SendMessageW(panel->copyButton(), WM_GETFONT, 0, 0), font);
    EXPECT_EQ(width(panel->copyButton()), MulDiv(264, static_cast<int>(dpi), 96));
  }
}

// Keyboard alone: Tab goes from box to box, to "Alanlara aktar", "Ekseni
// sabitle", the "Deneme" button and the chart, and round again; Esc in a
// box closes.
TEST_F(Win32TrialPanelTest, TabMovesThroughThePanelAndEscClosesFromABox) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  ASSERT_EQ(GetFocus(), panel->edit(0));
  std::vector<HWND> order;
  for (std::size_t i = 1; i < kInputCount; ++i) order.push_back(panel->edit(i));
  order.insert(order.end(), {panel->monthsEdit(), panel->copyButton(), panel->holdAxisCheck(),
                             chart->trialButton(), chart->window(), panel->edit(0)});
  for (std::size_t i = 0; i < order.size(); ++i) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i]) << i;
  }
  press(VK_TAB);
  press(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(chart->window()));
}

// Alt and the button's letter, as in a dialog, opens and closes the panel.
TEST_F(Win32TrialPanelTest, AltAndTheButtonsLetterTogglesThePanel) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  SetFocus(chart->window());
  auto altD = [&] {
    MSG message{GetFocus(), WM_SYSCHAR, 'd', LPARAM{1} << 29, 0, {}};
    if (!driver.window().translate(message)) DispatchMessageW(&message);
  };
  altD();
  EXPECT_TRUE(chart->trialShown());
  ASSERT_EQ(GetFocus(), chart->trialPanel()->edit(0));
  altD();  // from a box of the panel
  EXPECT_FALSE(chart->trialShown());
  EXPECT_TRUE(IsWindowVisible(GetFocus()));
}

// "Ekseni sabitle": an automatic check box in the tab order, checked as
// the panel opens; Alt+E toggles it, and with it whether the chart's trial
// holds the flow axis. Hidden, a click an assistive tool sends acts on nothing.
TEST_F(Win32TrialPanelTest, TheHoldAxisCheckIsACheckBoxThatAltEToggles) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  HWND check = panel->holdAxisCheck();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(text(check), "&Ekseni sabitle");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(check, GWL_STYLE));
  EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
  EXPECT_NE(style & WS_TABSTOP, 0u);
  const auto checked = [check] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; };
  EXPECT_TRUE(checked());
  EXPECT_TRUE(panel->chartTrial().heldFlows.has_value());
  SetFocus(panel->edit(0));
  auto altE = [&] {
    MSG message{GetFocus(), WM_SYSCHAR, 'e', LPARAM{1} << 29, 0, {}};
    if (!driver.window().translate(message)) DispatchMessageW(&message);
  };
  altE();
  EXPECT_FALSE(checked());
  EXPECT_FALSE(panel->chartTrial().heldFlows.has_value());
  altE();
  EXPECT_TRUE(checked());
  EXPECT_TRUE(panel->chartTrial().heldFlows.has_value());
  chart->toggleTrial();
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_TRUE(panel->chartTrial().heldFlows.has_value());
  chart->toggleTrial();
  EXPECT_TRUE(checked());
}

// Typed and stepped past what a number holds, the boxes stay numbers.
TEST_F(Win32TrialPanelTest, HugeTextAndStepsAtTheLimitsStayInRange) {
  run(kSmall, "3");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  SetWindowTextW(panel->monthsEdit(), L"1e20");
  EXPECT_EQ(panel->trial().months, 1'000'000);
  SetWindowTextW(panel->monthsEdit(), L"-1e20");
  EXPECT_EQ(panel->trial().months, 0);
  SetWindowTextW(panel->monthsEdit(), L"3");
  SetWindowTextW(panel->edit(0), L"1.7e308");
  key(panel->edit(0), VK_UP);
  EXPECT_EQ(panel->trial().inputs.basin.area, std::numeric_limits<double>::max());
  std::string largest = "1";
  largest += driver.decimalSeparator();
  largest += "7976931348623157e308";
  EXPECT_EQ(text(panel->edit(0)), largest);
}

TEST_F(Win32TrialPanelTest, AVariableRunsRainfallBoxSaysSoAndIsDisabled) {
  for (std::size_t i = 0; i < kSmall.size(); ++i) {
    driver.type("Text" + std::to_string(i + 1), kSmall[i]);
  }
  driver.answer("2");
  driver.answer("0.1");
  driver.answer("0.05");
  driver.press("Command2");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  EXPECT_EQ(text(panel->edit(kRainfallInput)), kVariableCell);
  EXPECT_FALSE(IsWindowEnabled(panel->edit(kRainfallInput)));
  ASSERT_EQ(panel->chartTrial().flows.size(), 2u);
  EXPECT_EQ(panel->chartTrial().flows[1], 0.057);
}

// A month count typed with a fraction draws its whole months, never one more:
// "12,5" (Turkish) or "12.5" (English) draws 12.
TEST_F(Win32TrialPanelTest, AMonthCountWithAFractionDrawsItsWholeMonths) {
  run(kSmall, "30");
  win32::HydrographWindow* chart = openChart();
  ASSERT_NE(chart, nullptr);
  chart->toggleTrial();
  win32::TrialPanel* panel = chart->trialPanel();
  const std::string point = driver.decimalSeparator();
  for (const char* fraction : {"5", "9", "999"}) {
    SetWindowTextW(panel->monthsEdit(), win32::widen("12" + point + fraction).c_str());
    EXPECT_EQ(panel->trial().months, 12) << fraction;
    EXPECT_EQ(panel->chartTrial().flows.size(), 12u) << fraction;
  }
}

}  // namespace
}  // namespace tolvaru::testing
