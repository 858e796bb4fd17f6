#include "runtime/control_box.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace tolvaru {

void PrintTo(const PixelBox& box, std::ostream* out) {
  *out << "{" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << "}";
}

namespace {

// Labels in each position a label takes against the control it names. At
// 96 DPI a pixel is 15 twips; at 144 DPI, 10.
constexpr std::array<ControlEntry, 9> kControls = {{
    // Reaches 20 pixels into the field to its right.
    {"Name", ControlKind::label, "Ad :", 0, 0, 1500, 300, FontRole::standard, "Field"},
    {"Field", ControlKind::textBox, "", 1200, 0, 1500, 300, FontRole::standard},
    // Reaches 20 pixels into the list below it.
    {"Heading", ControlKind::label, "Sonuçlar", 0, 600, 3000, 600, FontRole::heading, "Rows"},
    {"Rows", ControlKind::listBox, "", 0, 900, 3000, 1500, FontRole::standard},
    // Names nothing, over the list.
    {"Note", ControlKind::label, "Not", 0, 2250, 1500, 300, FontRole::standard},
    // Ends 20 pixels short of the button to its right.
    {"Beside", ControlKind::label, "Git :", 1500, 3450, 1500, 300, FontRole::standard, "Go"},
    {"Go", ControlKind::button, "Git", 3300, 3450, 1500, 300, FontRole::standard},
    // Lies within the field it names, neither left of it nor above it.
    {"Inside", ControlKind::label, "İç", 1500, 4500, 1500, 600, FontRole::standard, "Outer"},
    {"Outer", ControlKind::textBox, "", 0, 4200, 3000, 600, FontRole::standard},
}};
const FormTable kForm{"Boxes", "Kutular", 5000, 6000, kControls, {}, nullptr, {}};

TEST(ControlBox, ALabelEndsWhereTheControlItNamesBegins) {
  struct Case {
    const char* name;
    std::size_t control;
    int dpi;
    PixelBox box;
  };
  const Case cases[] = {
      {"a label left of its field ends at the field", 0, 96, {0, 0, 80, 20}},
      {"the field keeps its box", 1, 96, {80, 0, 180, 20}},
      {"a label above its list ends at the list", 2, 96, {0, 40, 200, 60}},
      {"the list keeps its box", 3, 96, {0, 60, 200, 160}},
      {"a label naming nothing keeps its box", 4, 96, {0, 150, 100, 170}},
      {"a label short of its control keeps its box", 5, 96, {100, 230, 200, 250}},
      {"a label within its control keeps its box", 7, 96, {100, 300, 200, 340}},
      {"trimmed at a larger DPI, to the right", 0, 144, {0, 0, 120, 30}},
      {"trimmed at a larger DPI, below", 2, 144, {0, 60, 300, 90}},
      {"a control at a larger DPI", 3, 144, {0, 90, 300, 240}},
  };
  for (const Case& c : cases) EXPECT_EQ(controlBox(kForm, c.control, c.dpi), c.box) << c.name;
}

TEST(ControlBox, TheTableBoxIsNeverTrimmed) {
  EXPECT_EQ(tableBox(kControls[0], 96), (PixelBox{0, 0, 100, 20}));
  EXPECT_EQ(tableBox(kControls[2], 144), (PixelBox{0, 60, 300, 120}));
  const PixelBox box = tableBox(kControls[3], 96);
  EXPECT_EQ(box.width(), 200);
  EXPECT_EQ(box.height(), 100);
}

}  // namespace
}  // namespace tolvaru
