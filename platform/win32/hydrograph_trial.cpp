// The chart window's trial panel ("Deneme"): where it and its button stand,
// and showing or hiding it.
#include "platform/win32/hydrograph_window.h"

#include "platform/win32/trial_panel.h"
#include "platform/win32/win32_dpi.h"

#include <algorithm>

namespace tolvaru::win32 {
namespace {

// Both sizes pass through scaled() with the window's DPI in placeTrialControls(), so they hold as
// written at 96 DPI.
constexpr int kTrialButtonWidth = 76;  // standard pixels
constexpr int kTrialButtonHeight = 24;

}  // namespace

bool HydrographWindow::trialShown() const { return trialPanel_ && trialPanel_->shown(); }

const ChartTrial* HydrographWindow::shownTrial() const {
  return trialShown() ? &trialPanel_->chartTrial() : nullptr;
}

int HydrographWindow::chartWidth(int clientWidth) const {
  RECT client;
  GetClientRect(window_, &client);
  return static_cast<int>(places(clientWidth, client.bottom).chart.width);
}

PanelExtent HydrographWindow::panelExtent() const {
  if (!trialPanel_) return {};
  // As the panel stands now: its width, and its last control's bottom and
  // below it the margin the panel keeps at its side.
  RECT client;
  GetClientRect(window_, &client);
  const int width = TrialPanel::width(dpi_);
  const auto childRect = [this](HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&box), 2);
    return box;
  };
  const RECT first = childRect(trialPanel_->edit(0));
  const RECT last = childRect(trialPanel_->holdAxisCheck());
  const LONG margin = first.left - (client.right - width);
  return PanelExtent{static_cast<double>(width), static_cast<double>(last.bottom + margin)};
}

ViewPlaces HydrographWindow::places(int clientWidth, int clientHeight) const {
  const ViewSize button{scaled(kTrialButtonWidth, dpi_), scaled(kTrialButtonHeight, dpi_)};
  return placeView(
      ViewSize{clientWidth, clientHeight}, static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI,
      PanelExtent{static_cast<double>(TrialPanel::width(dpi_)), 0}, trialShown(), button);
}

void HydrographWindow::placeTrialControls() {
  if (!trialPanel_) return;
  RECT client;
  GetClientRect(window_, &client);
  trialPanel_->place(client.right, dpi_, font_.get());
  const ChartRect button = places(client.right, client.bottom).trialButton;
  MoveWindow(trialButton_, static_cast<int>(button.left), static_cast<int>(button.top),
             static_cast<int>(button.width), static_cast<int>(button.height), TRUE);
  SendMessageW(trialButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

void HydrographWindow::toggleTrial() {
  if (!trialPanel_) return;
  const bool show = !trialShown();
  if (show) {
    trialPanel_->start(startingTrial(list_.rows(), trialSource_));
  }
  // The panel's extent as laid out before it shows; the window then at
  // least as large as the chart and the whole panel need.
  const PanelExtent panel = panelExtent();
  RECT client;
  GetClientRect(window_, &client);
  const ViewSize next =
      toggledViewSize(ViewSize{client.right, client.bottom},
                      static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI, panel, show);
  trialPanel_->show(show);
  const RECT frame = windowRectForClient(
      next.width, next.height, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), 0, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(trialButton_, BM_SETCHECK, show ? BST_CHECKED : BST_UNCHECKED, 0);
  placeTrialControls();
  if (show) SetFocus(trialPanel_->edit(0));
  refresh();
}

}  // namespace tolvaru::win32
