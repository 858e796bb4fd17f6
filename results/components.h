#pragma once

#include "results/chart_geometry.h"
#include "results/flow_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// "Bileşenleri göster": a run's rainfall, flows and stores month by month,
// recomputed from what the run was run with by the model's own month
// balance (the one its lines and its water balance come from).

inline constexpr std::string_view kComponentsTitle = "Havza Modeli – Bileşenler";
inline constexpr std::string_view kComponentsName = "Bileşenler";
inline constexpr std::string_view kComponentsClearedText =
    "Liste temizlendi; gösterilecek bir hesaplama kalmadı.";

// The series, in the order the readout and the description name them.
enum class Component { rainfall, flow, surfaceFlow, groundFlow, surface, ground };
inline constexpr std::size_t kComponentCount = 6;
inline constexpr std::array<Component, kComponentCount> kComponents = {
    Component::rainfall,   Component::flow,    Component::surfaceFlow,
    Component::groundFlow, Component::surface, Component::ground};

// The window's panels, from the top: the rainfall's bars hanging from the
// top, the flows in m³/sn, the stores in m³.
enum class ComponentPanel { rainfall, flows, stores };
inline constexpr std::size_t kComponentPanelCount = 3;

struct ComponentStyle {
  ComponentPanel panel;
  std::uint32_t rgb;  // 0xRRGGBB
  ChartDash dash;
};
ComponentStyle componentStyle(Component component);

// "Yağış", "Q", "Qs/2.678.400" (the seconds of a month grouped by
// `groupSeparator`), "Qg/2.678.400", "S", "G".
std::string componentName(Component component, std::string_view groupSeparator);
// "m3/m2/ay", "m³/sn", "m³".
std::string_view componentUnit(Component component);

// One run's series: Yağış (m3/m2/ay); Q, Qs / 2.678.400 and Qg / 2.678.400
// (m³/sn, unrounded); S and G (m³), each month from `firstMonth` on.
struct RunComponents {
  std::size_t run = 0;
  std::int64_t firstMonth = 1;
  std::array<std::vector<double>, kComponentCount> values;  // by Component

  const std::vector<double>& of(Component component) const {
    return values[static_cast<std::size_t>(component)];
  }
  std::size_t months() const { return values[0].size(); }
  std::int64_t lastMonth() const { return firstMonth + static_cast<std::int64_t>(months()) - 1; }
  // The value of `component` at `month`; the month must be one of the run's.
  double at(Component component, std::int64_t month) const {
    return of(component)[static_cast<std::size_t>(month - firstMonth)];
  }
};

// The run that `row` belongs to, its months up to the last of the first
// `shown` rows (those the list shows).
RunComponents runComponents(const FlowRows& rows, std::size_t row, std::size_t shown);

// A value as the readout writes it: in full ("1500000"), or, drawn
// (`shortValues`), in at most six significant digits, grouped; "—" for a
// value that is no number.
std::string componentValueText(double value, const ChartNumbers& numbers, bool shortValues);

// A panel's part of the readout at `month`: "Yağış 0,1 m3/m2/ay", or
// "S 1.500.000 m³; G 150.000 m³".
std::string panelReadout(const RunComponents& components, ComponentPanel panel, std::int64_t month,
                         const ChartNumbers& numbers, bool shortValues);
// "3. ay: Yağış 0,1 m3/m2/ay; Q … m³/sn; …; S 1.500.000 m³; G 150.000 m³".
std::string componentsReadout(const RunComponents& components, std::int64_t month,
                              const ChartNumbers& numbers, bool shortValues);

// For screen readers: "1. hesaplama, 3 ay (1–3. ay)", then each series'
// highest value and its month ("Q en yüksek 0.11 m³/sn (3. ay)"), then its
// values in the last month.
std::string componentsSummary(const RunComponents& components, const ChartNumbers& numbers);

}  // namespace tolvaru
