/*
 * Replays one run month by month from its inputs and rainfall into six series of equal length, and
 * writes them out as texts for the chart's cursor and for screen readers. runComponents fills the
 * series; the text functions only read them. The texts nest: componentsSummary ends with the
 * componentsReadout of the last month, which joins the panelReadout of each panel. componentStyle
 * says which panel a series belongs to, for these texts and for the chart alike.
 */
#include "results/components.h"

#include "model/basin.h"
#include "results/chart_legend.h"
#include "results/table_text.h"
#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <cmath>

namespace tolvaru {

// The axis ranges, the legends, the lines and panelReadout all pick their series by the panel
// given here, so they agree on where each belongs.
ComponentStyle componentStyle(Component component) {
  // Okabe and Ito's colours, told apart by colour-blind eyes, and dashes
  // beside them for a greyscale print.
  switch (component) {
    case Component::rainfall: return {ComponentPanel::rainfall, 0x56B4E9, ChartDash::solid};
    case Component::flow: return {ComponentPanel::flows, 0x0072B2, ChartDash::solid};
    case Component::surfaceFlow: return {ComponentPanel::flows, 0xD55E00, ChartDash::dashed};
    case Component::groundFlow: return {ComponentPanel::flows, 0x009E73, ChartDash::dashDotted};
    case Component::surface: return {ComponentPanel::stores, 0xCC79A7, ChartDash::solid};
    case Component::ground: return {ComponentPanel::stores, 0xE69F00, ChartDash::dashed};
  }
  return {ComponentPanel::flows, 0x000000, ChartDash::solid};
}

std::string componentName(Component component, std::string_view groupSeparator) {
  // The divisor in the names of Qs and Qg is the one runComponents divides them by; change one and
  // the other must follow.
  const std::string seconds = groupedDigits(std::to_string(kSecondsPerMonth), groupSeparator);
  switch (component) {
    case Component::rainfall: return "Yağış";
    case Component::flow: return "Q";
    case Component::surfaceFlow: return "Qs/" + seconds;
    case Component::groundFlow: return "Qg/" + seconds;
    case Component::surface: return "S";
    case Component::ground: return "G";
  }
  return {};
}

std::string_view componentUnit(Component component) {
  switch (component) {
    case Component::rainfall: return "m3/m2/ay";
    case Component::flow:
    case Component::surfaceFlow:
    case Component::groundFlow: return "m³/sn";
    case Component::surface:
    case Component::ground: return "m³";
  }
  return {};
}

// Any row of the run will do: the replay starts at the run's first row, because a month's stores
// follow from the months before it.
RunComponents runComponents(const FlowRows& rows, std::size_t row, std::size_t shown) {
  const std::size_t run = rows.runOf(row);
  RunComponents out;
  out.run = run;
  out.firstMonth = rows.month(rows.runStart(run));
  const std::size_t end = std::min(rows.runEnd(run), shown);
  // Rows 12 to 23 with 15 shown give 3 months. With 10 shown, end falls before the start and the
  // unsigned subtraction would wrap to a huge count, so the run is left empty instead.
  const std::size_t months = end > rows.runStart(run) ? end - rows.runStart(run) : 0;
  for (std::vector<double>& series : out.values) series.reserve(months);
  const BasinInputs& inputs = rows.runInputs(run).basin;
  BasinState state = initialState(inputs);
  const auto seconds = static_cast<double>(kSecondsPerMonth);
  for (std::size_t r = rows.runStart(run); r < rows.runStart(run) + months; ++r) {
    const double rainfall = rows.rainfall(r);
    // Unrounded: the reported flow is the list's, and none of these.
    const MonthBalance b = unroundedBalance(state, inputs, rainfall);
    // This month's closing stores open the next, so no month may be skipped or taken out of order.
    state = BasinState{b.surface, b.ground};
    // Listed in the order of the Component enumerators, since of() indexes by their values. Each
    // series gets one value a month, which months() relies on when it counts the first one only.
    const std::array<double, kComponentCount> month = {
        rainfall,  b.flow,  b.surfaceOutflow / seconds, b.groundOutflow / seconds,
        b.surface, b.ground};
    for (std::size_t i = 0; i < kComponentCount; ++i) out.values[i].push_back(month[i]);
  }
  return out;
}

// Six significant digits on the chart, twelve (what the arithmetic holds)
// for screen readers, in the one form the worked month writes: plain from
// 1e-6 to below 1e15, else an exponent.
std::string componentValueText(double value, const ChartNumbers& numbers, bool shortValues) {
  if (!std::isfinite(value)) return "—";
  return significantNumber(value, shortValues ? 6 : 12, numbers);
}

std::string panelReadout(const RunComponents& components, ComponentPanel panel, std::int64_t month,
                         const ChartNumbers& numbers, bool shortValues) {
  std::string text;
  // at() does not check its index, so a month outside the run stops here. An empty run's
  // lastMonth() is firstMonth - 1, so no month gets past.
  if (month < components.firstMonth || month > components.lastMonth()) return text;
  for (Component component : kComponents) {
    if (componentStyle(component).panel != panel) continue;
    if (!text.empty()) text.append("; ");
    text.append(componentName(component, numbers.groupSeparator) + " " +
                componentValueText(components.at(component, month), numbers, shortValues) + " " +
                std::string(componentUnit(component)));
  }
  return text;
}

std::string componentsReadout(const RunComponents& components, std::int64_t month,
                              const ChartNumbers& numbers, bool shortValues) {
  std::string text = groupedCount(month) + ". ay:";
  bool first = true;
  for (ComponentPanel panel :
       {ComponentPanel::rainfall, ComponentPanel::flows, ComponentPanel::stores}) {
    const std::string part = panelReadout(components, panel, month, numbers, shortValues);
    if (part.empty()) continue;
    text.append(first ? " " : "; ").append(part);
    first = false;
  }
  return text;
}

std::string componentsSummary(const RunComponents& components, const ChartNumbers& numbers) {
  const auto months = static_cast<std::int64_t>(components.months());
  std::string text = runName(components.run) + ", " + groupedCount(months) + " ay";
  if (months == 0) return text;
  for (Component component : kComponents) {
    const std::vector<double>& values = components.of(component);
    // The highest value that is a number, and its month.
    std::size_t peak = values.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // peak == values.size() stands for none found yet. The strict comparison keeps the earliest
      // of equal peaks: 2, 5, 5 from month 1 gives index 1, reported as month 2.
      if (std::isfinite(values[i]) && (peak == values.size() || values[i] > values[peak])) {
        peak = i;
      }
    }
    text.append("; " + componentName(component, numbers.groupSeparator) + " en yüksek ");
    if (peak == values.size()) {
      text.append("—");
      continue;
    }
    text.append(componentValueText(values[peak], numbers, false) + " " +
                std::string(componentUnit(component)) + " (" +
                groupedCount(components.firstMonth + static_cast<std::int64_t>(peak)) + ". ay)");
  }
  text.append("; son ay, ");
  text.append(componentsReadout(components, components.lastMonth(), numbers, false));
  return text;
}

}  // namespace tolvaru
