#include "results/commands.h"

#include "results/run_inputs.h"
#include "results/streamed_table.h"
#include "results/table_text.h"
#include "runtime/numbers.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tolvaru {
namespace {

effect::Copy copied(std::string text) {
  effect::Copy copy;
  copy.items.push_back({ClipboardFormat::text, std::move(text)});
  return copy;
}

ListEffect copyLine(const CommandContext& c) { return copied(c.list.rows().text(*c.selectedRow)); }

ListEffect copyAll(const CommandContext& c) { return copied(c.list.rows().joined(c.lineEnd)); }

// A table as text in the system's number format, and beside it as SYLK,
// whose numbers a spreadsheet reads as numbers whatever its language, and,
// when it is short enough for a word processor, as HTML; each written only
// as the platform places it. `rows`: the rows the table writes.
// `holdsItsData`: the table reads only what it holds, not the list.
effect::Copy copiedTable(const TableSource& table, std::size_t rows, const CommandContext& c,
                         bool holdsItsData = false) {
  effect::Copy copy;
  copy.items.push_back(
      streamedTable(ClipboardFormat::text, table, rows, c.decimalSeparator, c.lineEnd));
  copy.items.push_back(streamedTable(ClipboardFormat::sylk, table, rows));
  if (rows <= kHtmlTableMostRows) {
    copy.items.push_back(streamedTable(ClipboardFormat::html, table, rows, c.decimalSeparator));
  }
  for (ClipboardItem& item : copy.items) item.holdsItsData = holdsItsData;
  return copy;
}

// The headers, a row per run, the blank row, the headers, a row per month.
ListEffect copyTable(const CommandContext& c) {
  const FlowRows& rows = c.list.rows();
  return copiedTable([&rows](TableWriter& w) { writeResultsTable(rows, kInputLabels, w); },
                     rows.size() + rows.runCount() + 3, c);
}

// The run's inputs and rainfall are kept with the copy (8 bytes a month), so
// that a platform may write its formats when a program asks for them. The
// headers and a row per month.
ListEffect copyBalance(const CommandContext& c) {
  auto balance = std::make_shared<const RunBalance>(runBalance(c.list.rows(), *c.selectedRow));
  const std::size_t months = balance->rainfall.size();
  return copiedTable([balance](TableWriter& w) { writeRunBalance(*balance, w); }, months + 1, c,
                     true);
}

ListEffect showWorkedMonth(const CommandContext& c) {
  return effect::OpenWorkedMonth{*c.selectedRow,
                                 NumberFormat{c.decimalSeparator, c.groupSeparator}};
}

ListEffect showHydrograph(const CommandContext&) { return effect::OpenHydrograph{}; }

ListEffect showComponents(const CommandContext& c) {
  return effect::OpenComponents{*c.selectedRow};
}

// A run of the form's: the form names its handler by the command's caption.
ListEffect pasteRainfall(const CommandContext&) {
  return effect::RunFormHandler{kPasteRainfallCaption};
}

ListEffect clearList(const CommandContext& c) {
  return effect::Ask{clearListQuestion(c.list.size()), [](ResultList& list) { list.clear(); }};
}

ChartEffect copyPicture(const CommandContext&) {
  effect::Copy copy;
  copy.items.push_back({ClipboardFormat::figure, {}});
  return copy;
}

ChartEffect toggleTrial(const CommandContext&) { return effect::ToggleTrial{}; }

// The effect of an enabled command whose action is of `Action`'s kind.
template <class Effect, class Action>
std::optional<Effect> performed(const Command& command, const CommandContext& context) {
  const Action* action = std::get_if<Action>(&command.action);
  if (action == nullptr || *action == nullptr || !enabled(command, context)) return std::nullopt;
  return (*action)(context);
}

using N = CommandNeeds;

// clang-format off
constexpr std::array<Command, 9> kListCommands = {{
    {kCopyLineCaption,       "K", "Ctrl+C", N::selection, false, false, copyLine},
    {kCopyAllCaption,        "T", "",       N::rows,      false, false, copyAll},
    {kCopyTableCaption,      "b", "",       N::rows,      false, false, copyTable},
    {kCopyBalanceCaption,    "S", "",       N::selection, false, false, copyBalance},
    {kShowWorkedMonthCaption, "A", "",      N::selection, false, false, showWorkedMonth},
    {kShowHydrographCaption, "H", "",       N::rows,      false, false, showHydrograph},
    {kShowComponentsCaption, "e", "",       N::selection, false, false, showComponents},
    {kPasteRainfallCaption,  "P", "",       N::clipboardText, true, false, pasteRainfall},
    {kClearListCaption,      "L", "",       N::rows,      true,  true,  clearList},
}};

// The size must match the number of entries. Where entries are fewer, the rest are zeros, whose
// needs read as `nothing`: they would count as enabled while their action is null.
constexpr std::array<Command, 2> kChartCommands = {{
    {kCopyPictureCaption,    "R", "Ctrl+C", N::nothing,   false, false, copyPicture},
    {kTrialCaption,          "D", "",       N::trialPanel, false, false, toggleTrial},
}};

// The components window's: its figure, as the chart's.
constexpr std::array<Command, 1> kComponentsCommands = {{
    {kCopyPictureCaption,    "R", "Ctrl+C", N::nothing,   false, false, copyPicture},
}};
// clang-format on

}  // namespace

void writeItem(const ClipboardItem& item, ClipboardSink& sink) {
  // A writer takes precedence over `data`, and an item with neither never reaches the sink.
  if (item.write) {
    item.write(sink);
  } else if (!item.data.empty()) {
    sink.append(item.data);
  }
}

std::string itemBytes(const ClipboardItem& item) {
  struct StringSink final : ClipboardSink {
    std::string bytes;
    void append(std::string_view piece) override { bytes.append(piece); }
  } sink;
  writeItem(item, sink);
  // The move is spelled out because a member of a local object is not moved from by itself on
  // return.
  return std::move(sink.bytes);
}

std::string menuText(const Command& command) {
  // A byte position in the UTF-8 caption, so "&" lands before the whole letter even where it takes
  // two bytes: "Tablo olarak kopyala" with "b" gives "Ta&blo olarak kopyala". An empty mnemonic is
  // kept from find(), which would report it at 0.
  const std::size_t at =
      command.mnemonic.empty() ? std::string_view::npos : command.caption.find(command.mnemonic);
  std::string text;
  for (std::size_t i = 0; i < command.caption.size(); ++i) {
    if (i == at) text.push_back('&');
    if (command.caption[i] == '&') text.push_back('&');
    text.push_back(command.caption[i]);
  }
  return text;
}

std::string clearListQuestion(std::size_t rows) {
  return "Listedeki " + groupedCount(static_cast<std::int64_t>(rows)) + " satır silinsin mi?";
}

std::span<const Command> commands(CommandMenu menu) {
  switch (menu) {
    case CommandMenu::resultsList: return kListCommands;
    case CommandMenu::chart: return kChartCommands;
    case CommandMenu::components: return kComponentsCommands;
  }
  return {};
}

bool enabled(const Command& command, const CommandContext& context) {
  if (context.closed || (command.refusedWhileRunning && context.running)) return false;
  const std::size_t shown = context.list.published();
  switch (command.needs) {
    case CommandNeeds::nothing: return true;
    case CommandNeeds::rows: return shown > 0;
    case CommandNeeds::selection: return context.selectedRow && *context.selectedRow < shown;
    case CommandNeeds::clipboardText: return context.clipboardHasText;
    case CommandNeeds::trialPanel: return context.trialPanel;
  }
  return false;
}

std::optional<ListEffect> performListCommand(const Command& command,
                                             const CommandContext& context) {
  return performed<ListEffect, ListAction>(command, context);
}

std::optional<ChartEffect> performChartCommand(const Command& command,
                                               const CommandContext& context) {
  return performed<ChartEffect, ChartAction>(command, context);
}

// The pointer leads into a table that lives as long as the program, so callers may keep it.
const Command* findCommand(CommandMenu menu, std::string_view caption) {
  for (const Command& command : commands(menu)) {
    if (command.caption == caption) return &command;
  }
  return nullptr;
}

}  // namespace tolvaru
