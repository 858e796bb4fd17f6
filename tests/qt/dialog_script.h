#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvaru::testing {

// Answers the modal dialogs a handler opens, one scripted answer per dialog,
// and records what each dialog showed when it opened. A dialog with no
// answer left for it fails the test, with its text, and is closed.
class DialogScript {
 public:
  enum class Action { typeAndEnter, typeAndClickOk, escape, close, none };
  struct Answer {
    std::string text;
    Action action = Action::typeAndEnter;
    std::function<void()> before;  // runs when the dialog opens, before the action
  };
  struct Seen {
    QString title;
    QString label;        // the prompt or message text
    QStringList buttons;  // button captions
    QString initialText;  // entry box text when it opened
    int entryMaxLength = 0;
    int listRowsAtOpen = -1;  // rows `observedRows` reported when it opened
    bool busyCursor = false;  // a busy cursor was showing while it waited
  };

  std::deque<Answer> answers;
  std::vector<Seen> seen;
  std::function<int()> observedRows;

  DialogScript() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  void add(std::string text, Action action = Action::typeAndEnter,
           std::function<void()> before = {}) {
    answers.push_back({std::move(text), action, std::move(before)});
  }
  void cancel() { answers.push_back({"", Action::escape, {}}); }
  // A message box is expected next: press its button.
  void acknowledge() { answers.push_back({"", Action::typeAndEnter, {}}); }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->property("scripted").toBool()) return;
    modal->setProperty("scripted", true);
    Seen record;
    record.title = modal->windowTitle();
    for (QLabel* label : modal->findChildren<QLabel*>()) {
      if (!label->text().isEmpty() && label->pixmap().isNull()) record.label = label->text();
    }
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      record.buttons << button->text();
    }
    auto* edit = modal->findChild<QLineEdit*>();
    if (edit != nullptr) {
      record.initialText = edit->text();
      record.entryMaxLength = edit->maxLength();
    }
    if (observedRows) record.listRowsAtOpen = observedRows();
    record.busyCursor = QApplication::overrideCursor() != nullptr;
    seen.push_back(record);

    if (answers.empty()) {
      ADD_FAILURE() << "unexpected dialog \"" << record.title.toStdString()
                    << "\": " << record.label.toStdString();
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer.before) answer.before();
    if (edit != nullptr && !answer.text.empty()) edit->setText(QString::fromStdString(answer.text));
    switch (answer.action) {
      case Action::typeAndEnter:
        QTest::keyClick(edit != nullptr ? static_cast<QWidget*>(edit) : modal, Qt::Key_Return);
        break;
      case Action::typeAndClickOk:
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
          if (button->text() == "Tamam") QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
      case Action::escape: QTest::keyClick(modal, Qt::Key_Escape); break;
      case Action::close: modal->close(); break;
      case Action::none: break;
    }
  }

  QTimer timer_;
};

}  // namespace tolvaru::testing
