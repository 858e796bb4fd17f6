/*
 * Resolves the offsets of a query or edit against the text's length, and carries positions across
 * an edit.
 */
#include "runtime/text_range.h"

#include <algorithm>

namespace tolvaru {

std::optional<int> queriedOffset(int offset, int length, int cursor) {
  if (offset == -1) offset = length;
  if (offset == -2) offset = cursor;
  if (offset < 0 || offset > length) return std::nullopt;
  return offset;
}

std::optional<TextRange> namedRange(int start, int end, int length) {
  if (end == -1) end = length;
  if (end < 0 || start > end) return std::nullopt;
  // At length 10, 12 to 15 becomes the empty range 10 to 10.
  return TextRange{std::clamp(start, 0, length), std::min(end, length)};
}

std::optional<int> insertionOffset(int offset, int length) {
  if (offset == -1) return length;
  if (offset < 0) return std::nullopt;
  return std::min(offset, length);
}

int positionAfterEdit(TextRange replaced, int insertedLength, int position) {
  // Replacing 2 to 5 with one character gives -2: position 7 moves to 5, and 4 falls back to 2.
  const int delta = insertedLength - (replaced.end - replaced.start);
  if (replaced.start == replaced.end) {
    return position < replaced.start ? position : position + delta;
  }
  if (position <= replaced.start) return position;
  return position >= replaced.end ? position + delta : replaced.start;
}

}  // namespace tolvaru
