#pragma once

#include "platform/win32/win32_form.h"
#include "platform/win32/win32_handles.h"
#include "tests/behaviour/form_driver.h"

#include <objbase.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tolvaru::testing {

// The name and the description a screen reader gets for a window, or for
// one of its children (a list view's row, counted from 1), through oleacc.
std::string accessibleName(HWND window);
std::string accessibleDescription(HWND window, LONG child = CHILDID_SELF);
// A key pressed in a window with Ctrl held down.
// Delivered as the program's message loop delivers it, with the
// window's accelerators; true when a shortcut took it.
bool pressWithControl(win32::Win32Form& form, HWND window, WPARAM key);
// The same key dispatched straight to the window, as a dialog's own message
// loop (a prompt, a question) delivers it, translating no shortcut.
void sendWithControl(HWND window, WPARAM key);
// Whether the bitmap on the clipboard has a pixel of colour `rgb`
// (0xRRGGBB); its size.
bool clipboardBitmapHas(std::uint32_t rgb, SIZE* size = nullptr);
// The clipboard's "HTML Format" block as it is (its header, then the
// document), and the offset its header gives for `name` ("StartHTML"),
// npos when missing.
std::string clipboardHtmlFormat();
std::size_t htmlFormatOffset(const std::string& block, std::string_view name);

inline void destroyWindow(HWND window) { DestroyWindow(window); }

// COM on this thread while it lives, as the program starts it: the window
// gives screen readers its names and descriptions through it.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

// The Win32 window driven as a user drives it, under Wine on Linux: real
// controls, the real prompt dialog and message boxes, the real clipboard.
// The one answerer of the dialogs the window opens, for the shared window
// behaviours and for the Win32 window's own tests: a timer, which the
// dialogs' own message loops deliver, answers each as it opens.
class Win32FormDriver final : public FormDriver {
 public:
  Win32FormDriver();
  ~Win32FormDriver() override;
  Win32FormDriver(const Win32FormDriver&) = delete;
  Win32FormDriver& operator=(const Win32FormDriver&) = delete;

  win32::Win32Form& window() { return *form_; }
  HWND list() { return form_->control("List1"); }

  FormHost& form() override { return *form_; }
  void type(std::string_view field, std::string_view text) override;
  void press(std::string_view button) override;
  int pressAndRunToTheEnd(std::string_view button) override;
  void enterAndEscapeIn(std::string_view field) override;

  std::vector<std::string> lines() override;
  void selectLine(int row) override;
  std::string lineTooltip(int row) override;
  std::optional<std::string> lineDescription(int row) override;
  void pressCopyKey() override;
  void pressCopyKeyOn(std::string_view button) override;
  std::string menuItemText(std::string_view command) override;
  bool menuEnabled(std::string_view command) override;
  void choose(std::string_view command) override;
  void chooseByLetter(std::string_view command) override;
  std::string clipboardText() override;
  std::string clipboardSylk() override;
  std::string clipboardHtml() override;
  std::string lineEnd() override { return "\r\n"; }
  std::string decimalSeparator() override;
  std::string cue(std::string_view field) override { return form_->cueOf(field); }

  bool hydrographShown() override;
  std::string hydrographTitle() override;
  std::optional<std::string> hydrographName() override;
  void escapeInHydrograph() override;
  void copyHydrograph() override;
  bool copiedPictureHas(std::uint32_t rgb) override;
  // Where the popup menu the last choose() opened stood, on the screen.
  RECT lastMenuRect() const { return lastMenu_; }
  bool formEnabled() override;
  bool formGone() override;
  bool dialogOpen() override;

  // The worked month.
  bool workedMonthShown() override;
  std::string workedMonthTitle() override;
  std::string workedMonthText() override;
  void pressInWorkedMonth(std::string_view button) override;
  bool workedMonthButtonEnabled(std::string_view button) override;
  void escapeInWorkedMonth() override;
  std::string groupSeparator() override;
  bool componentsShown() override;
  std::string componentsTitle() override;
  std::string componentsDescription() override;
  void keyInComponents(ViewKey key) override;
  // A key pressed in the control of the worked month that has the focus, delivered as
  // the program's message loop delivers it.
  void pressInWorkedMonthKey(WPARAM key);

  // Pasted rainfall.
  void putOnClipboard(std::string_view text) override;
  void putCellsOnClipboard(std::string_view text, std::string_view sylk) override;
  void emptyClipboard() override;
  // The chart's trial panel.
  bool openTrial() override;
  void stepTrial(std::size_t box, bool up, bool page) override;
  void typeInTrial(std::size_t box, std::string_view text) override;
  std::string trialBoxText(std::size_t box) override;
  std::vector<double> trialFlows() override;
  void copyTrialToFields() override;
  void toggleHoldAxis() override;
  bool holdAxisChecked() override;
  std::vector<std::string> flowAxisLabels() override;
  // The chart view.
  ShrunkChart shrinkHydrograph() override;
  void focusInHydrograph(const ChartStop& stop) override;
  void keyInHydrograph(ViewKey key) override;
  std::optional<ChartStop> hydrographFocus() override;

 private:
  static void CALLBACK onTimer(HWND timerWindow, UINT, UINT_PTR, DWORD);
  void answerDialog();
  // Picks the entry choose() waits for in the popup menu open now, if any.
  bool pickFromOpenMenu();

  ComApartment com_;
  std::unique_ptr<win32::Win32Form> form_;
  // A message-only window whose timer answers the dialogs.
  win32::OwnedHandle<HWND, destroyWindow> timerWindow_;
  UINT pendingMenuItem_ = 0;   // the menu entry choose() waits to pick
  RECT lastMenu_{};            // where the last menu choose() opened stood, on the screen
  wchar_t pendingLetter_ = 0;  // typed in the menu instead of stepping to the entry
};

}  // namespace tolvaru::testing
