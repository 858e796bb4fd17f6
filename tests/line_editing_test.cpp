/*
 * Runs a LineEditing through short sequences of edits, moves and undos, and compares the text,
 * cursor, anchor and selection with expected values. Offsets count UTF-16 code units from 0 up to
 * the text's size. The flag given to insert marks typing, which can join the undo step before it;
 * the flag given to moveTo keeps the anchor in place and so extends the selection. In the
 * sequences each call starts from the cursor the previous one left, so their order matters.
 */
#include "text_field/line_editing.h"

#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvaru {
namespace {

using testing::PrintTo;

// Both `next` and `previous` are expected from the same offset `from`.
struct WordCase {
  const char* name;
  std::u16string text;
  std::size_t from;
  std::size_t next;
  std::size_t previous;
};

class WordMoveTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordMoveTest, StopsAtTheStartOfWords) {
  LineEditing edit;
  edit.setText(GetParam().text);
  EXPECT_EQ(edit.nextWord(GetParam().from), GetParam().next);
  EXPECT_EQ(edit.previousWord(GetParam().from), GetParam().previous);
}

// A run of punctuation is a stop of its own: in "0.5 km2" the move from 0 ends at 1, and in "0,,5"
// the move from 1 passes both commas to 3. Blanks go with what precedes them, so "abc def" takes 0
// to 4. With no further word the move ends at the text's size, or at 0 going back.
INSTANTIATE_TEST_SUITE_P(Table, WordMoveTest,
                         ::testing::Values(WordCase{"FromStart", u"abc def", 0, 4, 0},
                                           WordCase{"InsideWord", u"abc def", 5, 7, 4},
                                           WordCase{"OnBlank", u"abc  def", 3, 5, 0},
                                           WordCase{"TurkishLetters", u"şİğ çö", 0, 4, 0},
                                           WordCase{"PointEndsAWord", u"0.5 km2", 0, 1, 0},
                                           WordCase{"PunctuationRun", u"0,,5", 1, 3, 0},
                                           WordCase{"AtEnd", u"ab  ", 4, 4, 0},
                                           WordCase{"Empty", u"", 0, 0, 0}),
                         testing::CaseName{});

TEST(LineEditingTest, NeverSplitsASurrogatePair) {
  LineEditing edit;
  edit.setText(u"a\U0001F600b");  // the face takes two code units, 1 and 2
  EXPECT_EQ(edit.nextCharacter(1), 3u);
  EXPECT_EQ(edit.previousCharacter(3), 1u);
  // Offset 2 lies between the two halves, so the cursor goes back to 1, where the character
  // starts.
  edit.moveTo(2, false);
  EXPECT_EQ(edit.cursor(), 1u);
  edit.moveTo(3, false);
  edit.backspace();
  EXPECT_EQ(edit.text(), u"ab");
  edit.setText(u"\U0001F600");
  edit.moveTo(0, false);
  edit.deleteForward();
  EXPECT_EQ(edit.text(), u"");
  // Lone halves that an edit joins into one character: the cursor goes
  // after the whole of it, by insertion and by deletion alike.
  const std::u16string high(1, char16_t{0xD83D});
  const std::u16string low(1, char16_t{0xDE00});
  edit.setText(low);
  edit.moveTo(0, false);
  edit.insert(high, true);
  EXPECT_EQ(edit.cursor(), 2u);
  edit.setText(high + u"x" + low);
  // The cursor stands after the x. Removing it would leave the cursor at 1, now inside the joined
  // pair, so it has to end at 2.
  edit.moveTo(2, false);
  edit.backspace();
  EXPECT_EQ(edit.text(), u"\U0001F600");
  EXPECT_EQ(edit.cursor(), 2u);
}

TEST(LineEditingTest, ATextTypedKeyAfterKeyIsUndoneAtOnce) {
  LineEditing edit;
  for (char16_t c : std::u16string(u"0.25")) edit.insert(std::u16string(1, c), true);
  EXPECT_EQ(edit.text(), u"0.25");
  edit.undo();
  EXPECT_EQ(edit.text(), u"");
  EXPECT_FALSE(edit.canUndo());
  edit.redo();
  EXPECT_EQ(edit.text(), u"0.25");
  EXPECT_EQ(edit.cursor(), 4u);
}

TEST(LineEditingTest, APasteAndAMovedCursorStartNewUndoSteps) {
  LineEditing edit;
  edit.insert(u"1", true);
  edit.insert(u"2", true);
  edit.insert(u"e3", false);  // pasted
  // Typing after a paste opens a step of its own, so the first two undos take away "-" and then
  // "4", while the pasted "e3" stays until the third.
  edit.insert(u"4", true);
  edit.moveTo(0, false);
  edit.insert(u"-", true);
  EXPECT_EQ(edit.text(), u"-12e34");
  edit.undo();
  EXPECT_EQ(edit.text(), u"12e34");
  edit.undo();
  EXPECT_EQ(edit.text(), u"12e3");
  edit.undo();
  EXPECT_EQ(edit.text(), u"12");
  edit.undo();
  EXPECT_EQ(edit.text(), u"");
}

TEST(LineEditingTest, UndoBringsBackTheReplacedSelection) {
  LineEditing edit;
  edit.setText(u"0,5");
  edit.select(1, 2);
  EXPECT_EQ(edit.selectedText(), u",");
  edit.insert(u".", true);
  EXPECT_EQ(edit.text(), u"0.5");
  EXPECT_EQ(edit.cursor(), 2u);
  edit.undo();
  EXPECT_EQ(edit.text(), u"0,5");
  EXPECT_EQ(edit.selectionStart(), 1u);
  EXPECT_EQ(edit.selectionEnd(), 2u);
  edit.redo();
  EXPECT_EQ(edit.text(), u"0.5");
}

TEST(LineEditingTest, ANewEditForgetsWhatCouldBeRedone) {
  LineEditing edit;
  edit.insert(u"12", false);
  edit.undo();
  EXPECT_TRUE(edit.canRedo());
  edit.insert(u"7", true);
  EXPECT_FALSE(edit.canRedo());
  // With nothing to redo the call leaves the text as it is.
  edit.redo();
  EXPECT_EQ(edit.text(), u"7");
}

TEST(LineEditingTest, AWholeVeryLongTextIsRemovedAndRestoredWhole) {
  LineEditing edit;
  const std::u16string huge(10'000'000, u'9');
  edit.setText(huge);
  // Setting the text of a fresh field is no undo step; the deletion below is the first.
  EXPECT_FALSE(edit.canUndo());
  edit.selectAll();
  edit.backspace();
  EXPECT_EQ(edit.text(), u"");
  edit.undo();
  EXPECT_EQ(edit.text(), huge);
  EXPECT_EQ(edit.selectedText(), huge);
}

TEST(LineEditingTest, DeletesWordsAndCharactersAroundTheCursor) {
  LineEditing edit;
  edit.setText(u"12 km2 alan");
  // Offset 6 is the end of "km2". Deleting back to 3 leaves two blanks with the cursor between
  // them, so the forward word deletion takes just the second blank.
  edit.moveTo(6, false);
  edit.deleteWordBackward();
  EXPECT_EQ(edit.text(), u"12  alan");
  edit.deleteWordForward();
  EXPECT_EQ(edit.text(), u"12 alan");
  edit.deleteForward();
  EXPECT_EQ(edit.text(), u"12 lan");
  edit.backspace();
  EXPECT_EQ(edit.text(), u"12lan");
  edit.moveTo(0, false);
  edit.backspace();  // nothing before the cursor
  EXPECT_EQ(edit.text(), u"12lan");
}

TEST(LineEditingTest, SelectsAWordOrTheBlanksBetween) {
  LineEditing edit;
  edit.setText(u"0.5 km2");
  edit.selectWordAt(5);
  EXPECT_EQ(edit.selectedText(), u"km2");
  edit.selectWordAt(7);  // the right edge of the text means the last word
  EXPECT_EQ(edit.selectedText(), u"km2");
  edit.selectWordAt(3);
  EXPECT_EQ(edit.selectedText(), u" ");
  edit.moveTo(1, false);
  // The anchor stays at 1 while the cursor goes to 6, which selects offsets 1 to 5.
  edit.moveTo(6, true);
  EXPECT_EQ(edit.selectedText(), u".5 km");
  EXPECT_EQ(edit.anchor(), 1u);
}

}  // namespace
}  // namespace tolvaru
