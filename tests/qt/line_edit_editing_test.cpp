// Editing and reading a field through its accessible interface, as a screen
// reader (or any AT-SPI client) calls it: only the range named changes, and
// the user's selection and caret stay on their text.
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvaru::testing {
namespace {

using Editing = QAccessibleEditableTextInterface;

struct EditCase {
  const char* call;
  std::function<void(Editing&)> edit;
  int selectedFrom;  // the user's selection before the call, or the caret
  int selectedTo;    // where selectedFrom == selectedTo
  const char16_t* text;
  int selectionStartAfter;  // the user's selection (or caret) after the call
  int selectionEndAfter;
};

class LineEditEditingTest : public Form1Test {
 protected:
  QLineEdit* field(const QString& text, int from, int to) {
    auto* edit = widget<QLineEdit>("Text1");
    edit->setText(text);
    if (from == to) {
      edit->setCursorPosition(from);
    } else {
      edit->setSelection(from, to - from);
    }
    return edit;
  }
  QAccessibleInterface* faceOf(QLineEdit* edit) {
    return QAccessible::queryAccessibleInterface(edit);
  }
};

TEST_F(LineEditEditingTest, EditsChangeOnlyTheRangeNamedAndUndoTakesThemBack) {
  const QString hello = "hello world";
  const EditCase cases[] = {
      // Empty ranges delete nothing (a cut of nothing is one).
      {"DeleteText(3,3)", [](Editing& e) { e.deleteText(3, 3); }, 1, 2, u"hello world", 1, 2},
      {"DeleteText(0,0)", [](Editing& e) { e.deleteText(0, 0); }, 4, 4, u"hello world", 4, 4},
      {"DeleteText(11,11)", [](Editing& e) { e.deleteText(11, 11); }, 4, 4, u"hello world", 4, 4},
      // Ranges past the text act on nothing, never on the selection.
      {"DeleteText(50,60)", [](Editing& e) { e.deleteText(50, 60); }, 1, 2, u"hello world", 1, 2},
      {"InsertText(99,XY)", [](Editing& e) { e.insertText(99, "XY"); }, 1, 2, u"hello worldXY", 1,
       2},
      // An inverted range is refused.
      {"DeleteText(3,1)", [](Editing& e) { e.deleteText(3, 1); }, 5, 5, u"hello world", 5, 5},
      {"ReplaceText(3,1,Z)", [](Editing& e) { e.replaceText(3, 1, "Z"); }, 5, 5, u"hello world", 5,
       5},
      // -1 is the end.
      {"DeleteText(2,-1)", [](Editing& e) { e.deleteText(2, -1); }, 1, 2, u"he", 1, 2},
      {"InsertText(-1,!)", [](Editing& e) { e.insertText(-1, "!"); }, 3, 3, u"hello world!", 3, 3},
      {"ReplaceText(6,-1,there)", [](Editing& e) { e.replaceText(6, -1, "there"); }, 0, 0,
       u"hello there", 0, 0},
      // Other ranges are clamped to the text.
      {"DeleteText(-4,2)", [](Editing& e) { e.deleteText(-4, 2); }, 8, 8, u"llo world", 6, 6},
      {"DeleteText(6,99)", [](Editing& e) { e.deleteText(6, 99); }, 1, 3, u"hello ", 1, 3},
      // The caret and selection follow the text around the edit.
      {"DeleteText(0,5)", [](Editing& e) { e.deleteText(0, 5); }, 8, 8, u" world", 3, 3},
      {"DeleteText(0,5) sel", [](Editing& e) { e.deleteText(0, 5); }, 7, 9, u" world", 2, 4},
      {"ReplaceText(0,5,HELLO)", [](Editing& e) { e.replaceText(0, 5, "HELLO"); }, 9, 9,
       u"HELLO world", 9, 9},
      {"InsertText(5,,) at caret", [](Editing& e) { e.insertText(5, ","); }, 5, 5, u"hello, world",
       6, 6},
      {"InsertText(8,X) after caret", [](Editing& e) { e.insertText(8, "X"); }, 2, 2,
       u"hello woXrld", 2, 2},
      {"DeleteText(2,8) over caret", [](Editing& e) { e.deleteText(2, 8); }, 4, 4, u"herld", 2, 2},
      // An insertion padded past its text (as Qt pads an AT-SPI InsertText
      // whose length is longer than its text) inserts the text alone.
      {"InsertText(0,xy padded)",
       [](Editing& e) { e.insertText(0, QString::fromUtf16(u"xy\0\0\0\0", 6)); }, 0, 0,
       u"xyhello world", 2, 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.call);
    QLineEdit* edit = field(hello, c.selectedFrom, c.selectedTo);
    Editing* editing = faceOf(edit)->editableTextInterface();
    ASSERT_NE(editing, nullptr);
    c.edit(*editing);
    const QString want = QString::fromUtf16(c.text);
    EXPECT_EQ(edit->text().toStdString(), want.toStdString());
    if (c.selectionStartAfter == c.selectionEndAfter) {
      EXPECT_FALSE(edit->hasSelectedText());
      EXPECT_EQ(edit->cursorPosition(), c.selectionStartAfter);
    } else {
      EXPECT_EQ(edit->selectionStart(), c.selectionStartAfter);
      EXPECT_EQ(edit->selectionEnd(), c.selectionEndAfter);
    }
    if (want != hello) {
      edit->undo();
      EXPECT_EQ(edit->text().toStdString(), hello.toStdString()) << "undo";
    }
  }
}

TEST_F(LineEditEditingTest, AReadOnlyFieldTakesNoEdit) {
  QLineEdit* edit = field("hello", 1, 1);
  edit->setReadOnly(true);
  Editing* editing = faceOf(edit)->editableTextInterface();
  editing->insertText(0, "x");
  editing->deleteText(0, 2);
  editing->replaceText(0, -1, "y");
  EXPECT_EQ(edit->text(), "hello");
}

TEST_F(LineEditEditingTest, TextOfARangeIsEmptyWhenTheRangeIsNone) {
  struct Case {
    int start;
    int end;
    const char* text;
  };
  const Case cases[] = {
      {0, -1, "hello world"},
      {0, 11, "hello world"},
      {3, 99, "lo world"},
      {-3, 2, "he"},
      {5, 2, ""},
      {0, -5, ""},
      {11, 11, ""},
      {50, 60, ""},
  };
  QAccessibleTextInterface* text = faceOf(field("hello world", 0, 0))->textInterface();
  for (const Case& c : cases) {
    EXPECT_EQ(text->text(c.start, c.end).toStdString(), c.text) << c.start << ", " << c.end;
  }
}

TEST_F(LineEditEditingTest, NothingSelectedIsAnEmptySelectionAtTheCaret) {
  QLineEdit* edit = field("hello world", 4, 4);
  QAccessibleTextInterface* text = faceOf(edit)->textInterface();
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(text->selectionCount(), 0);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  edit->setSelection(2, 3);
  text->selection(0, &start, &end);
  EXPECT_EQ(text->selectionCount(), 1);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
}

TEST_F(LineEditEditingTest, BeforeTheEndComesTheLastWordAndNoLine) {
  using A = QAccessible;
  struct Case {
    const char16_t* text;
    A::TextBoundaryType boundary;
    const char* before;  // the item before the end
    int start;
  };
  const Case cases[] = {
      {u"hello world.", A::WordBoundary, "world", 6},
      {u"hello world ", A::WordBoundary, "world", 6},
      {u"hello world", A::WordBoundary, "world", 6},
      {u"0,5 m3 !", A::WordBoundary, "m3", 4},
      {u"...", A::WordBoundary, "", 0},
      {u"hello world.", A::CharBoundary, ".", 11},
      {u"hello world.", A::LineBoundary, "", 0},
      {u"hello world.", A::ParagraphBoundary, "", 0},
      {u"hello world.", A::NoBoundary, "", 0},
  };
  for (const Case& c : cases) {
    const QString all = QString::fromUtf16(c.text);
    SCOPED_TRACE(all.toStdString() + ", boundary " + std::to_string(c.boundary));
    QAccessibleTextInterface* text = faceOf(field(all, 0, 0))->textInterface();
    int start = -1;
    int end = -1;
    const QString before =
        text->textBeforeOffset(static_cast<int>(all.size()), c.boundary, &start, &end);
    EXPECT_EQ(before.toStdString(), c.before);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.start + static_cast<int>(before.size()));
    // Nothing of the one line lies after any offset, nor before one inside it.
    if (c.boundary == A::LineBoundary || c.boundary == A::NoBoundary) {
      EXPECT_EQ(text->textAfterOffset(0, c.boundary, &start, &end), "");
      EXPECT_EQ(text->textBeforeOffset(3, c.boundary, &start, &end), "");
    }
  }
}

TEST_F(LineEditEditingTest, RightToLeftAndMixedCharactersStandWhereTheFieldDrawsThem) {
  // Hebrew letters, then Latin letters followed by Hebrew ones and digits.
  const QString hebrew = QString::fromUtf16(u"\u05D0\u05D1\u05D2 \u05D3\u05D4");
  const QString mixed = QString::fromUtf16(u"abc \u05D0\u05D1\u05D2 12");
  for (const QString& all : {hebrew, mixed}) {
    SCOPED_TRACE(all.toStdString());
    QLineEdit* edit = field(all, 0, 0);
    edit->resize(300, edit->height());  // room for the whole text
    edit->repaint();
    QAccessibleTextInterface* text = faceOf(edit)->textInterface();
    const QRect fieldRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    std::vector<QRect> rects;
    for (int i = 0; i < all.size(); ++i) {
      const QRect r = text->characterRect(i);
      ASSERT_FALSE(r.isEmpty()) << i;
      EXPECT_TRUE(fieldRect.contains(r)) << i;
      for (std::size_t j = 0; j < rects.size(); ++j) {
        EXPECT_FALSE(r.intersects(rects[j])) << i << " overlaps " << j;
      }
      rects.push_back(r);
    }
    if (all == hebrew) {
      EXPECT_GT(rects[0].left(), rects[1].left());  // read from the right
    } else {
      EXPECT_LT(rects[0].left(), rects[4].left());  // the Latin word first
      EXPECT_GT(rects[4].left(), rects[6].left());  // the Hebrew word from the right
      // The same Latin letter stands where it does in Latin text alone.
      field("abc", 0, 0)->repaint();
      const QRect latinOnly = text->characterRect(1);
      EXPECT_LE(std::abs(rects[1].left() - latinOnly.left()), 1);
    }
  }
}

}  // namespace
}  // namespace tolvaru::testing
