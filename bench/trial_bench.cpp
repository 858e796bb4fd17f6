// The chart's trial: from a key in one of its spin boxes to the chart
// painted again, the trial's flows computed anew, beside a run of as many
// months as the trial. Times are process CPU; Qt's platform is
// QT_QPA_PLATFORM's, offscreen when unset.
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/trial_panel.h"
#include "results/result_list.h"
#include "results/run_inputs.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tolvaru {
namespace {

// A key in Katsayı1's box, up and down in turn, until the chart is painted.
void BM_Trial_KeyToRedraw(benchmark::State& state) {
  const auto months = static_cast<std::int64_t>(state.range(0));
  ResultList list;
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  list.startRun(RunInputs{false, inputs});
  BasinState basin = initialState(inputs);
  for (std::int64_t m = 1; m <= months; ++m) {
    list.append(m, stepMonth(basin, inputs, inputs.rainfall), inputs.rainfall);
  }
  list.publish();
  QWidget owner;
  qt::HydrographWindow chart(list, &owner, kInputLabels);
  chart.resize(640, 420);
  chart.show();
  if (!QTest::qWaitForWindowExposed(&chart)) state.SkipWithError("the chart was not shown");
  chart.toggleTrial();  // from the run: as many months
  QApplication::processEvents();
  qt::TrialInputBox* box = chart.trialPanel()->inputBox(2);
  if (chart.trialPanel()->chartTrial().flows.size() != static_cast<std::size_t>(months)) {
    state.SkipWithError("the trial does not span the run");
  }
  bool up = true;
  for (auto _ : state) {
    QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
    chart.repaint();
    up = !up;
  }
}

// With "Ekseni sabitle" checked and then unchecked: Page Up and Page Down
// in turn in the rainfall's box (0.1 to 0.2 and back), so that the trial's
// peak doubles and halves, until the chart is painted.
void BM_Trial_RainfallToRedraw(benchmark::State& state) {
  const auto months = static_cast<std::int64_t>(state.range(0));
  const bool held = state.range(1) != 0;
  ResultList list;
  const BasinInputs inputs{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  list.startRun(RunInputs{false, inputs});
  BasinState basin = initialState(inputs);
  for (std::int64_t m = 1; m <= months; ++m) {
    list.append(m, stepMonth(basin, inputs, inputs.rainfall), inputs.rainfall);
  }
  list.publish();
  QWidget owner;
  qt::HydrographWindow chart(list, &owner, kInputLabels);
  chart.resize(640, 420);
  chart.show();
  if (!QTest::qWaitForWindowExposed(&chart)) state.SkipWithError("the chart was not shown");
  chart.toggleTrial();
  QApplication::processEvents();
  QCheckBox* check = chart.trialPanel()->holdAxisCheck();
  if (check->isChecked() != held) QTest::keyClick(check, Qt::Key_Space);
  if (check->isChecked() != held) state.SkipWithError("the check did not change");
  qt::TrialInputBox* box = chart.trialPanel()->inputBox(kRainfallInput);
  bool up = true;
  for (auto _ : state) {
    QTest::keyClick(box, up ? Qt::Key_PageUp : Qt::Key_PageDown);
    chart.repaint();
    up = !up;
  }
  if (chart.trialPanel()->chartTrial().flows.size() != static_cast<std::size_t>(months)) {
    state.SkipWithError("the trial does not span the run");
  }
}

BENCHMARK(BM_Trial_RainfallToRedraw)
    ->Args({1'200, 1})
    ->Args({1'200, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

BENCHMARK(BM_Trial_KeyToRedraw)
    ->Arg(1'200)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace tolvaru
