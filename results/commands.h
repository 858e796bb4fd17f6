#pragma once

#include "results/chart_legend.h"
#include "results/result_list.h"
#include "runtime/numbers.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvaru {

// The commands of the results list's menu, of the chart window's menu and
// of the components window's,
// as data: each platform turns a menu's table into its own menu items and
// shortcuts, and does what an action returns. A new command is an entry
// here and its action.

enum class CommandMenu { resultsList, chart, components };

// What must hold for a command to be enabled.
enum class CommandNeeds {
  nothing,
  rows,           // the list shows rows
  selection,      // a row of the list is selected
  clipboardText,  // the system's clipboard holds text
  trialPanel,     // the chart window has a trial panel to show
};

enum class ClipboardFormat {
  text,    // UTF-8 text; the platform writes its own line ends' text as given
  sylk,    // a spreadsheet table as SYLK (ASCII with UTF-8 texts)
  html,    // a table as a small HTML document (UTF-8), for word processors
  figure,  // the chart for a report: the platform draws it as a bitmap and a vector copy
};

// The table copies add HTML only while the table has at most this many
// rows (its headers and blank row counted): a word processor lays out every
// row of a table it pastes, and beyond the rows of an old spreadsheet's
// sheet a table is for a spreadsheet, which takes the text or the SYLK.
inline constexpr std::size_t kHtmlTableMostRows = 65'536;

// Takes a format's bytes piece by piece, each piece ending on a whole
// character: the platform's sink writes them straight into the buffer the
// clipboard keeps, so that a long copy is never held twice.
class ClipboardSink {
 public:
  virtual ~ClipboardSink() = default;
  virtual void append(std::string_view bytes) = 0;
};

struct ClipboardItem {
  ClipboardFormat format;
  std::string data;  // empty for a figure, and when `write` is set
  // When set, writes the bytes in pieces in place of `data`. The platform
  // calls it once, before placing returns: it reads the list the command read.
  std::function<void(ClipboardSink&)> write = {};
  std::size_t sizeHint = 0;  // the bytes `write` is expected to write, or 0
  // `write` reads only what it holds, never the list: the platform may
  // instead call it once at any later time (when a program asks for the
  // format), and it writes what was copied whatever the list holds then.
  bool holdsItsData = false;
};

// The item's bytes into `sink`: `data`, or what `write` writes.
void writeItem(const ClipboardItem& item, ClipboardSink& sink);
// The item's bytes as one string (for reading a copy back).
std::string itemBytes(const ClipboardItem& item);

// What a command does, for the platform to carry out: each kind a struct of
// its own, held in a variant of its menu's effects. A platform visits an
// effect with a lambda for every kind (Overloaded below) and no catch-all, so
// that a new kind fails to build where it is not carried out.
namespace effect {

// Placed on the clipboard together, replacing what it held.
struct Copy {
  std::vector<ClipboardItem> items;
};

// A question the platform asks first (OK and Cancel, Cancel the default):
// on OK it calls `onOk` with the list; on Cancel nothing happens.
struct Ask {
  std::string question;
  void (*onOk)(ResultList& list);
};

// Opens the list's chart window, or brings it to the front.
struct OpenHydrograph {};

// Opens the worked month of this row (among the rows shown), its numbers
// written as the system writes them.
struct OpenWorkedMonth {
  std::size_t row;
  NumberFormat numbers;
};

// Opens the components' window on the run of this row (among the rows
// shown), or brings it to the front showing that run.
struct OpenComponents {
  std::size_t row;
};

// Runs the form's handler of this name as a button's.
struct RunFormHandler {
  std::string_view name;
};

// Shows the chart's trial panel, or hides it when shown.
struct ToggleTrial {};

}  // namespace effect

// What a command of the results list's menu does, and of the chart's.
using ListEffect =
    std::variant<effect::Copy, effect::Ask, effect::OpenHydrograph, effect::OpenWorkedMonth,
                 effect::OpenComponents, effect::RunFormHandler>;
using ChartEffect = std::variant<effect::Copy, effect::ToggleTrial>;

// A visitor made of lambdas, one for each kind of effect.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// What commands read: the list, the row selected in its view, whether a
// handler is running, and how the system writes numbers and line ends.
struct CommandContext {
  const ResultList& list;
  std::optional<std::size_t> selectedRow;  // among the rows the view shows
  bool running = false;
  std::string decimalSeparator = ".";
  std::string_view lineEnd = "\n";
  std::string groupSeparator = "";  // the system's digit-group separator
  bool clipboardHasText = false;
  bool trialPanel = false;  // the chart window has a trial panel ("Deneme")
  bool closed = false;      // the form is closing: every command is refused
};

// A command's action: what it does in the context.
using ListAction = ListEffect (*)(const CommandContext& context);
using ChartAction = ChartEffect (*)(const CommandContext& context);

struct Command {
  std::string_view caption;
  // The caption's letter a menu underlines and picks the entry by, as the
  // caption writes it (Turkish letters too); unique within its menu.
  std::string_view mnemonic;
  std::string_view shortcut;  // "Ctrl+C", or empty; both platforms read this form
  CommandNeeds needs;
  bool refusedWhileRunning;
  bool separatorBefore;  // a separator stands above it in the menu
  // A list's command has a list's action, a chart's command a chart's.
  std::variant<ListAction, ChartAction> action;
};

// The commands' captions, as the menus show them.
inline constexpr std::string_view kCopyLineCaption = "Kopyala";
inline constexpr std::string_view kCopyAllCaption = "Tümünü kopyala";
inline constexpr std::string_view kCopyTableCaption = "Tablo olarak kopyala";
inline constexpr std::string_view kCopyBalanceCaption = "Su bütçesini kopyala";
inline constexpr std::string_view kShowWorkedMonthCaption = "Ayın hesabını göster";
inline constexpr std::string_view kShowHydrographCaption = "Hidrografı göster";
inline constexpr std::string_view kShowComponentsCaption = "Bileşenleri göster";
inline constexpr std::string_view kPasteRainfallCaption = "Panodaki yağışlarla hesapla";
inline constexpr std::string_view kClearListCaption = "Listeyi temizle";
inline constexpr std::string_view kCopyPictureCaption = "Resmi kopyala";
inline constexpr std::string_view kTrialCaption = kTrialName;

// The caption as a menu item's text: "&" before the mnemonic's first
// letter in the caption, and any "&" of the caption doubled ("&Kopyala").
std::string menuText(const Command& command);

// The question "Listeyi temizle" asks first: "Listedeki 1.234 satır silinsin mi?"
std::string clearListQuestion(std::size_t rows);

// A menu's commands, in menu order.
std::span<const Command> commands(CommandMenu menu);

bool enabled(const Command& command, const CommandContext& context);

// Runs the command if it is enabled: its effect; none when it is not enabled
// (or is not a command of that menu).
std::optional<ListEffect> performListCommand(const Command& command, const CommandContext& context);
std::optional<ChartEffect> performChartCommand(const Command& command,
                                               const CommandContext& context);

// The command of `menu` with this caption, or null.
const Command* findCommand(CommandMenu menu, std::string_view caption);

}  // namespace tolvaru
