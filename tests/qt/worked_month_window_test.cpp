// The Qt worked month window's own parts: what a screen reader gets from its
// text, the keyboard's way through it, and one window reused.
#include "platform/qt/worked_month_window.h"
#include "results/commands.h"
#include "results/worked_month_pager.h"
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tolvaru {
namespace {

using testing::Form1Test;
using testing::q;

class WorkedMonthWindowTest : public Form1Test {
 protected:
  // The small basin's run of three months, and the worked month of `row`
  // opened from the list's menu, shown and active.
  qt::WorkedMonthWindow* openOn(int row) {
    fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
    driver->answer("3");
    click("Command1");
    driver->selectLine(row);
    listAction(kShowWorkedMonthCaption)->trigger();
    qt::WorkedMonthWindow* window = form->workedMonth();
    if (window != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return window;
  }
};

TEST_F(WorkedMonthWindowTest, AScreenReaderGetsTheNamedTextLineByLine) {
  qt::WorkedMonthWindow* window = openOn(2);
  ASSERT_NE(window, nullptr);
  auto* text = window->findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), text);  // the text has the focus as it opens
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(text);
  ASSERT_NE(face, nullptr);
  // Its name says which month it is.
  EXPECT_EQ(face->text(QAccessible::Name), q("Ayın hesabı, 1. hesaplama, 3. ay"));
  EXPECT_TRUE(face->state().readOnly);
  QAccessibleTextInterface* lines = face->textInterface();
  ASSERT_NE(lines, nullptr);
  int start = -1;
  int end = -1;
  EXPECT_EQ(lines->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
            q("1. hesaplama, 3. ay (sabit yağış)"));
  // The arrow keys move the caret through the read-only text, and the
  // reader reads the line it stands on.
  QTest::keyClick(text, Qt::Key_Down);
  EXPECT_GE(lines->cursorPosition(), end);
  EXPECT_EQ(lines->textAtOffset(lines->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                .trimmed(),
            q("Havza Alanı (km2): 10"));
  QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(windowFace, nullptr);
  EXPECT_EQ(windowFace->text(QAccessible::Name), q("Ayın hesabı, 1. hesaplama, 3. ay"));
}

TEST_F(WorkedMonthWindowTest, TabMovesFromTheTextToTheButtonsAndBack) {
  qt::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  auto* text = window->findChild<QPlainTextEdit*>();
  QTest::keyClick(text, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->previousButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->nextButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->copyButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), text);
  // Space on the focused button steps, as a click does; at the run's first
  // month the greyed button hands the focus to the text.
  QTest::keyClick(text, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(window->row(), 0u);
  EXPECT_EQ(QApplication::focusWidget(), text);
}

// "Sonraki ay ►" pressed from the keyboard into the run's last month: the
// title and the text's name carry the new month (its change sent to screen
// readers is checked over AT-SPI), and the focus goes from the greyed button
// straight to the text, never over "Kopyala".
TEST_F(WorkedMonthWindowTest, ANewMonthIsNamedAndTheFocusPassesOverNoButton) {
  qt::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  auto* text = window->findChild<QPlainTextEdit*>();
  window->nextButton()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window->nextButton());
  std::vector<QWidget*> focused;
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged,
                       [&focused](QWidget*, QWidget* now) { focused.push_back(now); });
  QTest::keyClick(window->nextButton(), Qt::Key_Space);
  QObject::disconnect(watch);
  EXPECT_EQ(window->row(), 2u);
  EXPECT_FALSE(window->nextButton()->isEnabled());
  EXPECT_EQ(focused, std::vector<QWidget*>{text});
  EXPECT_EQ(window->windowTitle(), q("Havza Modeli – Ayın hesabı – 1. hesaplama, 3. ay"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(text);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), q("Ayın hesabı, 1. hesaplama, 3. ay"));
}

TEST_F(WorkedMonthWindowTest, EnterOnAFocusedButtonPressesIt) {
  qt::WorkedMonthWindow* window = openOn(1);
  ASSERT_NE(window, nullptr);
  window->nextButton()->setFocus();
  QTest::keyClick(window->nextButton(), Qt::Key_Return);
  EXPECT_EQ(window->row(), 2u);
  window->previousButton()->setFocus();
  QTest::keyClick(window->previousButton(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(window->row(), 1u);
}

TEST_F(WorkedMonthWindowTest, OneWindowIsReusedForTheNextLineChosen) {
  qt::WorkedMonthWindow* window = openOn(2);
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  driver->selectLine(0);
  listAction(kShowWorkedMonthCaption)->trigger();
  EXPECT_EQ(form->workedMonth(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->row(), 0u);
  EXPECT_TRUE(window->text().startsWith(q("1. hesaplama, 1. ay")));
}

}  // namespace
}  // namespace tolvaru
