#include "runtime/field_cue.h"

#include "runtime/numbers.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvaru {
namespace {

using testing::PrintTo;

struct CueCase {
  const char* name;
  std::string text;
  std::string cue;
};

class FieldCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(FieldCueTest, SaysHowAFieldNotReadWholeIsRead) {
  EXPECT_EQ(fieldCue(GetParam().text), GetParam().cue);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldCueTest,
    ::testing::Values(
        // Read whole, or empty: nothing to say.
        CueCase{"Empty", "", ""}, CueCase{"Blanks", "  \t", ""}, CueCase{"Decimal", "0.5", ""},
        CueCase{"BlanksInside", "1 5", ""}, CueCase{"Hex", "&H1F", ""},
        CueCase{"Negative", "-2.5e3", ""},
        // A decimal comma, with the text that would be read whole.
        CueCase{"Comma", "0,5", "“0,5” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.5"},
        CueCase{"CommaAfterDigits", "12,75",
                "“12,75” 12 olarak okunur; ondalık ayırıcı nokta olmalı: 12.75"},
        CueCase{"NegativeComma", " -0,25 ",
                "“ -0,25 ” 0 olarak okunur; ondalık ayırıcı nokta olmalı: -0.25"},
        // A comma whose replacement would not help, and other leftovers.
        CueCase{"TwoCommas", "1,5,5", "“1,5,5” 1 olarak okunur."},
        CueCase{"GroupedThousands", "1.000,5", "“1.000,5” 1 olarak okunur."},
        CueCase{"Word", "abc", "“abc” 0 olarak okunur."},
        CueCase{"TrailingUnit", "25 km2", "“25 km2” 25 olarak okunur."},
        CueCase{"CarriageReturn", "7\r", "“7\r” 7 olarak okunur."},
        CueCase{"FullWidthDigits", "１２", "“１２” 0 olarak okunur."},
        CueCase{"Turkish", "yağış", "“yağış” 0 olarak okunur."},
        CueCase{"LongTextIsCut", std::string(30, '9') + "x",
                "“" + std::string(24, '9') + "…” 1e+30 olarak okunur."},
        CueCase{"CutKeepsLetters", std::string(23, 'a') + "ğğ",
                "“" + std::string(23, 'a') + "ğ…” 0 olarak okunur."}),
    testing::CaseName());

// The cue's advice holds for exactly the blanks the reader steps over, found
// here by reading rather than from the reader's list: "1?2" reads 12 when it
// skips the "?".
TEST(FieldCue, TreatsAsBlankExactlyWhatTheReaderSkips) {
  int skipped = 0;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string c(1, static_cast<char>(byte));
    if (readNumber("1" + c + "2") == 12) {
      ++skipped;
      EXPECT_EQ(fieldCue(c + c), "") << byte;
      EXPECT_EQ(fieldCue(c + "0" + c + ",5" + c),
                "“" + c + "0" + c + ",5" + c +
                    "” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0" + c + ".5")
          << byte;
    } else if (!readNumberPrefix(c).whole) {
      EXPECT_NE(fieldCue(c), "") << byte;
    }
  }
  EXPECT_GE(skipped, 1);
}

}  // namespace
}  // namespace tolvaru
