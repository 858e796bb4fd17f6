/*
 * Packs text lines into a compact byte stream and unpacks them again by index. Appending splits a
 * line into digit and non-digit runs, writes a tag for each run with whatever data it needs, and
 * records where the line ends in its block. Reading finds the block, then expands tags until that
 * end. Both directions share the dictionary, whose entries must keep their positions because
 * stored bytes refer to them.
 */
#include "runtime/line_buffer.h"

#include <algorithm>
#include <cstring>

namespace tolvaru {
namespace {

// Token tags. Below kShortDigits a tag is a dictionary index.
constexpr unsigned char kShortDigits = 0xE0;  // 0xE0 + (n - 1): n digits, n from 1 to 16
constexpr unsigned char kLongDigits = 0xF0;   // then a length, then the digits
constexpr unsigned char kLiteral = 0xF1;      // then a length, then the bytes as they are
// Tags from 0xE0 up are taken, which leaves 224 one-byte values for dictionary indexes.
constexpr std::size_t kDictionaryLimit = kShortDigits;
constexpr std::size_t kShortDigitsMax = 16;
constexpr std::size_t kDictionaryRunMax = 64;  // longer runs are stored literally
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kLengthBytesMax = 10;
constexpr unsigned kNoEntry = 0xFFFFFFFFu;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02.
char* putLength(char* out, std::size_t n) {
  while (n >= 0x80) {
    *out++ = static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  *out++ = static_cast<char>(n);
  return out;
}

std::size_t getLength(const char* in, std::size_t& pos) {
  std::size_t n = 0;
  int shift = 0;
  for (;;) {
    const auto byte = static_cast<unsigned char>(in[pos++]);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return n;
    shift += 7;
  }
}

// Expects at least one digit, since the short tag holds the count less one. "12345" becomes 0xE4
// 0x12 0x34 0x50; the unused low half of the last byte is harmless because the count tells the
// reader where to stop.
char* encodeDigits(char* out, std::string_view digits) {
  if (digits.size() <= kShortDigitsMax) {
    *out++ = static_cast<char>(kShortDigits + digits.size() - 1);
  } else {
    *out++ = static_cast<char>(kLongDigits);
    out = putLength(out, digits.size());
  }
  std::size_t i = 0;
  for (; i + 1 < digits.size(); i += 2) {
    *out++ = static_cast<char>((digits[i] - '0') << 4 | (digits[i + 1] - '0'));
  }
  if (i < digits.size()) *out++ = static_cast<char>((digits[i] - '0') << 4);
  return out;
}

}  // namespace

unsigned LineBuffer::lookUp(std::string_view run) {
  if (run.size() > kDictionaryRunMax) return kNoEntry;
  const auto found = std::find(dictionary_.begin(), dictionary_.end(), run);
  if (found != dictionary_.end()) return static_cast<unsigned>(found - dictionary_.begin());
  // Once full, the dictionary still serves the texts it has; new ones are stored literally. The
  // limit also bounds the linear search above.
  if (dictionary_.size() == kDictionaryLimit) return kNoEntry;
  dictionary_.emplace_back(run);
  // Inserting before the last element keeps slot i paired with dictionary entry i and the
  // line-start slot at the end.
  next_.insert(next_.end() - 1, kNoEntry);
  return static_cast<unsigned>(dictionary_.size() - 1);
}

// Returns the write position without claiming the space; append adds to `used` afterwards. It must
// run before the line's end is recorded, because a new block takes ends_.size() as the index of
// its first line.
char* LineBuffer::reserve(std::size_t bytes) {
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < bytes) {
    Block block;
    block.capacity = std::max(kBlockSize, bytes);
    block.bytes.reset(new char[block.capacity]);  // left unwritten until lines arrive
    blocks_.push_back(std::move(block));
    blockStarts_.push_back(ends_.size());
  }
  return blocks_.back().bytes.get() + blocks_.back().used;
}

void LineBuffer::append(std::string_view line) {
  if (next_.empty()) next_.push_back(kNoEntry);  // the slot for the start of a line
  // No run encodes to more than its own bytes plus a tag and a length.
  const std::size_t bound = line.size() * (2 + kLengthBytesMax);
  char* const begin = reserve(bound);
  char* out = begin;
  std::size_t previous = next_.size() - 1;  // the last non-digit run's entry, or the start
  std::size_t start = 0;
  while (start < line.size()) {
    if (isDigit(line[start])) {
      std::size_t end = start + 1;
      while (end < line.size() && isDigit(line[end])) ++end;
      out = encodeDigits(out, line.substr(start, end - start));
      start = end;
      continue;
    }
    // Try the entry that followed last time before scanning the run.
    unsigned entry = next_[previous];
    std::size_t end = 0;
    if (entry != kNoEntry) {
      const std::string& text = dictionary_[entry];
      end = start + text.size();
      // The comparison comes first, so line[end] is read when the text is known to fit. The run
      // must also stop there: an entry that is just the beginning of a longer run does not count.
      // A wrong guess costs a scan and cannot alter what is stored.
      const bool matches =
          line.compare(start, text.size(), text) == 0 && (end == line.size() || isDigit(line[end]));
      if (!matches) entry = kNoEntry;
    }
    if (entry == kNoEntry) {
      end = start + 1;
      while (end < line.size() && !isDigit(line[end])) ++end;
      entry = lookUp(line.substr(start, end - start));
    }
    // A literal run has no slot in next_, so `previous` stays at the last dictionary entry and the
    // next such run is recorded as its follower.
    if (entry == kNoEntry) {
      const std::size_t length = end - start;
      *out++ = static_cast<char>(kLiteral);
      out = putLength(out, length);
      std::memcpy(out, line.data() + start, length);
      out += length;
    } else {
      *out++ = static_cast<char>(entry);
      next_[previous] = entry;
      previous = entry;
    }
    start = end;
  }
  Block& block = blocks_.back();
  block.used += static_cast<std::size_t>(out - begin);
  ends_.push_back(static_cast<std::uint32_t>(block.used));
}

void LineBuffer::appendLine(std::string& out, std::size_t i) const {
  const auto block = static_cast<std::size_t>(
      std::upper_bound(blockStarts_.begin(), blockStarts_.end(), i) - blockStarts_.begin() - 1);
  const char* bytes = blocks_[block].bytes.get();
  std::size_t pos = i == blockStarts_[block] ? 0 : ends_[i - 1];
  const std::size_t end = ends_[i];
  while (pos < end) {
    const auto tag = static_cast<unsigned char>(bytes[pos++]);
    if (tag < kShortDigits) {
      out.append(dictionary_[tag]);
    } else if (tag == kLiteral) {
      const std::size_t n = getLength(bytes, pos);
      out.append(bytes + pos, n);
      pos += n;
    } else {
      const std::size_t n = tag == kLongDigits ? getLength(bytes, pos)
                                               : static_cast<std::size_t>(tag - kShortDigits) + 1;
      for (std::size_t d = 0; d < n; ++d) {
        const auto packed = static_cast<unsigned char>(bytes[pos + d / 2]);
        out.push_back(static_cast<char>('0' + (d % 2 == 0 ? packed >> 4 : packed & 0x0F)));
      }
      // An odd digit count rounds up to a whole byte: 5 digits take 3.
      pos += (n + 1) / 2;
    }
  }
}

std::string LineBuffer::line(std::size_t i) const {
  std::string out;
  appendLine(out, i);
  return out;
}

// A buffer with no lines and one holding a single empty line both give the empty text.
std::string LineBuffer::joined() const {
  std::string all;
  for (std::size_t i = 0; i < size(); ++i) {
    if (i != 0) all.push_back('\n');
    appendLine(all, i);
  }
  return all;
}

}  // namespace tolvaru
