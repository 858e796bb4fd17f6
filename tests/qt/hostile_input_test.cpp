#include "runs/run.h"
#include "tests/core/case_name.h"
#include "tests/qt/form1_fixture.h"

#include <QAction>
#include <QClipboard>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;

using testing::DialogScript;
using testing::Form1Test;

const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};
const QString kFirstLine = " 1. AY   için debi (m3/sn) =  0.038";

struct HostileCase {
  const char* name;
  const char* button;
  std::vector<std::string> fields;
  std::vector<std::optional<std::string>> answers;  // nullopt: Cancel
  int newLines;
  std::string message;  // the one message expected, or empty for none
};

std::vector<std::string> withField(int field, std::string value) {
  std::vector<std::string> fields = kSmallBasin;
  fields[static_cast<std::size_t>(field - 1)] = std::move(value);
  return fields;
}

std::string fieldMessage(const char* label) {
  return std::string("“") + label +
         "” alanındaki sayı çok büyük. Hesaplama durduruldu; listedeki satırlar korundu.";
}

const std::string kFlowMessage =
    "1. ay için debi hesaplanamadı: sayılar çok büyüdü. Hesaplama durduruldu; listedeki satırlar "
    "korundu.";
const std::string kFullMessage =
    "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 999.999 satır daha alabilir. "
    "İstenen "
    "ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.";

class HostileInputTest : public Form1Test, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileInputTest, GivesItsResultOrOneMessageAndKeepsEarlierLines) {
  const HostileCase& c = GetParam();
  // One line from an earlier run, which must survive whatever follows.
  for (std::size_t i = 0; i < kSmallBasin.size(); ++i) {
    form->setControlText("Text" + std::to_string(i + 1), kSmallBasin[i]);
  }
  script.add("1");
  click("Command1");
  ASSERT_EQ(lines(), QStringList({kFirstLine}));
  script.seen.clear();

  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    form->setControlText("Text" + std::to_string(i + 1), c.fields[i]);
  }
  for (const auto& answer : c.answers) {
    if (answer) {
      script.add(*answer);
    } else {
      script.cancel();
    }
  }
  if (!c.message.empty()) script.acknowledge();
  click(c.button);

  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(list()->rowCount(), 1 + c.newLines);
  EXPECT_EQ(list()->lineText(0), kFirstLine);
  std::vector<QString> messages;
  for (const auto& seen : script.seen) {
    if (seen.buttons == QStringList({"Tamam"})) messages.push_back(seen.label);
  }
  if (c.message.empty()) {
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  } else {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].toStdString(), c.message);
  }
}

// One case per row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, HostileInputTest,
    ::testing::Values(
        HostileCase{"AllEmpty", "Command1", {"", "", "", "", "", "", ""}, {"2"}, 2, ""},
        HostileCase{"Words", "Command1", {"alan", "yağış", "bir", "iki", "üç", "x", "y"}, {"2"}, 2, ""},
        HostileCase{"CommaDecimal", "Command1", withField(2, "0,25"), {"1"}, 1, ""},
        HostileCase{"LongTinyNumber", "Command1", withField(1, "0." + std::string(99'998, '0') + "1"),
                    {"1"}, 1, ""},
        HostileCase{"LongHugeNumber", "Command1", withField(1, std::string(100'000, '9')), {}, 0,
                    fieldMessage("Havza Alanı (km2)")},
        HostileCase{"InfiniteArea", "Command1", withField(1, "1e309"), {}, 0,
                    fieldMessage("Havza Alanı (km2)")},
        HostileCase{"InfiniteRainfall", "Command1", withField(2, "1e309"), {}, 0,
                    fieldMessage("Yağış (m3/m2/ay)")},
        HostileCase{"InfiniteCoefficient1", "Command1", withField(3, "1e309"), {}, 0,
                    fieldMessage("Katsayı1")},
        HostileCase{"InfiniteCoefficient2", "Command1", withField(4, "1e309"), {}, 0,
                    fieldMessage("Katsayı2")},
        HostileCase{"InfiniteCoefficient3", "Command1", withField(5, "1e309"), {}, 0,
                    fieldMessage("Katsayı3")},
        HostileCase{"InfiniteSurfaceStore", "Command1", withField(6, "1e309"), {}, 0,
                    fieldMessage("Başlangıçta yüzeyde depolanmış su miktarı")},
        HostileCase{"InfiniteGroundStore", "Command1", withField(7, "-1e309"), {}, 0,
                    fieldMessage("Başlangıçta yeraltında depolanmış su miktarı")},
        HostileCase{"InfiniteRainfallUnusedInVariableRun", "Command2", withField(2, "1e309"),
                    {"1", "0.1"}, 1, ""},
        HostileCase{"InfiniteRainfallAnswer", "Command2", kSmallBasin, {"2", "1e309"}, 0,
                    "1. ay için girilen yağış değeri çok büyük. Hesaplama durduruldu; listedeki "
                    "satırlar korundu."},
        HostileCase{"FlowOverflows", "Command1",
                    {"1e300", "1e300", "0.1", "0.1", "0.1", "0", "0"}, {"3"}, 0, kFlowMessage},
        HostileCase{"FlowNotANumber", "Command1", {"1e300", "1e300", "0", "0", "0", "0", "0"},
                    {"3"}, 0, kFlowMessage},
        HostileCase{"MonthsZero", "Command1", kSmallBasin, {"0"}, 0, ""},
        HostileCase{"MonthsNegative", "Command1", kSmallBasin, {"-5"}, 0, ""},
        HostileCase{"MonthsFraction", "Command1", kSmallBasin, {"2.5"}, 2, ""},
        HostileCase{"MonthsWord", "Command1", kSmallBasin, {"abc"}, 0, ""},
        HostileCase{"MonthsCancelled", "Command2", kSmallBasin, {std::nullopt}, 0, ""},
        HostileCase{"MonthsTrillion", "Command1", kSmallBasin, {"1e12"}, 0, kFullMessage},
        HostileCase{"MonthsInfinite", "Command2", kSmallBasin, {"1e309"}, 0, kFullMessage}),
    testing::CaseName());
// clang-format on

TEST_F(Form1Test, RunsUntilTheListIsFullThenSaySo) {
  for (std::size_t i = 0; i < kSmallBasin.size(); ++i) {
    form->setControlText("Text" + std::to_string(i + 1), kSmallBasin[i]);
  }
  script.add("600000");
  click("Command1");
  script.add("400000");
  click("Command1");
  ASSERT_EQ(list()->rowCount(), static_cast<int>(kListCapacity));
  EXPECT_EQ(list()->lineText(600'000), kFirstLine);
  script.seen.clear();
  script.add("1");
  script.acknowledge();
  click("Command1");
  ASSERT_EQ(script.seen.size(), 2u);
  EXPECT_EQ(script.seen[1].label.toStdString(),
            "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 0 satır daha alabilir. "
            "İstenen ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.");
  EXPECT_EQ(list()->rowCount(), static_cast<int>(kListCapacity));
  EXPECT_EQ(list()->lineText(0), kFirstLine);
  EXPECT_TRUE(form->isVisible());

  // "Tümünü kopyala" of the full list: every row, the two runs' months in turn.
  listAction("Tümünü kopyala")->trigger();
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_EQ(copied.size(), static_cast<int>(kListCapacity));
  EXPECT_EQ(copied.front(), kFirstLine);
  EXPECT_EQ(copied[599'999], list()->lineText(599'999));
  EXPECT_TRUE(copied[599'999].startsWith(" 600000. AY"));
  EXPECT_EQ(copied[600'000], kFirstLine);
  EXPECT_TRUE(copied.back().startsWith(" 400000. AY"));
}

}  // namespace
}  // namespace tolvaru
