/*
 * Turns keys and pointer moves in the chart window into reactions for the platform, and computes
 * where the window's parts stand. ChartView's one changing state is its cursor, which press,
 * point, leave and forget update and description reads. The sizing functions hold no state: they
 * take the client area, the scale and the panel's extent, and share trialPanelWidth so that least
 * size, toggling and placement agree on the panel's width.
 */
#include "results/chart_view.h"

#include "results/run_inputs.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {
namespace {

constexpr double kButtonGapRight = 4;  // standard pixels, between "Deneme" and the chart's edge
constexpr double kButtonGapTop = 2;

// A length at `scale`, in whole pixels, never less than asked.
int pixels(double standard, double scale) {
  // 220 × 1.1 comes out a rounding above 242, which ceil alone would make 243; the small
  // subtraction absorbs that.
  return static_cast<int>(std::ceil(standard * scale - 1e-9));
}

// Returns false and leaves *step as it was for keys that don't move the month.
bool monthKey(ViewKey key, ChartKey* step) {
  switch (key) {
    case ViewKey::left: *step = ChartKey::left; return true;
    case ViewKey::right: *step = ChartKey::right; return true;
    case ViewKey::home: *step = ChartKey::home; return true;
    case ViewKey::end: *step = ChartKey::end; return true;
    case ViewKey::pageUp: *step = ChartKey::pageUp; return true;
    case ViewKey::pageDown: *step = ChartKey::pageDown; return true;
    case ViewKey::tab:
    case ViewKey::escape:
    case ViewKey::other: return false;
  }
  return false;
}

}  // namespace

std::vector<ChartStop> chartTabOrder(bool hasTrialButton, bool trialShown) {
  std::vector<ChartStop> order{ChartStop{}};
  if (trialShown) {
    // The bound is inclusive: the last pass, with box equal to kInputCount, adds the month count's
    // box after the inputs.
    for (std::size_t box = 0; box <= kInputCount; ++box) {
      order.push_back(ChartStop{ChartStopKind::trialBox, box});
    }
    order.push_back(ChartStop{ChartStopKind::copyToFields, 0});
    order.push_back(ChartStop{ChartStopKind::holdAxis, 0});
  }
  if (hasTrialButton) order.push_back(ChartStop{ChartStopKind::trialButton, 0});
  return order;
}

ChartStop nextStop(std::span<const ChartStop> order, const ChartStop& from, bool back,
                   const std::function<bool(const ChartStop&)>& takesFocus) {
  if (order.empty()) return from;
  const auto at = std::find(order.begin(), order.end(), from);
  const std::size_t count = order.size();
  // A stop that is not in the order, such as a panel box once the panel is hidden, counts as the
  // first one, so Tab goes on to the second and Shift+Tab to the last.
  const std::size_t index = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
  // The last step comes back to the starting index, so that stop is tried after the others.
  for (std::size_t step = 1; step <= count; ++step) {
    // Going back adds count - step, because subtracting from an unsigned index could wrap below
    // zero: from index 0 of 3, one step back is (0 + 2) % 3 = 2.
    const ChartStop& next = order[(index + (back ? count - step : step)) % count];
    if (takesFocus(next)) return next;
  }
  return from;
}

ChartReaction ChartView::press(const ChartKeyPress& press, const FlowRows& rows,
                               const ChartTrial* trial, bool hasTrialButton, bool trialShown,
                               const std::function<bool(const ChartStop&)>& takesFocus) {
  ChartReaction reaction;
  // Escape and Tab are handled before the focus is looked at, so they work from each stop and in
  // an empty chart.
  if (press.key == ViewKey::escape) {
    reaction.action = ViewAction::close;
    reaction.taken = true;
    return reaction;
  }
  if (press.key == ViewKey::tab) {
    const std::vector<ChartStop> order = chartTabOrder(hasTrialButton, trialShown);
    reaction.action = ViewAction::focus;
    reaction.focus = nextStop(order, press.at, press.shift, takesFocus);
    reaction.taken = true;
    return reaction;
  }
  ChartKey step = ChartKey::left;
  // monthKey fills step during this test, so its starting value is never used. Arrow or Home keys
  // in a trial box fall through here untaken, leaving the box to edit its text.
  if (press.at.kind != ChartStopKind::chart || !monthKey(press.key, &step) ||
      !hasFlows(rows, trial)) {
    return reaction;  // the control's own key
  }
  reaction.taken = true;
  if (cursor_.press(step, chartMonths(rows, trial))) reaction.action = ViewAction::monthMoved;
  return reaction;
}

bool ChartView::point(const ChartLayout& shown, const FlowRows& rows, double x, double y,
                      const ChartTrial* trial) {
  return cursor_.point(shown, rows, x, y, trial);
}

// 0 stands for no month, since months are counted from 1.
bool ChartView::leave() { return cursor_.set(0); }

void ChartView::forget(const FlowRows& rows, const ChartTrial* trial) {
  cursor_.forget(rows, trial);
}

// inputLabels_ is a span, which doesn't own its strings: the array given to the constructor must
// outlive the view.
std::string ChartView::description(const FlowRows& rows, const ChartNumbers& system,
                                   const ChartTrial* trial) const {
  return chartDescription(rows, cursor_.month(), inputLabels_,
                          ChartNumbers{system.decimalSeparator, ""}, trial);
}

// The panel's extent is already in the platform's pixels and is only rounded up, while the minimum
// is in standard pixels and is scaled: at scale 1.5 a panel 300.2 wide gives 301, and the minimum
// raises it to 330.
int trialPanelWidth(const PanelExtent& panel, double scale) {
  return std::max(static_cast<int>(std::ceil(panel.width - 1e-9)),
                  pixels(kLeastTrialPanelWidth, scale));
}

// A null panel means that it is hidden. Widths add up because the parts stand side by side;
// heights take the larger.
ViewSize leastViewSize(double scale, const PanelExtent* panel) {
  ViewSize least{pixels(kLeastChartWidth, scale), pixels(kLeastChartHeight, scale)};
  if (panel != nullptr) {
    least.width += trialPanelWidth(*panel, scale);
    least.height = std::max(least.height, static_cast<int>(std::ceil(panel->height - 1e-9)));
  }
  return least;
}

// `client` must be the size from before the change and `shown` the state after it. Calling this
// twice with the same state would add or take off the panel's width twice.
ViewSize toggledViewSize(const ViewSize& client, double scale, const PanelExtent& panel,
                         bool shown) {
  const int width = trialPanelWidth(panel, scale);
  ViewSize next{client.width + (shown ? width : -width), client.height};
  const ViewSize least = leastViewSize(scale, shown ? &panel : nullptr);
  return ViewSize{std::max(next.width, least.width), std::max(next.height, least.height)};
}

ViewPlaces placeView(const ViewSize& client, double scale, const PanelExtent& panel,
                     bool trialShown, const ViewSize& button) {
  const double width = client.width;
  const double panelWidth = trialPanelWidth(panel, scale);
  ViewPlaces places;
  // A client narrower than the panel would give the chart a negative width, so it keeps at least
  // 1.
  places.chart = ChartRect{0, 0, std::max(1.0, trialShown ? width - panelWidth : width),
                           static_cast<double>(client.height)};
  places.panel = ChartRect{width - panelWidth, 0, panelWidth, static_cast<double>(client.height)};
  // Measured from the chart's right edge, so the button moves left when the panel shows: at scale
  // 1.5 with a chart 670 wide and a button 90 wide, x is 670 - 90 - 6 = 574.
  places.trialButton =
      ChartRect{places.chart.width - button.width - std::round(kButtonGapRight * scale),
                std::round(kButtonGapTop * scale), static_cast<double>(button.width),
                static_cast<double>(button.height)};
  return places;
}

}  // namespace tolvaru
