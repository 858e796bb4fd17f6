/*
 * Drives the Qt form with synthesised keys, clicks and events, and reads back what its windows,
 * the clipboard and the accessible interfaces show. A short repeating timer looks for an open
 * modal dialog; since a dialog's own event loop runs timers too, the answer comes while the call
 * that opened it is still waiting. Each dialog found is recorded in seen, and prompts are then
 * worked through with the entries of steps. A test therefore has to fill steps, whilePromptOpen
 * and atPrompt before it does what opens the prompt. The chart, worked month and components
 * helpers act on windows the form owns, so those must have been opened first.
 */
#include "tests/qt/qt_form_driver.h"

#include "platform/qt/clipboard_formats.h"

#include "platform/qt/components_window.h"
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/results_view_accessible.h"
#include "platform/qt/trial_panel.h"
#include "platform/qt/worked_month_window.h"
#include "results/commands.h"
#include "runtime/captions.h"
#include "window/form1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace tolvaru::testing {
namespace {

// What the entry box shows now.
EntryCue entryCue(QLineEdit* edit) {
  // Read straight after a change, so it shows only what the form updates synchronously, not what
  // it leaves to the event loop.
  EntryCue cue;
  cue.tooltip = edit->toolTip().toStdString();
  if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit)) {
    cue.description = face->text(QAccessible::Description).toStdString();
  }
  // rgb() carries alpha in the top byte; the mask leaves 0xRRGGBB, so opaque white 0xFFFFFFFF
  // becomes 0xFFFFFF.
  cue.background = edit->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
  return cue;
}

// Types the step's texts into the entry box in turn, each replacing the
// last, and records what the box showed after each.
void typeStep(QLineEdit* edit, const DialogStep& step, SeenDialog& record) {
  // The step's own text goes last, so it is what stands in the box when the dialog is answered.
  // With typedBefore {"a", "b"} and text "c", three cues are recorded, in that order.
  std::vector<std::string> texts = step.typedBefore;
  texts.push_back(step.text);
  for (const std::string& text : texts) {
    // setText replaces the whole content in one change and emits textChanged but not textEdited,
    // unlike the key by key typing in type().
    edit->setText(QString::fromStdString(text));
    record.entryCues.push_back(entryCue(edit));
  }
}

}  // namespace

// The form is started and exposed before the timer runs, so no dialog is answered until the end of
// this constructor.
QtFormDriver::QtFormDriver() : form_(form1()) {
  form_.start();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
  activate();
  timer_.setInterval(2);
  // The lambda uses form_ through this. timer_ is declared after form_ and so destroyed before it,
  // which ends the connection while the form still exists.
  QObject::connect(&timer_, &QTimer::timeout, [this] { answerDialog(); });
  timer_.start();
}

void QtFormDriver::activate() {
  form_.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
}

// Sends one key click per character, so validators and key handling apply as for a user. The field
// must name a QLineEdit, because the cast's result is used directly.
void QtFormDriver::type(std::string_view field, std::string_view text) {
  auto* edit = qobject_cast<QLineEdit*>(form_.control(field));
  edit->clear();
  QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Returns only when the click has been handled. If the handler runs a modal dialog, that dialog is
// answered by the timer during this call.
void QtFormDriver::press(std::string_view button) {
  QTest::mouseClick(qobject_cast<QPushButton*>(form_.control(button)), Qt::LeftButton);
}

int QtFormDriver::pressAndRunToTheEnd(std::string_view button) {
  // Queued rather than called, because an exit() made before exec() has started has no effect; the
  // press has to happen inside the loop it may end.
  QTimer::singleShot(0, &form_, [this, name = std::string(button)] { press(name); });
  // Ends the loop with 99 should the program fail to end it.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  // Thirty seconds. The guard is a local, so it goes when exec() returns and cannot end the loop
  // of a later test.
  guard.start(30'000);
  return QApplication::exec();
}

// Return and Enter are separate Qt keys, the main one and the keypad one, so both are tried.
void QtFormDriver::enterAndEscapeIn(std::string_view field) {
  QWidget* edit = form_.control(field);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter);
  QTest::keyClick(edit, Qt::Key_Escape);
  // Runs the event loop for about ten timer intervals, so that what the keys queued takes place
  // before the test looks.
  QTest::qWait(20);
}

std::vector<std::string> QtFormDriver::lines() {
  std::vector<std::string> all;
  for (int row = 0; row < list()->rowCount(); ++row) {
    all.push_back(list()->lineText(row).toStdString());
  }
  return all;
}

void QtFormDriver::selectLine(int row) {
  activate();
  list()->setFocus();
  // A scroll area takes its mouse events on the viewport, and the row's rectangle is used in the
  // viewport's coordinates.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
}

std::string QtFormDriver::lineTooltip(int row) {
  activate();
  QWidget* viewport = list()->viewport();
  const QPoint at = list()->rowRect(row).center();
  // A tooltip event sent by hand stands for the pointer resting on the row, so the test does not
  // wait out the hover delay.
  QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &rest);
  const std::string tip = QToolTip::text().toStdString();
  QToolTip::hideText();
  return tip;
}

// Always returns a value here: a row without an accessible item gives a marker text, which a test
// can tell from an empty description.
std::optional<std::string> QtFormDriver::lineDescription(int row) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
  // Only the rows in this window have accessible children, numbered from its first row: with first
  // at 100, row 103 is child 3.
  const RowWindow rows = qt::rowChildren(*list());
  QAccessibleInterface* item =
      face != nullptr && rows.holds(row) ? face->child(row - rows.first) : nullptr;
  if (item == nullptr) return std::string("(no accessible row)");
  return item->text(QAccessible::Description).toStdString();
}

void QtFormDriver::pressCopyKey() {
  activate();
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
}

void QtFormDriver::pressCopyKeyOn(std::string_view button) {
  activate();
  QWidget* target = form_.control(button);
  target->setFocus();
  // Guards the premise of the test: if the control did not take the focus, the key press would
  // show nothing about copying from there.
  EXPECT_TRUE(target->hasFocus()) << button;
  QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
}

std::string QtFormDriver::menuItemText(std::string_view command) {
  return action(command)->text().toStdString();
}

bool QtFormDriver::menuEnabled(std::string_view command) { return action(command)->isEnabled(); }

void QtFormDriver::choose(std::string_view command) { action(command)->trigger(); }

// Opens the context menu from the keyboard and picks the entry by the mnemonic parsed from its own
// text, so a changed letter is followed without changing the test.
void QtFormDriver::chooseByLetter(std::string_view command) {
  const QString letter = QString::fromStdString(readMenuItemText(menuItemText(command)).mnemonic);
  bool opened = false;
  // Queued before the menu key is sent, since a menu run in its own event loop keeps that key
  // click from returning until it closes.
  QTimer::singleShot(0, [&opened, letter] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      QTest::keyClicks(menu, letter);
      if (menu->isVisible()) menu->close();  // no entry took the letter
    }
  });
  QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
  // If the menu did not block, the queued lambda runs here. It holds opened by reference, so it
  // must run before this function returns.
  QApplication::processEvents();
  EXPECT_TRUE(opened) << "the menu never opened";
}

std::string QtFormDriver::clipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

std::string QtFormDriver::clipboardSylk() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // No clipboard data and a clipboard without this format both read as an empty string.
  return data == nullptr ? std::string()
                         : data->data("application/x-openoffice-sylk;windows_formatname=\"Sylk\"")
                               .toStdString();
}

std::string QtFormDriver::clipboardHtml() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data == nullptr ? std::string() : data->data("text/html").toStdString();
}

std::string QtFormDriver::decimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

std::string QtFormDriver::cue(std::string_view field) {
  return form_.control(field)->toolTip().toStdString();
}

bool QtFormDriver::hydrographShown() {
  return form_.hydrograph() != nullptr && form_.hydrograph()->isVisible();
}

std::string QtFormDriver::hydrographTitle() {
  return form_.hydrograph()->windowTitle().toStdString();
}

// Always returns a value here: without an accessible interface the name is an empty string.
std::optional<std::string> QtFormDriver::hydrographName() {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form_.hydrograph());
  return face == nullptr ? std::string() : face->text(QAccessible::Name).toStdString();
}

void QtFormDriver::escapeInHydrograph() { QTest::keyClick(form_.hydrograph(), Qt::Key_Escape); }

void QtFormDriver::copyHydrograph() {
  qt::HydrographWindow* chart = form_.hydrograph();
  // Emptied first, so that a picture found afterwards can only come from this copy and not from an
  // earlier one.
  QGuiApplication::clipboard()->clear();
  // The shortcut belongs to the chart's window, which a user brings to the front first.
  chart->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(chart));
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
}

// Looks for an exact match in every channel, so a blended edge pixel does not count. A missing or
// unreadable PNG gives an image of size 0 by 0, the loops do not run, and the answer is false.
bool QtFormDriver::copiedPictureHas(std::uint32_t rgb) {
  const QImage image =
      QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG");
  // QColor ignores the alpha of a QRgb and makes the colour opaque, so a plain 0xRRGGBB is enough.
  const QColor wanted{QRgb(rgb)};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == wanted) return true;
    }
  }
  return false;
}

bool QtFormDriver::formEnabled() {
  // Qt blocks input to a window behind a modal dialog without clearing its enabled flag, so
  // isEnabled() alone would still be true.
  return form_.isEnabled() && QApplication::activeModalWidget() == nullptr;
}

bool QtFormDriver::dialogOpen() { return QApplication::activeModalWidget() != nullptr; }

void QtFormDriver::putOnClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtFormDriver::putCellsOnClipboard(std::string_view text, std::string_view sylk) {
  // Both formats go in one object, since each setMimeData replaces the whole clipboard. The
  // clipboard takes ownership, so nothing deletes it here.
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  data->setData(QString::fromLatin1(qt::kSylkMimeType),
                QByteArray(sylk.data(), static_cast<qsizetype>(sylk.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void QtFormDriver::emptyClipboard() { QGuiApplication::clipboard()->clear(); }

// Compares the caption parsed out of the entry's text, so a mnemonic mark in it does not matter.
QAction* QtFormDriver::action(std::string_view command) {
  const QString caption = QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()));
  for (QAction* candidate : list()->actions()) {
    if (readMenuItemText(candidate->text().toStdString()).caption == caption.toStdString()) {
      return candidate;
    }
  }
  ADD_FAILURE() << "no menu entry " << command;
  // ADD_FAILURE does not stop the test and callers use the pointer at once, so an entry is
  // returned all the same. The list must have at least one.
  return list()->actions().at(0);
}

// Runs on every timer tick and handles at most one dialog: it records it, then acknowledges a
// message or plays the next step on a prompt. A dialog counts as a prompt when it contains a line
// edit.
void QtFormDriver::answerDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  // The mark on the dialog keeps later ticks from answering it again while it is still closing or
  // deliberately left open.
  if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool()) return;
  // One queued action runs per tick, and the prompt stays unmarked meanwhile: with two actions,
  // the first two ticks run them and the third answers.
  if (modal->findChild<QLineEdit*>() != nullptr && !whilePromptOpen.empty()) {
    const std::function<void()> action = whilePromptOpen.front();
    // Removed before it runs, so the action may itself change the queue.
    whilePromptOpen.pop_front();
    action();
    return;
  }
  modal->setProperty("answered", true);
  SeenDialog record;
  record.title = modal->windowTitle().toStdString();
  for (QLabel* label : modal->findChildren<QLabel*>()) {
    // Skips empty labels and those holding a picture, such as a message box's icon. If several
    // labels remain, the last one's text is kept.
    if (!label->text().isEmpty() && label->pixmap().isNull()) {
      record.text = label->text().toStdString();
    }
  }
  QPushButton* ok = nullptr;
  for (QPushButton* button : modal->findChildren<QPushButton*>()) {
    record.buttons.push_back(button->text().toStdString());
    // Matched on the exact caption; with no such button, ok stays null and the code below falls
    // back to keys or does nothing.
    if (button->text() == "Tamam") ok = button;
  }
  auto* edit = modal->findChild<QLineEdit*>();
  record.prompt = edit != nullptr;
  if (edit != nullptr) record.initialText = edit->text().toStdString();
  record.linesAtOpen = static_cast<std::size_t>(list()->rowCount());
  // Stored before any answer is given, so seen keeps the order in which dialogs opened.
  seen.push_back(record);
  if (onDialog) onDialog(*modal);

  if (edit == nullptr) {  // a message: acknowledged, or a question refused
    // A message consumes a step only when that step is a refusal; otherwise it is acknowledged and
    // the step is kept for the next prompt. With steps {answer, refuse}, a message that comes
    // first is acknowledged and both steps remain.
    if (!steps.empty() && steps.front().kind == DialogStep::Kind::refuse) {
      steps.pop_front();
      QTest::keyClick(modal, Qt::Key_Escape);
    } else if (ok != nullptr) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      QTest::keyClick(modal, Qt::Key_Return);
    }
    return;
  }
  if (steps.empty()) {
    ADD_FAILURE() << "unexpected prompt: " << record.text;
    // Escape lets the dialog's event loop end, so an unplanned prompt fails the test instead of
    // hanging it.
    QTest::keyClick(modal, Qt::Key_Escape);
    return;
  }
  // Copied and removed before acting on it, because the answer can lead to a further dialog, which
  // has to find the next step in front.
  const DialogStep step = steps.front();
  steps.pop_front();
  // Kept as an index, not a reference, because a click or hook below may add to seen. Messages
  // count too: a prompt that opens after one message has index 1, and that is its key in atPrompt.
  const std::size_t recorded = seen.size() - 1;
  for (const std::string& button : step.pressFirst) {
    // click() calls the button directly, so the modal dialog's blocking of the form's input does
    // not stop it.
    qobject_cast<QPushButton*>(form_.control(button))->click();
  }
  if (const auto hook = atPrompt.find(recorded); hook != atPrompt.end()) {
    hook->second();
  }
  switch (step.kind) {
    case DialogStep::Kind::answer:
      typeStep(edit, step, seen[recorded]);
      if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
      break;
    case DialogStep::Kind::enter:
      typeStep(edit, step, seen[recorded]);
      QTest::keyClick(edit, Qt::Key_Return);
      break;
    case DialogStep::Kind::cancel: QTest::keyClick(modal, Qt::Key_Escape); break;
    case DialogStep::Kind::closeDialog:
      typeStep(edit, step, seen[recorded]);  // typed, then closed unanswered
      modal->close();
      break;
    // Closes the form while the prompt is still open; the prompt itself is given no answer here.
    case DialogStep::Kind::closeWindow: form_.close(); break;
    case DialogStep::Kind::refuse:
      ADD_FAILURE() << "a prompt where a question was expected: " << record.text;
      QTest::keyClick(modal, Qt::Key_Escape);
      break;
  }
}

// The worked month.

bool QtFormDriver::workedMonthShown() {
  return form_.workedMonth() != nullptr && form_.workedMonth()->isVisible();
}

std::string QtFormDriver::workedMonthTitle() {
  return form_.workedMonth()->windowTitle().toStdString();
}

std::string QtFormDriver::workedMonthText() { return form_.workedMonth()->text().toStdString(); }

namespace {

QPushButton* workedMonthButton(qt::WorkedMonthWindow& window, std::string_view caption) {
  for (QPushButton* button : {window.previousButton(), window.nextButton(), window.copyButton()}) {
    if (button->text().toStdString() == caption) return button;
  }
  ADD_FAILURE() << "no button " << caption;
  // Returned after the failure is recorded, so that callers can use the reply without a null test.
  return window.copyButton();
}

}  // namespace

void QtFormDriver::pressInWorkedMonth(std::string_view button) {
  QTest::mouseClick(workedMonthButton(*form_.workedMonth(), button), Qt::LeftButton);
}

bool QtFormDriver::workedMonthButtonEnabled(std::string_view button) {
  return workedMonthButton(*form_.workedMonth(), button)->isEnabled();
}

void QtFormDriver::escapeInWorkedMonth() {
  qt::WorkedMonthWindow* window = form_.workedMonth();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  // Sent to the child that holds the focus, not to the window, so Escape has to work from where a
  // user's keys would go.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

std::string QtFormDriver::groupSeparator() {
  return QLocale::system().groupSeparator().toStdString();
}

// The components.

bool QtFormDriver::componentsShown() {
  return form_.components() != nullptr && form_.components()->isVisible();
}

std::string QtFormDriver::componentsTitle() {
  return form_.components()->windowTitle().toStdString();
}

// What Qt gives assistive tools (tests/qt/atspi_components.py reads it there).
std::string QtFormDriver::componentsDescription() {
  return form_.components()->accessibleDescription().toStdString();
}

void QtFormDriver::keyInComponents(ViewKey key) {
  // Key_A stands for any key other than those named, so ViewKey::other leaves it as it is.
  Qt::Key qtKey = Qt::Key_A;
  switch (key) {
    case ViewKey::left: qtKey = Qt::Key_Left; break;
    case ViewKey::right: qtKey = Qt::Key_Right; break;
    case ViewKey::home: qtKey = Qt::Key_Home; break;
    case ViewKey::end: qtKey = Qt::Key_End; break;
    case ViewKey::pageUp: qtKey = Qt::Key_PageUp; break;
    case ViewKey::pageDown: qtKey = Qt::Key_PageDown; break;
    case ViewKey::tab: qtKey = Qt::Key_Tab; break;
    case ViewKey::escape: qtKey = Qt::Key_Escape; break;
    case ViewKey::other: break;
  }
  QTest::keyClick(form_.components(), qtKey);
}

// The chart's trial panel.

bool QtFormDriver::openTrial() {
  choose(kShowHydrographCaption);
  qt::HydrographWindow* chart = form_.hydrograph();
  if (chart == nullptr || !QTest::qWaitForWindowExposed(chart)) return false;
  // Clicked only when the panel is hidden, so calling this again leaves an open panel as it is.
  if (!chart->trialShown()) QTest::mouseClick(chart->trialButton(), Qt::LeftButton);
  return chart->trialShown();
}

namespace {

QWidget* trialBox(qt::HydrographWindow* chart, std::size_t box) {
  qt::TrialPanel* panel = chart->trialPanel();
  // Boxes 0 to kInputCount - 1 are the inputs; kInputCount itself, or anything above, means the
  // months box.
  return box < kInputCount ? static_cast<QWidget*>(panel->inputBox(box)) : panel->monthsBox();
}

}  // namespace

void QtFormDriver::stepTrial(std::size_t box, bool up, bool page) {
  const Qt::Key key =
      page ? (up ? Qt::Key_PageUp : Qt::Key_PageDown) : (up ? Qt::Key_Up : Qt::Key_Down);
  QTest::keyClick(trialBox(form_.hydrograph(), box), key);
}

void QtFormDriver::typeInTrial(std::size_t box, std::string_view text) {
  auto* spin = static_cast<QAbstractSpinBox*>(trialBox(form_.hydrograph(), box));
  spin->setFocus();
  // With everything selected, the first key typed replaces the old text. No Return follows, so the
  // test sees the effect of typing alone.
  spin->selectAll();
  QTest::keyClicks(spin, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string QtFormDriver::trialBoxText(std::size_t box) {
  return static_cast<QAbstractSpinBox*>(trialBox(form_.hydrograph(), box))->text().toStdString();
}

std::vector<double> QtFormDriver::trialFlows() {
  const ChartTrial& trial = form_.hydrograph()->trialPanel()->chartTrial();
  return {trial.flows.begin(), trial.flows.end()};
}

void QtFormDriver::copyTrialToFields() {
  qt::TrialPanel* panel = form_.hydrograph()->trialPanel();
  QTest::mouseClick(panel->copyButton(), Qt::LeftButton);
  // The click was made in the chart's window; the form is brought back to the front for what the
  // test does next.
  activate();
}

void QtFormDriver::toggleHoldAxis() {
  QCheckBox* check = form_.hydrograph()->trialPanel()->holdAxisCheck();
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Space);
}

bool QtFormDriver::holdAxisChecked() {
  return form_.hydrograph()->trialPanel()->holdAxisCheck()->isChecked();
}

std::vector<std::string> QtFormDriver::flowAxisLabels() {
  qt::HydrographWindow* chart = form_.hydrograph();
  // repaint() paints at once, where update() would wait for the event loop, so the ticks are read
  // after a fresh paint.
  chart->repaint();
  std::vector<std::string> labels;
  for (const ChartTick& tick : chart->shownChart().flowTicks) labels.push_back(tick.label);
  return labels;
}

// The chart view.

namespace {

// The one mapping from a tab stop to its widget; hydrographFocus searches the same mapping
// backwards.
QWidget* stopWidget(qt::HydrographWindow* chart, const ChartStop& stop) {
  switch (stop.kind) {
    case ChartStopKind::chart: return chart;
    case ChartStopKind::trialBox: return trialBox(chart, stop.box);
    case ChartStopKind::copyToFields: return chart->trialPanel()->copyButton();
    case ChartStopKind::holdAxis: return chart->trialPanel()->holdAxisCheck();
    case ChartStopKind::trialButton: return chart->trialButton();
  }
  return nullptr;
}

ChartRect boxOf(const QWidget* widget, const QWidget* window) {
  const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return ChartRect{static_cast<double>(box.left()), static_cast<double>(box.top()),
                   static_cast<double>(box.width()), static_cast<double>(box.height())};
}

}  // namespace

FormDriver::ShrunkChart QtFormDriver::shrinkHydrograph() {
  qt::HydrographWindow* chart = form_.hydrograph();
  // Run before and after shrinking, in the same stop order. The chart is left out because it is
  // the window the boxes are measured in, and hidden controls are skipped.
  const auto boxes = [chart] {
    std::vector<ChartRect> shown;
    for (const ChartStop& stop : chartTabOrder(true, true)) {
      QWidget* widget = stopWidget(chart, stop);
      if (widget != chart && widget->isVisible()) shown.push_back(boxOf(widget, chart));
    }
    return shown;
  };
  ShrunkChart shrunk;
  shrunk.opened = boxes();
  chart->resize(1, 1);  // held at its least size
  // Lets pending resize and layout events take effect before the boxes are measured again.
  QCoreApplication::processEvents();
  shrunk.client =
      ChartRect{0, 0, static_cast<double>(chart->width()), static_cast<double>(chart->height())};
  shrunk.controls = boxes();
  return shrunk;
}

void QtFormDriver::focusInHydrograph(const ChartStop& stop) {
  qt::HydrographWindow* chart = form_.hydrograph();
  // Activated first, because setFocus in an inactive window only takes effect once that window
  // becomes active.
  chart->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(chart));
  stopWidget(chart, stop)->setFocus(Qt::OtherFocusReason);
}

// The key reaches whichever child has the focus, so the outcome depends on an earlier
// focusInHydrograph or Tab.
void QtFormDriver::keyInHydrograph(ViewKey key) {
  Qt::Key qtKey = Qt::Key_unknown;
  switch (key) {
    case ViewKey::left: qtKey = Qt::Key_Left; break;
    case ViewKey::right: qtKey = Qt::Key_Right; break;
    case ViewKey::home: qtKey = Qt::Key_Home; break;
    case ViewKey::end: qtKey = Qt::Key_End; break;
    case ViewKey::pageUp: qtKey = Qt::Key_PageUp; break;
    case ViewKey::pageDown: qtKey = Qt::Key_PageDown; break;
    case ViewKey::tab: qtKey = Qt::Key_Tab; break;
    case ViewKey::escape: qtKey = Qt::Key_Escape; break;
    case ViewKey::other: qtKey = Qt::Key_A; break;
  }
  // Through the window system's path, which a modal window's blocking stops.
  QTest::keyClick(form_.hydrograph()->windowHandle(), qtKey);
}

// Gives no stop when the focus is in another window or on a widget outside the chart's tab order.
std::optional<ChartStop> QtFormDriver::hydrographFocus() {
  qt::HydrographWindow* chart = form_.hydrograph();
  for (const ChartStop& stop : chartTabOrder(true, true)) {
    if (QApplication::focusWidget() == stopWidget(chart, stop)) return stop;
  }
  return std::nullopt;
}

namespace {

std::unique_ptr<FormDriver> makeQtDriver() { return std::make_unique<QtFormDriver>(); }

// Passes the factory, not a driver: the form's widgets need a QApplication, which need not exist
// yet when tests are registered.
INSTANTIATE_TEST_SUITE_P(Qt, WindowBehaviour, ::testing::Values(&makeQtDriver));

}  // namespace
}  // namespace tolvaru::testing
