// The Win32 worked month window's own parts, under Wine: the keyboard's way
// through its controls and its layout at another DPI.
#include "platform/win32/worked_month_window.h"
#include "results/commands.h"
#include "tests/win32/win32_form_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// Moved to another monitor and back: the window takes the size Windows
// suggests at each DPI. Sized before its DPI was applied, the way back to
// 96 was held to the least size of 192 and stayed too wide.
TEST_F(WorkedMonthWindowTest, ItTakesTheSuggestedSizeAtEachDpiOnTheWayBack) {
  win32::WorkedMonthWindow* window = openOn(2);
  ASSERT_NE(window, nullptr);
  RECT at96;
  GetWindowRect(window->window(), &at96);
  RECT at192 = at96;
  at192.right = at96.left + 2 * (at96.right - at96.left);
  at192.bottom = at96.top + 2 * (at96.bottom - at96.top);
  SendMessageW(window->window(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&at192));
  RECT now;
  GetWindowRect(window->window(), &now);
  EXPECT_EQ(now.right - now.left, at192.right - at192.left);
  RECT back = at96;
  SendMessageW(window->window(), WM_DPICHANGED, MAKEWPARAM(96, 96),
               reinterpret_cast<LPARAM>(&back));
  GetWindowRect(window->window(), &now);
  EXPECT_EQ(now.right - now.left, at96.right - at96.left);
  EXPECT_EQ(now.bottom - now.top, at96.bottom - at96.top);
  // The buttons laid out at 96 again: Kopyala ends at the text's right edge.
  RECT text;
  RECT copy;
  GetWindowRect(window->text(), &text);
  GetWindowRect(window->button(Button::copy), &copy);
  EXPECT_EQ(copy.right, text.right);
}

// Every character of the buttons' captions is in the font they are drawn
// in: no box where an arrow should be.
TEST_F(WorkedMonthWindowTest, ItsCaptionsHaveEveryGlyphInTheirFont) {
  win32::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  for (Button which : {Button::previous, Button::next, Button::copy}) {
    HWND button = window->button(which);
    const int length = GetWindowTextLengthW(button);
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(button, caption.data(), length + 1);
    caption.resize(static_cast<std::size_t>(length));
    ASSERT_FALSE(caption.empty());
    HDC dc = GetDC(button);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(caption.size());
    EXPECT_EQ(
        GetGlyphIndicesW(dc, caption.c_str(), length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
        static_cast<DWORD>(length));
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "U+" << std::hex << static_cast<unsigned>(caption[i])
                                   << " of caption " << static_cast<int>(which);
    }
  }
}

}  // namespace
}  // namespace tolvaru
