/*
 * Checks that a long table reaches the clipboard piece by piece without losing or changing a byte,
 * that copies are judged long by size, and that parallel writing covers each item once. The first
 * test builds the same balance twice, whole through the `runBalance` functions and streamed
 * through a `TableSource`, and compares the two. The streamed item holds no text itself;
 * `writeItem` makes the pieces, which `PieceSink` keeps apart so that their sizes and ends can be
 * checked.
 */
#include "results/streamed_table.h"

#include "model/basin.h"
#include "results/table_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

struct PieceSink final : ClipboardSink {
  std::vector<std::string> pieces;
  void append(std::string_view piece) override { pieces.emplace_back(piece); }
};

// A long water balance reaches the clipboard's sink in pieces of whole rows,
// none much past 64 KiB, and together they are the whole copy, in each format.
TEST(StreamedTable, ALongBalanceComesInPiecesOfWholeRowsThatMakeTheWholeCopy) {
  const RunInputs inputs{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
  FlowRows rows;
  rows.startRun(inputs);
  BasinState state = initialState(inputs.basin);
  constexpr int kMonths = 5000;
  for (int m = 1; m <= kMonths; ++m) rows.append(m, stepMonth(state, inputs.basin, 0.1), 0.1);
  // Holds `rows` by reference, so `rows` must outlive each item made from it. The 7 must match the
  // one given to the whole copies below, or the texts differ.
  const TableSource balance = [&rows](TableWriter& w) { writeRunBalance(rows, 7, w); };
  struct Case {
    ClipboardFormat format;
    std::string whole;
    std::string_view rowEnd;
  };
  for (const Case& c : {Case{ClipboardFormat::text, runBalanceText(rows, 7, ",", "\r\n"), "\r\n"},
                        Case{ClipboardFormat::sylk, runBalanceSylk(rows, 7), "\r\n"},
                        Case{ClipboardFormat::html, runBalanceHtml(rows, 7, ","), "\n"}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    const ClipboardItem item = streamedTable(c.format, balance, kMonths, ",", "\r\n");
    EXPECT_TRUE(item.data.empty());
    EXPECT_GE(item.sizeHint, c.whole.size());
    PieceSink sink;
    writeItem(item, sink);
    ASSERT_GT(sink.pieces.size(), 4u);
    std::string joined;
    for (const std::string& piece : sink.pieces) {
      // 65,536 + 4,096 = 69,632 bytes, which leaves room for the row that crosses the 64 KiB mark
      // to be finished.
      EXPECT_LE(piece.size(), 64u * 1024 + 4096);
      EXPECT_TRUE(piece.ends_with(c.rowEnd));
      joined += piece;
    }
    EXPECT_EQ(joined, c.whole);
  }
}

// The wait cursor shows for a copy of megabytes, not for a line or a short run.
TEST(StreamedTable, ACopyOfMegabytesIsLongAndALineOrAShortRunIsNot) {
  // Writes nothing, so the streamed cases below differ only in their row count, 100 or 1,000,000,
  // and the answer has to come from that.
  const TableSource none = [](TableWriter&) {};
  struct Case {
    std::vector<ClipboardItem> items;
    bool isLong;
  };
  const std::vector<Case> cases = {
      {{ClipboardItem{ClipboardFormat::text, " 3. AY   için debi (m3/sn) =  0.115"}}, false},
      {{streamedTable(ClipboardFormat::text, none, 100),
        streamedTable(ClipboardFormat::sylk, none, 100)},
       false},
      {{streamedTable(ClipboardFormat::text, none, 1'000'000),
        streamedTable(ClipboardFormat::sylk, none, 1'000'000)},
       true},
      {{ClipboardItem{ClipboardFormat::text, std::string(5 << 20, 'x')}}, true},
      {{ClipboardItem{ClipboardFormat::figure, {}}}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(longCopy(cases[i].items), cases[i].isLong) << "case " << i;
  }
}

TEST(StreamedTable, WritesEveryItemSideBySideAndReturnsWhenAllAreWritten) {
  for (std::size_t count : {0u, 1u, 2u, 5u}) {
    // Adding rather than setting shows an item written twice as 2. The counters are atomic because
    // calls may overlap, and with a count of 0 the callback must not run, as there is no element
    // to index.
    std::vector<std::atomic<int>> written(count);
    writeSideBySide(count, [&](std::size_t i) { written[i] += 1; });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(written[i], 1) << i << " of " << count;
  }
}

}  // namespace
}  // namespace tolvaru
