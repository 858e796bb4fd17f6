// The chart's trial on real Win32 (under Wine on Linux): from an arrow key
// in Katsayı1's box to the chart painted again (the trial's flows computed
// anew, the runs and the trial drawn), beside a run of as many months as
// the trial: 1,200 and 1,000,000. Process CPU and wall time per key.
#include "model/basin.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/trial_panel.h"
#include "results/result_list.h"
#include "results/run_inputs.h"

#include "win32_bench_clock.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdio>

namespace {

using tolvaru::bench::cpuSeconds;
using tolvaru::bench::wallSeconds;

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool keysToRedraw(HWND owner, std::int64_t months, int keys) {
  tolvaru::ResultList list;
  const tolvaru::BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  list.startRun(tolvaru::RunInputs{false, inputs});
  tolvaru::BasinState basin = tolvaru::initialState(inputs);
  for (std::int64_t m = 1; m <= months; ++m) {
    list.append(m, tolvaru::stepMonth(basin, inputs, inputs.rainfall), inputs.rainfall);
  }
  list.publish();
  tolvaru::win32::HydrographWindow chart(list, owner, GetModuleHandleW(nullptr),
                                         tolvaru::kInputLabels);
  if (!chart.created()) return false;
  chart.show();
  pump();
  chart.toggleTrial();  // from the run: as many months
  pump();
  if (chart.trialPanel() == nullptr ||
      chart.trialPanel()->chartTrial().flows.size() != static_cast<std::size_t>(months)) {
    std::printf("the trial does not span the run\n");
    return false;
  }
  HWND box = chart.trialPanel()->edit(2);
  const double cpu = cpuSeconds();
  const double wall = wallSeconds();
  for (int k = 0; k < keys; ++k) {
    const WPARAM key = k % 2 == 0 ? VK_UP : VK_DOWN;
    SendMessageW(box, WM_KEYDOWN, key, 0);
    SendMessageW(box, WM_KEYUP, key, 0);
    UpdateWindow(chart.window());  // the chart painted again
  }
  std::printf("trial key to redraw, %lld months: %.2f ms CPU, %.2f ms wall per key\n",
              static_cast<long long>(months), (cpuSeconds() - cpu) * 1000 / keys,
              (wallSeconds() - wall) * 1000 / keys);
  return true;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  if (owner == nullptr) return 1;
  const bool done = keysToRedraw(owner, 1'200, 200) && keysToRedraw(owner, 1'000'000, 20);
  DestroyWindow(owner);
  return done ? 0 : 1;
}
