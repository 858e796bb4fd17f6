/*
 * Checks the commands behind the results list, chart and components menus: their captions and
 * letters, when they are enabled, and what performing them gives. Most tests follow one path: fill
 * a ResultList, describe the window in a CommandContext, look a command up by caption, and pass
 * both to performListCommand or performChartCommand. What comes back is an optional effect, a
 * value that says what to do, so the tests inspect it without a window or a real clipboard. The
 * context refers to the list as it stands, so rows must be published before a command that needs
 * them is tried.
 */
#include "results/commands.h"

#include "model/basin.h"
#include "results/table_text.h"
#include "tests/core/menu_letters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

// The flows written out in the copy test, 0.038, 0.076 and 0.115 m3/sn, follow from these inputs
// with a rainfall of 0.1 a month. Changing a number here changes those texts.
const RunInputs kSmallBasin{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};

// A list showing `months` rows of one constant run of the small basin.
void fill(ResultList& list, int months) {
  // The order matters: the run is started before its months are appended, and the rows count as
  // shown only after publish().
  list.startRun(kSmallBasin);
  BasinState state = initialState(kSmallBasin.basin);
  for (int m = 1; m <= months; ++m) {
    // The state carries over from month to month, which is why equal rainfall still gives a rising
    // flow. One stepMonth call per month, in order, keeps month numbers and flows in step.
    list.append(m, stepMonth(state, kSmallBasin.basin, 0.1), 0.1);
  }
  list.publish();
}

const Command& listCommand(std::string_view caption) {
  // An unknown caption is recorded as a failure naming it, and the menu's first command stands in,
  // so the calling test goes on without dereferencing null.
  const Command* command = findCommand(CommandMenu::resultsList, caption);
  EXPECT_NE(command, nullptr) << caption;
  return command != nullptr ? *command : commands(CommandMenu::resultsList)[0];
}

// Each entry is flattened to one string of caption, separator note and shortcut, so a single
// comparison pins captions, order, separators and shortcuts, and a failure prints the whole menu.
TEST(Commands, MenusHoldTheirEntriesInOrderWithCtrlCForTheFirstCopy) {
  std::vector<std::string> list;
  for (const Command& c : commands(CommandMenu::resultsList)) {
    std::string entry(c.caption);
    if (c.separatorBefore) entry.append(" (after a separator)");
    if (!c.shortcut.empty()) entry.append(" ").append(c.shortcut);
    list.push_back(entry);
  }
  EXPECT_EQ(list,
            (std::vector<std::string>{
                "Kopyala Ctrl+C", "Tümünü kopyala", "Tablo olarak kopyala", "Su bütçesini kopyala",
                "Ayın hesabını göster", "Hidrografı göster", "Bileşenleri göster",
                "Panodaki yağışlarla hesapla", "Listeyi temizle (after a separator)"}));
  // A fatal check, because the lines after it index entries 0 and 1.
  ASSERT_EQ(commands(CommandMenu::chart).size(), 2u);
  EXPECT_EQ(commands(CommandMenu::chart)[0].caption, "Resmi kopyala");
  EXPECT_EQ(commands(CommandMenu::chart)[0].shortcut, "Ctrl+C");
  EXPECT_EQ(commands(CommandMenu::chart)[1].caption, "Deneme");
  EXPECT_EQ(menuText(commands(CommandMenu::chart)[1]), "&Deneme");
  // Lookup is by menu as well as caption: "Kopyala" exists in the results list's menu but must not
  // be found through the chart's.
  EXPECT_EQ(findCommand(CommandMenu::chart, "Kopyala"), nullptr);
  ASSERT_EQ(commands(CommandMenu::components).size(), 1u);
  EXPECT_EQ(commands(CommandMenu::components)[0].caption, "Resmi kopyala");
  EXPECT_EQ(commands(CommandMenu::components)[0].shortcut, "Ctrl+C");
}

// Every entry of each menu is picked by a letter of its caption, no two
// entries of a menu by the same letter in either case.
TEST(Commands, EveryEntryHasItsOwnLetterInItsMenu) {
  for (CommandMenu menu : {CommandMenu::resultsList, CommandMenu::chart, CommandMenu::components}) {
    // A fresh set for each menu, so two menus may share a letter while two entries of one menu may
    // not.
    std::set<std::string> letters;
    for (const Command& c : commands(menu)) {
      // Reads the marked text back into caption, number of marks and marked letter. This ties
      // menuText to the command's own fields instead of to a second list of expected texts.
      const testing::MenuItemText shown = testing::readMenuItemText(menuText(c));
      EXPECT_EQ(shown.caption, c.caption);
      EXPECT_EQ(shown.marks, 1) << menuText(c);
      EXPECT_EQ(shown.mnemonic, c.mnemonic) << c.caption;
      // Letters are folded before insertion, so a capital and its small form count as the same
      // key. insert() reports false in `second` when the letter is already there.
      EXPECT_TRUE(letters.insert(testing::foldedLetter(c.mnemonic)).second)
          << c.caption << ": " << c.mnemonic << " is taken";
    }
  }
}

// A literal "&" must be doubled or it would itself mark a letter: "Kar & Yağış" with the letter Y
// becomes "Kar && &Yağış". The second command has a letter of more than one byte in UTF-8, so the
// mark has to go before the whole letter and reading it back must return all its bytes.
TEST(Commands, MenuTextMarksTheLetterAndDoublesAnAmpersand) {
  const Command command{"Kar & Yağış", "Y", "", CommandNeeds::nothing, false, false, ListAction{}};
  EXPECT_EQ(menuText(command), "Kar && &Yağış");
  const Command turkish{"Su bütçesi", "ü", "", CommandNeeds::nothing, false, false, ListAction{}};
  EXPECT_EQ(menuText(turkish), "Su b&ütçesi");
  EXPECT_EQ(testing::readMenuItemText(menuText(turkish)).mnemonic, "ü");
}

// Each command's enabling rule in each state of the list.
TEST(Commands, AreEnabledOnlyWhereTheyHaveWhatTheyNeed) {
  // `rows` is what the list holds and `published` what it shows; the two differ only in the state
  // where rows are held but not yet shown. `selected` counts from 0, so 3 is just past the end of
  // three shown rows.
  struct State {
    const char* name;
    int rows;
    int published;
    std::optional<std::size_t> selected;
    bool running;
    bool clipboardText = false;
  };
  const State states[] = {
      {"empty", 0, 0, std::nullopt, false},
      {"rows, no selection", 3, 3, std::nullopt, false},
      {"a selection", 3, 3, 1, false},
      {"a selection, during a run", 3, 3, 1, true},
      {"rows held, not yet shown", 3, 0, std::nullopt, false},
      {"a selection past the rows shown", 3, 3, 3, false},
      {"empty, text on the clipboard", 0, 0, std::nullopt, false, true},
      {"a selection, text on the clipboard, during a run", 3, 3, 1, true, true},
  };
  // Enabled in each state above, in the same order.
  const std::vector<std::pair<std::string_view, std::vector<bool>>> expected = {
      {kCopyLineCaption, {false, false, true, true, false, false, false, true}},
      {kCopyAllCaption, {false, true, true, true, false, true, false, true}},
      {kCopyTableCaption, {false, true, true, true, false, true, false, true}},
      {kCopyBalanceCaption, {false, false, true, true, false, false, false, true}},
      {kShowWorkedMonthCaption, {false, false, true, true, false, false, false, true}},
      {kShowHydrographCaption, {false, true, true, true, false, true, false, true}},
      {kShowComponentsCaption, {false, false, true, true, false, false, false, true}},
      {kPasteRainfallCaption, {false, false, false, false, false, false, true, false}},
      {kClearListCaption, {false, true, true, false, false, true, false, false}},
  };
  // The index s picks both the state and the column of `expected`, so a new state needs a new
  // value in each command's row. The columns show the rules: a selection counts only within the
  // shown rows, clearing and pasting are refused during a run, and pasting needs clipboard text
  // but no rows.
  for (std::size_t s = 0; s < std::size(states); ++s) {
    const State& state = states[s];
    ResultList list;
    if (state.published > 0) fill(list, state.published);
    // Appends the rows beyond the published ones without publishing them. With 3 rows and 0
    // published, months 1 to 3 are added here and fill() is skipped; where the two counts are
    // equal the loop does nothing.
    for (int m = state.published + 1; m <= state.rows; ++m) list.append(m, 0.1, 0.1);
    CommandContext context{list, state.selected, state.running};
    context.clipboardHasText = state.clipboardText;
    for (const auto& [caption, enabledIn] : expected) {
      EXPECT_EQ(enabled(listCommand(caption), context), enabledIn[s])
          << caption << ", " << state.name;
    }
  }
  // Unlike the list's copies, copying the chart's picture does not depend on rows: it is enabled
  // even for an empty list.
  ResultList empty;
  EXPECT_TRUE(enabled(commands(CommandMenu::chart)[0], CommandContext{empty, std::nullopt}));
}

// The kind of effect a command had, by name, or "none" when it had none.
template <class Effect>
std::string kindOf(const std::optional<Effect>& effect) {
  // Serves the effects of both performers. std::visit needs a call for each alternative of the
  // variant it is given, so a new kind of effect must get a lambda here before the tests compile;
  // lambdas for kinds that a variant lacks are simply not chosen.
  if (!effect) return "none";
  return std::visit(Overloaded{
                        [](const effect::Copy&) { return "copy"; },
                        [](const effect::Ask&) { return "ask"; },
                        [](const effect::OpenHydrograph&) { return "open the chart"; },
                        [](const effect::OpenWorkedMonth&) { return "open the worked month"; },
                        [](const effect::OpenComponents&) { return "open the components"; },
                        [](const effect::RunFormHandler&) { return "run a handler"; },
                        [](const effect::ToggleTrial&) { return "toggle the trial"; },
                    },
                    *effect);
}

// The items a list's command placed on the clipboard; none for another effect.
std::vector<ClipboardItem> copiedBy(const std::optional<ListEffect>& effect) {
  // Gives null both for an empty optional and for another kind of effect, so either ends in an
  // empty vector. The items are returned by value, so they outlive the temporary effect that
  // callers pass in.
  const auto* copy = effect ? std::get_if<effect::Copy>(&*effect) : nullptr;
  return copy != nullptr ? copy->items : std::vector<ClipboardItem>{};
}

// The bytes are produced by itemBytes at this call, not when the command was performed, which the
// test of a changed list relies on. "(none)" tells a missing format apart from an empty text.
std::string textOf(const std::vector<ClipboardItem>& items, ClipboardFormat format) {
  for (const ClipboardItem& item : items) {
    if (item.format == format) return itemBytes(item);
  }
  return "(none)";
}

// Each command of each menu, enabled, has its one kind of effect, and the
// other menu's performer gives none for it.
TEST(Commands, EachCommandHasItsKindOfEffect) {
  ResultList list;
  fill(list, 3);
  // Row 1 is selected, no run is going on, and text and panel are present, so no command is held
  // back by its enabling rule and a "none" can only come from the wrong performer.
  CommandContext context{list, 1};
  context.clipboardHasText = true;
  context.trialPanel = true;
  const std::vector<std::pair<std::string_view, std::string>> listKinds = {
      {kCopyLineCaption, "copy"},
      {kCopyAllCaption, "copy"},
      {kCopyTableCaption, "copy"},
      {kCopyBalanceCaption, "copy"},
      {kShowWorkedMonthCaption, "open the worked month"},
      {kShowHydrographCaption, "open the chart"},
      {kShowComponentsCaption, "open the components"},
      {kPasteRainfallCaption, "run a handler"},
      {kClearListCaption, "ask"},
  };
  // Makes a command added to the menu without an expected kind fail here instead of going
  // untested.
  ASSERT_EQ(commands(CommandMenu::resultsList).size(), listKinds.size());
  for (const auto& [caption, kind] : listKinds) {
    EXPECT_EQ(kindOf(performListCommand(listCommand(caption), context)), kind) << caption;
    EXPECT_EQ(kindOf(performChartCommand(listCommand(caption), context)), "none") << caption;
  }
  for (const auto& [caption, kind] :
       {std::pair<std::string_view, std::string>{kCopyPictureCaption, "copy"},
        {kTrialCaption, "toggle the trial"}}) {
    const Command& command = *findCommand(CommandMenu::chart, caption);
    EXPECT_EQ(kindOf(performChartCommand(command, context)), kind) << caption;
    EXPECT_EQ(kindOf(performListCommand(command, context)), "none") << caption;
  }
}

TEST(Commands, CopiesPutTheirTextAndTablesOnTheClipboard) {
  ResultList list;
  fill(list, 3);
  // Row 2 is the third month. The decimal comma goes to the table and balance texts; the copied
  // lines keep the dot of the list, as in "0.115".
  const CommandContext context{list, 2, false, ",", "\r\n"};

  const auto line = copiedBy(performListCommand(listCommand(kCopyLineCaption), context));
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(textOf(line, ClipboardFormat::text), " 3. AY   için debi (m3/sn) =  0.115");

  // The line end stands between lines and not after the last one.
  EXPECT_EQ(textOf(copiedBy(performListCommand(listCommand(kCopyAllCaption), context)),
                   ClipboardFormat::text),
            " 1. AY   için debi (m3/sn) =  0.038\r\n 2. AY   için debi (m3/sn) =  0.076\r\n"
            " 3. AY   için debi (m3/sn) =  0.115");

  const auto table = copiedBy(performListCommand(listCommand(kCopyTableCaption), context));
  ASSERT_EQ(table.size(), 3u);
  // The expected contents come from the table functions themselves, so this checks which rows and
  // separators the command hands over, not the layout. SYLK takes no separators, and HTML takes
  // the decimal one but no line end.
  EXPECT_EQ(textOf(table, ClipboardFormat::text),
            resultsTableText(list.rows(), kInputLabels, ",", "\r\n"));
  EXPECT_EQ(textOf(table, ClipboardFormat::sylk), resultsTableSylk(list.rows(), kInputLabels));
  EXPECT_EQ(textOf(table, ClipboardFormat::html), resultsTableHtml(list.rows(), kInputLabels, ","));

  const auto balance = copiedBy(performListCommand(listCommand(kCopyBalanceCaption), context));
  EXPECT_EQ(textOf(balance, ClipboardFormat::text), runBalanceText(list.rows(), 2, ",", "\r\n"));
  EXPECT_EQ(textOf(balance, ClipboardFormat::sylk), runBalanceSylk(list.rows(), 2));
  EXPECT_EQ(textOf(balance, ClipboardFormat::html), runBalanceHtml(list.rows(), 2, ","));
}

// A copy whose items say they hold their data writes what was copied,
// whatever the list holds by the time the platform writes it.
TEST(Commands, TheWaterBalanceCopyWritesTheRunAsCopiedAfterTheListChanged) {
  ResultList list;
  fill(list, 3);
  // Taken while the list still holds the three months. The list is later cleared and filled with
  // five, so an item that read it only when written would give a longer balance and differ from
  // these.
  const std::string text = runBalanceText(list.rows(), 1, ",", "\r\n");
  const std::string sylk = runBalanceSylk(list.rows(), 1);
  const std::string html = runBalanceHtml(list.rows(), 1, ",");
  const auto balance = copiedBy(performListCommand(listCommand(kCopyBalanceCaption),
                                                   CommandContext{list, 1, false, ",", "\r\n"}));
  ASSERT_EQ(balance.size(), 3u);
  for (const ClipboardItem& item : balance) EXPECT_TRUE(item.holdsItsData);
  list.clear();
  fill(list, 5);
  EXPECT_EQ(textOf(balance, ClipboardFormat::text), text);
  EXPECT_EQ(textOf(balance, ClipboardFormat::sylk), sylk);
  EXPECT_EQ(textOf(balance, ClipboardFormat::html), html);
}

// Both table copies add HTML while their table has at most 65,536 rows
// (the copy of the list: three rows of headers and the blank row, a row per
// run and per month; the water balance: its headers and a row per month),
// and only text and SYLK above.
TEST(Commands, TheTableCopiesAddHtmlUpTo65536RowsAndNotAbove) {
  ASSERT_EQ(kHtmlTableMostRows, 65'536u);
  struct Case {
    std::string_view command;
    int months;
    bool html;
  };
  // Each pair sits on either side of the limit. List copy: 65,532 months + 1 run row + 3 top rows
  // = 65,536, so HTML is added; one month more gives 65,537 and it is left out. Water balance:
  // 65,535 months + 1 header row = 65,536, and again one more is too many.
  for (const Case& c :
       {Case{kCopyTableCaption, 65'532, true}, Case{kCopyTableCaption, 65'533, false},
        Case{kCopyBalanceCaption, 65'535, true}, Case{kCopyBalanceCaption, 65'536, false}}) {
    ResultList list;
    fill(list, c.months);
    const auto copy = copiedBy(
        performListCommand(listCommand(c.command), CommandContext{list, 0, false, ",", "\n"}));
    std::vector<ClipboardFormat> formats;
    for (const ClipboardItem& item : copy) formats.push_back(item.format);
    std::vector<ClipboardFormat> expected = {ClipboardFormat::text, ClipboardFormat::sylk};
    if (c.html) expected.push_back(ClipboardFormat::html);
    // Compares whole vectors, so the order of the formats, text, SYLK, then HTML, is pinned along
    // with their presence.
    EXPECT_EQ(formats, expected) << c.command << ", " << c.months << " months";
    if (!c.html) continue;
    // The table written has exactly the rows counted.
    const std::string html = textOf(copy, ClipboardFormat::html);
    std::size_t rows = 0;
    // Each search starts one character past the last match, so no row is counted twice. Only a
    // bare "<tr>" matches; a row tag with attributes would not be counted.
    for (std::size_t at = html.find("<tr>"); at != std::string::npos;
         at = html.find("<tr>", at + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, kHtmlTableMostRows) << c.command;
  }
}

// The picture is a figure; "Deneme" toggles only in a window with a panel.
TEST(Commands, ThePictureIsAFigureAndTheTrialTogglesOnlyWithAPanel) {
  ResultList list;
  fill(list, 1);
  const std::optional<ChartEffect> picture =
      performChartCommand(commands(CommandMenu::chart)[0], CommandContext{list, std::nullopt});
  // Checked fatally first, since std::get on another alternative would throw. The same guard
  // stands before the later uses of std::get.
  ASSERT_TRUE(picture && std::holds_alternative<effect::Copy>(*picture));
  const std::vector<ClipboardItem>& items = std::get<effect::Copy>(*picture).items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].format, ClipboardFormat::figure);
  const Command& trial = *findCommand(CommandMenu::chart, kTrialCaption);
  // The context's trialPanel is left at its default here, and the trial command then gives no
  // effect; setting that one flag below is enough to make it toggle.
  EXPECT_EQ(kindOf(performChartCommand(trial, CommandContext{list, std::nullopt})), "none");
  CommandContext withPanel{list, std::nullopt};
  withPanel.trialPanel = true;
  EXPECT_EQ(kindOf(performChartCommand(trial, withPanel)), "toggle the trial");
}

// The worked month opens on the selected row, its numbers in the system's
// format, and only with a row selected.
TEST(Commands, TheWorkedMonthOpensForTheSelectedRowInTheSystemsFormat) {
  ResultList list;
  fill(list, 3);
  CommandContext context{list, 2, false, ","};
  // Two different separators, so an effect that mixed up the decimal and the group separator would
  // be noticed.
  context.groupSeparator = ".";
  const std::optional<ListEffect> month =
      performListCommand(listCommand(kShowWorkedMonthCaption), context);
  ASSERT_TRUE(month && std::holds_alternative<effect::OpenWorkedMonth>(*month));
  const auto& open = std::get<effect::OpenWorkedMonth>(*month);
  EXPECT_EQ(open.row, 2u);
  EXPECT_EQ(open.numbers.decimalSeparator, ",");
  EXPECT_EQ(open.numbers.groupSeparator, ".");
  EXPECT_EQ(kindOf(performListCommand(listCommand(kShowWorkedMonthCaption),
                                      CommandContext{list, std::nullopt})),
            "none");
}

// The components open on the selected row's run, and only with a row selected.
TEST(Commands, TheComponentsOpenForTheSelectedRow) {
  ResultList list;
  fill(list, 3);
  const std::optional<ListEffect> opened =
      performListCommand(listCommand(kShowComponentsCaption), CommandContext{list, 1});
  ASSERT_TRUE(opened && std::holds_alternative<effect::OpenComponents>(*opened));
  EXPECT_EQ(std::get<effect::OpenComponents>(*opened).row, 1u);
  EXPECT_EQ(kindOf(performListCommand(listCommand(kShowComponentsCaption),
                                      CommandContext{list, std::nullopt})),
            "none");
}

// The effect carries a handler's name, not a function, and that name is the caption itself.
// Changing the caption therefore changes the name the form has to know.
TEST(Commands, ThePastedRainfallRunIsAHandlerOfTheFormNamedByItsCaption) {
  ResultList list;
  fill(list, 1);
  CommandContext context{list, std::nullopt};
  context.clipboardHasText = true;
  const std::optional<ListEffect> paste =
      performListCommand(listCommand(kPasteRainfallCaption), context);
  ASSERT_TRUE(paste && std::holds_alternative<effect::RunFormHandler>(*paste));
  EXPECT_EQ(std::get<effect::RunFormHandler>(*paste).name, "Panodaki yağışlarla hesapla");
}

TEST(Commands, ClearingAsksWithTheGroupedCountAndClearsOnlyWhenConfirmed) {
  ResultList list;
  // More than 999 rows, so that the count in the question needs a group separator: 1234 is written
  // "1.234".
  fill(list, 1234);
  const std::optional<ListEffect> clear =
      performListCommand(listCommand(kClearListCaption), CommandContext{list, std::nullopt});
  ASSERT_TRUE(clear && std::holds_alternative<effect::Ask>(*clear));
  const effect::Ask& ask = std::get<effect::Ask>(*clear);
  EXPECT_EQ(ask.question, "Listedeki 1.234 satır silinsin mi?");
  EXPECT_EQ(list.size(), 1234u);  // asking changes nothing
  ASSERT_NE(ask.onOk, nullptr);
  // Clearing takes two steps: the effect only carries the question and this function, and the list
  // is emptied when the caller runs the function on it. The runs must go along with the rows,
  // hence the check of runCount() as well.
  ask.onOk(list);
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.rows().runCount(), 0u);
}

// A disabled command has no effect: one that needs what the context lacks,
// one refused during a run, and every command once the form is closing.
TEST(Commands, ADisabledCommandHasNoEffect) {
  ResultList list;
  fill(list, 2);
  EXPECT_EQ(kindOf(performListCommand(listCommand(kCopyLineCaption),
                                      CommandContext{list, std::nullopt, false})),
            "none");
  // A row is selected and there are rows to clear, so the run in progress is the only reason for
  // the refusal.
  EXPECT_EQ(
      kindOf(performListCommand(listCommand(kClearListCaption), CommandContext{list, 0, true})),
      "none");
  // Selection, clipboard text and panel are all supplied, which leaves `closed` as the one thing
  // that can disable the commands.
  CommandContext closing{list, 0};
  closing.clipboardHasText = true;
  closing.trialPanel = true;
  closing.closed = true;
  for (const Command& command : commands(CommandMenu::resultsList)) {
    EXPECT_FALSE(enabled(command, closing)) << command.caption;
    EXPECT_EQ(kindOf(performListCommand(command, closing)), "none") << command.caption;
  }
  for (const Command& command : commands(CommandMenu::chart)) {
    EXPECT_EQ(kindOf(performChartCommand(command, closing)), "none") << command.caption;
  }
}

}  // namespace
}  // namespace tolvaru
