/*
 * Turns a command table into popup menus and accelerator tables, and maps the identifiers Windows
 * reports back to table entries. An identifier is the entry's position plus a base, so a menu
 * choice and a shortcut both resolve through commandOf. chooseCommand joins the steps: it builds a
 * popup, tracks it and looks up the result.
 */
#include "platform/win32/win32_commands.h"

#include "platform/win32/win32_context_menu.h"
#include "platform/win32/win32_text.h"

#include <string_view>

namespace tolvaru::win32 {
namespace {

// "Ctrl+C", "Shift+F10": modifiers, then one letter, digit or F-key.
bool parseShortcut(std::string_view text, ACCEL& accel) {
  // With FVIRTKEY the key is a virtual-key code, and the modifier flags apply. Prefixes may come
  // in any order: "Ctrl+Shift+F10" sets FCONTROL and FSHIFT and leaves "F10".
  accel.fVirt = FVIRTKEY;
  for (;;) {
    if (text.starts_with("Ctrl+")) {
      accel.fVirt |= FCONTROL;
      text.remove_prefix(5);
    } else if (text.starts_with("Shift+")) {
      accel.fVirt |= FSHIFT;
      text.remove_prefix(6);
    } else if (text.starts_with("Alt+")) {
      accel.fVirt |= FALT;
      text.remove_prefix(4);
    } else {
      break;
    }
  }
  // The virtual-key codes of A-Z and 0-9 equal their ASCII codes; lowercase is rejected. A lone
  // "F" is taken here as the letter.
  if (text.size() == 1 &&
      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9'))) {
    accel.key = static_cast<WORD>(text[0]);
    return true;
  }
  if (text.size() >= 2 && text[0] == 'F') {
    int n = 0;
    for (char c : text.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    // "F10" gives n = 10 and VK_F1 + 9, which is VK_F10; "F0" and "F25" fail.
    if (n < 1 || n > 24) return false;
    accel.key = static_cast<WORD>(VK_F1 + n - 1);
    return true;
  }
  return false;
}

}  // namespace

UINT commandId(CommandMenu menu, const Command& command) {
  // `command` must refer to the element inside the table, not to a copy, because its address gives
  // the index.
  return kFirstCommandId + static_cast<UINT>(&command - commands(menu).data());
}

const Command* commandOf(CommandMenu menu, UINT id) {
  const std::span<const Command> table = commands(menu);
  // The 0 that trackMenu returns for a dismissed menu is below the base, so it gives null.
  if (id < kFirstCommandId || id - kFirstCommandId >= table.size()) return nullptr;
  return &table[id - kFirstCommandId];
}

MenuHandle commandMenu(CommandMenu menu, const CommandContext& context) {
  MenuHandle popup(CreatePopupMenu());
  if (popup.get() == nullptr) return popup;
  for (const Command& command : commands(menu)) {
    if (command.separatorBefore) AppendMenuW(popup.get(), MF_SEPARATOR, 0, nullptr);
    std::wstring caption = widen(menuText(command));
    if (!command.shortcut.empty()) caption += L'\t' + widen(command.shortcut);
    const UINT state = enabled(command, context) ? MF_ENABLED : MF_GRAYED;
    AppendMenuW(popup.get(), MF_STRING | state, commandId(menu, command), caption.c_str());
  }
  return popup;
}

const Command* chooseCommand(CommandMenu menu, const CommandContext& context, POINT at,
                             HWND owner) {
  const MenuHandle popup = commandMenu(menu, context);
  if (popup.get() == nullptr) return nullptr;
  return commandOf(menu, trackMenu(popup.get(), at, owner));
}

AcceleratorHandle commandAccelerators(CommandMenu menu) {
  std::vector<ACCEL> table;
  for (const Command& command : commands(menu)) {
    ACCEL accel{};
    // A shortcut that does not parse still appears in the menu but gets no accelerator.
    if (!command.shortcut.empty() && parseShortcut(command.shortcut, accel)) {
      accel.cmd = static_cast<WORD>(commandId(menu, command));
      table.push_back(accel);
    }
  }
  if (table.empty()) return AcceleratorHandle();
  return AcceleratorHandle(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

}  // namespace tolvaru::win32
