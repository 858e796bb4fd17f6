// The results list's and the chart's menus from the keyboard: Shift+F10
// opens them as the Menu key does, on the desktops that offer both.
#include "platform/qt/hydrograph_window.h"
#include "tests/qt/form1_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace tolvaru::testing {
namespace {

// Presses `key` on `widget` and returns the texts of the popup menu that
// opens, closing it; empty when none opens.
QStringList menuOpenedBy(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QStringList entries;
  QTimer::singleShot(0, [&entries] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text();
      }
      menu->close();
    }
  });
  QTest::keyClick(widget, key, modifiers);
  QApplication::processEvents();
  return entries;
}

TEST_F(Form1Test, ShiftF10OpensTheListsMenuAsTheMenuKeyDoes) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  activate();
  list()->setFocus();
  list()->setCurrentRow(1);
  const QStringList menu = menuOpenedBy(list(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_FALSE(menu.isEmpty());
  EXPECT_TRUE(menu.contains("Hidrografı göster"));
  EXPECT_TRUE(menu.contains("Listeyi temizle"));
  // F10 alone, or with Ctrl, is not the menu's key.
  EXPECT_TRUE(menuOpenedBy(list(), Qt::Key_F10, Qt::NoModifier).isEmpty());
  EXPECT_TRUE(menuOpenedBy(list(), Qt::Key_F10, Qt::ControlModifier).isEmpty());
}

TEST_F(Form1Test, ShiftF10OpensTheChartsMenu) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  listAction("Hidrografı göster")->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  EXPECT_EQ(menuOpenedBy(chart, Qt::Key_F10, Qt::ShiftModifier), QStringList{"Resmi kopyala"});
}

}  // namespace
}  // namespace tolvaru::testing
