#pragma once

#include "results/commands.h"
#include "results/form_lists.h"
#include "results/handler_runs.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace tolvaru::qt {

class CommandActions;
class ComponentsWindow;
class HydrographWindow;
class ResultsView;
class SteadyCursorForLongText;
class WorkedMonthWindow;

// A form built from its layout table as real Qt widgets. Each widget's
// objectName is its control name; text boxes and the list are named for
// assistive tools by the labels that stand for them.
class QtForm final : public QWidget, public FormHost {
 public:
  explicit QtForm(const FormTable& table, QWidget* parent = nullptr);
  ~QtForm() override;

  // Runs the load step, shows the form and puts the focus on the first control.
  void start();

  QWidget* control(std::string_view name) const;
  // The hydrograph window, once "Hidrografı göster" has opened it.
  HydrographWindow* hydrograph() const { return hydrograph_.get(); }
  // The worked month's window, once "Ayın hesabını göster" has opened it.
  WorkedMonthWindow* workedMonth() const { return workedMonth_.get(); }
  // The components' window, once "Bileşenleri göster" has opened it.
  ComponentsWindow* components() const { return components_.get(); }
  ResultsView* resultsView(std::string_view list) const;

  std::string controlText(std::string_view control) const override;
  void setControlText(std::string_view control, std::string_view text) override;
  ResultList& resultList(std::string_view list) override { return lists_.named(list); }
  std::string promptText(std::string_view prompt) override;
  void showMessage(std::string_view message) override;
  bool confirm(std::string_view question) override;
  ClipboardCells clipboardCells() override;
  NumberFormat numberFormat() const override;
  void endProgram() override;
  bool closed() const override { return runs_.closed(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void runHandler(Handler handler);
  // The results list's menu and shortcuts, from the command table.
  void addCommands(ResultsView* view);
  CommandContext commandContext(ResultsView* view);
  // Runs a command of the list's menu and does what it returns.
  void runCommand(ResultsView* view, const Command& command);
  // A question with Tamam and İptal, İptal the default: true for Tamam.
  bool ask(const std::string& question);
  void showHydrograph(ResultsView* view);
  void showWorkedMonth(ResultsView* view, const effect::OpenWorkedMonth& month);
  void showComponents(ResultsView* view, const effect::OpenComponents& components);
  ResultList& listOf(ResultsView* view);

  const FormTable& table_;
  std::vector<QWidget*> controls_;  // in table order
  FormLists lists_;
  HandlerRuns runs_{lists_};
  std::vector<ResultsView*> views_;  // by control index: the lists' views, else null
  std::vector<std::unique_ptr<CommandActions>> commandActions_;  // one per list
  SteadyCursorForLongText* steadyCursor_;
  // A window of its own, not a child of the form's: a Wayland compositor
  // keeps the keyboard from a parent window while its child is open.
  std::unique_ptr<HydrographWindow> hydrograph_;
  std::unique_ptr<WorkedMonthWindow> workedMonth_;  // one per form, reused
  std::unique_ptr<ComponentsWindow> components_;    // one per form, reused
};

}  // namespace tolvaru::qt
