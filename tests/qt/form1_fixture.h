#pragma once

#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "tests/qt/dialog_script.h"
#include "window/form1.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tolvaru::testing {

inline QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<qt::QtForm>(form1());
    form->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    activate();
    script.observedRows = [this] { return list()->rowCount(); };
  }

  // The offscreen platform has no window manager to give the focus back to
  // the form when a dialog closes.
  void activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  template <class W>
  W* widget(std::string_view name) {
    auto* w = qobject_cast<W*>(form->control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  qt::ResultsView* list() { return form->resultsView("List1"); }
  // The list's menu entry of that caption.
  QAction* listAction(std::string_view caption) {
    for (QAction* action : list()->actions()) {
      if (action->text() == q(caption)) return action;
    }
    ADD_FAILURE() << "no menu entry " << caption;
    return new QAction(list());
  }
  QStringList lines() {
    QStringList all;
    for (int row = 0; row < list()->rowCount(); ++row) all << list()->lineText(row);
    return all;
  }
  void fill(std::initializer_list<const char*> values) {
    int i = 1;
    for (const char* v : values) {
      auto* edit = widget<QLineEdit>("Text" + std::to_string(i++));
      edit->clear();
      QTest::keyClicks(edit, v);
    }
  }
  void click(std::string_view button) {
    QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
  }

  std::unique_ptr<qt::QtForm> form;
  DialogScript script;
};

}  // namespace tolvaru::testing
