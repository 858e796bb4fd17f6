// The results list's rows as assistive tools read them: rows that go with
// the list, and a bounded number of children however long the list.
#include "platform/qt/results_view_accessible.h"
#include "tests/qt/form1_fixture.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <vector>

namespace tolvaru::testing {
namespace {

std::string nameOf(QAccessibleInterface* face) {
  return face == nullptr ? std::string("(none)") : face->text(QAccessible::Name).toStdString();
}

TEST_F(Form1Test, RowsHeldPastAClearingAreGoneAndNewRowsReadAnew) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
  ASSERT_EQ(face->childCount(), 3);
  std::vector<QAccessible::Id> held;
  for (int i = 0; i < 3; ++i) held.push_back(QAccessible::uniqueId(face->child(i)));
  EXPECT_EQ(list()->accessibleRows().count(), 3);
  listAction("Listeyi temizle")->trigger();
  ASSERT_EQ(list()->rowCount(), 0);
  // A reader asking by a row's id finds nothing, rather than freed rows.
  for (QAccessible::Id id : held) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
  EXPECT_EQ(list()->accessibleRows().count(), 0);
  EXPECT_EQ(face->childCount(), 0);
  EXPECT_EQ(face->child(0), nullptr);
  driver->answer("2");
  click("Command1");
  ASSERT_EQ(face->childCount(), 2);
  EXPECT_EQ(nameOf(face->child(1)), " 2. AY   için debi (m3/sn) =  0.076");
  EXPECT_TRUE(face->child(1)->isValid());
}

TEST_F(Form1Test, ALongListHandsOutTheRowsAroundTheCurrentOneOrInView) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("2600");
  click("Command1");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
  ASSERT_EQ(face->childCount(), kMostRowChildren);
  // No current row: the rows in view, the last one among them.
  QAccessibleInterface* last = face->child(kMostRowChildren - 1);
  EXPECT_EQ(nameOf(last).substr(0, 9), " 2600. AY");
  EXPECT_EQ(face->indexOfChild(last), kMostRowChildren - 1);
  // The current row and the rows around it, wherever it is.
  for (int row : {0, 1200, 2599}) {
    list()->setCurrentRow(row);
    const RowWindow window = qt::rowChildren(*list());
    ASSERT_TRUE(window.holds(row)) << row;
    QAccessibleInterface* current = face->child(row - window.first);
    EXPECT_EQ(nameOf(current).substr(0, 1 + std::to_string(row + 1).size() + 4),
              " " + std::to_string(row + 1) + ". AY")
        << row;
    EXPECT_TRUE(current->state().selected) << row;
    EXPECT_EQ(face->indexOfChild(current), row - window.first) << row;
    for (int i = 0; i < face->childCount(); ++i) ASSERT_NE(face->child(i), nullptr);
  }
  // Interfaces made for rows long left behind do not pile up.
  EXPECT_LE(list()->accessibleRows().count(), 2 * kMostRowChildren);
}

// The selected row is focused only while the list has the focus: with a
// field focused, a screen reader hears of the field, not of the row.
TEST_F(Form1Test, TheSelectedRowIsFocusedOnlyWhileTheListHasTheFocus) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  activate();
  list()->setCurrentRow(1);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
  auto* field = widget<QLineEdit>("Text1");
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_TRUE(face->child(1)->state().selected);
  EXPECT_FALSE(face->child(1)->state().focused);
  EXPECT_EQ(face->focusChild(), nullptr);
  list()->setFocus();
  ASSERT_TRUE(list()->hasFocus());
  EXPECT_TRUE(face->child(1)->state().focused);
  EXPECT_FALSE(face->child(0)->state().focused);
  EXPECT_EQ(face->focusChild(), face->child(1));
}

}  // namespace
}  // namespace tolvaru::testing
