#pragma once

#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "tests/qt/qt_form_driver.h"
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

// The Qt window's own tests, on the driver the shared window behaviours use:
// its window, and its answerer of the dialogs the window opens.
class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<QtFormDriver>();
    form = &driver->window();
  }
  void TearDown() override {
    form = nullptr;
    driver.reset();
  }

  void activate() { driver->activate(); }
  template <class W>
  W* widget(std::string_view name) {
    auto* w = qobject_cast<W*>(form->control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  qt::ResultsView* list() { return driver->list(); }
  // The list's menu entry that shows that caption.
  QAction* listAction(std::string_view caption) {
    for (QAction* action : list()->actions()) {
      if (testing::readMenuItemText(action->text().toStdString()).caption == caption) {
        return action;
      }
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
    for (const char* v : values) driver->type("Text" + std::to_string(i++), v);
  }
  void click(std::string_view button) { driver->press(button); }
  // A constant run of `months` months of these inputs, and its chart opened
  // from the list's menu and shown; null when it did not open.
  qt::HydrographWindow* chartOfRun(std::initializer_list<const char*> values, const char* months) {
    fill(values);
    driver->answer(months);
    click("Command1");
    listAction("Hidrografı göster")->trigger();
    qt::HydrographWindow* chart = form->hydrograph();
    if (chart != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
    }
    return chart;
  }

  std::unique_ptr<QtFormDriver> driver;
  qt::QtForm* form = nullptr;
};

}  // namespace tolvaru::testing
