#pragma once

#include "results/flow_rows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace tolvaru::win32 {

// The hydrograph of a results list in a window of its own, owned by the
// main window and never blocking it: one line per run, redrawn as the list
// grows. Resizes freely, uses the system's window colours, closes with Esc
// (it hides, and opens again as it was).
class HydrographWindow {
 public:
  HydrographWindow(const FlowRows& rows, HWND owner, HINSTANCE instance);
  ~HydrographWindow();
  HydrographWindow(const HydrographWindow&) = delete;
  HydrographWindow& operator=(const HydrographWindow&) = delete;

  HWND window() const { return window_; }
  // Shows the window, or brings it to the front when it is open.
  void show();
  // The rows changed: redraw and give assistive tools the new summary.
  void refresh();
  // "Resmi kopyala": the chart as a bitmap on the clipboard, at least
  // 400 × 250 pixels, legend included.
  void copyPicture();

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC dc, int width, int height) const;
  void describe();

  const FlowRows& rows_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  void* accessibleProperties_ = nullptr;  // IAccPropServices
};

}  // namespace tolvaru::win32
