// Prints the menus' captions from the command table, one a line, each
// after its menu's name ("list", "chart" or "components") and a tab, in menu order: what
// the texts a user reads must name.
#include "results/commands.h"

#include <cstdio>
#include <string_view>

int main() {
  using namespace tolvaru;
  for (const auto& [menu, name] :
       {std::pair{CommandMenu::resultsList, "list"}, std::pair{CommandMenu::chart, "chart"},
        std::pair{CommandMenu::components, "components"}}) {
    for (const Command& command : commands(menu)) {
      std::printf("%s\t%.*s\n", name, static_cast<int>(command.caption.size()),
                  command.caption.data());
    }
  }
  return 0;
}
