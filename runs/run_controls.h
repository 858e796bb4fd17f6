#pragma once

#include <array>
#include <string_view>

namespace tolvaru {

// The controls a run reads and writes, by their names in the form: the
// seven input fields in reading order and the results list.
inline constexpr std::string_view kAreaField = "Text1";
inline constexpr std::string_view kRainfallField = "Text2";
inline constexpr std::string_view kCoefficient1Field = "Text3";
inline constexpr std::string_view kCoefficient2Field = "Text4";
inline constexpr std::string_view kCoefficient3Field = "Text5";
inline constexpr std::string_view kSurfaceStoreField = "Text6";
inline constexpr std::string_view kGroundStoreField = "Text7";
inline constexpr std::string_view kResultsList = "List1";

inline constexpr std::array<std::string_view, 7> kInputFields = {
    kAreaField,         kRainfallField,     kCoefficient1Field, kCoefficient2Field,
    kCoefficient3Field, kSurfaceStoreField, kGroundStoreField};

}  // namespace tolvaru
