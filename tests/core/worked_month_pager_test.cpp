#include "results/worked_month_pager.h"

#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tolvaru {
namespace {

using testing::PrintTo;
using C = WorkedMonthControl;
using Focus = std::optional<WorkedMonthControl>;

const NumberFormat kTurkish{",", "."};
const RunInputs kSmallBasin{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
const std::string kTitle(kWorkedMonthTitle);

// Appends `months` months, unpublished, to the list's last run, or to a new
// run when `newRun`, as a run appends them.
void appendMonths(ResultList& list, std::size_t months, bool newRun) {
  if (newRun) list.startRun(kSmallBasin);
  const std::int64_t first =
      newRun || list.size() == 0 ? 1 : list.rows().month(list.size() - 1) + 1;
  for (std::size_t i = 0; i < months; ++i) {
    list.append(first + static_cast<std::int64_t>(i), 0.1 * static_cast<double>(i + 1), 0.1);
  }
}

std::array<bool, 3> buttons(const WorkedMonthPager& pager) {
  return {pager.enabled(C::previous), pager.enabled(C::next), pager.enabled(C::copy)};
}

using Change = std::function<PagerChange(ResultList&, WorkedMonthPager&, Focus)>;

// Months appended (to a new run when `newRun`), then published.
Change publishing(std::size_t months, bool newRun) {
  return [months, newRun](ResultList& list, WorkedMonthPager& pager, Focus focused) {
    appendMonths(list, months, newRun);
    list.publish();
    return pager.rowsPublished(focused);
  };
}

PagerChange clearing(ResultList& list, WorkedMonthPager& pager, Focus focused) {
  list.clear();
  return pager.rowsCleared(focused);
}

// A run of `months` whose first `published` the list shows, the worked
// month opened on row `shown`; then one change to the list, with the focus
// on a control, and what the pager says of it.
struct ListChange {
  const char* name;
  std::size_t months;
  std::size_t published;
  std::size_t shown;
  Change change;
  Focus focused;
  Focus focus;  // where the pager sends the focus
  bool monthChanged;
  std::array<bool, 3> enabled;  // Önceki, Sonraki, Kopyala
  std::string title;
};

class WorkedMonthPagerListChange : public ::testing::TestWithParam<ListChange> {};

TEST_P(WorkedMonthPagerListChange, ButtonsFocusAndTitleFollowTheList) {
  const ListChange& c = GetParam();
  ResultList list;
  appendMonths(list, c.published, true);
  list.publish();
  appendMonths(list, c.months - c.published, false);
  WorkedMonthPager pager(list);
  const PagerChange opened = pager.show(c.shown, kTurkish);
  EXPECT_EQ(opened.focus, C::text);  // the window opens to be read
  EXPECT_TRUE(opened.monthChanged);
  const std::string textBefore = pager.text("\n");

  const PagerChange said = c.change(list, pager, c.focused);
  EXPECT_EQ(said.focus, c.focus);
  EXPECT_EQ(said.monthChanged, c.monthChanged);
  EXPECT_EQ(buttons(pager), c.enabled);
  EXPECT_EQ(pager.title(), c.title);
  if (!c.monthChanged) {
    EXPECT_EQ(pager.text("\n"), textBefore);  // the text read stays
  }
}

const std::string k2 = kTitle + " – 1. hesaplama, 2. ay";
const std::string k3 = kTitle + " – 1. hesaplama, 3. ay";
const Focus kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Changes, WorkedMonthPagerListChange,
                         ::testing::Values(
                             // clang-format off
        ListChange{"TheRunShowsTheMonthAfter", 3, 2, 1, publishing(1, false), C::previous,
                   kNone, false, {true, true, true}, k2},
        ListChange{"TheRunsEndIsShown", 3, 2, 1, publishing(0, false), C::text,
                   kNone, false, {true, true, true}, k2},
        ListChange{"TheRunGrowsFromItsFirstMonth", 1, 1, 0, publishing(2, false),
                   C::next, kNone, false, {false, true, true}, kTitle + " – 1. hesaplama, 1. ay"},
        ListChange{"RowsShownPastTheNextMonth", 4, 2, 0, publishing(0, false),
                   C::next, kNone, false, {false, true, true}, kTitle + " – 1. hesaplama, 1. ay"},
        ListChange{"TheShownRunEndedAndTheNextRunIsShown", 3, 3, 2,
                   publishing(2, true), C::next, C::text, false, {true, false, true}, k3},
        ListChange{"TheShownRunEndedWithTheFocusInTheText", 3, 3, 2,
                   publishing(2, true), C::text, kNone, false, {true, false, true}, k3},
        ListChange{"ClearedWithTheFocusOnSonraki", 3, 3, 1, clearing, C::next, C::text,
                   true, {false, false, false}, kTitle},
        ListChange{"ClearedWithTheFocusOnKopyala", 3, 3, 1, clearing, C::copy, C::text,
                   true, {false, false, false}, kTitle},
        ListChange{"ClearedWithTheFocusInTheText", 3, 3, 1, clearing, C::text, kNone, true,
                   {false, false, false}, kTitle},
        ListChange{"ClearedWithTheFocusInAnotherWindow", 3, 3, 1, clearing, kNone, kNone,
                   true, {false, false, false}, kTitle}),
                         // clang-format on
                         testing::CaseName());

// After a clearing, new rows show no month: the pager says nothing of them.
TEST(WorkedMonthPager, RowsAfterAClearingShowNoMonth) {
  ResultList list;
  appendMonths(list, 3, true);
  list.publish();
  WorkedMonthPager pager(list);
  pager.show(2, kTurkish);
  list.clear();
  pager.rowsCleared(C::text);
  EXPECT_EQ(pager.text("\n"), kWorkedMonthClearedText);
  EXPECT_EQ(pager.copied("\n"), std::nullopt);
  EXPECT_EQ(pager.accessibleName(), kWorkedMonthName);
  appendMonths(list, 3, true);
  list.publish();
  const PagerChange said = pager.rowsPublished(C::text);
  EXPECT_FALSE(said.monthChanged);
  EXPECT_EQ(said.focus, std::nullopt);
  EXPECT_EQ(pager.row(), std::nullopt);
  EXPECT_EQ(buttons(pager), (std::array<bool, 3>{false, false, false}));
}

// A press of Önceki or Sonraki with the focus on a control: the month it
// goes to, and the focus, which leaves a button greyed by the press for the
// text before the button greys.
struct Step {
  const char* name;
  std::size_t shown;
  bool forward;
  Focus focused;
  std::optional<std::size_t> row;  // after the press
  Focus focus;
  bool monthChanged;
  std::string accessibleName;  // the text's name after the press
};

class WorkedMonthPagerStep : public ::testing::TestWithParam<Step> {};

TEST_P(WorkedMonthPagerStep, GoesToTheMonthAndMovesTheFocusOffAGreyedButton) {
  const Step& s = GetParam();
  ResultList list;
  appendMonths(list, 3, true);
  appendMonths(list, 2, true);
  list.publish();
  WorkedMonthPager pager(list);
  pager.show(s.shown, kTurkish);
  const PagerChange said = pager.step(s.forward, s.focused);
  EXPECT_EQ(pager.row(), s.row);
  EXPECT_EQ(said.focus, s.focus);
  EXPECT_EQ(said.monthChanged, s.monthChanged);
  EXPECT_EQ(pager.accessibleName(), s.accessibleName);
  EXPECT_EQ(pager.text("\n").substr(0, pager.text("\n").find(" (")),
            s.accessibleName.substr(std::string(kWorkedMonthName).size() + 2));
}

const std::string kName(kWorkedMonthName);

INSTANTIATE_TEST_SUITE_P(
    Presses, WorkedMonthPagerStep,
    ::testing::Values(Step{"SonrakiIntoTheRunsLastMonth", 1, true, C::next, 2u, C::text, true,
                           kName + ", 1. hesaplama, 3. ay"},
                      Step{"SonrakiWithTheFocusOnKopyala", 1, true, C::copy, 2u, std::nullopt, true,
                           kName + ", 1. hesaplama, 3. ay"},
                      Step{"SonrakiClickedFromAnotherWindow", 1, true, std::nullopt, 2u,
                           std::nullopt, true, kName + ", 1. hesaplama, 3. ay"},
                      Step{"SonrakiWithinTheRun", 0, true, C::next, 1u, std::nullopt, true,
                           kName + ", 1. hesaplama, 2. ay"},
                      Step{"OncekiIntoTheRunsFirstMonth", 1, false, C::previous, 0u, C::text, true,
                           kName + ", 1. hesaplama, 1. ay"},
                      Step{"OncekiIntoTheSecondRunsFirst", 4, false, C::previous, 3u, C::text, true,
                           kName + ", 2. hesaplama, 1. ay"},
                      Step{"SonrakiAtTheRunsLastMonth", 2, true, C::text, 2u, std::nullopt, false,
                           kName + ", 1. hesaplama, 3. ay"},
                      Step{"OncekiAtTheSecondRunsFirst", 3, false, C::text, 3u, std::nullopt, false,
                           kName + ", 2. hesaplama, 1. ay"}),
    testing::CaseName());

TEST(WorkedMonthPager, CopiesTheTextShownInTheLineEndsAsked) {
  ResultList list;
  appendMonths(list, 3, true);
  list.publish();
  WorkedMonthPager pager(list);
  pager.show(2, kTurkish);
  const WorkedMonth month = workedMonth(list.rows(), 2, 3, kTurkish);
  EXPECT_EQ(pager.copied("\r\n"), joinedLines(month.lines, "\r\n"));
  EXPECT_EQ(pager.text("\n"), joinedLines(month.lines, "\n"));
  // A row the list does not show is no month.
  appendMonths(list, 1, false);
  pager.show(3, kTurkish);
  EXPECT_EQ(pager.row(), std::nullopt);
  EXPECT_EQ(pager.text("\n"), kWorkedMonthClearedText);
}

// A window's focus named by its place among the controls, as each platform
// asks it; a focus outside them (or none) is none of them.
TEST(WorkedMonthPager, TheFocusIsNamedByItsPlaceAmongTheControls) {
  const std::array<int, 4> handles{11, 12, 13, 14};
  EXPECT_EQ(controlOf(handles, 11), C::text);
  EXPECT_EQ(controlOf(handles, 13), C::next);
  EXPECT_EQ(controlOf(handles, 14), C::copy);
  EXPECT_EQ(controlOf(handles, 15), std::nullopt);
  EXPECT_EQ(controlOf(handles, 0), std::nullopt);
}

}  // namespace
}  // namespace tolvaru
