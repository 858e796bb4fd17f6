#pragma once

#include "platform/win32/win32_handles.h"
#include "results/commands.h"

namespace tolvaru::win32 {

// A menu of the command table as a Win32 popup menu and accelerator table.
// Each command's menu and accelerator identifier is its place in the table
// plus kFirstCommandId, below the controls' identifiers.
inline constexpr UINT kFirstCommandId = 100;

UINT commandId(CommandMenu menu, const Command& command);
// The command of `menu` with this identifier, or null.
const Command* commandOf(CommandMenu menu, UINT id);

// The menu as it would open now: each entry greyed where its command is not
// enabled in `context`, its shortcut after a tab. The caller owns it.
[[nodiscard]] MenuHandle commandMenu(CommandMenu menu, const CommandContext& context);
// Shows the menu at `at` and returns the command chosen, or null.
const Command* chooseCommand(CommandMenu menu, const CommandContext& context, POINT at, HWND owner);

// The accelerators of the menu's shortcuts ("Ctrl+C"), sending WM_COMMAND
// with the command's identifier.
[[nodiscard]] AcceleratorHandle commandAccelerators(CommandMenu menu);

}  // namespace tolvaru::win32
