#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_handles.h"
#include "results/result_list.h"
#include "results/worked_month.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvaru::win32 {

// "Ayın hesabını göster": one month of a run worked out step by step, in a
// window of its own owned by the main window and never blocking it. A
// read-only multiline edit holds the text (selectable, moved through with
// the keyboard, read line by line by screen readers); "◀ Önceki ay" and
// "Sonraki ay ▶" step through the run's months, "Kopyala" copies the text.
// Tab moves between them, Esc closes (it hides, and opens again). Once the
// list is cleared it says so and reads no row.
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
  std::optional<std::size_t> row() const { return row_; }
  // Keyboard navigation between the window's controls, and Esc, for a
  // message taken from the queue; true when it needs no further dispatch.
  bool translate(MSG& message);

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls(HINSTANCE instance);
  // The message font at `dpi` for every control, and the layout.
  void applyDpi(UINT dpi);
  void layout();
  // Shows the month of `row` (or the cleared note when there is none).
  void present(std::optional<std::size_t> row);
  void onCommand(int id);
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override { present(std::nullopt); }

  ResultList& list_;
  NumberFormat format_;
  std::optional<std::size_t> row_;
  WorkedMonth month_;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  std::array<HWND, 3> buttons_{};  // by Button
  HWND savedFocus_ = nullptr;      // the control to give the focus back to
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiObject<HFONT> font_;
  AccessibleProperties accessible_;
};

}  // namespace tolvaru::win32
