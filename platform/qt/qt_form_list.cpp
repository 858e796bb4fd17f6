// The results list's commands: its menu and shortcuts from the command
// table, and what their actions ask of the window.
#include "platform/qt/command_actions.h"
#include "platform/qt/components_window.h"
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/system_number_format.h"

#include "platform/qt/clipboard_formats.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/results_view.h"
#include "platform/qt/worked_month_window.h"
#include "results/run_inputs.h"
#include "runtime/captions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

namespace tolvaru::qt {

// The window is made at the first call and reused, so it keeps the list and the trial source of
// the view given then. The trial source asks the view for its row each time it is called, which is
// why ~QtForm drops the window before it deletes the views.
void QtForm::showHydrograph(ResultsView* view) {
  if (hydrograph_ == nullptr) {
    const TrialSource trial{this, inputFields(table_), [view]() -> std::optional<std::size_t> {
                              const int row = view->currentRow();
                              // The view's -1 for no current row must not reach the cast, which
                              // would turn it into a huge index.
                              if (row < 0) return std::nullopt;
                              return static_cast<std::size_t>(row);
                            }};
    hydrograph_ = std::make_unique<HydrographWindow>(listOf(view), this, kInputLabels, trial);
  }
  hydrograph_->refresh();
  hydrograph_->show();
  // Showing a window that is already open does not bring it forward; these two calls do, when it
  // lies behind the form.
  hydrograph_->raise();
  hydrograph_->activateWindow();
}

void QtForm::showWorkedMonth(ResultsView* view, const effect::OpenWorkedMonth& month) {
  if (workedMonth_ == nullptr)
    workedMonth_ = std::make_unique<WorkedMonthWindow>(listOf(view), this);
  workedMonth_->showRow(month.row, month.numbers);
}

void QtForm::showComponents(ResultsView* view, const effect::OpenComponents& components) {
  if (components_ == nullptr) components_ = std::make_unique<ComponentsWindow>(listOf(view), this);
  components_->showRow(components.row);
}

// The actions live on the heap, so the plain pointer the callbacks hold stays valid when
// commandActions_ grows for another list. The clipboard connection has the view as its context and
// ends with it.
void QtForm::addCommands(ResultsView* view) {
  auto& actions = commandActions_.emplace_back(std::make_unique<CommandActions>(
      view, CommandMenu::resultsList, [this, view] { return commandContext(view); },
      [this, view](const Command& command) { runCommand(view, command); }));
  // Shortcuts follow the selection and the rows as they change.
  CommandActions* bound = actions.get();
  view->onCurrentRowChanged([bound](int) { bound->update(); });
  view->onRowCountChanged([bound](int) { bound->update(); });
  // and the clipboard as other programs fill it.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, view,
          [bound] { bound->update(); });
}

// Built anew for each question, never kept, since the row, the run state, the clipboard and the
// system's separators can all change between two calls.
CommandContext QtForm::commandContext(ResultsView* view) {
  const int row = view->currentRow();
  const NumberFormat system = systemNumberFormat();
  CommandContext context{listOf(view),
                         row >= 0 ? std::optional<std::size_t>(row) : std::nullopt,
                         runs_.running(),
                         system.decimalSeparator,
                         "\n",
                         system.groupSeparator};
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  context.clipboardHasText = offersCells(clipboard);
  context.closed = runs_.closed();
  return context;
}

// The command only returns what is to be done, and this carries it out; no effect means nothing to
// do. The context is taken afresh here, not from when the menu opened.
void QtForm::runCommand(ResultsView* view, const Command& command) {
  const std::optional<ListEffect> effect = performListCommand(command, commandContext(view));
  if (!effect) return;
  std::visit(
      Overloaded{
          [](const effect::Copy& copy) { placeOnClipboard(copy.items); },
          [this, view](const effect::Ask& question) {
            if (ask(question.question)) question.onOk(listOf(view));
          },
          [this, view](const effect::OpenHydrograph&) { showHydrograph(view); },
          [this, view](const effect::OpenWorkedMonth& month) { showWorkedMonth(view, month); },
          [this, view](const effect::OpenComponents& run) { showComponents(view, run); },
          [this](const effect::RunFormHandler& handler) {
            // Takes the same path as a button's click, so the busy cursor and the update of the
            // actions after the run apply here too.
            runHandler(namedHandler(table_, handler.name));
          },
      },
      *effect);
}

// Unlike confirm(), this neither publishes waiting rows nor changes the cursor; confirm() does
// both before it calls here. Esc and closing the box count as Cancel, so they return false.
bool QtForm::ask(const std::string& question) {
  QMessageBox box(QMessageBox::Question, toQString(kApplicationTitle), toQString(question),
                  QMessageBox::Ok | QMessageBox::Cancel, this);
  // Plain text keeps Qt from reading characters such as < in the question as markup.
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(toQString(kOkCaption));
  box.button(QMessageBox::Cancel)->setText(toQString(kCancelCaption));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setWindowModality(Qt::WindowModal);
  return box.exec() == QMessageBox::Ok;
}

// views_ and lists_ share the control index, so the view's place in one finds its list in the
// other. While build() is still making a view it is not in views_ yet; the search then ends at
// views_.size(), which is the index the view is about to take: with controls 0 to 6 made, 7.
ResultList& QtForm::listOf(ResultsView* view) {
  const auto index =
      static_cast<std::size_t>(std::find(views_.begin(), views_.end(), view) - views_.begin());
  return *lists_.at(index);
}

}  // namespace tolvaru::qt
