// The results list's and the chart's menus from the keyboard: Shift+F10
// opens them as the Menu key does, on the desktops that offer both.
#include "platform/qt/hydrograph_window.h"
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace tolvaru::testing {
namespace {

// Presses `key` on `widget` and returns the texts of the popup menu that
// opens, closing it; empty when none opens.
QStringList menuOpenedBy(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QStringList entries;
  QTimer::singleShot(0, [&entries] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text().remove('&');  // as shown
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

// The menu is made once and kept: Qt 6.4 hands screen readers empty
// children for a menu made anew at each opening, from the second on.
TEST_F(Form1Test, TheListsMenuIsTheSameAtEveryOpeningAndReadsWholeEachTime) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  activate();
  list()->setFocus();
  std::vector<QMenu*> menus;
  for (int opening = 1; opening <= 3; ++opening) {
    if (opening == 3) list()->setCurrentRow(0);
    struct Seen {
      QMenu* menu = nullptr;
      QStringList names;
      bool copyEnabled = false;
    } seen;
    QTimer::singleShot(0, [&seen] {
      seen.menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (seen.menu == nullptr) return;
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(seen.menu);
      for (int i = 0; face != nullptr && i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        seen.names << (child == nullptr ? QString("(null)") : child->text(QAccessible::Name));
      }
      seen.copyEnabled = seen.menu->actions().at(0)->isEnabled();
      seen.menu->close();
    });
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_NE(seen.menu, nullptr) << opening;
    menus.push_back(seen.menu);
    EXPECT_EQ(seen.names.join('|').remove('&').toStdString(),
              "Kopyala|Tümünü kopyala|Tablo olarak kopyala|Su bütçesini kopyala|"
              "Ayın hesabını göster|Hidrografı göster|Bileşenleri göster|Panodaki yağışlarla "
              "hesapla||Listeyi temizle")
        << opening;
    EXPECT_EQ(seen.copyEnabled, opening == 3) << opening;  // a selected line, at the third
  }
  EXPECT_EQ(menus[0], menus[1]);
  EXPECT_EQ(menus[1], menus[2]);
}

// Where the popup opened by `press` stands, closing it; null when none opens.
template <class Press>
QPoint menuPlaceAfter(Press press) {
  QPoint at;
  QTimer::singleShot(0, [&at] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      at = menu->pos();
      menu->close();
    }
  });
  press();
  QApplication::processEvents();
  return at;
}

TEST_F(Form1Test, TheMenuKeyAndShiftF10OpenTheListsMenuOverTheCurrentRow) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("8");
  click("Command1");
  activate();
  list()->setFocus();
  list()->setCurrentRow(6);
  // The Menu key as X delivers it: a keyboard context-menu event for the
  // window, at the pointer, which Qt places for the widget with the focus.
  const QPoint byMenuKey = menuPlaceAfter([this] {
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              form->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(form->windowHandle(), &menuKey);
  });
  const QPoint byShiftF10 =
      menuPlaceAfter([this] { QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier); });
  ASSERT_FALSE(byMenuKey.isNull());
  EXPECT_EQ(byMenuKey, byShiftF10);
  const QRect row = list()->rowRect(6);
  const QPoint rowTop = list()->viewport()->mapToGlobal(row.topLeft());
  EXPECT_GE(byMenuKey.y(), rowTop.y());
  EXPECT_LE(byMenuKey.y(), rowTop.y() + row.height());
}

TEST_F(Form1Test, ShiftF10OpensTheChartsMenu) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  listAction("Hidrografı göster")->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  EXPECT_EQ(menuOpenedBy(chart, Qt::Key_F10, Qt::ShiftModifier),
            (QStringList{"Resmi kopyala", "Deneme"}));
}

}  // namespace
}  // namespace tolvaru::testing
