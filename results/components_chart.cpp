#include "results/components_chart.h"

#include "results/chart_ticks.h"
#include "runtime/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaru {
namespace {

constexpr double kMargin = 8;
constexpr double kGap = 4;
constexpr double kTitleLines = 1.5;   // a panel's title line and the space under it
constexpr double kTickSpacing = 1.5;  // lines between value ticks, at least
constexpr int kMostTicks = 6;
// The panels' shares of the height the plots take, from the top.
constexpr std::array<double, kComponentPanelCount> kPanelShares = {0.24, 0.40, 0.36};
constexpr double kBarShare = 0.7;     // of a month's slot, where a month is wide enough for a bar
constexpr double kLeastBarSlot = 3;   // standard pixels: narrower slots share bars by pixel column
constexpr double kBarSampleSize = 8;  // the legend's box for the bars, standard pixels

// The panel's title and unit.
std::string_view panelTitle(ComponentPanel panel) {
  switch (panel) {
    case ComponentPanel::rainfall: return "Yağış";
    case ComponentPanel::flows: return "Debi";
    case ComponentPanel::stores: return "Depolar";
  }
  return {};
}

std::string_view panelUnit(ComponentPanel panel) {
  switch (panel) {
    case ComponentPanel::rainfall: return "m3/m2/ay";
    case ComponentPanel::flows: return "m³/sn";
    case ComponentPanel::stores: return "m³";
  }
  return {};
}

struct Range {
  double low = 0;  // the axes start at zero
  double high = 0;
};

// The values' range, zero included; values that are no number are left out,
// and one range of a single value is widened to a unit.
Range rangeOf(const RunComponents& components, ComponentPanel panel) {
  Range range;
  for (Component component : kComponents) {
    if (componentStyle(component).panel != panel) continue;
    for (const double v : components.of(component)) {
      if (!std::isfinite(v)) continue;
      range.low = std::min(range.low, v);
      range.high = std::max(range.high, v);
    }
  }
  if (range.high == range.low) range.high = range.low + 1;
  return range;
}

// Points one at a time, kept at most four per pixel column (first, lowest,
// highest, last), as decimate() keeps them, without holding them all.
class ColumnPoints {
 public:
  explicit ColumnPoints(std::vector<ChartPoint>& out) : out_(out) {}
  void add(ChartPoint p) {
    const double column = std::floor(p.x);
    if (count_ > 0 && column != column_) flush();
    if (count_ == 0) {
      column_ = column;
      first_ = lowest_ = highest_ = p;
      lowestAt_ = highestAt_ = 0;
    }
    if (p.y > lowest_.y) {  // pixels grow downwards
      lowest_ = p;
      lowestAt_ = count_;
    }
    if (p.y < highest_.y) {
      highest_ = p;
      highestAt_ = count_;
    }
    last_ = p;
    ++count_;
  }
  void flush() {
    if (count_ == 0) return;
    out_.push_back(first_);
    const bool lowFirst = lowestAt_ < highestAt_;
    const std::array<std::pair<ChartPoint, std::size_t>, 2> middle = {
        lowFirst ? std::pair{lowest_, lowestAt_} : std::pair{highest_, highestAt_},
        lowFirst ? std::pair{highest_, highestAt_} : std::pair{lowest_, lowestAt_}};
    std::size_t at = 0;
    for (const auto& [point, index] : middle) {
      if (index != at) out_.push_back(point);
      at = index;
    }
    if (count_ - 1 != at) out_.push_back(last_);
    count_ = 0;
  }

 private:
  std::vector<ChartPoint>& out_;
  double column_ = 0;
  ChartPoint first_{}, lowest_{}, highest_{}, last_{};
  std::size_t lowestAt_ = 0, highestAt_ = 0, count_ = 0;
};

}  // namespace

double ComponentsLayout::xOfMonth(std::int64_t month) const {
  const auto count = static_cast<double>(std::max<std::int64_t>(1, lastMonth - firstMonth + 1));
  return left + (static_cast<double>(month - firstMonth) + 0.5) / count * width;
}

std::int64_t ComponentsLayout::monthAt(double x) const {
  const auto count = static_cast<double>(std::max<std::int64_t>(1, lastMonth - firstMonth + 1));
  const double slot = std::floor((x - left) / width * count);
  if (!(slot >= 0)) return firstMonth;
  if (slot >= count - 1) return lastMonth;
  return firstMonth + static_cast<std::int64_t>(slot);
}

bool ComponentsLayout::inPlots(double x, double y) const {
  return std::any_of(panels.begin(), panels.end(), [&](const ComponentsPanelLayout& p) {
    return x >= p.plot.left && x <= p.plot.left + p.plot.width && y >= p.plot.top &&
           y <= p.plot.top + p.plot.height;
  });
}

ComponentsLayout layoutComponents(const RunComponents& components, double width, double height,
                                  const ChartMetrics& measured, const ChartNumbers& numbers,
                                  double scale) {
  ComponentsLayout layout;
  // Lines a whole number of standard pixels apart, as the hydrograph's.
  ChartMetrics metrics = measured;
  metrics.lineHeight = std::max(1.0, std::ceil(measured.lineHeight / scale - 1e-9)) * scale;
  const double line = metrics.lineHeight;
  layout.lineHeight = line;
  layout.firstMonth = components.firstMonth;
  layout.lastMonth = std::max(components.firstMonth, components.lastMonth());
  const double margin = kMargin * scale;
  const double gap = kGap * scale;
  const double under = line * 2.5;  // month labels and title
  // Each title's line, and above the second and third half a line more, for
  // the lowest tick label of the panel above.
  const double between = line / 2 + gap;
  const double titles =
      kComponentPanelCount * line * kTitleLines + (kComponentPanelCount - 1) * between;
  const double plots = std::max(30.0, height - 2 * margin - under - titles);

  // The axes first: their widest label sets the plots' left edge.
  std::array<ValueAxis, kComponentPanelCount> axes;
  std::array<double, kComponentPanelCount> heights{};
  double widestLabel = 0;
  for (std::size_t i = 0; i < kComponentPanelCount; ++i) {
    const auto panel = static_cast<ComponentPanel>(i);
    heights[i] = std::max(10.0, plots * kPanelShares[i]);
    const int most = std::clamp(
        static_cast<int>(std::floor(heights[i] / (line * kTickSpacing))) + 1, 2, kMostTicks);
    const Range range = rangeOf(components, panel);
    axes[i] = valueAxis(range.low, range.high, most, numbers);
    for (const std::string& label : axes[i].labels) {
      widestLabel = std::max(widestLabel, metrics.widthOf(label));
    }
  }
  const std::string lastLabel =
      groupedDigits(std::to_string(layout.lastMonth), numbers.groupSeparator);
  layout.left = margin + widestLabel + gap;
  const double right = width - std::max(margin, metrics.widthOf(lastLabel) / 2 + gap);
  layout.width = std::max(10.0, right - layout.left);

  double top = margin;
  for (std::size_t i = 0; i < kComponentPanelCount; ++i) {
    const auto which = static_cast<ComponentPanel>(i);
    ComponentsPanelLayout& panel = layout.panels[i];
    const ValueAxis& axis = axes[i];
    panel.panel = which;
    if (i > 0) top += between;
    panel.titleBox = ChartRect{gap, top, width - 2 * gap, line};
    panel.plot = ChartRect{layout.left, top + line * kTitleLines, layout.width, heights[i]};
    top = panel.plot.top + panel.plot.height;
    const std::string name(panelTitle(which));
    const std::string unit(panelUnit(which));
    panel.title = name + " (" + unit + ")";
    if (axis.exponent != 0) {
      panel.titleBefore = name + " (×10";
      panel.exponent = (axis.exponent < 0 ? "−" : "") + std::to_string(std::abs(axis.exponent));
      panel.titleAfter = " " + unit + ")";
      panel.title = panel.titleBefore + "^" + panel.exponent + panel.titleAfter;
    }
    // The rainfall's axis grows downwards, from the top, so that its bars hang.
    const ChartRect& p = panel.plot;
    const double span = axis.high / 2 - axis.low / 2;  // halves, so that no difference overflows
    const bool hanging = which == ComponentPanel::rainfall;
    const auto yOf = [&p, &axis, span, hanging](double v) {
      const double share = hanging ? (v / 2 - axis.low / 2) / span : (axis.high / 2 - v / 2) / span;
      return p.top + share * p.height;
    };
    panel.zeroY = yOf(0);
    for (std::size_t t = 0; t < axis.values.size(); ++t) {
      panel.ticks.push_back(ChartTick{yOf(axis.values[t]), axis.labels[t]});
    }

    // The legend on the title's line, from its right end.
    const double sample = legendSampleLength(scale);
    double x = width - margin;
    std::vector<ComponentLegendEntry> entries;
    for (auto it = kComponents.rbegin(); it != kComponents.rend(); ++it) {
      const ComponentStyle style = componentStyle(*it);
      if (style.panel != which) continue;
      const std::string text = componentName(*it, numbers.groupSeparator);
      const double textWidth = metrics.widthOf(text);
      x -= textWidth;
      ComponentLegendEntry entry{{}, {}, style.rgb, style.dash, false, ChartText{}};
      entry.name = ChartText{ChartRect{x, panel.titleBox.top, textWidth, line}, text};
      const double y = panel.titleBox.top + line / 2;
      const bool bar = which == ComponentPanel::rainfall;
      const double length = bar ? kBarSampleSize * scale : sample;
      x -= gap + length;
      entry.bar = bar;
      entry.sampleFrom = ChartPoint{x, y};
      entry.sampleTo = ChartPoint{x + length, y};
      x -= 3 * gap;
      entries.insert(entries.begin(), entry);
    }
    panel.legend = std::move(entries);

    if (hanging) {
      const std::vector<double>& rain = components.of(Component::rainfall);
      const double slot = p.width / static_cast<double>(std::max<std::size_t>(1, rain.size()));
      if (slot >= kLeastBarSlot * scale) {
        for (std::size_t m = 0; m < rain.size(); ++m) {
          if (!std::isfinite(rain[m])) continue;
          const double y = yOf(rain[m]);
          const double x0 = layout.xOfMonth(components.firstMonth + static_cast<std::int64_t>(m)) -
                            slot * kBarShare / 2;
          layout.bars.push_back(
              ChartRect{x0, std::min(y, panel.zeroY), slot * kBarShare, std::abs(y - panel.zeroY)});
        }
      } else {
        // One bar per pixel column, as deep as the deepest month in it.
        double column = -1;
        for (std::size_t m = 0; m < rain.size(); ++m) {
          if (!std::isfinite(rain[m])) continue;
          const double at =
              std::floor(layout.xOfMonth(components.firstMonth + static_cast<std::int64_t>(m)));
          const double y = yOf(rain[m]);
          if (layout.bars.empty() || at != column) {
            column = at;
            layout.bars.push_back(ChartRect{at, panel.zeroY, 1, 0});
          }
          ChartRect& bar = layout.bars.back();
          const double lowEdge = std::max(bar.top + bar.height, std::max(y, panel.zeroY));
          bar.top = std::min(bar.top, std::min(y, panel.zeroY));
          bar.height = lowEdge - bar.top;
        }
      }
      continue;
    }
    for (Component component : kComponents) {
      const ComponentStyle style = componentStyle(component);
      if (style.panel != which) continue;
      ComponentLine out{component, style.rgb, style.dash, {}};
      std::int64_t month = components.firstMonth;
      std::vector<ChartPoint> piece;
      ColumnPoints columns(piece);
      for (const double v : components.of(component)) {
        const std::int64_t at = month++;
        if (!std::isfinite(v)) {  // the line breaks, and goes on after it
          columns.flush();
          if (!piece.empty()) out.pieces.push_back(std::move(piece));
          piece.clear();
          continue;
        }
        columns.add(ChartPoint{layout.xOfMonth(at), yOf(v)});
      }
      columns.flush();
      if (!piece.empty()) out.pieces.push_back(std::move(piece));
      panel.lines.push_back(std::move(out));
    }
  }

  const double monthLabelWidth = metrics.widthOf(lastLabel) + 2 * margin;
  const int mostMonthTicks = std::max(2, static_cast<int>(layout.width / monthLabelWidth));
  for (std::int64_t m : monthTickValues(layout.firstMonth, layout.lastMonth, mostMonthTicks)) {
    layout.monthTicks.push_back(
        ChartTick{layout.xOfMonth(m), groupedDigits(std::to_string(m), numbers.groupSeparator)});
  }
  return layout;
}

}  // namespace tolvaru
