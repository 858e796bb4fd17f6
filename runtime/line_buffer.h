#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// Lines packed end to end in one UTF-8 buffer, with the end offset of each:
// about the line's own bytes plus four per line, and one allocation that
// grows geometrically rather than one per line.
class LineBuffer {
 public:
  void append(std::string_view line) {
    text_.append(line);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view line(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  // Every line, each followed by a line feed except the last.
  std::string joined() const {
    std::string all;
    all.reserve(text_.size() + ends_.size());
    for (std::size_t i = 0; i < size(); ++i) {
      if (i != 0) all.push_back('\n');
      all.append(line(i));
    }
    return all;
  }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // text_ stays below 4 GiB: the list is capped in lines
};

}  // namespace tolvaru
