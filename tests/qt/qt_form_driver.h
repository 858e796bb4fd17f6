#pragma once

#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "tests/behaviour/form_driver.h"

#include <QTimer>

#include <functional>

namespace tolvaru::testing {

// The Qt window driven as a user drives it, on Qt's offscreen platform: real
// widgets, real prompts and message boxes, real clipboard. The one answerer
// of the dialogs the window opens, for the shared window behaviours and for
// the Qt window's own tests.
class QtFormDriver final : public FormDriver {
 public:
  QtFormDriver();

  qt::QtForm& window() { return form_; }
  qt::ResultsView* list() { return form_.resultsView("List1"); }
  // The offscreen platform has no window manager to give the focus back to
  // the form when a dialog closes.
  void activate();
  // Runs as each dialog opens, before it is answered, for what only the Qt
  // window's own tests look at.
  std::function<void(QWidget& dialog)> onDialog;

  FormHost& form() override { return form_; }
  void type(std::string_view field, std::string_view text) override;
  void press(std::string_view button) override;
  int pressAndRunToTheEnd(std::string_view button) override;
  void enterAndEscapeIn(std::string_view field) override;

  std::vector<std::string> lines() override;
  void selectLine(int row) override;
  std::string lineTooltip(int row) override;
  std::optional<std::string> lineDescription(int row) override;
  void pressCopyKey() override;
  void pressCopyKeyOn(std::string_view button) override;
  std::string menuItemText(std::string_view command) override;
  bool menuEnabled(std::string_view command) override;
  void choose(std::string_view command) override;
  void chooseByLetter(std::string_view command) override;
  std::string clipboardText() override;
  std::string clipboardSylk() override;
  std::string clipboardHtml() override;
  std::string lineEnd() override { return "\n"; }
  std::string decimalSeparator() override;
  std::string cue(std::string_view field) override;

  bool hydrographShown() override;
  std::string hydrographTitle() override;
  std::optional<std::string> hydrographName() override;
  void escapeInHydrograph() override;
  void copyHydrograph() override;
  bool copiedPictureHas(std::uint32_t rgb) override;
  bool formEnabled() override;
  bool formGone() override { return !form_.isVisible(); }
  bool dialogOpen() override;

  // The worked month.
  bool workedMonthShown() override;
  std::string workedMonthTitle() override;
  std::string workedMonthText() override;
  void pressInWorkedMonth(std::string_view button) override;
  bool workedMonthButtonEnabled(std::string_view button) override;
  void escapeInWorkedMonth() override;
  std::string groupSeparator() override;
  bool componentsShown() override;
  std::string componentsTitle() override;
  std::string componentsDescription() override;
  void keyInComponents(ViewKey key) override;

  // Pasted rainfall.
  void putOnClipboard(std::string_view text) override;
  void putCellsOnClipboard(std::string_view text, std::string_view sylk) override;
  void emptyClipboard() override;
  // The chart's trial panel.
  bool openTrial() override;
  void stepTrial(std::size_t box, bool up, bool page) override;
  void typeInTrial(std::size_t box, std::string_view text) override;
  std::string trialBoxText(std::size_t box) override;
  std::vector<double> trialFlows() override;
  void copyTrialToFields() override;
  void toggleHoldAxis() override;
  bool holdAxisChecked() override;
  std::vector<std::string> flowAxisLabels() override;
  // The chart view.
  ShrunkChart shrinkHydrograph() override;
  void focusInHydrograph(const ChartStop& stop) override;
  void keyInHydrograph(ViewKey key) override;
  std::optional<ChartStop> hydrographFocus() override;

 private:
  QAction* action(std::string_view command);
  void answerDialog();

  qt::QtForm form_;
  QTimer timer_;
};

}  // namespace tolvaru::testing
