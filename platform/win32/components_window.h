#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_handles.h"
#include "results/components_chart.h"
#include "results/components_view.h"
#include "results/result_list.h"

#include <cstddef>
#include <string>

namespace tolvaru::win32 {

// "Bileşenleri göster" in a window of its own, owned by the main window and
// never blocking it: the selected line's run as rainfall bars, flows and
// stores, redrawn as the run grows and emptied when the list is cleared. A
// month is read by pointer or keys; "Resmi kopyala" (its menu, Ctrl+C)
// copies a figure; Esc closes (it hides, and opens again). What it shows is
// the view's (results/components_view.h); this keeps the window.
class ComponentsWindow final : private ResultList::Observer {
 public:
  ComponentsWindow(ResultList& list, HWND owner, HINSTANCE instance);
  ~ComponentsWindow();
  ComponentsWindow(const ComponentsWindow&) = delete;
  ComponentsWindow& operator=(const ComponentsWindow&) = delete;

  // False when Windows could not make the window.
  bool created() const { return window_ != nullptr; }
  HWND window() const { return window_; }
  // Shows the run of `row`, and brings the window to the front.
  void showRow(std::size_t row);
  const ComponentsView& view() const { return view_; }
  // What assistive tools are given as the window's description.
  std::string description() const;
  // The menu's shortcut (Ctrl+C) for a message taken from the queue; true
  // when it needs no further dispatch.
  bool translate(MSG& message);
  // "Resmi kopyala": the figure as a bitmap and an enhanced metafile.
  void copyPicture();

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The title, the name and description for assistive tools, and a redraw;
  // `announce`: tells assistive tools the description changed.
  void refresh(bool announce);
  void runCommand(const Command& command);
  ClipboardPicture figure() const;
  void rowsPublished(std::size_t, std::size_t) override;
  void rowsCleared() override;

  ResultList& list_;
  ComponentsView view_;
  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiObject<HFONT> font_;
  AccessibleProperties accessible_;
  AcceleratorHandle accelerators_;
  ComponentsLayout shown_;  // as last painted
};

}  // namespace tolvaru::win32
