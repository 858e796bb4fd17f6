// The results list's commands: its menu and accelerators from the command
// table, and what their actions ask of the window.
#include "platform/win32/components_window.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/results_list_view.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_context_menu.h"
#include "platform/win32/win32_focus_keeper.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/worked_month_window.h"
#include "results/run_inputs.h"
#include "runtime/captions.h"

namespace tolvaru::win32 {

// `list` must be one that viewOf knows, because the view is used here unchecked; listMenu,
// showListMenu and runCommand each test it before they call.
CommandContext Win32Form::commandContext(HWND list) const {
  const ResultsListView* view = viewOf(list);
  const int row = view->selectedRow();
  // A negative row means no selection and becomes an empty optional; cast as it is, -1 would turn
  // into a huge std::size_t. Row 0 stays a real row.
  CommandContext context{view->list(),    row >= 0 ? std::optional<std::size_t>(row) : std::nullopt,
                         runs_.running(), decimalSeparator(),
                         "\r\n",          groupSeparator()};
  // Either format is enough. The test does not need the clipboard opened, so it works while
  // another program holds it.
  context.clipboardHasText = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE ||
                             IsClipboardFormatAvailable(CF_SYLK) != FALSE;
  context.closed = runs_.closed();
  return context;
}

MenuHandle Win32Form::listMenu(HWND list) const {
  if (viewOf(list) == nullptr) return MenuHandle();
  return commandMenu(CommandMenu::resultsList, commandContext(list));
}

void Win32Form::showListMenu(HWND list, LPARAM position) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  // Windows sends -1 when the menu was asked for from the keyboard, with no pointer position to go
  // by; the view then gives the place.
  const POINT at = position == -1 ? view->menuPoint() : contextMenuPoint(list, position);
  const Command* chosen =
      chooseCommand(CommandMenu::resultsList, commandContext(list), at, window_);
  if (chosen != nullptr) runCommand(list, *chosen);
}

void Win32Form::runCommand(HWND list, const Command& command) {
  ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  // The context is read afresh rather than kept from the menu, as the selection, the clipboard or
  // a run may have changed while the menu was open.
  const std::optional<ListEffect> effect = performListCommand(command, commandContext(list));
  if (!effect) return;
  std::visit(
      Overloaded{
          [this](const effect::Copy& copy) { clipboard_.place(copy.items); },
          [this, view](const effect::Ask& question) {
            if (ask(question.question)) question.onOk(view->list());
          },
          [this, list](const effect::OpenHydrograph&) { showHydrograph(list); },
          [this, list](const effect::OpenWorkedMonth& month) { showWorkedMonth(list, month); },
          [this, list](const effect::OpenComponents& run) { showComponents(list, run); },
          [this](const effect::RunFormHandler& handler) {
            runHandler(namedHandler(table_, handler.name));
          },
      },
      *effect);
}

bool Win32Form::ask(std::string_view question) {
  const FocusKeeper focus(window_, savedFocus_);
  // Cancel, the second button, is the default, so a stray Enter declines. Esc, or a box that could
  // not be shown, does not give IDOK either and counts as no.
  return messageBox(window_, question, kApplicationTitle,
                    MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}

void Win32Form::showHydrograph(HWND list) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  if (!hydrograph_) {
    // The row is looked up at each call, not fixed now, so a later call sees the selection of that
    // moment. The lambda holds a plain pointer to the view, which has to outlive it.
    const TrialSource trial{this, inputFields(table_), [view]() -> std::optional<std::size_t> {
                              const int row = view->selectedRow();
                              if (row < 0) return std::nullopt;
                              return static_cast<std::size_t>(row);
                            }};
    // Held locally until it is known to exist: on failure it goes on return and hydrograph_ stays
    // null, which brings the next command back here.
    auto chart =
        std::make_unique<HydrographWindow>(view->list(), window_, instance_, kInputLabels, trial);
    if (!chart->created()) {  // the form goes on; the next command tries again
      MessageBeep(MB_ICONERROR);
      return;
    }
    hydrograph_ = std::move(chart);
    // Registered only where the window is made, so its keys are added once. The pointer comes from
    // hydrograph_ because the local `chart` is empty after the move.
    keys_->add([chart = hydrograph_.get()](MSG& message) { return chart->translate(message); });
  }
  hydrograph_->show();
}

void Win32Form::showWorkedMonth(HWND list, const effect::OpenWorkedMonth& month) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  if (!workedMonth_) {
    auto window = std::make_unique<WorkedMonthWindow>(view->list(), window_, instance_);
    if (!window->created()) {  // the form goes on; the next command tries again
      MessageBeep(MB_ICONERROR);
      return;
    }
    workedMonth_ = std::move(window);
    keys_->add([month = workedMonth_.get()](MSG& message) { return month->translate(message); });
  }
  // Reached by a new window and by one made earlier, so a second command moves the same window to
  // another row.
  workedMonth_->showRow(month.row, month.numbers);
}

void Win32Form::showComponents(HWND list, const effect::OpenComponents& components) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  if (!components_) {
    auto window = std::make_unique<ComponentsWindow>(view->list(), window_, instance_);
    if (!window->created()) {  // the form goes on; the next command tries again
      MessageBeep(MB_ICONERROR);
      return;
    }
    components_ = std::move(window);
    keys_->add([window = components_.get()](MSG& message) { return window->translate(message); });
  }
  components_->showRow(components.row);
}

}  // namespace tolvaru::win32
