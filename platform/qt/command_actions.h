#pragma once

#include "results/commands.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

#include <functional>
#include <vector>

namespace tolvaru::qt {

// A menu of the command table as Qt actions on a widget: their shortcuts
// work while the widget has the focus, and one context menu holding them,
// kept for the widget's lifetime, opens on request (the Menu key, a right
// click) with each action's enabled state brought up to date first.
class CommandActions {
 public:
  using Context = std::function<CommandContext()>;
  using Runner = std::function<void(const Command&)>;

  CommandActions(QWidget* widget, CommandMenu menu, Context context, Runner run);

  // Enables each action as its command's rule says for the current context.
  void update() const;
  QMenu* menu() const { return menu_; }

 private:
  CommandMenu which_;
  Context context_;
  QMenu* menu_;
  std::vector<QAction*> actions_;  // in table order
};

// A command's result placed on the clipboard: text, SYLK, HTML and, where
// `figure` is given, the chart's figure in the formats it puts into the data.
void placeOnClipboard(const std::vector<ClipboardItem>& items,
                      const std::function<void(QMimeData&)>& figure = {});

}  // namespace tolvaru::qt
