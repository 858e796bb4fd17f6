#include "results/commands.h"

#include "results/run_inputs.h"
#include "results/table_text.h"
#include "runtime/numbers.h"

#include <array>
#include <cstdint>

namespace tolvaru {
namespace {

CommandResult copied(std::string text) {
  CommandResult result;
  result.clipboard.push_back({ClipboardFormat::text, std::move(text)});
  return result;
}

// A table as text in the system's number format, and beside it as SYLK,
// whose numbers a spreadsheet reads as numbers whatever its language.
CommandResult copiedTable(std::string text, std::string sylk) {
  CommandResult result = copied(std::move(text));
  result.clipboard.push_back({ClipboardFormat::sylk, std::move(sylk)});
  return result;
}

CommandResult copyLine(const CommandContext& c) {
  return copied(c.list.rows().text(*c.selectedRow));
}

CommandResult copyAll(const CommandContext& c) { return copied(c.list.rows().joined(c.lineEnd)); }

CommandResult copyTable(const CommandContext& c) {
  const FlowRows& rows = c.list.rows();
  return copiedTable(resultsTableText(rows, kInputLabels, c.decimalSeparator, c.lineEnd),
                     resultsTableSylk(rows, kInputLabels));
}

CommandResult copyBalance(const CommandContext& c) {
  const FlowRows& rows = c.list.rows();
  return copiedTable(runBalanceText(rows, *c.selectedRow, c.decimalSeparator, c.lineEnd),
                     runBalanceSylk(rows, *c.selectedRow));
}

CommandResult showHydrograph(const CommandContext&) {
  CommandResult result;
  result.openHydrograph = true;
  return result;
}

CommandResult clearList(const CommandContext& c) {
  CommandResult result;
  result.question = clearListQuestion(c.list.size());
  result.confirmed = [](ResultList& list) { list.clear(); };
  return result;
}

CommandResult copyPicture(const CommandContext&) {
  CommandResult result;
  result.clipboard.push_back({ClipboardFormat::figure, {}});
  return result;
}

using N = CommandNeeds;

// clang-format off
constexpr std::array<Command, 6> kListCommands = {{
    {kCopyLineCaption,       "Ctrl+C", N::selection, false, false, copyLine},
    {kCopyAllCaption,        "",       N::rows,      false, false, copyAll},
    {kCopyTableCaption,      "",       N::rows,      false, false, copyTable},
    {kCopyBalanceCaption,    "",       N::selection, false, false, copyBalance},
    {kShowHydrographCaption, "",       N::rows,      false, false, showHydrograph},
    {kClearListCaption,      "",       N::rows,      true,  true,  clearList},
}};

constexpr std::array<Command, 1> kChartCommands = {{
    {kCopyPictureCaption,    "Ctrl+C", N::nothing,   false, false, copyPicture},
}};
// clang-format on

}  // namespace

std::string clearListQuestion(std::size_t rows) {
  return "Listedeki " + groupedCount(static_cast<std::int64_t>(rows)) + " satır silinsin mi?";
}

std::span<const Command> commands(CommandMenu menu) {
  switch (menu) {
    case CommandMenu::resultsList: return kListCommands;
    case CommandMenu::chart: return kChartCommands;
  }
  return {};
}

bool enabled(const Command& command, const CommandContext& context) {
  if (command.refusedWhileRunning && context.running) return false;
  const std::size_t shown = context.list.published();
  switch (command.needs) {
    case CommandNeeds::nothing: return true;
    case CommandNeeds::rows: return shown > 0;
    case CommandNeeds::selection: return context.selectedRow && *context.selectedRow < shown;
  }
  return false;
}

CommandResult perform(const Command& command, const CommandContext& context) {
  return enabled(command, context) ? command.action(context) : CommandResult{};
}

const Command* findCommand(CommandMenu menu, std::string_view caption) {
  for (const Command& command : commands(menu)) {
    if (command.caption == caption) return &command;
  }
  return nullptr;
}

}  // namespace tolvaru
