#pragma once

#include "model/basin.h"

#include <array>
#include <string_view>

namespace tolvaru {

// What a run was run with, as the results keep it: its rainfall mode and
// the seven inputs as read.
struct RunInputs {
  bool variableRainfall = false;
  BasinInputs basin{};
};

// How the results name a run's rainfall: the same every month, or asked month by month.
inline constexpr std::string_view kConstantRainfallName = "sabit";
inline constexpr std::string_view kVariableRainfallName = "değişken";

// The captions of the labels beside the input fields, in field order: the
// form shows them, a run's messages name a field by its label, and the
// results' tables and legends head the inputs with them.
inline constexpr std::array<std::string_view, kInputCount> kInputLabels = {
    "Havza Alanı  (km2) :",
    " Yağış (m3/m2/ay) :",
    "Katsayı1 :",
    "Katsayı2 :",
    "Katsayı3 :",
    "Başlangıçta yüzeyde depolanmış su miktarı :",
    "Başlangıçta yeraltında depolanmış su miktarı :",
};

}  // namespace tolvaru
