#pragma once

#include <optional>

namespace tolvaru {

// Offsets and ranges an assistive tool names in a text of `length`
// characters, resolved before a query or an edit.
struct TextRange {
  int start;
  int end;  // one past the last character
};

// An offset to query at: -1 is the end of the text, -2 the cursor; none
// when it lies outside the text (the end itself is inside).
std::optional<int> queriedOffset(int offset, int length, int cursor);

// A range to read, delete or replace: an end of -1 is the end of the text,
// the rest is clamped to the text; a range that ends before it starts, or
// at another negative end, is none.
std::optional<TextRange> namedRange(int start, int end, int length);

// Where an insertion goes: -1 and every offset past the text append, any
// other negative offset is none.
std::optional<int> insertionOffset(int offset, int length);

// Where a caret or selection end at `position` lies once `replaced` has
// been replaced by `insertedLength` characters: before the edit it stays;
// after it, it moves by the change in length. One at an insertion moves past
// the text inserted, as when typing; one inside a replaced range goes to its
// start.
int positionAfterEdit(TextRange replaced, int insertedLength, int position);

}  // namespace tolvaru
