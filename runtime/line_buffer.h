#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// Lines packed end to end. Each line is split into runs of decimal digits
// and runs of other bytes: digit runs are stored two digits to a byte, and
// the other runs, which repeat from line to line in a results list, are
// stored once in a small dictionary and referred to by one byte. A results
// line of about 48 bytes takes about 20, offsets included. Storage grows in
// fixed blocks, so nothing is copied or left behind as the buffer grows.
class LineBuffer {
 public:
  void append(std::string_view line);
  std::size_t size() const { return ends_.size(); }
  std::string line(std::size_t i) const;
  // Every line, each followed by a line feed except the last.
  std::string joined() const;

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::size_t capacity = 0;
  };

  void appendLine(std::string& out, std::size_t i) const;
  // Looks `run` up in the dictionary, adding it when there is room; returns
  // its index, or kNoEntry.
  unsigned lookUp(std::string_view run);
  char* reserve(std::size_t bytes);

  std::vector<Block> blocks_;             // encoded lines; a line never spans two blocks
  std::vector<std::size_t> blockStarts_;  // index of the first line in each block
  std::deque<std::uint32_t> ends_;        // end of each line within its block
  std::vector<std::string> dictionary_;
  // For each dictionary entry (and, last, the start of a line), the entry
  // that followed it most recently: results lines repeat their texts in the
  // same order, so the next run is usually found without scanning it.
  std::vector<unsigned> next_;
};

}  // namespace tolvaru
