#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_handles.h"
#include "results/chart_drawing.h"
#include "results/chart_figure.h"
#include "results/chart_view.h"
#include "results/commands.h"
#include "results/result_list.h"
#include "results/trial.h"
#include "runtime/form_host.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tolvaru::win32 {

class TrialPanel;

// The hydrograph of a results list in a window of its own, owned by the
// main window and never blocking it: one line per run, redrawn as the list
// publishes rows. Resizes freely, uses the system's window colours, closes
// with Esc (it hides, and opens again as it was).
class HydrographWindow final : private ResultList::Observer {
 public:
  // `inputLabels` name a run's inputs in the legend.
  HydrographWindow(ResultList& list, HWND owner, HINSTANCE instance,
                   std::span<const std::string_view> inputLabels, TrialSource trialSource = {});
  ~HydrographWindow();
  HydrographWindow(const HydrographWindow&) = delete;
  HydrographWindow& operator=(const HydrographWindow&) = delete;

  HWND window() const { return window_; }
  // False when Windows could not make the window.
  bool created() const { return window_ != nullptr; }
  // Shows the window, or brings it to the front when it is open.
  void show();
  // Redraws and gives assistive tools the summary of the rows published so
  // far, or the readout of the month chosen (pointing at the chart, or
  // Left, Right, Home and End).
  void refresh();
  std::int64_t cursorMonth() const { return view_.month(); }
  // The chart as last painted on screen, without its series.
  const ChartLayout& shownChart() const { return shown_; }
  // The chart menu's shortcuts, Alt and a button's letter, and Tab and Esc
  // in the chart and its controls, for a message taken from the queue (by
  // the program's loop or a modal one); true when the message needs no
  // further dispatch.
  bool translate(MSG& message);
  // "Resmi kopyala" and Ctrl+C: the chart for a report, dark ink on white,
  // as a bitmap at least 1,800 pixels wide and as an enhanced metafile.
  void copyPicture();

  // The trial panel ("Deneme"): shown beside the chart, started from the
  // selected line's run, else the last run, else the form's fields; hidden,
  // the chart is as without it.
  void toggleTrial();
  bool trialShown() const;
  TrialPanel* trialPanel() const { return trialPanel_.get(); }
  HWND trialButton() const { return trialButton_; }

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  // Draws the chart; its layout, without the series.
  ChartLayout paint(HDC dc, int width, int height, HFONT font, const ChartColours& colours,
                    double scale, std::int64_t cursorMonth = 0) const;
  // After the month cursor moved: redraws and tells assistive tools.
  void cursorMoved();
  // A key's reaction (results/chart_view.h) done: true when the key is taken.
  bool react(WPARAM key, HWND at);
  // The part of the window a control is, and the control of a part.
  ChartStop stopOf(HWND control) const;
  HWND stopWindow(const ChartStop& stop) const;
  void runCommand(const Command& command);
  // The figure for a report (results/chart_figure.h): a bitmap and a
  // metafile of the same size, 1,800 pixels at 300 dpi.
  ClipboardPicture figure() const;
  // Draws the figure at `size` in the context's logical units.
  void paintFigure(HDC dc, const FigureSize& size) const;
  static ChartColours screenColours();
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override;
  // The trial while its panel shows, else null.
  const ChartTrial* shownTrial() const;
  // The width of the client area the chart is drawn in: all of it, less the panel.
  int chartWidth(int clientWidth) const;
  // The panel as it lays its controls out, and where the window's parts stand.
  PanelExtent panelExtent() const;
  ViewPlaces places(int clientWidth, int clientHeight) const;
  void placeTrialControls();
  CommandContext chartContext() const;

  ResultList& list_;
  std::span<const std::string_view> inputLabels_;
  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;  // the DPI it is shown at, and its font's
  GdiObject<HFONT> font_;
  AccessibleProperties accessible_;
  ChartView view_;
  AcceleratorHandle accelerators_;
  ChartLayout shown_;  // the plot and months as last painted, without the series
  TrialSource trialSource_;
  std::unique_ptr<TrialPanel> trialPanel_;
  HWND trialButton_ = nullptr;  // a child of the window, destroyed with it
};

}  // namespace tolvaru::win32
