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

const RunInputs kSmallBasin{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};

// A list showing `months` rows of one constant run of the small basin.
void fill(ResultList& list, int months) {
  list.startRun(kSmallBasin);
  BasinState state = initialState(kSmallBasin.basin);
  for (int m = 1; m <= months; ++m) {
    list.append(m, stepMonth(state, kSmallBasin.basin, 0.1), 0.1);
  }
  list.publish();
}

const Command& listCommand(std::string_view caption) {
  const Command* command = findCommand(CommandMenu::resultsList, caption);
  EXPECT_NE(command, nullptr) << caption;
  return command != nullptr ? *command : commands(CommandMenu::resultsList)[0];
}

TEST(Commands, MenusHoldTheirEntriesInOrderWithCtrlCForTheFirstCopy) {
  std::vector<std::string> list;
  for (const Command& c : commands(CommandMenu::resultsList)) {
    std::string entry(c.caption);
    if (c.separatorBefore) entry.append(" (after a separator)");
    if (!c.shortcut.empty()) entry.append(" ").append(c.shortcut);
    list.push_back(entry);
  }
  EXPECT_EQ(list, (std::vector<std::string>{
                      "Kopyala Ctrl+C", "Tümünü kopyala", "Tablo olarak kopyala",
                      "Su bütçesini kopyala", "Ayın hesabını göster", "Hidrografı göster",
                      "Panodaki yağışlarla hesapla", "Listeyi temizle (after a separator)"}));
  ASSERT_EQ(commands(CommandMenu::chart).size(), 2u);
  EXPECT_EQ(commands(CommandMenu::chart)[0].caption, "Resmi kopyala");
  EXPECT_EQ(commands(CommandMenu::chart)[0].shortcut, "Ctrl+C");
  EXPECT_EQ(commands(CommandMenu::chart)[1].caption, "Deneme");
  EXPECT_EQ(menuText(commands(CommandMenu::chart)[1]), "&Deneme");
  EXPECT_EQ(findCommand(CommandMenu::chart, "Kopyala"), nullptr);
}

// Every entry of each menu is picked by a letter of its caption, no two
// entries of a menu by the same letter in either case.
TEST(Commands, EveryEntryHasItsOwnLetterInItsMenu) {
  for (CommandMenu menu : {CommandMenu::resultsList, CommandMenu::chart}) {
    std::set<std::string> letters;
    for (const Command& c : commands(menu)) {
      const testing::MenuItemText shown = testing::readMenuItemText(menuText(c));
      EXPECT_EQ(shown.caption, c.caption);
      EXPECT_EQ(shown.marks, 1) << menuText(c);
      EXPECT_EQ(shown.mnemonic, c.mnemonic) << c.caption;
      EXPECT_TRUE(letters.insert(testing::foldedLetter(c.mnemonic)).second)
          << c.caption << ": " << c.mnemonic << " is taken";
    }
  }
}

TEST(Commands, MenuTextMarksTheLetterAndDoublesAnAmpersand) {
  const Command command{"Kar & Yağış", "Y", "", CommandNeeds::nothing, false, false, nullptr};
  EXPECT_EQ(menuText(command), "Kar && &Yağış");
  const Command turkish{"Su bütçesi", "ü", "", CommandNeeds::nothing, false, false, nullptr};
  EXPECT_EQ(menuText(turkish), "Su b&ütçesi");
  EXPECT_EQ(testing::readMenuItemText(menuText(turkish)).mnemonic, "ü");
}

// Each command's enabling rule in each state of the list.
TEST(Commands, AreEnabledOnlyWhereTheyHaveWhatTheyNeed) {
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
      {kPasteRainfallCaption, {false, false, false, false, false, false, true, false}},
      {kClearListCaption, {false, true, true, false, false, true, false, false}},
  };
  for (std::size_t s = 0; s < std::size(states); ++s) {
    const State& state = states[s];
    ResultList list;
    if (state.published > 0) fill(list, state.published);
    for (int m = state.published + 1; m <= state.rows; ++m) list.append(m, 0.1, 0.1);
    CommandContext context{list, state.selected, state.running};
    context.clipboardHasText = state.clipboardText;
    for (const auto& [caption, enabledIn] : expected) {
      EXPECT_EQ(enabled(listCommand(caption), context), enabledIn[s])
          << caption << ", " << state.name;
    }
  }
  ResultList empty;
  EXPECT_TRUE(enabled(commands(CommandMenu::chart)[0], CommandContext{empty, std::nullopt}));
}

std::string textOf(const CommandResult& result, ClipboardFormat format) {
  for (const ClipboardItem& item : result.clipboard) {
    if (item.format == format) return itemBytes(item);
  }
  return "(none)";
}

TEST(Commands, CopiesPutTheirTextAndTablesOnTheClipboard) {
  ResultList list;
  fill(list, 3);
  const CommandContext context{list, 2, false, ",", "\r\n"};

  const CommandResult line = perform(listCommand(kCopyLineCaption), context);
  ASSERT_EQ(line.clipboard.size(), 1u);
  EXPECT_EQ(textOf(line, ClipboardFormat::text), " 3. AY   için debi (m3/sn) =  0.115");

  EXPECT_EQ(textOf(perform(listCommand(kCopyAllCaption), context), ClipboardFormat::text),
            " 1. AY   için debi (m3/sn) =  0.038\r\n 2. AY   için debi (m3/sn) =  0.076\r\n"
            " 3. AY   için debi (m3/sn) =  0.115");

  const CommandResult table = perform(listCommand(kCopyTableCaption), context);
  ASSERT_EQ(table.clipboard.size(), 3u);
  EXPECT_EQ(textOf(table, ClipboardFormat::text),
            resultsTableText(list.rows(), kInputLabels, ",", "\r\n"));
  EXPECT_EQ(textOf(table, ClipboardFormat::sylk), resultsTableSylk(list.rows(), kInputLabels));
  EXPECT_EQ(textOf(table, ClipboardFormat::html), resultsTableHtml(list.rows(), kInputLabels, ","));

  const CommandResult balance = perform(listCommand(kCopyBalanceCaption), context);
  EXPECT_EQ(textOf(balance, ClipboardFormat::text), runBalanceText(list.rows(), 2, ",", "\r\n"));
  EXPECT_EQ(textOf(balance, ClipboardFormat::sylk), runBalanceSylk(list.rows(), 2));
  EXPECT_EQ(textOf(balance, ClipboardFormat::html), runBalanceHtml(list.rows(), 2, ","));
  for (const CommandResult* copy : {&line, &table, &balance}) {
    EXPECT_FALSE(copy->openHydrograph);
    EXPECT_FALSE(copy->openWorkedMonth);
    EXPECT_TRUE(copy->question.empty());
  }
}

// A copy whose items say they hold their data writes what was copied,
// whatever the list holds by the time the platform writes it.
TEST(Commands, TheWaterBalanceCopyWritesTheRunAsCopiedAfterTheListChanged) {
  ResultList list;
  fill(list, 3);
  const std::string text = runBalanceText(list.rows(), 1, ",", "\r\n");
  const std::string sylk = runBalanceSylk(list.rows(), 1);
  const std::string html = runBalanceHtml(list.rows(), 1, ",");
  const CommandResult balance =
      perform(listCommand(kCopyBalanceCaption), CommandContext{list, 1, false, ",", "\r\n"});
  ASSERT_EQ(balance.clipboard.size(), 3u);
  for (const ClipboardItem& item : balance.clipboard) EXPECT_TRUE(item.holdsItsData);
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
  for (const Case& c :
       {Case{kCopyTableCaption, 65'532, true}, Case{kCopyTableCaption, 65'533, false},
        Case{kCopyBalanceCaption, 65'535, true}, Case{kCopyBalanceCaption, 65'536, false}}) {
    ResultList list;
    fill(list, c.months);
    const CommandResult copy =
        perform(listCommand(c.command), CommandContext{list, 0, false, ",", "\n"});
    std::vector<ClipboardFormat> formats;
    for (const ClipboardItem& item : copy.clipboard) formats.push_back(item.format);
    std::vector<ClipboardFormat> expected = {ClipboardFormat::text, ClipboardFormat::sylk};
    if (c.html) expected.push_back(ClipboardFormat::html);
    EXPECT_EQ(formats, expected) << c.command << ", " << c.months << " months";
    if (!c.html) continue;
    // The table written has exactly the rows counted.
    const std::string html = textOf(copy, ClipboardFormat::html);
    std::size_t rows = 0;
    for (std::size_t at = html.find("<tr>"); at != std::string::npos;
         at = html.find("<tr>", at + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, kHtmlTableMostRows) << c.command;
  }
}

TEST(Commands, TheHydrographOpensAndThePictureIsAFigure) {
  ResultList list;
  fill(list, 1);
  const CommandResult chart =
      perform(listCommand(kShowHydrographCaption), CommandContext{list, std::nullopt});
  EXPECT_TRUE(chart.openHydrograph);
  EXPECT_FALSE(chart.openWorkedMonth);
  EXPECT_TRUE(chart.clipboard.empty());
  const CommandResult picture =
      perform(commands(CommandMenu::chart)[0], CommandContext{list, std::nullopt});
  ASSERT_EQ(picture.clipboard.size(), 1u);
  EXPECT_EQ(picture.clipboard[0].format, ClipboardFormat::figure);
  EXPECT_FALSE(picture.openHydrograph);
  EXPECT_FALSE(picture.toggleTrial);
  const CommandResult trial =
      perform(*findCommand(CommandMenu::chart, kTrialCaption), CommandContext{list, std::nullopt});
  EXPECT_FALSE(trial.toggleTrial);  // a chart window without a trial panel
  CommandContext withPanel{list, std::nullopt};
  withPanel.trialPanel = true;
  const CommandResult toggled = perform(*findCommand(CommandMenu::chart, kTrialCaption), withPanel);
  EXPECT_TRUE(toggled.toggleTrial);
  EXPECT_TRUE(toggled.clipboard.empty());
}

// The worked month opens on the selected row, and only with a row selected.
TEST(Commands, TheWorkedMonthOpensForTheSelectedRow) {
  ResultList list;
  fill(list, 3);
  const CommandResult month =
      perform(listCommand(kShowWorkedMonthCaption), CommandContext{list, 2});
  EXPECT_TRUE(month.openWorkedMonth);
  EXPECT_FALSE(month.openHydrograph);
  EXPECT_TRUE(month.clipboard.empty());
  EXPECT_TRUE(month.question.empty());
  EXPECT_FALSE(perform(listCommand(kShowWorkedMonthCaption), CommandContext{list, std::nullopt})
                   .openWorkedMonth);
}

TEST(Commands, ThePastedRainfallRunIsAHandlerOfTheFormNamedByItsCaption) {
  ResultList list;
  fill(list, 1);
  CommandContext context{list, std::nullopt};
  context.clipboardHasText = true;
  const CommandResult paste = perform(listCommand(kPasteRainfallCaption), context);
  EXPECT_EQ(paste.formHandler, "Panodaki yağışlarla hesapla");
  EXPECT_TRUE(paste.clipboard.empty());
  EXPECT_TRUE(paste.question.empty());  // the run asks its own question
  EXPECT_FALSE(paste.openHydrograph);
  for (const Command& other : commands(CommandMenu::resultsList)) {
    if (other.caption != kPasteRainfallCaption) {
      EXPECT_TRUE(other.action(CommandContext{list, 0}).formHandler.empty()) << other.caption;
    }
  }
}

TEST(Commands, ClearingAsksWithTheGroupedCountAndClearsOnlyWhenConfirmed) {
  ResultList list;
  fill(list, 1234);
  const CommandResult clear =
      perform(listCommand(kClearListCaption), CommandContext{list, std::nullopt});
  EXPECT_EQ(clear.question, "Listedeki 1.234 satır silinsin mi?");
  EXPECT_TRUE(clear.clipboard.empty());
  EXPECT_EQ(list.size(), 1234u);  // asking changes nothing
  ASSERT_NE(clear.confirmed, nullptr);
  clear.confirmed(list);
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.rows().runCount(), 0u);
}

TEST(Commands, ADisabledCommandDoesNothing) {
  ResultList list;
  fill(list, 2);
  for (const CommandContext& context :
       {CommandContext{list, std::nullopt, false}, CommandContext{list, 0, true}}) {
    const Command& command = listCommand(context.running ? kClearListCaption : kCopyLineCaption);
    const CommandResult result = perform(command, context);
    EXPECT_TRUE(result.clipboard.empty());
    EXPECT_TRUE(result.question.empty());
    EXPECT_FALSE(result.openHydrograph);
  }
}

}  // namespace
}  // namespace tolvaru
