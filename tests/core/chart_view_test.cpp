/*
 * Checks how a hydrograph window is sized, laid out and steered, using plain values and no real
 * window. The size and placement tests pass pixel extents and a DPI scale through free functions
 * and compare the results exactly. The focus tests build a tab order and walk it with a predicate
 * that says which stops can take the focus. The remaining tests drive a ChartView, which holds the
 * chosen month between calls: keys and pointer moves change it, and the description reads it back.
 * Month 0 stands for no month chosen, so the order of calls within a test matters.
 */
#include "results/chart_view.h"

#include "results/run_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru {
namespace {

using K = ViewKey;
using S = ChartStopKind;

// A default ChartStop must stay the chart itself, since the expected orders and focus results
// below are compared with it.
constexpr ChartStop kChart{};
// Indexes run from 0 to kInputCount inclusive: the one past the run's inputs is the month count's
// box.
constexpr ChartStop box(std::size_t i) { return ChartStop{S::trialBox, i}; }
constexpr ChartStop kCopy{S::copyToFields, 0};
constexpr ChartStop kHold{S::holdAxis, 0};
constexpr ChartStop kButton{S::trialButton, 0};

// Stands for a window in which no control is disabled, so a search for the next stop skips
// nothing.
bool everyStop(const ChartStop&) { return true; }

// A run of three months: 0.5, 2.25, 1 m³/s.
FlowRows threeMonths() {
  FlowRows rows;
  rows.startRun(RunInputs{});
  // Months run from 1 without a gap, so the last is 3, the number the key cases below expect at
  // the far end.
  std::int64_t month = 1;
  for (double flow : {0.5, 2.25, 1.0}) rows.append(month++, flow);
  return rows;
}

// The least client area, and after the panel shows and hides again from
// that least size, at 96, 144 and 192 DPI; a panel as the platforms lay it
// out (Windows' 280 × 380 standard pixels), a short one and a narrow one.
TEST(ChartView, TheLeastSizeHoldsTheChartAndThePanelInBothDirections) {
  struct Case {
    const char* name;
    double scale;
    PanelExtent panel;  // in the platform's pixels
    ViewSize without, with;
  };
  // The least chart is 420 × 260 times the scale. The panel adds its width, but at least 220 times
  // the scale, and the height is the larger of the two. At scale 1.25 with a 300.2 × 400.5 panel,
  // the chart is 525 × 325, and 825.2 × 400.5 rounds up to 826 × 401, so that no part of a pixel
  // is cut off.
  const Case cases[] = {
      {"96 DPI, a tall panel", 1.0, {280, 380}, {420, 260}, {700, 380}},
      {"144 DPI, a tall panel", 1.5, {420, 570}, {630, 390}, {1050, 570}},
      {"192 DPI, a tall panel", 2.0, {560, 760}, {840, 520}, {1400, 760}},
      {"96 DPI, a short panel: the chart's height", 1.0, {280, 200}, {420, 260}, {700, 260}},
      {"192 DPI, a short panel", 2.0, {560, 300}, {840, 520}, {1400, 520}},
      {"96 DPI, a narrow panel widened", 1.0, {150, 300}, {420, 260}, {640, 300}},
      {"144 DPI, a narrow panel widened", 1.5, {150, 300}, {630, 390}, {960, 390}},
      {"fractions round up", 1.25, {300.2, 400.5}, {525, 325}, {826, 401}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null panel asks for the least size with the panel hidden.
    EXPECT_EQ(leastViewSize(c.scale, nullptr), c.without);
    EXPECT_EQ(leastViewSize(c.scale, &c.panel), c.with);
    const ViewSize shown = toggledViewSize(c.without, c.scale, c.panel, true);
    EXPECT_EQ(shown, c.with) << "the least chart, the panel shown";
    // Hiding takes back only the width: 700 × 380 becomes 420 × 380, not 420 × 260, so showing and
    // then hiding is not a full round trip when the panel is taller than the chart.
    const ViewSize hidden = toggledViewSize(shown, c.scale, c.panel, false);
    EXPECT_EQ(hidden.width, c.without.width);
    EXPECT_EQ(hidden.height, c.with.height) << "hiding keeps the height";
  }
}

TEST(ChartView, ALargeWindowKeepsItsSizeAsThePanelComesAndGoes) {
  const PanelExtent panel{280, 380};
  // 900 + 280 = 1180; the height stays because 600 already exceeds the panel's 380.
  EXPECT_EQ(toggledViewSize(ViewSize{900, 600}, 1, panel, true), (ViewSize{1180, 600}));
  EXPECT_EQ(toggledViewSize(ViewSize{1180, 600}, 1, panel, false), (ViewSize{900, 600}));
  // Too narrow to lose the panel's width: the least chart stays.
  EXPECT_EQ(toggledViewSize(ViewSize{500, 300}, 1, panel, false), (ViewSize{420, 300}));
}

TEST(ChartView, ThePanelStandsAtTheRightAndTheButtonAtTheChartsTopRight) {
  const PanelExtent panel{280, 380};
  // At scale 2 the button's margins double to 8 at the right and 4 at the top. They are measured
  // from the chart's right edge at 440, not the window's at 1000, so the button does not cover the
  // panel. The panel takes the view's height of 500 although its extent asks for 760.
  const ViewPlaces shown =
      placeView(ViewSize{1000, 500}, 2, PanelExtent{560, 760}, true, ViewSize{152, 48});
  EXPECT_DOUBLE_EQ(shown.chart.width, 440);
  EXPECT_DOUBLE_EQ(shown.panel.left, 440);
  EXPECT_DOUBLE_EQ(shown.panel.width, 560);
  EXPECT_DOUBLE_EQ(shown.panel.height, 500);
  EXPECT_DOUBLE_EQ(shown.trialButton.left, 440 - 152 - 8);
  EXPECT_DOUBLE_EQ(shown.trialButton.top, 4);
  EXPECT_DOUBLE_EQ(shown.trialButton.width, 152);
  const ViewPlaces hidden = placeView(ViewSize{1000, 500}, 1, panel, false, ViewSize{76, 24});
  EXPECT_DOUBLE_EQ(hidden.chart.width, 1000);
  EXPECT_DOUBLE_EQ(hidden.panel.left, 720) << "where it would show";
  EXPECT_DOUBLE_EQ(hidden.trialButton.left, 1000 - 76 - 4);
  EXPECT_DOUBLE_EQ(hidden.trialButton.top, 2);
}

TEST(ChartView, TabGoesFromTheChartThroughThePanelToTheButtonAndRound) {
  std::vector<ChartStop> expected{kChart};
  // The bound is inclusive, so the month count's box follows the inputs' boxes.
  for (std::size_t i = 0; i <= kInputCount; ++i) expected.push_back(box(i));
  expected.push_back(kCopy);
  expected.push_back(kHold);
  expected.push_back(kButton);
  EXPECT_EQ(chartTabOrder(true, true), expected);
  // With the second flag off, the boxes, the copy stop and the hold stop drop out together; the
  // button stays, as it hangs on the first flag.
  EXPECT_EQ(chartTabOrder(true, false), (std::vector<ChartStop>{kChart, kButton}));
  EXPECT_EQ(chartTabOrder(false, false), (std::vector<ChartStop>{kChart}));

  const std::vector<ChartStop> order = chartTabOrder(true, true);
  EXPECT_EQ(nextStop(order, kChart, false, everyStop), box(0));
  EXPECT_EQ(nextStop(order, box(kInputCount), false, everyStop), kCopy);
  EXPECT_EQ(nextStop(order, kCopy, false, everyStop), kHold);
  EXPECT_EQ(nextStop(order, kHold, false, everyStop), kButton);
  EXPECT_EQ(nextStop(order, kButton, false, everyStop), kChart) << "round again";
  EXPECT_EQ(nextStop(order, kChart, true, everyStop), kButton);
  EXPECT_EQ(nextStop(order, box(0), true, everyStop), kChart);
  // A variable trial's rainfall box is disabled: Tab passes over it.
  const auto notRainfall = [](const ChartStop& stop) { return !(stop == box(1)); };
  EXPECT_EQ(nextStop(order, box(0), false, notRainfall), box(2));
  EXPECT_EQ(nextStop(order, box(2), true, notRainfall), box(0));
  // Nothing else takes the focus: it stays.
  const auto chartOnly = [](const ChartStop& stop) { return stop == kChart; };
  EXPECT_EQ(nextStop(order, kChart, false, chartOnly), kChart);
  // The search runs forward through the later boxes, the copy and hold stops and the button, all
  // refused, then wraps round to the chart.
  EXPECT_EQ(nextStop(order, box(3), false, chartOnly), kChart);
}

// Each key at each place, and what the window does: the month it chose, or
// where the focus goes.
TEST(ChartView, KeysMoveTheMonthInTheChartTabMovesOnEscCloses) {
  // The keys of a case are pressed in order on one view. The action and taken describe the last
  // press, while the month is what remains after all of them.
  struct Case {
    const char* name;
    std::vector<ChartKeyPress> keys;
    ViewAction last;
    bool taken;
    std::int64_t month;
    ChartStop focus;
  };
  // Taken tells the window whether to keep the key from the focused control. Right at the last
  // month is still taken though nothing moves, whereas Left in a box is not, so the box can move
  // its caret. The second Page Down must still report a move, so the first has to land short of
  // month 3.
  const Case cases[] = {
      {"Right from no month: the first",
       {{K::right, false, kChart}},
       ViewAction::monthMoved,
       true,
       1,
       kChart},
      {"Left from no month: the last",
       {{K::left, false, kChart}},
       ViewAction::monthMoved,
       true,
       3,
       kChart},
      {"End then Home",
       {{K::end, false, kChart}, {K::home, false, kChart}},
       ViewAction::monthMoved,
       true,
       1,
       kChart},
      {"Page Down stops at the last",
       {{K::pageDown, false, kChart}, {K::pageDown, false, kChart}},
       ViewAction::monthMoved,
       true,
       3,
       kChart},
      {"Page Up from no month: the last",
       {{K::pageUp, false, kChart}},
       ViewAction::monthMoved,
       true,
       3,
       kChart},
      {"Right at the last month: taken, nothing moves",
       {{K::end, false, kChart}, {K::right, false, kChart}},
       ViewAction::none,
       true,
       3,
       kChart},
      {"Left in a trial box is the box's",
       {{K::left, false, box(2)}},
       ViewAction::none,
       false,
       0,
       kChart},
      {"Home on the button is the button's",
       {{K::home, false, kButton}},
       ViewAction::none,
       false,
       0,
       kChart},
      {"another key is the control's",
       {{K::other, false, kChart}},
       ViewAction::none,
       false,
       0,
       kChart},
      {"Tab from the chart: the first box",
       {{K::tab, false, kChart}},
       ViewAction::focus,
       true,
       0,
       box(0)},
      {"Shift+Tab from the first box: the chart",
       {{K::tab, true, box(0)}},
       ViewAction::focus,
       true,
       0,
       kChart},
      {"Tab from the month count: Alanlara aktar",
       {{K::tab, false, box(kInputCount)}},
       ViewAction::focus,
       true,
       0,
       kCopy},
      {"Esc in the chart closes", {{K::escape, false, kChart}}, ViewAction::close, true, 0, kChart},
      {"Esc in a box closes", {{K::escape, false, box(4)}}, ViewAction::close, true, 0, kChart},
      {"Esc on the button closes",
       {{K::escape, true, kButton}},
       ViewAction::close,
       true,
       0,
       kChart},
  };
  const FlowRows rows = threeMonths();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view for each case, so that no month is left over from the one before.
    ChartView view;
    ChartReaction reaction;
    for (const ChartKeyPress& key : c.keys) {
      reaction = view.press(key, rows, nullptr, true, true, everyStop);
    }
    EXPECT_EQ(reaction.action, c.last);
    EXPECT_EQ(reaction.taken, c.taken);
    EXPECT_EQ(view.month(), c.month);
    // The focus is compared only for this action; in the other cases the kChart in the table is a
    // filler.
    if (c.last == ViewAction::focus) {
      EXPECT_EQ(reaction.focus, c.focus);
    }
  }
}

TEST(ChartView, AnEmptyChartLeavesTheMonthKeysToTheWindow) {
  const FlowRows empty;
  ChartView view;
  const ChartReaction reaction =
      view.press({K::right, false, kChart}, empty, nullptr, true, false, everyStop);
  EXPECT_EQ(reaction.action, ViewAction::none);
  EXPECT_FALSE(reaction.taken);
  EXPECT_EQ(view.month(), 0);
  // A trial's months are months to step through.
  const std::vector<double> flows{0.25, 0.5};
  const ChartTrial trial{flows};
  // The trial alone gives months 1 and 2, so Left from no month picks the last, 2, even though
  // there are no rows.
  EXPECT_EQ(view.press({K::left, false, kChart}, empty, &trial, true, true, everyStop).action,
            ViewAction::monthMoved);
  EXPECT_EQ(view.month(), 2);
  // With neither rows nor a trial left, month 2 no longer exists and the choice falls back to 0.
  view.forget(empty, nullptr);
  EXPECT_EQ(view.month(), 0) << "no month stays chosen in an empty chart";
}

// What screen readers read: the summary, the month's readout in full, the
// system's decimal mark and no group marks; none once the pointer leaves.
TEST(ChartView, TheDescriptionIsTheSummaryOrTheMonthsReadoutWithoutGroupMarks) {
  FlowRows rows;
  rows.startRun(RunInputs{});
  // Above a thousand on purpose: a group mark would show as 1.234,5.
  rows.append(1, 1234.5);
  rows.append(2, 2.25);
  const ChartNumbers turkish{",", "."};
  ChartView view(kInputLabels);
  // No month is chosen yet, so the summary is read. It gives the peak as 1234,5, while a month's
  // readout below pads to three decimals, 1234,500.
  EXPECT_EQ(view.description(rows, turkish, nullptr),
            "1 hesaplama, 2 ay; en yüksek debi 1234,5 m³/sn (1. hesaplama, 1. ay); 1. hesaplama");
  ChartLayout shown;
  // A hand-made plot from x 0 to 100 over months 1 and 2, so x 99 is nearest month 2 and x 1
  // nearest month 1.
  shown.plot = ChartRect{0, 0, 100, 100};
  shown.firstMonth = 1;
  shown.lastMonth = 2;
  EXPECT_TRUE(view.point(shown, rows, 99, 50, nullptr));
  EXPECT_EQ(view.description(rows, turkish, nullptr), "2. ay: 1. hesaplama 2,250 m³/sn");
  EXPECT_TRUE(view.point(shown, rows, 1, 50, nullptr));
  EXPECT_EQ(view.description(rows, turkish, nullptr), "1. ay: 1. hesaplama 1234,500 m³/sn");
  const std::vector<double> flows{0.125};
  const ChartTrial trial{flows};
  // The chosen month is still 1; the trial's flow for it joins the end of the same readout.
  EXPECT_EQ(view.description(rows, turkish, &trial),
            "1. ay: 1. hesaplama 1234,500 m³/sn; Deneme 0,125 m³/sn");
  // The result says whether the month changed, not whether the pointer hit the plot: x 2 is still
  // nearest month 1.
  EXPECT_FALSE(view.point(shown, rows, 2, 50, nullptr)) << "the same month";
  EXPECT_TRUE(view.leave());
  EXPECT_EQ(view.month(), 0);
  // The first leave already cleared the month, so a second has nothing to change and reports
  // false.
  EXPECT_FALSE(view.leave());
}

}  // namespace
}  // namespace tolvaru
