#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_handles.h"
#include "results/result_list.h"
#include "results/worked_month_pager.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvaru::win32 {

// "Ayın hesabını göster" in a window of its own, owned by the main window
// and never blocking it: the pager's text in a read-only multiline edit
// (selectable, moved through with the keyboard, read line by line by screen
// readers) and its buttons; Tab moves between them, Esc closes (it hides,
// and opens again). What it shows and where the focus goes are the pager's;
// this keeps the controls and their keys.
class WorkedMonthWindow final : private ResultList::Observer {
 public:
  enum class Button { previous, next, copy };

  WorkedMonthWindow(ResultList& list, HWND owner, HINSTANCE instance);
  ~WorkedMonthWindow();
  WorkedMonthWindow(const WorkedMonthWindow&) = delete;
  WorkedMonthWindow& operator=(const WorkedMonthWindow&) = delete;

  // False when Windows could not make the window or one of its controls.
  bool created() const { return window_ != nullptr; }
  HWND window() const { return window_; }
  HWND text() const { return edit_; }
  HWND button(Button which) const { return buttons_[static_cast<std::size_t>(which)]; }
  // Shows the month of `row` with numbers in `format`, and brings the window to the front.
  void showRow(std::size_t row, const NumberFormat& format);
  std::optional<std::size_t> row() const { return pager_.row(); }
  // Keyboard navigation between the window's controls, and Esc, for a
  // message taken from the queue; true when it needs no further dispatch.
  bool translate(MSG& message);

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls(HINSTANCE instance);
  // The message font at `dpi` for every control, and the layout.
  void applyDpi(UINT dpi);
  void layout();
  std::array<HWND, 4> controls() const { return {edit_, buttons_[0], buttons_[1], buttons_[2]}; }
  HWND control(WorkedMonthControl which) const {
    return controls()[static_cast<std::size_t>(which)];
  }
  // The control with the window's focus, or that gets it back as the window is activated.
  std::optional<WorkedMonthControl> focused() const;
  // Carries out what the pager says, in its order.
  void apply(const PagerChange& change);
  void onCommand(int id);
  void rowsPublished(std::size_t, std::size_t) override { apply(pager_.rowsPublished(focused())); }
  void rowsCleared() override { apply(pager_.rowsCleared(focused())); }

  ResultList& list_;
  WorkedMonthPager pager_;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  std::array<HWND, 3> buttons_{};  // by Button
  HWND savedFocus_ = nullptr;      // the control to give the focus back to
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiObject<HFONT> font_;
  AccessibleProperties accessible_;
};

}  // namespace tolvaru::win32
