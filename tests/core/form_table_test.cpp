/*
 * Checks the lookups over a form's constant table, the result lists built from its list controls,
 * and the conversion of twips to pixels. Most tests use a small form declared here, with gaps left
 * for the failing lookups; others check that Form1's own table is consistent. Control names
 * resolve to indexes, and the label, focus and list lookups work with those indexes. An optional
 * lookup that finds nothing gives kNoControl or null, whereas controlIndex and FormLists::named
 * stop the process.
 */
#include "runtime/form_table.h"

#include "results/commands.h"
#include "results/form_lists.h"

#include "runs/run_controls.h"
#include "tests/core/case_name.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tolvaru {
namespace {

using testing::PrintTo;

// Both do nothing; they are two functions so that a test can tell by address which one a lookup
// returned.
void noop(FormHost&) {}
void other(FormHost&) {}

// A small form whose first control is a label, with a font role missing.
constexpr std::array<ControlEntry, 4> kSmallControls = {{
    {"Caption", ControlKind::label, "Alan :", 0, 0, 600, 255, FontRole::heading, "Field"},
    {"Field", ControlKind::textBox, "", 700, 0, 735, 285, FontRole::standard},
    {"Go", ControlKind::button, "Git", 0, 400, 900, 375, FontRole::standard},
    {"Rows", ControlKind::listBox, "", 0, 900, 900, 900, FontRole::standard},
}};
constexpr std::array<FontEntry, 2> kSmallFonts = {{
    {FontRole::standard, "", 0.0, 400, false, false, true, {}},
    {FontRole::heading, "MS Sans Serif", 9.75, 700, true, true, false, {255, 0, 0}},
}};
constexpr std::array<ClickHandler, 2> kSmallClicks = {{{"Go", noop}, {"Elsewhere", other}}};
// Named handlers are a table apart from the clicks: they are found by their own name and need no
// control.
constexpr std::array<NamedHandler, 1> kSmallNamed = {{{"Yap", other}}};
const FormTable kSmall{"Small",     "Küçük", 2000,         2000,       kSmallControls,
                       kSmallFonts, nullptr, kSmallClicks, kSmallNamed};

TEST(FormTable, FindsControlsByName) {
  EXPECT_EQ(findControl(kSmall, "Caption"), 0u);
  EXPECT_EQ(findControl(kSmall, "Rows"), 3u);
  EXPECT_EQ(findControl(kSmall, "rows"), kNoControl);  // names are exact
  EXPECT_EQ(findControl(kSmall, ""), kNoControl);
  EXPECT_EQ(controlIndex(kSmall, "Field"), 1u);
}

TEST(FormTableDeathTest, AnUnknownNameStopsAndNamesItself) {
  // The threadsafe style runs the death test in a freshly started process instead of continuing
  // from a plain fork, which matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second argument is matched against what the dying process writes to standard error, so
  // both the form's and the missing control's names must appear there.
  EXPECT_DEATH(controlIndex(kSmall, "Text8"), "Small has no control named \"Text8\"");
  EXPECT_DEATH(controlIndex(form1(), "List2"), "Form1 has no control named \"List2\"");
}

TEST(FormLists, KeepOneListForEachListControlAndPublishThemAll) {
  FormLists lists(kSmall);
  EXPECT_EQ(lists.at(0), nullptr);  // a label
  EXPECT_EQ(lists.at(1), nullptr);  // a text box
  // The index is that of the control in the form, not a count of lists, so the only list is at 3.
  // An index past the table gives null, as does a control of another kind.
  EXPECT_EQ(lists.at(99), nullptr);
  ASSERT_NE(lists.at(3), nullptr);
  // Both ways reach the same object, so a row appended through the name is seen through the index.
  EXPECT_EQ(&lists.named("Rows"), lists.at(3));
  lists.named("Rows").append(1, 0.5, 0);
  EXPECT_EQ(lists.at(3)->published(), 0u);  // appended, not yet shown
  lists.publish();
  EXPECT_EQ(lists.at(3)->published(), 1u);
}

TEST(FormListsDeathTest, ANameThatIsNoListStopsAndNamesItself) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const FormLists lists(kSmall);
  // The two failures differ: "Field" is a control but not a list, while "Nowhere" already fails in
  // the search for the control.
  EXPECT_DEATH(lists.named("Field"), "Small has no list named \"Field\"");
  EXPECT_DEATH(lists.named("Nowhere"), "Small has no control named \"Nowhere\"");
}

TEST(FormTable, LooksUpFontsHandlersFocusAndLabels) {
  ASSERT_NE(fontFor(kSmall, FontRole::heading), nullptr);
  EXPECT_EQ(fontFor(kSmall, FontRole::heading)->face, "MS Sans Serif");
  // The small form has no title entry, and the lookup gives null rather than falling back to
  // another role.
  EXPECT_EQ(fontFor(kSmall, FontRole::title), nullptr);
  EXPECT_EQ(clickHandler(kSmall, "Go"), &noop);
  EXPECT_EQ(clickHandler(kSmall, "Field"), nullptr);
  EXPECT_EQ(namedHandler(kSmall, "Yap"), &other);
  EXPECT_EQ(namedHandler(kSmall, "Go"), nullptr);  // a click's control is no handler's name
  EXPECT_EQ(firstFocusControl(kSmall), 1u);        // the label before it never takes the focus
  // labelledControl goes from a label to the control it names and labelOf goes back: label 0 gives
  // field 1, and field 1 gives label 0.
  EXPECT_EQ(labelledControl(kSmall, 0), 1u);
  EXPECT_EQ(labelledControl(kSmall, 1), kNoControl);  // not a label
  EXPECT_EQ(labelledControl(kSmall, 99), kNoControl);
  EXPECT_EQ(labelOf(kSmall, 1), 0u);
  EXPECT_EQ(labelOf(kSmall, 2), kNoControl);
}

// Each command that runs a handler of the form finds it in Form1's table.
TEST(FormTable, Form1HasTheHandlerOfEveryCommandThatRunsOne) {
  ResultList list;
  list.append(1, 0.1, 0.1);
  list.publish();
  CommandContext context{list, 0};
  context.clipboardHasText = true;
  int named = 0;
  for (const Command& command : commands(CommandMenu::resultsList)) {
    const std::optional<ListEffect> effect = performListCommand(command, context);
    // The pointer refers into effect, so it is valid only within this pass of the loop. Commands
    // with no effect, or with one of another kind, are skipped.
    const auto* handler = effect ? std::get_if<effect::RunFormHandler>(&*effect) : nullptr;
    if (handler == nullptr) continue;
    ++named;
    EXPECT_NE(namedHandler(form1(), handler->name), nullptr) << command.caption;
  }
  // Without this count the test would pass even if no command produced a handler effect.
  EXPECT_EQ(named, 1);
  EXPECT_EQ(namedHandler(form1(), kPasteRainfallCaption), &pastedRainfallRun);
}

TEST(FormTable, Form1LabelsNameEveryFieldAndTheList) {
  const FormTable& form = form1();
  for (std::string_view field : kInputFields) {
    SCOPED_TRACE(std::string(field));
    const std::size_t label = labelOf(form, controlIndex(form, field));
    // Fatal, because the next line uses the result as an index and kNoControl is not one.
    ASSERT_NE(label, kNoControl);
    EXPECT_EQ(form.controls[label].kind, ControlKind::label);
  }
  EXPECT_EQ(form.controls[labelOf(form, controlIndex(form, kResultsList))].caption, "SONUÇLAR");
  EXPECT_EQ(form.controls[firstFocusControl(form)].name, "Command1");
  for (const ClickHandler& click : form.clicks) {
    // controlIndex stops the process on an unknown name, so this also proves that each click entry
    // names an existing control.
    EXPECT_EQ(form.controls[controlIndex(form, click.control)].kind, ControlKind::button);
  }
}

struct PixelCase {
  const char* name;
  int twips;
  int dpi;
  int pixels;
};

class TwipsToPixelsTest : public ::testing::TestWithParam<PixelCase> {};

// An inch has 1440 twips, so pixels are twips × dpi / 1440: 3855 at 144 DPI is 385.5, which
// becomes 386, and -3855 becomes -386. In the NoOverflow case the product is 384,000,000,000,
// beyond 32 bits, although the result fits.
TEST_P(TwipsToPixelsTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(twipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwipsToPixelsTest,
    ::testing::Values(PixelCase{"ClientWidthAt96", 8190, 96, 546},
                      PixelCase{"ClientHeightAt96", 4470, 96, 298},
                      PixelCase{"BelowHalfAt96", 7, 96, 0}, PixelCase{"HalfAt96", 8, 96, 1},
                      PixelCase{"ExactHalfAt144", 3855, 144, 386},
                      PixelCase{"At120", 1440, 120, 120}, PixelCase{"At192", 4215, 192, 562},
                      PixelCase{"Zero", 0, 144, 0}, PixelCase{"NegativeHalf", -3855, 144, -386},
                      PixelCase{"NoOverflow", 2'000'000'000, 192, 266'666'667}),
    testing::CaseName());

}  // namespace
}  // namespace tolvaru
