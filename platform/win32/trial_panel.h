#pragma once

#include "platform/win32/win32_handles.h"
#include "results/hydrograph.h"
#include "results/trial.h"

#include <array>
#include <functional>
#include <vector>

namespace tolvaru::win32 {

// The chart window's trial panel: the seven inputs as edits with up-down
// controls under the form's labels, the month count, and "Alanlara aktar",
// all children of the chart window (which hands them its WM_COMMAND and
// WM_NOTIFY). Typing in the system's number format (or with a decimal
// point), the arrows and Page Up / Page Down step as results/trial.h says.
// Each change recomputes the trial's flows and calls `changed`.
class TrialPanel {
 public:
  TrialPanel(HWND parent, HINSTANCE instance, std::function<void()> changed,
             std::function<void(const Trial&)> copyToFields);
  ~TrialPanel();
  TrialPanel(const TrialPanel&) = delete;
  TrialPanel& operator=(const TrialPanel&) = delete;

  // False when a control could not be made.
  bool created() const { return created_; }
  void start(const Trial& trial);
  void listCleared();
  const Trial& trial() const { return trial_; }
  const ChartTrial& chartTrial() const { return chart_; }

  void show(bool shown);
  bool shown() const { return shown_; }
  // The panel's width at `dpi`; its controls laid out at the right edge of
  // a client area `clientWidth` wide, in `font`.
  static int width(UINT dpi);
  void place(int clientWidth, UINT dpi, HFONT font);

  // A WM_COMMAND or WM_NOTIFY of the panel's controls; true when handled.
  bool command(WPARAM wParam, LPARAM lParam);
  bool notify(LPARAM lParam, LRESULT* result);

  HWND edit(std::size_t input) const { return edits_[input]; }
  HWND monthsEdit() const { return edits_[kInputCount]; }
  HWND copyButton() const { return copy_; }

 private:
  // One step (or page) of the box at `box` (kInputCount: the month count).
  void step(std::size_t box, int steps, bool page);
  void setBoxText(std::size_t box, double value);
  void boxChanged(std::size_t box);
  void recompute();
  void showVariable();
  static LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR panel);

  HWND parent_;
  std::function<void()> changed_;
  std::function<void(const Trial&)> copyToFields_;
  Trial trial_;
  std::vector<double> flows_;
  ChartTrial chart_;
  std::array<HWND, kInputCount + 1> labels_{};
  std::array<HWND, kInputCount + 1> edits_{};
  std::array<HWND, kInputCount + 1> spins_{};
  HWND copy_ = nullptr;
  bool created_ = false;
  bool shown_ = false;
  bool filling_ = false;
};

}  // namespace tolvaru::win32
