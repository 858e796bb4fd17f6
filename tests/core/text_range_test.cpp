/*
 * Checks the arithmetic of text offsets: resolving an offset or a range against a text's length,
 * choosing where an insertion goes, and moving a caret after an edit. Offsets stand between
 * characters, so a text of length 5 has the places 0 to 5. Out-of-range input is treated
 * differently by each function, and the tables pin those differences down. Each row's name is
 * printed when it fails.
 */
#include "runtime/text_range.h"

#include <gtest/gtest.h>

#include <optional>

namespace tolvaru {
namespace {

constexpr std::nullopt_t kNone = std::nullopt;

TEST(TextRange, QueriedOffsetsAreResolvedAgainstTheText) {
  struct Case {
    const char* name;
    int offset, length, cursor;
    std::optional<int> resolved;
  };
  // Only -1 and -2 have a special meaning here. With length 5, offset 5 is still a place but 6
  // gives none; it is not pulled back to 5.
  const Case cases[] = {
      {"-1 is the end", -1, 5, 2, 5},
      {"-2 is the cursor", -2, 5, 2, 2},
      {"the start", 0, 5, 2, 0},
      {"inside", 3, 5, 2, 3},
      {"the end itself", 5, 5, 2, 5},
      {"past the end is none", 6, 5, 2, kNone},
      {"another negative offset is none", -3, 5, 2, kNone},
      {"the end of an empty text", -1, 0, 0, 0},
      {"past an empty text", 1, 0, 0, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(queriedOffset(c.offset, c.length, c.cursor), c.resolved) << c.name;
  }
}

TEST(TextRange, NamedRangesAreClampedAndInvertedOnesRefused) {
  struct Case {
    const char* name;
    int start, end, length;
    std::optional<TextRange> range;
  };
  // The order of the steps shows in two rows. For {7, 9} the ends are in order, so both are
  // clamped to 5. For {6, -1} the end first becomes 5, and 6 > 5 is then refused as inverted
  // before any clamping.
  const Case cases[] = {
      {"-1 as the end is the end of the text", 1, -1, 5, TextRange{1, 5}},
      {"a range inside", 1, 3, 5, TextRange{1, 3}},
      {"an empty range", 2, 2, 5, TextRange{2, 2}},
      {"an end past the text is its end", 2, 9, 5, TextRange{2, 5}},
      {"a start before the text is its start", -4, 3, 5, TextRange{0, 3}},
      {"a range wholly past the text is empty at its end", 7, 9, 5, TextRange{5, 5}},
      {"the whole of an empty text", 0, -1, 0, TextRange{0, 0}},
      {"an inverted range is none", 3, 1, 5, kNone},
      {"another negative end is none", 0, -2, 5, kNone},
      {"a start past the end marker is none", 6, -1, 5, kNone},
  };
  for (const Case& c : cases) {
    const std::optional<TextRange> range = namedRange(c.start, c.end, c.length);
    // Stops the test on a mismatch, so the range is not read where only one side has one.
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.name;
    if (!range) continue;
    EXPECT_EQ(range->start, c.range->start) << c.name;
    EXPECT_EQ(range->end, c.range->end) << c.name;
  }
}

TEST(TextRange, InsertionsBeyondTheTextAppend) {
  struct Case {
    const char* name;
    int offset, length;
    std::optional<int> at;
  };
  // Unlike a queried offset, 9 in a text of length 5 gives 5, and -2 has no cursor meaning.
  const Case cases[] = {
      {"-1 appends", -1, 5, 5},
      {"at the start", 0, 5, 0},
      {"inside", 3, 5, 3},
      {"at the end", 5, 5, 5},
      {"past the end appends", 9, 5, 5},
      {"another negative offset is none", -2, 5, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(insertionOffset(c.offset, c.length), c.at) << c.name;
}

TEST(TextRange, CaretsKeepToTheTextAroundAnEdit) {
  struct Case {
    const char* name;
    TextRange replaced;
    int inserted, position, after;
  };
  // A position at or past the replaced end shifts by inserted minus removed: with {2, 5} and 1
  // inserted, 7 becomes 7 + 1 - 3 = 5. One strictly inside falls back to the start. For an
  // insertion, start and end are the same place and the end's rule wins, so 2 becomes 5.
  const Case cases[] = {
      // Three characters inserted at 2.
      {"before an insertion", {2, 2}, 3, 1, 1},
      {"at an insertion moves past it", {2, 2}, 3, 2, 5},
      {"after an insertion", {2, 2}, 3, 4, 7},
      // Characters 2 to 5 replaced by one.
      {"at a replacement's start", {2, 5}, 1, 2, 2},
      {"inside a replacement goes to its start", {2, 5}, 1, 3, 2},
      {"at a replacement's end", {2, 5}, 1, 5, 3},
      {"after a replacement", {2, 5}, 1, 7, 5},
      // Characters 1 to 4 deleted.
      {"before a deletion", {1, 4}, 0, 0, 0},
      {"inside a deletion", {1, 4}, 0, 2, 1},
      {"at a deletion's end", {1, 4}, 0, 4, 1},
      {"after a deletion", {1, 4}, 0, 6, 3},
      // A longer text in place of a shorter one.
      {"after a growing replacement", {0, 1}, 4, 3, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(positionAfterEdit(c.replaced, c.inserted, c.position), c.after) << c.name;
  }
}

}  // namespace
}  // namespace tolvaru
