// The fields' accessible interface, asked as a screen reader asks it.
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tolvaru::testing {
namespace {

// One textAtOffset query and its answer. The end is not stored: the test derives it as start plus
// the item's length, so " " at 3 means the range 3..4 and an empty item at 2 means 2..2.
struct Expected {
  const char16_t* text;
  // Offsets count UTF-16 code units, not characters, so an emoji takes up two of them.
  int offset;
  QAccessible::TextBoundaryType boundary;
  const char16_t* item;  // the text at the offset
  int start;
};

class LineEditAccessibleTest : public Form1Test {
 protected:
  // Setting the text leaves the cursor at its end. The result is null when the field has no
  // accessible interface or that interface has no text part, so callers assert on it before use.
  // Qt keeps ownership of the interface; do not delete it.
  QAccessibleTextInterface* textOf(const QString& text) {
    auto* edit = widget<QLineEdit>("Text1");
    edit->setText(text);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
    return face == nullptr ? nullptr : face->textInterface();
  }
};

TEST_F(LineEditAccessibleTest, ItemsAtAnOffsetKeepLettersWordsAndTheEndWhole) {
  using A = QAccessible;
  // A \U escape takes exactly eight hex digits, so the final 2 of "1\U0001F6002" is a character of
  // its own: 1 is at offset 0, the emoji at 1 and 2, and the 2 at 3. Offset 2 must therefore
  // answer the whole emoji, 1..3.
  const Expected cases[] = {
      {u"abc def", 0, A::WordBoundary, u"abc", 0},
      {u"abc def", 3, A::WordBoundary, u" ", 3},
      {u"abc def", 5, A::WordBoundary, u"def", 4},
      {u"abc def", 7, A::WordBoundary, u"def", 4},  // at the end: the word just typed
      {u"0,5", 3, A::WordBoundary, u"0,5", 0},
      {u"Yağış İçin", 2, A::WordBoundary, u"Yağış", 0},
      {u"12", 2, A::CharBoundary, u"", 2},
      {u"1\U0001F6002", 1, A::CharBoundary, u"\U0001F600", 1},
      {u"1\U0001F6002", 2, A::CharBoundary, u"\U0001F600", 1},  // inside the surrogate pair
      {u"s\u0327a", 1, A::CharBoundary, u"s\u0327", 0},         // the accent stays with its letter
      {u"0.5 m3", 4, A::LineBoundary, u"0.5 m3", 0},
      {u"0.5 m3", 6, A::NoBoundary, u"0.5 m3", 0},
  };
  for (const Expected& e : cases) {
    const QString text = QString::fromUtf16(e.text);
    QAccessibleTextInterface* face = textOf(text);
    ASSERT_NE(face, nullptr);
    // Both start at -1, which no case expects, so an interface that leaves them unset fails the
    // checks below.
    int start = -1;
    int end = -1;
    const QString item = face->textAtOffset(e.offset, e.boundary, &start, &end);
    const QString want = QString::fromUtf16(e.item);
    EXPECT_EQ(item.toStdString(), want.toStdString()) << text.toStdString() << " at " << e.offset;
    EXPECT_EQ(start, e.start) << text.toStdString() << " at " << e.offset;
    // The size is in UTF-16 units as well: "def" at 4 ends at 7, the emoji at 1 ends at 3.
    EXPECT_EQ(end, e.start + want.size()) << text.toStdString() << " at " << e.offset;
  }
}

// No answers are listed here, only the rules any answer must keep: the range lies within the text,
// the returned item is that range of it, and neighbouring items meet without gap or overlap.
TEST_F(LineEditAccessibleTest, EveryBoundaryAtEveryOffsetAnswersARangeThatTiles) {
  const QAccessible::TextBoundaryType boundaries[] = {
      QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
      QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
  // The empty sample runs offset 0 alone and must give 0..0. The last sample holds a zero-width
  // non-joiner and a right-to-left mark, invisible characters that still take one offset each.
  for (const char16_t* sample : {u"", u"7", u"abc def", u"1\U0001F6002 ş", u"a\u200Cb\u200F."}) {
    const QString text = QString::fromUtf16(sample);
    QAccessibleTextInterface* face = textOf(text);
    ASSERT_NE(face, nullptr);
    const int length = static_cast<int>(text.size());
    for (QAccessible::TextBoundaryType boundary : boundaries) {
      for (int offset = 0; offset <= length; ++offset) {
        const std::string where = text.toStdString() + " at " + std::to_string(offset) +
                                  ", boundary " + std::to_string(boundary);
        int start = -1;
        int end = -1;
        const QString at = face->textAtOffset(offset, boundary, &start, &end);
        ASSERT_TRUE(0 <= start && start <= end && end <= length) << where;
        EXPECT_EQ(at.toStdString(), text.mid(start, end - start).toStdString()) << where;
        // At the very end no item can hold the offset: an answer may be the last word, as 4..7 for
        // "abc def" at 7, or an empty range there.
        if (offset < length) {
          EXPECT_TRUE(start <= offset && offset < end) << where;
        }
        // The item after begins where this one ends, and the one before ends
        // where it begins.
        int afterStart = -1;
        int afterEnd = -1;
        face->textAfterOffset(offset, boundary, &afterStart, &afterEnd);
        // An item that reaches the end of the text has none after it, so its answer is left
        // unchecked. For "abc def" by words at offset 1, the item is 0..3 and the next must start
        // at 3.
        if (offset < length && end < length) {
          EXPECT_EQ(afterStart, end) << where;
        }
        int beforeStart = -1;
        int beforeEnd = -1;
        face->textBeforeOffset(offset, boundary, &beforeStart, &beforeEnd);
        // Likewise nothing comes before an item that starts at 0. At offset 5 of "abc def" the
        // word is 4..7, so the item before must end at 4.
        if (offset < length && start > 0) {
          EXPECT_EQ(beforeEnd, start) << where;
        }
      }
    }
  }
}

TEST_F(LineEditAccessibleTest, ScreenReadersEditThroughTheFieldAndReadItsNameCueAndState) {
  auto* edit = widget<QLineEdit>("Text2");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Yağış (m3/m2/ay) :");
  EXPECT_TRUE(face->state().editable);
  EXPECT_TRUE(face->state().focusable);
  QAccessibleEditableTextInterface* editing = face->editableTextInterface();
  ASSERT_NE(editing, nullptr);
  // The exact texts expected below need the field to start empty. The insertion is six units long:
  // three for "0,1", two for the emoji and one for the joiner.
  editing->insertText(0, QString::fromUtf16(u"0,1\U0001F600\u200D"));
  EXPECT_EQ(form->controlText("Text2"), "0,1😀\u200D");
  EXPECT_EQ(face->text(QAccessible::Value).toStdString(), "0,1😀\u200D");
  // The description carries the cue: it quotes the text while the stray characters are in it, and
  // is empty once the field reads 0.1.
  EXPECT_TRUE(face->text(QAccessible::Description).startsWith("“0,1"));
  // Swapping the comma for a point keeps the length, so 3..6 still covers just the emoji and the
  // joiner in the next call.
  editing->replaceText(1, 2, ".");
  editing->deleteText(3, 6);
  EXPECT_EQ(form->controlText("Text2"), "0.1");
  EXPECT_TRUE(face->text(QAccessible::Description).isEmpty());
  edit->undo();  // the field's own editing, so undo takes the deletion back
  EXPECT_EQ(form->controlText("Text2"), "0.1😀\u200D");
}

TEST_F(LineEditAccessibleTest, CharactersShowWhereTheFieldDrawsThem) {
  auto* edit = widget<QLineEdit>("Text1");
  QAccessibleTextInterface* face = textOf("12345");
  ASSERT_NE(face, nullptr);
  const QRect first = face->characterRect(0);
  const QRect second = face->characterRect(1);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_LT(first.left(), second.left());
  // The round trip: the centre of a character's rectangle must lead back to that character's
  // offset.
  EXPECT_EQ(face->offsetAtPoint(second.center()), 1);
  // Character rectangles are in screen coordinates, so the field's own rectangle is mapped to the
  // screen before the two are compared.
  EXPECT_TRUE(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(first.center()));
  // A point outside the field is at no offset, whichever side it lies on.
  const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  // Each point is outside in one direction only; its other coordinate comes from the second
  // character, so a check of just x or just y would not pass.
  for (const QPoint outside : {QPoint(field.left() - 5, second.center().y()),
                               QPoint(field.right() + 5, second.center().y()),
                               QPoint(second.center().x(), field.top() - 5),
                               QPoint(second.center().x(), field.bottom() + 5)}) {
    EXPECT_EQ(face->offsetAtPoint(outside), -1) << outside.x() << "," << outside.y();
  }
}

// Scrolling to a substring shows it: the far end of a text longer than the
// field comes into view, and the cursor stands at the substring's start.
TEST_F(LineEditAccessibleTest, ScrollingToASubstringBringsItIntoView) {
  auto* edit = widget<QLineEdit>("Text1");
  activate();
  const QString text = QString("0123456789").repeated(30);
  QAccessibleTextInterface* face = textOf(text);
  ASSERT_NE(face, nullptr);
  // Setting the text left the cursor at the end, so it is moved back to have the field show the
  // beginning first.
  edit->setCursorPosition(0);
  edit->repaint();  // the field scrolls as it paints
  const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  // The characters shown at the field's two ends.
  const QPoint leftEnd(field.left() + 6, field.center().y());
  const QPoint rightEnd(field.right() - 6, field.center().y());
  const int length = static_cast<int>(text.size());
  // The 300 characters must overflow the field, with less than the first half in view, or the
  // scrolling below would prove nothing.
  ASSERT_LT(face->offsetAtPoint(rightEnd), length / 2) << "the text fits the field";
  face->scrollToSubstring(length - 5, length);
  edit->repaint();
  EXPECT_EQ(edit->cursorPosition(), length - 5);
  // The substring is 295..300: its start must not be cut off on the left, and the right end must
  // show one of the last ten characters.
  EXPECT_LE(face->offsetAtPoint(leftEnd), length - 5);
  EXPECT_GE(face->offsetAtPoint(rightEnd), length - 10);
  // Scrolling back checks the other direction, from a field that now shows its far end.
  face->scrollToSubstring(0, 3);
  edit->repaint();
  EXPECT_LE(face->offsetAtPoint(leftEnd), 2);
  EXPECT_LT(face->offsetAtPoint(rightEnd), length / 2);
}

}  // namespace
}  // namespace tolvaru::testing
