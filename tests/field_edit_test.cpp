/*
 * Drives a single-line edit widget through real Qt events and checks that it behaves as a line
 * edit should. The fixture shows the field in a small window and gives it the focus; each test
 * sets the text, sends keys, mouse, drop or input method events, and then reads back the text,
 * selection, cursor or view. A table of key cases covers plain editing, and separate tests cover
 * the clipboard, menu, scrolling and accessibility. The clipboard is shared by the whole
 * application, so tests that use it put their own text there first.
 */
#include "runtime/qt/field_edit.h"

#include "tests/case_name.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvaru::qt {
namespace {

using testing::PrintTo;

// Sends the first key combination the platform binds to a standard action.
void press(FieldEdit* field, QKeySequence::StandardKey action) {
  // The keys for word moves, undo and the like differ between platforms, so they are looked up
  // rather than written out.
  const QKeyCombination key = QKeySequence(action)[0];
  QTest::keyClick(field, key.key(), key.keyboardModifiers());
}

class FieldEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before any test asks Qt for the field's accessible interface.
    installFieldEditAccessibility();
    window = std::make_unique<QWidget>();
    window->resize(300, 60);
    // The window owns the field as its Qt child, so the plain pointer must not be deleted and is
    // valid as long as the window is.
    field = new FieldEdit(window.get());
    field->setGeometry(10, 10, 120, 24);
    window->show();
    window->activateWindow();
    field->setFocus();
    // A failure here is fatal and keeps the test body from running on a window that never
    // appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  std::unique_ptr<QWidget> window;
  FieldEdit* field = nullptr;
};

struct KeyCase {
  const char* name;
  QString start;
  // Gets the field with its start text set, and may check states in between, as the undo case
  // does.
  std::function<void(FieldEdit*)> keys;
  QString text;
  QString selected;
};

class FieldKeysTest : public FieldEditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FieldKeysTest, EditAsInALineEdit) {
  // Leaves the cursor at the end, which the cases build on: in "0,5" Left goes to 2, and
  // Shift+Left then selects the comma.
  field->setText(GetParam().start);
  GetParam().keys(field);
  EXPECT_EQ(field->text(), GetParam().text);
  EXPECT_EQ(field->selectedText(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldKeysTest,
    ::testing::Values(KeyCase{"HomeThenType", "0.5",
                              [](FieldEdit* f) {
                                QTest::keyClick(f, Qt::Key_Home);
                                QTest::keyClicks(f, "-");
                              },
                              "-0.5", ""},
                      KeyCase{"ShiftLeftSelectsAndTypingReplaces", "0,5",
                              [](FieldEdit* f) {
                                QTest::keyClick(f, Qt::Key_Left);
                                QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
                                QTest::keyClicks(f, ".");
                              },
                              "0.5", ""},
                      KeyCase{"ShiftHomeSelectsToTheStart", "12 km2",
                              [](FieldEdit* f) {
                                QTest::keyClick(f, Qt::Key_Left);
                                QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
                              },
                              "12 km2", "12 km"},
                      KeyCase{"WordLeftThenDeleteWord", "12 km2",
                              [](FieldEdit* f) {
                                press(f, QKeySequence::MoveToPreviousWord);
                                // The word move goes from 6 to 3, before "km2", so deleting to the
                                // end of the word leaves "12 " with its space.
                                press(f, QKeySequence::DeleteEndOfWord);
                              },
                              "12 ", ""},
                      KeyCase{"BackspaceAndDelete", "1234",
                              [](FieldEdit* f) {
                                QTest::keyClick(f, Qt::Key_Backspace);
                                QTest::keyClick(f, Qt::Key_Home);
                                QTest::keyClick(f, Qt::Key_Delete);
                              },
                              "23", ""},
                      KeyCase{"SelectAllAndDelete", "0.25",
                              [](FieldEdit* f) {
                                press(f, QKeySequence::SelectAll);
                                QTest::keyClick(f, Qt::Key_Delete);
                              },
                              "", ""},
                      KeyCase{"UndoTakesBackTheTypingRedoBringsItAgain", "1",
                              [](FieldEdit* f) {
                                QTest::keyClicks(f, "00");
                                // Both zeros go with one undo, because typing in a row counts as
                                // one step.
                                press(f, QKeySequence::Undo);
                                EXPECT_EQ(f->text(), "1");
                                press(f, QKeySequence::Redo);
                              },
                              "100", ""},
                      KeyCase{"ArrowsStepOverASurrogatePair", QString::fromUtf8("a\U0001F600b"),
                              [](FieldEdit* f) {
                                QTest::keyClick(f, Qt::Key_Left);
                                // The emoji takes two UTF-16 units, so the cursor must jump from 3
                                // to 1; stopping at 2 would select half a character.
                                QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
                              },
                              QString::fromUtf8("a\U0001F600b"), QString::fromUtf8("\U0001F600")},
                      KeyCase{"TurkishLetters", "",
                              [](FieldEdit* f) {
                                for (const char* letter : {"ş", "İ", "ğ"}) {
                                  // The letter travels only as the event's text, and Key_unknown
                                  // says nothing about it, so the field has to insert from the
                                  // text.
                                  QTest::sendKeyEvent(QTest::KeyAction::Click, f, Qt::Key_unknown,
                                                      QString::fromUtf8(letter), Qt::NoModifier);
                                }
                              },
                              QString::fromUtf8("şİğ"), ""}),
    testing::CaseName{});

TEST_F(FieldEditTest, LeavesEnterEscAndTabToTheWindow) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(field, &event);
    // Qt passes a key press that a widget ignores on to its parent, which is how a window gets to
    // act on Enter or Esc; accepting it here would end it in the field.
    EXPECT_FALSE(event.isAccepted()) << key;
  }
}

TEST_F(FieldEditTest, ItsKeysWinOverTheWindowsShortcuts) {
  int fired = 0;
  auto* action = new QAction(window.get());
  action->setShortcut(QKeySequence::Delete);
  window->addAction(action);
  // Counts how often the window's Delete shortcut runs; it has to stay at 0 while the field has
  // the focus and uses the key itself.
  QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
  field->setText("12");
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClick(field, Qt::Key_Delete);
  EXPECT_EQ(field->text(), "2");
  EXPECT_EQ(fired, 0);
}

TEST_F(FieldEditTest, CopiesCutsAndPastesThroughTheClipboard) {
  field->setText("0.5");
  press(field, QKeySequence::SelectAll);
  press(field, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.5");
  // End drops the selection; otherwise the paste would replace the text instead of adding to it.
  QTest::keyClick(field, Qt::Key_End);
  press(field, QKeySequence::Paste);
  EXPECT_EQ(field->text(), "0.50.5");
  field->setSelection(0, 3);
  press(field, QKeySequence::Cut);
  EXPECT_EQ(field->text(), "0.5");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.5");
  // A paste is undone apart from the typing before it.
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, "1");
  press(field, QKeySequence::Paste);
  // The paste makes "0.510.5", and one undo must remove just that and leave the typed 1.
  press(field, QKeySequence::Undo);
  EXPECT_EQ(field->text(), "0.51");
}

TEST_F(FieldEditTest, TheMouseSetsTheCursorAndSelects) {
  field->setText("12 km2");
  const QRect k = field->characterRect(3);
  ASSERT_TRUE(k.isValid());
  // One pixel inside the left edge of the "k" is nearer to the position before it, so the cursor
  // lands on 3 and not 4.
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(k.left() + 1, k.center().y()));
  EXPECT_EQ(field->cursorPosition(), 3);
  const QRect two = field->characterRect(5);
  // The right edge of the last character counts as position 6, and Shift extends the selection
  // from 3 to there.
  QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(two.right(), two.center().y()));
  EXPECT_EQ(field->selectedText(), "km2");
  // A double click takes the word under the pointer, without the space after it.
  QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->characterRect(0).center()));
  EXPECT_EQ(field->selectedText(), "12");
  // Dragging from the start to the right of the text selects all of it.
  QTest::mousePress(field, Qt::LeftButton, {}, field->characterRect(0).topLeft() + QPoint(0, 2));
  QTest::mouseMove(field, QPoint(field->width() - 2, field->height() / 2));
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() - 2, field->height() / 2));
  EXPECT_EQ(field->selectedText(), "12 km2");
}

TEST_F(FieldEditTest, TakesTextDroppedOnIt) {
  field->setText("0.5");
  QMimeData data;
  data.setText("12");
  // The left edge of the "5" is the gap between "0." and "5", so dropping "12" there gives
  // "0.125".
  const QPoint onFive = field->characterRect(2).topLeft() + QPoint(0, 2);
  QDragEnterEvent enter(onFive, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(field, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(onFive, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(field, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(field->text(), "0.125");
}

TEST_F(FieldEditTest, TheViewFollowsTheCursorAndLeavesNoRoomOnTheRight) {
  // At 202 characters the text is far wider than the 120-pixel field, so the view has to scroll to
  // show the cursor.
  const QString text = QString(200, QChar('7')) + "12";
  field->setText(text);
  EXPECT_GT(field->firstVisiblePosition(), 0);
  EXPECT_TRUE(field->characterRect(static_cast<int>(text.size()) - 1).isValid());
  // characterRect gives an invalid rectangle for a character outside the view, which the test uses
  // to tell what is visible.
  EXPECT_FALSE(field->characterRect(0).isValid());
  QTest::keyClick(field, Qt::Key_Home);
  EXPECT_EQ(field->firstVisiblePosition(), 0);
  EXPECT_TRUE(field->characterRect(0).isValid());
  // Deleting at the end shows more of the text on the left.
  QTest::keyClick(field, Qt::Key_End);
  const int before = field->firstVisiblePosition();
  for (int i = 0; i < 5; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  // Exactly five more characters fit on the left only if the deleted digits are as wide as the
  // sevens that come into view.
  EXPECT_EQ(field->firstVisiblePosition(), before - 5);
  EXPECT_TRUE(field->characterRect(field->cursorPosition() - 1).isValid());
}

TEST_F(FieldEditTest, TheMenuOffersWhatCanBeDone) {
  field->setText("0.5");
  auto enabled = [this] {
    // The menu is built anew for each call, so its states are those of the field at that moment;
    // the caller owns it.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QString states;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) states += action->isEnabled() ? '1' : '0';
    }
    return states;  // undo, redo, cut, copy, paste, delete, select all
  };
  QGuiApplication::clipboard()->setText("7");
  // Without a selection or any edit there is just pasting and selecting all; text set by setText
  // is not something to undo.
  EXPECT_EQ(enabled(), "0000101");
  field->selectAll();
  // Select all is off as everything is already selected.
  EXPECT_EQ(enabled(), "0011110");
  std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  // Index 6 counts the separator after redo, which the state string leaves out.
  menu->actions().at(6)->trigger();  // delete
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(enabled(), "1000100");
}

TEST_F(FieldEditTest, InputMethodsCommitAndPreeditWithoutChangingTheTextTooEarly) {
  field->setText("0");
  // Text still being composed is shown by the field but is not part of text() until it is
  // committed.
  QInputMethodEvent composing("ş", {});
  QApplication::sendEvent(field, &composing);
  EXPECT_EQ(field->text(), "0");
  QInputMethodEvent committed;
  committed.setCommitString(",5");
  QApplication::sendEvent(field, &committed);
  EXPECT_EQ(field->text(), "0,5");
  QInputMethodEvent replaced;
  // The cursor is at 3, so two back is index 1, and one character from there is replaced.
  replaced.setCommitString(".", -2, 1);  // the comma, two back from the cursor
  QApplication::sendEvent(field, &replaced);
  EXPECT_EQ(field->text(), "0.5");
  EXPECT_EQ(field->inputMethodQuery(Qt::ImSurroundingText).toString(), "0.5");
  // The cursor ends up behind the new point, at 2, and not at the end of the text.
  EXPECT_EQ(field->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

TEST_F(FieldEditTest, ScreenReadersReadAndEditTheText) {
  field->setAccessibleName("Havza Alanı");
  field->setText("12 km2");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  EXPECT_EQ(face->text(QAccessible::Name), "Havza Alanı");
  EXPECT_EQ(face->text(QAccessible::Value), "12 km2");
  EXPECT_TRUE(face->state().editable);
  QAccessibleTextInterface* text = face->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 6);
  EXPECT_EQ(text->cursorPosition(), 6);
  int start = 0;
  int end = 0;
  // Offset 4 lies inside "km2"; start and end come back as a half-open range, 3 to 6.
  EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), "km2");
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 6);
  // The space between the words counts as a piece of its own, so it comes before "km2" rather than
  // "12".
  EXPECT_EQ(text->textBeforeOffset(4, QAccessible::WordBoundary, &start, &end), " ");
  EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), "2");
  // The first 0 is the selection's index; the other two numbers are start and end, with the end
  // left out.
  text->setSelection(0, 0, 2);
  text->selection(0, &start, &end);
  EXPECT_EQ(field->selectedText(), "12");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  QAccessibleEditableTextInterface* editable = face->editableTextInterface();
  ASSERT_NE(editable, nullptr);
  // Also takes a start and an end, so the "12" goes and " km2" stays.
  editable->replaceText(0, 2, "0.5");
  EXPECT_EQ(field->text(), "0.5 km2");
}

}  // namespace
}  // namespace tolvaru::qt
