#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru::testing {

// What a user may type that the program must take calmly: the fields, the
// button pressed and the answers to its prompts, with what follows (the
// lines the press adds and the one message it shows, if any). One table,
// run against the scripted form (tests/core) and against the real window
// (tests/qt), each time after an earlier run whose line must stay.
struct HostileCase {
  const char* name;
  std::string_view button;
  std::vector<std::string> fields;  // Text1 to Text7
  // One per prompt, in order (nullopt: İptal): the press asks exactly these.
  std::vector<std::optional<std::string>> answers;
  std::size_t newLines;
  std::string message;  // the one message expected, or empty for none
};

// The earlier run: these fields, one month, this line.
inline const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};
inline const std::string kEarlierLine = " 1. AY   için debi (m3/sn) =  0.038";

inline const std::vector<HostileCase>& hostileCases() {
  const auto withField = [](std::size_t field, std::string value) {
    std::vector<std::string> fields = kSmallBasin;
    fields[field - 1] = std::move(value);
    return fields;
  };
  const auto fieldMessage = [](std::string_view label) {
    return "“" + std::string(label) +
           "” alanındaki sayı çok büyük. Hesaplama durduruldu; listedeki satırlar korundu.";
  };
  const auto flowMessage = [](int month) {
    return std::to_string(month) +
           ". ay için debi hesaplanamadı: sayılar çok büyüdü. Hesaplama durduruldu; listedeki "
           "satırlar korundu.";
  };
  const std::string full =
      "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 999.999 satır daha alabilir. "
      "İstenen ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.";
  const std::string area = "Havza Alanı (km2)";
  const std::string ground = "Başlangıçta yeraltında depolanmış su miktarı";
  // One case per row.
  // clang-format off
  static const std::vector<HostileCase> cases = {
      {"AllEmpty", "Command1", {"", "", "", "", "", "", ""}, {"2"}, 2, ""},
      {"Words", "Command1", {"alan", "yağış", "bir", "iki", "üç", "x", "y"}, {"2"}, 2, ""},
      {"CommaDecimal", "Command1", withField(2, "0,25"), {"1"}, 1, ""},
      {"LongTinyNumber", "Command1", withField(1, "0." + std::string(99'998, '0') + "1"), {"1"}, 1, ""},
      {"LongHugeNumber", "Command1", withField(1, std::string(100'000, '9')), {}, 0, fieldMessage(area)},
      {"InfiniteArea", "Command1", withField(1, "1e309"), {}, 0, fieldMessage(area)},
      {"InfiniteRainfall", "Command1", withField(2, "1e309"), {}, 0, fieldMessage("Yağış (m3/m2/ay)")},
      {"InfiniteCoefficient1", "Command1", withField(3, "1e309"), {}, 0, fieldMessage("Katsayı1")},
      {"InfiniteCoefficient2", "Command1", withField(4, "1e309"), {}, 0, fieldMessage("Katsayı2")},
      {"InfiniteCoefficient3", "Command1", withField(5, "1e309"), {}, 0, fieldMessage("Katsayı3")},
      {"InfiniteCoefficient3InAVariableRun", "Command2", withField(5, "1e309"), {}, 0,
       fieldMessage("Katsayı3")},
      {"InfiniteSurfaceStore", "Command1", withField(6, "1e309"), {}, 0,
       fieldMessage("Başlangıçta yüzeyde depolanmış su miktarı")},
      {"InfiniteGroundStore", "Command1", withField(7, "-1e309"), {}, 0, fieldMessage(ground)},
      {"InfiniteGroundStoreInAVariableRun", "Command2", withField(7, "1e309"), {}, 0,
       fieldMessage(ground)},
      {"InfiniteRainfallUnusedInVariableRun", "Command2", withField(2, "1e309"), {"1", "0.1"}, 1, ""},
      {"InfiniteRainfallAnswer", "Command2", kSmallBasin, {"2", "1e309"}, 0,
       "1. ay için girilen yağış değeri çok büyük. Hesaplama durduruldu; listedeki satırlar korundu."},
      // Area × rainfall overflows in the first month.
      {"FlowOverflows", "Command1", {"1e300", "1e300", "0.1", "0.1", "0.1", "0", "0"}, {"3"}, 0,
       flowMessage(1)},
      // Surface storage passes the largest double in the second month.
      {"FlowOverflowsInTheSecondMonth", "Command1", {"1e301", "1", "0.1", "0.1", "0.1", "1.7e308", "0"},
       {"10"}, 1, flowMessage(2)},
      // An infinite store times a zero coefficient is not a number.
      {"FlowNotANumber", "Command1", {"1e300", "1e300", "0", "0", "0", "0", "0"}, {"3"}, 0,
       flowMessage(1)},
      {"MonthsZero", "Command1", kSmallBasin, {"0"}, 0, ""},
      {"MonthsNegative", "Command1", kSmallBasin, {"-5"}, 0, ""},
      {"MonthsBelowOne", "Command1", kSmallBasin, {"0.99"}, 0, ""},
      {"MonthsFraction", "Command1", kSmallBasin, {"2.5"}, 2, ""},
      {"MonthsHex", "Command1", kSmallBasin, {"&H3"}, 3, ""},
      {"MonthsWord", "Command1", kSmallBasin, {"abc"}, 0, ""},
      {"MonthsEmpty", "Command1", kSmallBasin, {""}, 0, ""},
      {"MonthsCancelled", "Command2", kSmallBasin, {std::nullopt}, 0, ""},
      {"MonthsCancelledInAConstantRun", "Command1", kSmallBasin, {std::nullopt}, 0, ""},
      {"MonthsNegativeInfinity", "Command1", kSmallBasin, {"-1e309"}, 0, ""},
      {"MonthsTrillion", "Command1", kSmallBasin, {"1e12"}, 0, full},
      {"MonthsInfinite", "Command2", kSmallBasin, {"1e309"}, 0, full},
  };
  // clang-format on
  return cases;
}

}  // namespace tolvaru::testing
