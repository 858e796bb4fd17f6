// The Qt window driven for the shared window behaviours, on Qt's offscreen
// platform: real widgets, real prompts and message boxes, real clipboard.
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "runtime/captions.h"
#include "tests/behaviour/form_driver.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tolvaru::testing {
namespace {

std::string_view captionOf(ListCommand command) {
  switch (command) {
    case ListCommand::copyLine: return kCopyLineCaption;
    case ListCommand::copyAll: return kCopyAllCaption;
    case ListCommand::copyTable: return kCopyTableCaption;
    case ListCommand::copyBalance: return kCopyBalanceCaption;
    case ListCommand::showHydrograph: return kShowHydrographCaption;
    case ListCommand::clearList: return kClearListCaption;
  }
  return {};
}

class QtFormDriver final : public FormDriver {
 public:
  QtFormDriver() : form_(form1()) {
    form_.start();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    activate();
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerDialog(); });
    timer_.start();
  }

  FormHost& form() override { return form_; }
  void type(std::string_view field, std::string_view text) override {
    auto* edit = qobject_cast<QLineEdit*>(form_.control(field));
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  void press(std::string_view button) override {
    QTest::mouseClick(qobject_cast<QPushButton*>(form_.control(button)), Qt::LeftButton);
  }
  int pressAndRunToTheEnd(std::string_view button) override {
    QTimer::singleShot(0, &form_, [this, name = std::string(button)] { press(name); });
    // Ends the loop with 99 should the program fail to end it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30'000);
    return QApplication::exec();
  }
  void enterAndEscapeIn(std::string_view field) override {
    QWidget* edit = form_.control(field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::qWait(20);
  }

  std::vector<std::string> lines() override {
    std::vector<std::string> all;
    for (int row = 0; row < list()->rowCount(); ++row) {
      all.push_back(list()->lineText(row).toStdString());
    }
    return all;
  }
  void selectLine(int row) override {
    activate();
    list()->setFocus();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
  }
  void pressCopyKey() override {
    activate();
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
  }
  std::string menuCaption(ListCommand command) override {
    return action(command)->text().toStdString();
  }
  bool menuEnabled(ListCommand command) override { return action(command)->isEnabled(); }
  void choose(ListCommand command) override { action(command)->trigger(); }
  std::string clipboardText() override {
    return QGuiApplication::clipboard()->text().toStdString();
  }
  std::string clipboardSylk() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data == nullptr ? std::string()
                           : data->data("application/x-openoffice-sylk;windows_formatname=\"Sylk\"")
                                 .toStdString();
  }
  std::string lineEnd() override { return "\n"; }
  std::string decimalSeparator() override { return QLocale::system().decimalPoint().toStdString(); }
  std::string cue(std::string_view field) override {
    return form_.control(field)->toolTip().toStdString();
  }

  bool hydrographShown() override {
    return form_.hydrograph() != nullptr && form_.hydrograph()->isVisible();
  }
  std::string hydrographTitle() override { return form_.hydrograph()->windowTitle().toStdString(); }
  void escapeInHydrograph() override { QTest::keyClick(form_.hydrograph(), Qt::Key_Escape); }
  bool formEnabled() override {
    return form_.isEnabled() && QApplication::activeModalWidget() == nullptr;
  }
  bool formGone() override { return !form_.isVisible(); }
  bool dialogOpen() override { return QApplication::activeModalWidget() != nullptr; }

 private:
  qt::ResultsView* list() { return form_.resultsView("List1"); }
  QAction* action(ListCommand command) {
    const QString caption = QString::fromUtf8(captionOf(command).data(),
                                              static_cast<qsizetype>(captionOf(command).size()));
    for (QAction* candidate : list()->actions()) {
      if (candidate->text() == caption) return candidate;
    }
    ADD_FAILURE() << "no menu entry " << captionOf(command);
    return list()->actions().at(0);
  }
  // The offscreen platform has no window manager to give the focus back to
  // the form when a dialog closes.
  void activate() {
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  void answerDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    SeenDialog record;
    record.title = modal->windowTitle().toStdString();
    for (QLabel* label : modal->findChildren<QLabel*>()) {
      if (!label->text().isEmpty() && label->pixmap().isNull()) {
        record.text = label->text().toStdString();
      }
    }
    QPushButton* ok = nullptr;
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      record.buttons.push_back(button->text().toStdString());
      if (button->text() == "Tamam") ok = button;
    }
    auto* edit = modal->findChild<QLineEdit*>();
    record.prompt = edit != nullptr;
    if (edit != nullptr) record.initialText = edit->text().toStdString();
    record.linesAtOpen = static_cast<std::size_t>(list()->rowCount());
    seen.push_back(record);

    if (edit == nullptr) {  // a message: acknowledged, or a question refused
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
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    const DialogStep step = steps.front();
    steps.pop_front();
    for (const std::string& button : step.pressFirst) {
      qobject_cast<QPushButton*>(form_.control(button))->click();
    }
    switch (step.kind) {
      case DialogStep::Kind::answer:
        edit->setText(QString::fromStdString(step.text));
        if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
        break;
      case DialogStep::Kind::cancel: QTest::keyClick(modal, Qt::Key_Escape); break;
      case DialogStep::Kind::closeDialog:
        edit->setText(QString::fromStdString(step.text));  // typed, then closed unanswered
        modal->close();
        break;
      case DialogStep::Kind::closeWindow: form_.close(); break;
      case DialogStep::Kind::refuse:
        ADD_FAILURE() << "a prompt where a question was expected: " << record.text;
        QTest::keyClick(modal, Qt::Key_Escape);
        break;
    }
  }

  qt::QtForm form_;
  QTimer timer_;
};

std::unique_ptr<FormDriver> makeQtDriver() { return std::make_unique<QtFormDriver>(); }

INSTANTIATE_TEST_SUITE_P(Qt, WindowBehaviour, ::testing::Values(&makeQtDriver));

}  // namespace
}  // namespace tolvaru::testing
