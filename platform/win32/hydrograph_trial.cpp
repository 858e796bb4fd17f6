// The chart window's trial panel ("Deneme"): where it and its button stand,
// and showing or hiding it.
#include "platform/win32/hydrograph_window.h"

#include "platform/win32/trial_panel.h"
#include "platform/win32/win32_dpi.h"

#include <algorithm>

namespace tolvaru::win32 {
namespace {

constexpr int kTrialButtonWidth = 76;  // standard pixels
constexpr int kTrialButtonHeight = 24;

}  // namespace

bool HydrographWindow::trialShown() const { return trialPanel_ && trialPanel_->shown(); }

const ChartTrial* HydrographWindow::shownTrial() const {
  return trialShown() ? &trialPanel_->chartTrial() : nullptr;
}

int HydrographWindow::chartWidth(int clientWidth) const {
  return trialShown() ? std::max(1, clientWidth - TrialPanel::width(dpi_)) : clientWidth;
}

void HydrographWindow::placeTrialControls() {
  if (!trialPanel_) return;
  RECT client;
  GetClientRect(window_, &client);
  trialPanel_->place(client.right, dpi_, font_.get());
  const int width = scaled(kTrialButtonWidth, dpi_);
  MoveWindow(trialButton_, chartWidth(client.right) - width - scaled(4, dpi_), scaled(2, dpi_),
             width, scaled(kTrialButtonHeight, dpi_), TRUE);
  SendMessageW(trialButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

void HydrographWindow::toggleTrial() {
  if (!trialPanel_) return;
  RECT frame;
  GetWindowRect(window_, &frame);
  const int panelWidth = TrialPanel::width(dpi_);
  const bool show = !trialShown();
  if (show) {
    trialPanel_->start(startingTrial(list_.rows(), trialSource_));
  }
  trialPanel_->show(show);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + (show ? panelWidth : -panelWidth),
               frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(trialButton_, BM_SETCHECK, show ? BST_CHECKED : BST_UNCHECKED, 0);
  placeTrialControls();
  if (show) SetFocus(trialPanel_->edit(0));
  refresh();
}

}  // namespace tolvaru::win32
