#pragma once

#include "results/chart_view.h"
#include "results/commands.h"
#include "runtime/form_host.h"
#include "tests/core/menu_letters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru::testing {

// What a prompt's entry box showed after a text was typed into it: the
// note of its tooltip, the note screen readers read (none where the
// system's accessibility layer cannot tell it: Wine's lacks annotations)
// and the colour it is painted on (0xRRGGBB).
struct EntryCue {
  std::string tooltip;
  std::optional<std::string> description;
  std::uint32_t background = 0;
};

// What a dialog showed when it opened.
struct SeenDialog {
  bool prompt = false;  // an entry box: a prompt; else a message box
  std::string title;
  std::string text;  // the prompt or the message
  std::vector<std::string> buttons;
  std::string initialText;      // a prompt's entry box
  std::size_t linesAtOpen = 0;  // lines the results list showed
  // A prompt's: after each text its step typed (typedBefore, then text),
  // read before the step confirms.
  std::vector<EntryCue> entryCues;
};

// What to do with the next prompt. Message boxes are acknowledged, unless
// the next step refuses (İptal on a question).
struct DialogStep {
  // answer: confirmed with Tamam; enter: confirmed with Enter in the entry
  enum class Kind { answer, enter, cancel, closeDialog, closeWindow, refuse };
  Kind kind = Kind::answer;
  std::string text;                      // typed into the entry
  std::vector<std::string> pressFirst;   // the main window's buttons, pressed while it is open
  std::vector<std::string> typedBefore;  // typed into the entry in turn, each replaced by the next
};

// The real window of one platform, driven as a user drives it: fields typed
// into, buttons pressed, dialogs answered from a script, the list's lines,
// menu and clipboard read. One suite of window behaviours runs against each
// platform's driver.
class FormDriver {
 public:
  virtual ~FormDriver() = default;

  virtual FormHost& form() = 0;
  // Replaces a field's text as typing does: the field notices the change.
  virtual void type(std::string_view field, std::string_view text) = 0;
  // Clicks a button and returns when its handler has ended, the dialogs it
  // opened answered by `steps`; a prompt with no step left fails the test.
  virtual void press(std::string_view button) = 0;
  // Clicks a button and runs the program's event loop until the program
  // ends; its exit code.
  virtual int pressAndRunToTheEnd(std::string_view button) = 0;
  // Enter, then Esc, typed into a field, and what they cause delivered.
  virtual void enterAndEscapeIn(std::string_view field) = 0;

  // The results list as it shows: its lines, its selection, its menu.
  virtual std::vector<std::string> lines() = 0;
  virtual void selectLine(int row) = 0;
  // A line's tooltip, as the pointer resting on it shows it, and its
  // description for screen readers: none where the system's accessibility
  // layer cannot tell it (Wine's lacks annotations).
  virtual std::string lineTooltip(int row) = 0;
  virtual std::optional<std::string> lineDescription(int row) = 0;
  virtual void pressCopyKey() = 0;  // Ctrl+C in the list
  // Ctrl+C with the focus on one of the form's buttons.
  virtual void pressCopyKeyOn(std::string_view button) = 0;
  // The list's menu entries are named by their commands' captions in the
  // command table (results/commands.h).
  // The entry's text as the menu holds it, its letter marked ("&Kopyala"),
  // and the caption it shows.
  virtual std::string menuItemText(std::string_view command) = 0;
  std::string menuCaption(std::string_view command) {
    return readMenuItemText(menuItemText(command)).caption;
  }
  virtual bool menuEnabled(std::string_view command) = 0;
  // Opens the list's menu from the keyboard and types the underlined letter
  // of the entry that shows this caption.
  virtual void chooseByLetter(std::string_view command) = 0;
  virtual void choose(std::string_view command) = 0;
  virtual std::string clipboardText() = 0;
  // The clipboard's SYLK, as bytes.
  virtual std::string clipboardSylk() = 0;
  // The clipboard's HTML document, as bytes (on Windows, without the HTML
  // format's header).
  virtual std::string clipboardHtml() = 0;
  // How the platform ends lines of copied text, and its decimal separator.
  virtual std::string lineEnd() = 0;
  virtual std::string decimalSeparator() = 0;

  // The note a field shows while its text is not read whole.
  virtual std::string cue(std::string_view field) = 0;

  virtual bool hydrographShown() = 0;
  virtual std::string hydrographTitle() = 0;
  // The chart's name for screen readers; none where the system's
  // accessibility layer cannot tell it (Wine's lacks annotations).
  virtual std::optional<std::string> hydrographName() = 0;
  virtual void escapeInHydrograph() = 0;
  // Ctrl+C in the chart, and whether the picture it copied has a pixel of
  // that colour (0xRRGGBB).
  virtual void copyHydrograph() = 0;
  virtual bool copiedPictureHas(std::uint32_t rgb) = 0;
  // The main window takes input (it is not disabled by a modal window).
  virtual bool formEnabled() = 0;
  // The main window is gone: closed, or the program ended.
  virtual bool formGone() = 0;
  // A modal dialog is still open.
  virtual bool dialogOpen() = 0;

  // The worked month ("Ayın hesabını göster"): its window, its text (lines
  // joined by "\n" whatever the platform's line ends), its buttons named by
  // their captions, Esc in it; and the system's digit-group separator.
  virtual bool workedMonthShown() = 0;
  virtual std::string workedMonthTitle() = 0;
  virtual std::string workedMonthText() = 0;
  virtual void pressInWorkedMonth(std::string_view button) = 0;
  virtual bool workedMonthButtonEnabled(std::string_view button) = 0;
  virtual void escapeInWorkedMonth() = 0;
  virtual std::string groupSeparator() = 0;

  // The components ("Bileşenleri göster"): their window, its title, the
  // description it gives assistive tools, and a key (a month key, Esc)
  // pressed in it.
  virtual bool componentsShown() = 0;
  virtual std::string componentsTitle() = 0;
  virtual std::string componentsDescription() = 0;
  virtual void keyInComponents(ViewKey key) = 0;

  // Pasted rainfall: the system's clipboard filled with text as another
  // program fills it, or emptied.
  virtual void putOnClipboard(std::string_view text) = 0;
  // Text and beside it SYLK holding the cells' values, as a spreadsheet
  // (LibreOffice, Excel) copies cells.
  virtual void putCellsOnClipboard(std::string_view text, std::string_view sylk) = 0;
  virtual void emptyClipboard() = 0;
  // The chart's trial panel ("Deneme").
  // Opens the chart of the list and its trial panel with the chart's
  // button; false when the panel does not show.
  virtual bool openTrial() = 0;
  // An arrow key (Up or Down) or a page key (Page Up or Page Down) in the
  // trial's box of input `box` (kInputCount: the month count).
  virtual void stepTrial(std::size_t box, bool up, bool page) = 0;
  // Types `text` into the trial's box `box` key by key, its old text
  // selected first, as a user replaces it.
  virtual void typeInTrial(std::size_t box, std::string_view text) = 0;
  // The text the box shows.
  virtual std::string trialBoxText(std::size_t box) = 0;
  // The trial's flows, as the chart draws them.
  virtual std::vector<double> trialFlows() = 0;
  // Presses "Alanlara aktar".
  virtual void copyTrialToFields() = 0;
  // Toggles "Ekseni sabitle" as a user does, and whether it is checked.
  virtual void toggleHoldAxis() = 0;
  virtual bool holdAxisChecked() = 0;
  // The labels of the chart's flow axis, from the bottom up, as the chart
  // is painted now.
  virtual std::vector<std::string> flowAxisLabels() = 0;

  // The chart view: its least size and its keys while a prompt is open.
  // The chart window made as small as it goes, as dragging its frame does:
  // its client area, and the boxes of its controls that show (the panel's
  // boxes and button, then "Deneme"), in the client area's pixels, as they
  // stand then and as they stood before.
  struct ShrunkChart {
    ChartRect client;
    std::vector<ChartRect> controls;
    std::vector<ChartRect> opened;
  };
  virtual ShrunkChart shrinkHydrograph() = 0;
  // Activates the chart window and gives `stop` the focus.
  virtual void focusInHydrograph(const ChartStop& stop) = 0;
  // A key (Tab, Esc, an arrow) pressed where the focus is, delivered by the
  // message loop that runs now (a prompt's own, in `whilePromptOpen`).
  virtual void keyInHydrograph(ViewKey key) = 0;
  // The part of the chart window that has the focus; none, elsewhere.
  virtual std::optional<ChartStop> hydrographFocus() = 0;
  // Run one after another while the next prompt is open, before its step
  // answers it, each on a turn of the prompt's own loop of its own.
  std::deque<std::function<void()>> whilePromptOpen;

  std::deque<DialogStep> steps;
  std::vector<SeenDialog> seen;
  // Done while a prompt is open, after its step's presses and before its
  // answer, by the prompt's place in `seen` (0: the first dialog).
  std::map<std::size_t, std::function<void()>> atPrompt;

  void answer(std::string text) {
    steps.push_back({DialogStep::Kind::answer, std::move(text), {}, {}});
  }
  void cancel() { steps.push_back({DialogStep::Kind::cancel, {}, {}, {}}); }
  void refuse() { steps.push_back({DialogStep::Kind::refuse, {}, {}, {}}); }
};

using DriverFactory = std::unique_ptr<FormDriver> (*)();

class WindowBehaviour : public ::testing::TestWithParam<DriverFactory> {
 protected:
  void SetUp() override { driver = GetParam()(); }
  void TearDown() override { driver.reset(); }
  void fill(const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      driver->type("Text" + std::to_string(i + 1), values[i]);
    }
  }
  std::unique_ptr<FormDriver> driver;
};

}  // namespace tolvaru::testing
