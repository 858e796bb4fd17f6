/*
 * Writes a table to the clipboard sink piece by piece instead of building it whole in memory.
 * streamedTable() only packs the source and its settings into a callback; no row is written until
 * that callback gets a sink. The format's writer then fills a string with rows, and a wrapper
 * around it empties the string into the sink whenever enough has gathered. The size estimates set
 * here also decide whether a copy counts as long.
 */
#include "results/streamed_table.h"

#include <thread>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;
// Bytes a balance or table row takes at most in each format, for the size
// a platform reserves (pages it does not touch cost nothing).
constexpr std::size_t kTextRowBytes = 256;
constexpr std::size_t kSylkRowBytes = 512;
constexpr std::size_t kHtmlRowBytes = 1024;

// Hands the rows written so far to the sink once they fill a piece.
class PieceWriter final : public TableWriter {
 public:
  PieceWriter(TableWriter& inner, std::string& piece, ClipboardSink& sink)
      : inner_(inner), piece_(piece), sink_(sink) {}
  void text(std::string_view text) override { inner_.text(text); }
  void number(double value, int decimals) override { inner_.number(value, decimals); }
  void whole(std::size_t value) override { inner_.whole(value); }
  void endRow() override {
    inner_.endRow();
    // Checked only after a whole row, so a piece passes 64 KiB by no more than the row that
    // crossed the limit.
    if (piece_.size() >= kPieceBytes) flush();
  }
  void flush() {
    if (!piece_.empty()) sink_.append(piece_);
    piece_.clear();
  }

 private:
  TableWriter& inner_;
  std::string& piece_;
  ClipboardSink& sink_;
};

// The bytes a row takes at most in `format`.
std::size_t rowBytes(ClipboardFormat format, std::string_view lineEnd) {
  switch (format) {
    case ClipboardFormat::sylk: return kSylkRowBytes;
    case ClipboardFormat::html: return kHtmlRowBytes;
    default: return kTextRowBytes + lineEnd.size();
  }
}

}  // namespace

ClipboardItem streamedTable(ClipboardFormat format, TableSource source, std::size_t rows,
                            std::string decimalSeparator, std::string_view lineEnd) {
  ClipboardItem item{format, {}};
  item.sizeHint = 1024 + rows * rowBytes(format, lineEnd);
  // The line end is copied into a string of its own, since the characters behind the view may be
  // gone when the callback runs.
  item.write = [format, source = std::move(source), separator = std::move(decimalSeparator),
                lineEnd = std::string(lineEnd)](ClipboardSink& sink) {
    std::string piece;
    piece.reserve(kPieceBytes + 4096);
    if (format == ClipboardFormat::sylk) {
      SylkWriter writer(piece);
      PieceWriter pieces(writer, piece, sink);
      source(pieces);
      // Must come before the last flush(), so that whatever it adds to the piece still reaches the
      // sink.
      writer.finish();
      pieces.flush();
    } else if (format == ClipboardFormat::html) {
      HtmlTableWriter writer(piece, separator);
      PieceWriter pieces(writer, piece, sink);
      source(pieces);
      writer.finish();
      pieces.flush();
    } else {
      TabTextWriter writer(piece, separator, lineEnd);
      PieceWriter pieces(writer, piece, sink);
      source(pieces);
      pieces.flush();
    }
  };
  return item;
}

bool longCopy(const std::vector<ClipboardItem>& items) {
  std::size_t expected = 0;
  for (const ClipboardItem& item : items) expected += item.sizeHint + item.data.size();
  return longCopy(expected);
}

// 4 MiB is 4,194,304 bytes: a lone HTML item of 4,095 rows, estimated at 1024 + 4095 × 1024, just
// reaches it.
bool longCopy(std::size_t bytes) { return bytes >= std::size_t{4} << 20; }

void writeSideBySide(std::size_t count, const std::function<void(std::size_t)>& write) {
  std::vector<std::thread> others;
  // Starts at 1 because item 0 is written on the calling thread; a single item starts no thread.
  for (std::size_t i = 1; i < count; ++i) others.emplace_back(write, i);
  if (count > 0) write(0);
  for (std::thread& other : others) other.join();
}

}  // namespace tolvaru
