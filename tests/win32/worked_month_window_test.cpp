// The Win32 worked month window's own parts, under Wine: the keyboard's way
// through its controls and its layout at another DPI.
#include "platform/win32/worked_month_window.h"
#include "results/commands.h"
#include "tests/win32/win32_form_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvaru {
namespace {

using Button = win32::WorkedMonthWindow::Button;

class WorkedMonthWindowTest : public ::testing::Test {
 protected:
  // The small basin's run of three months, and the worked month of `row`
  // opened from the list's menu.
  win32::WorkedMonthWindow* openOn(int row) {
    for (int i = 0; i < 7; ++i) {
      driver.type("Text" + std::to_string(i + 1),
                  std::vector<std::string>{"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}[i]);
    }
    driver.answer("3");
    driver.press("Command1");
    driver.selectLine(row);
    driver.choose(kShowWorkedMonthCaption);
    return driver.window().workedMonth();
  }
  testing::Win32FormDriver driver;
};

TEST_F(WorkedMonthWindowTest, TabMovesFromTheTextThroughTheButtonsAndBack) {
  win32::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetFocus(), window->text());  // the text has the focus as it opens
  for (HWND expected : {window->button(Button::previous), window->button(Button::next),
                        window->button(Button::copy), window->text()}) {
    driver.pressInWorkedMonthKey(VK_TAB);
    EXPECT_EQ(GetFocus(), expected);
  }
  // At the run's first month Önceki greys, handing the focus to the text,
  // and Tab passes over it.
  SetFocus(window->button(Button::previous));
  driver.pressInWorkedMonth(kPreviousMonthCaption);
  EXPECT_EQ(window->row(), 0u);
  EXPECT_EQ(GetFocus(), window->text());
  driver.pressInWorkedMonthKey(VK_TAB);
  EXPECT_EQ(GetFocus(), window->button(Button::next));
}

TEST_F(WorkedMonthWindowTest, EnterOnAFocusedButtonPressesIt) {
  win32::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  SetFocus(window->button(Button::next));
  driver.pressInWorkedMonthKey(VK_RETURN);
  EXPECT_EQ(window->row(), 2u);
  SetFocus(window->button(Button::previous));
  driver.pressInWorkedMonthKey(VK_RETURN);
  EXPECT_EQ(window->row(), 1u);
  // In the text Enter presses nothing.
  SetFocus(window->text());
  driver.pressInWorkedMonthKey(VK_RETURN);
  EXPECT_EQ(window->row(), 1u);
}

TEST_F(WorkedMonthWindowTest, ItsFontAndControlsGrowWithTheDpi) {
  win32::WorkedMonthWindow* window = openOn(2);
  ASSERT_NE(window, nullptr);
  const auto fontHeight = [](HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  };
  const auto height = [](HWND control) {
    RECT box;
    GetWindowRect(control, &box);
    return box.bottom - box.top;
  };
  const LONG font96 = fontHeight(window->text());
  const LONG button96 = height(window->button(Button::copy));
  ASSERT_GT(font96, 0);
  RECT suggested;
  GetWindowRect(window->window(), &suggested);
  suggested.right = suggested.left + 2 * (suggested.right - suggested.left);
  suggested.bottom = suggested.top + 2 * (suggested.bottom - suggested.top);
  SendMessageW(window->window(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_NEAR(fontHeight(window->text()), 2 * font96, 1);
  EXPECT_EQ(fontHeight(window->button(Button::next)), fontHeight(window->text()));
  EXPECT_NEAR(height(window->button(Button::copy)), 2 * button96, 3);
}

}  // namespace
}  // namespace tolvaru
