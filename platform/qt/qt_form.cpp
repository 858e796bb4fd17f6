#include "platform/qt/qt_form.h"

#include "platform/qt/button_accessible.h"
#include "platform/qt/clipboard_formats.h"
#include "platform/qt/command_actions.h"
#include "platform/qt/components_window.h"
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/line_edit_accessible.h"
#include "platform/qt/line_edit_cue.h"
#include "platform/qt/prompt_dialog.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/results_view.h"
#include "platform/qt/steady_cursor.h"
#include "platform/qt/system_number_format.h"
#include "platform/qt/window_accessible.h"
#include "platform/qt/worked_month_window.h"
#include "results/table_text.h"
#include "runtime/captions.h"
#include "runtime/control_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace tolvaru::qt {
namespace {

QColor toQColor(Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// Qt scales device-independent pixels itself: lay out at the standard DPI.
int toPixels(int twips) { return twipsToPixels(twips, kStandardDpi); }

// The window's default font: Liberation Sans at this size fits every
// caption in its box, as the window's own tests check.
QFont standardFont() {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
  font.setPointSizeF(7.5);
  return font;
}

// Faces the form asks for by name, mapped to metric-close fonts where the
// system lacks them. Adding the same substitutes again changes nothing.
void installFontSubstitutes() {
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial Black", {"DejaVu Sans", "Liberation Sans"});
}

QFont fontFor(const FontEntry& style) {
  if (style.face.empty()) return standardFont();
  QFont font(toQString(style.face));
  font.setPointSizeF(style.points);
  font.setWeight(static_cast<QFont::Weight>(style.weight));
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

void applyFont(QWidget* widget, const FontEntry* style) {
  if (style == nullptr || style->face.empty()) return;  // inherits the form's font
  widget->setFont(fontFor(*style));
  if (!style->systemColour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(style->colour));
    widget->setPalette(palette);
  }
}

// The classic light colours the form's title and headings are designed
// against, kept whatever the desktop's colour scheme: dark blue and red on a
// dark background would be unreadable.
QPalette lightPalette() {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor face(240, 240, 240);
  QPalette palette(black, face, white, QColor(160, 160, 160), QColor(200, 200, 200), black, white,
                   white, face);
  palette.setColor(QPalette::ButtonText, black);
  palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
  palette.setColor(QPalette::HighlightedText, white);
  palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, black);
  const QColor disabled(120, 120, 120);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, disabled);
  }
  return palette;
}

// The busy cursor while a handler runs.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Shows the ordinary cursor while a dialog waits for the user in the middle
// of a busy handler, and the busy cursor again afterwards.
class IdleCursorWhileOpen {
 public:
  IdleCursorWhileOpen() : busy_(QApplication::overrideCursor() != nullptr) {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  ~IdleCursorWhileOpen() {
    if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  IdleCursorWhileOpen(const IdleCursorWhileOpen&) = delete;
  IdleCursorWhileOpen& operator=(const IdleCursorWhileOpen&) = delete;

 private:
  bool busy_;
};

}  // namespace

QtForm::QtForm(const FormTable& table, QWidget* parent)
    : QWidget(parent),
      table_(table),
      lists_(table),
      steadyCursor_(new SteadyCursorForLongText(this)) {
  installFontSubstitutes();
  installResultsViewAccessibility();
  installLineEditAccessibility();
  installWindowAccessibility();
  installButtonAccessibility();
  build();
}

QtForm::~QtForm() {
  // The views observe the lists, which go with the form's members, before
  // QWidget would delete its children.
  hydrograph_.reset();
  workedMonth_.reset();
  components_.reset();
  for (ResultsView* view : views_) delete view;
}

void QtForm::build() {
  setObjectName(toQString(table_.name));
  setWindowTitle(toQString(table_.caption));
  setFont(standardFont());
  setPalette(lightPalette());
  resize(toPixels(table_.clientWidth), toPixels(table_.clientHeight));

  QWidget* previousInTabOrder = nullptr;
  for (const ControlEntry& c : table_.controls) {
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::label: {
        auto* label = new QLabel(toQString(c.caption), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        label->lower();  // labels lie on the form, beneath every other control
        widget = label;
        break;
      }
      case ControlKind::textBox: {
        auto* edit = new QLineEdit(toQString(c.caption), this);
        edit->setMaxLength(std::numeric_limits<int>::max());
        showFieldCueWhileEdited(edit);
        steadyCursor_->watch(edit);
        widget = edit;
        break;
      }
      case ControlKind::button: {
        auto* button = new QPushButton(toQString(c.caption), this);
        widget = button;
        if (const Handler handler = clickHandler(table_, c.name)) {
          connect(button, &QPushButton::clicked, this, [this, handler] { runHandler(handler); });
        }
        break;
      }
      case ControlKind::listBox: {
        // This control's list: its index is the number of controls made so far.
        auto* view = new ResultsView(*lists_.at(controls_.size()), this);
        addCommands(view);
        widget = view;
        break;
      }
    }
    widget->setObjectName(toQString(c.name));
    const PixelBox box = tableBox(c, kStandardDpi);
    widget->setGeometry(box.left, box.top, box.width(), box.height());
    applyFont(widget, fontFor(table_, c.font));
    controls_.push_back(widget);
    views_.push_back(c.kind == ControlKind::listBox ? static_cast<ResultsView*>(widget) : nullptr);
    if (takesFocus(c.kind)) {
      if (previousInTabOrder != nullptr) setTabOrder(previousInTabOrder, widget);
      previousInTabOrder = widget;
    }
  }

  // Labels name the controls they stand for, for screen readers.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const std::size_t named = labelledControl(table_, i);
    if (named == kNoControl) continue;
    auto* label = qobject_cast<QLabel*>(controls_[i]);
    QWidget* target = controls_[named];
    label->setBuddy(target);
    target->setAccessibleName(label->text().trimmed());
  }
}

void QtForm::start() {
  if (table_.load != nullptr) table_.load(*this);
  show();
  const std::size_t first = firstFocusControl(table_);
  if (first != kNoControl) controls_[first]->setFocus(Qt::OtherFocusReason);
}

QWidget* QtForm::control(std::string_view name) const {
  const std::size_t index = controlIndex(table_, name);
  return index == kNoControl ? nullptr : controls_[index];
}

ResultsView* QtForm::resultsView(std::string_view list) const {
  const std::size_t index = controlIndex(table_, list);
  return index == kNoControl ? nullptr : views_[index];
}

std::string QtForm::controlText(std::string_view name) const {
  QWidget* widget = control(name);
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    text = edit->text();
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    text = label->text();
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    text = button->text();
  }
  return text.toStdString();
}

void QtForm::setControlText(std::string_view name, std::string_view text) {
  QWidget* widget = control(name);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(toQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(toQString(text));
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(toQString(text));
  }
}

std::string QtForm::promptText(std::string_view prompt) {
  lists_.publish();
  const IdleCursorWhileOpen idle;
  PromptDialog dialog(toQString(kApplicationTitle), toQString(prompt), this);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.text().toStdString();
}

void QtForm::showMessage(std::string_view message) {
  lists_.publish();
  const IdleCursorWhileOpen idle;
  QMessageBox box(QMessageBox::Warning, toQString(kApplicationTitle), toQString(message),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(toQString(kOkCaption));
  box.setWindowModality(Qt::WindowModal);
  box.exec();
}

bool QtForm::confirm(std::string_view question) {
  lists_.publish();
  const IdleCursorWhileOpen idle;
  return ask(std::string(question));
}

ClipboardCells QtForm::clipboardCells() {
  return pastedCells(QGuiApplication::clipboard()->mimeData());
}

NumberFormat QtForm::numberFormat() const { return systemNumberFormat(); }

void QtForm::endProgram() {
  runs_.close();
  if (hydrograph_) hydrograph_->hide();
  if (workedMonth_) workedMonth_->hide();
  if (components_) components_->hide();
  hide();
  QCoreApplication::exit(0);
}

void QtForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  runs_.close();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // an open menu
  if (hydrograph_) hydrograph_->hide();  // it goes with the window it belongs to
  if (workedMonth_) workedMonth_->hide();
  if (components_) components_->hide();
  // Closing ends the program also in the middle of a run: the open prompt or
  // message closes, the run, seeing closed(), asks nothing more, and the
  // program ends as the handler returns, its last window closed.
  if (runs_.running()) {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  }
}

void QtForm::runHandler(Handler handler) {
  if (!runs_.run(handler, *this, [] { return BusyCursor(); })) return;
  for (const auto& actions : commandActions_) actions->update();  // what a run refused
}

}  // namespace tolvaru::qt
