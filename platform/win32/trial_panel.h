#pragma once

#include "platform/win32/win32_handles.h"
#include "results/trial_editor.h"

#include <array>
#include <functional>
#include <string>

namespace tolvaru::win32 {

// The chart window's trial panel: the seven inputs as edits with up-down
// controls under the form's labels, the month count, "Alanlara aktar" and
// the check "Ekseni sabitle", all children of the chart window (which hands them its WM_COMMAND and
// WM_NOTIFY). What is typed and the arrows and Page Up / Page Down go to
// the trial's editor (results/trial_editor.h), and each box shows what it
// says; each change calls `changed`.
class TrialPanel {
 public:
  TrialPanel(HWND parent, HINSTANCE instance, std::function<void()> changed,
             std::function<void(const TrialEditor&)> copyToFields);
  ~TrialPanel();
  TrialPanel(const TrialPanel&) = delete;
  TrialPanel& operator=(const TrialPanel&) = delete;

  // False when a control could not be made.
  bool created() const { return created_; }
  void start(const Trial& trial);
  // After the list was cleared: the trial starts again from `source`'s fields.
  void listCleared(const TrialSource& source);
  const Trial& trial() const { return editor_.trial(); }
  const ChartTrial& chartTrial() const { return editor_.chartTrial(); }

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
  HWND monthsEdit() const { return edits_[kTrialMonthsBox]; }
  HWND copyButton() const { return copy_; }
  // "Ekseni sabitle": checked, the chart's flow axis stays as the trial changes.
  HWND holdAxisCheck() const { return holdAxis_; }

 private:
  // One step (or page) of the box at `box` (kTrialMonthsBox: the month count).
  void step(std::size_t box, int steps, bool page);
  // The box shows `text`, its caret at the end; no EN_CHANGE is handled.
  void showText(std::size_t box, const std::string& text);
  void boxChanged(std::size_t box);
  // Every box shows the editor's trial, then the chart is told.
  void showEditor();
  static LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR panel);

  HWND parent_;
  std::function<void()> changed_;
  std::function<void(const TrialEditor&)> copyToFields_;
  TrialEditor editor_;
  std::array<HWND, kTrialBoxCount> labels_{};
  std::array<HWND, kTrialBoxCount> edits_{};
  std::array<HWND, kTrialBoxCount> spins_{};
  HWND copy_ = nullptr;
  HWND holdAxis_ = nullptr;
  bool created_ = false;
  bool shown_ = false;
  bool filling_ = false;
};

}  // namespace tolvaru::win32
