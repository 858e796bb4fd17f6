#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tolvaru::testing {

// A menu item's text as the menu holds it ("&Kopyala"): the caption it shows
// and the letter it underlines, which picks the entry from the keyboard.
struct MenuItemText {
  std::string caption;
  std::string mnemonic;  // one UTF-8 character; empty when none is marked
  int marks = 0;         // how many single "&" the text has
};

inline MenuItemText readMenuItemText(std::string_view text) {
  MenuItemText item;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      item.caption.push_back(text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '&') {  // "&&" shows one "&"
      item.caption.push_back('&');
      ++i;
      continue;
    }
    ++item.marks;
    std::size_t length = 1;
    while (i + 1 + length < text.size() && (text[i + 1 + length] & 0xC0) == 0x80) ++length;
    if (item.mnemonic.empty()) item.mnemonic = std::string(text.substr(i + 1, length));
  }
  return item;
}

// A letter as a keyboard user types it, both cases as one: Turkish capitals
// to their small letters (I to ı, İ to i), other ASCII capitals lowered.
inline std::string foldedLetter(std::string_view letter) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTurkish = {
      {{"I", "ı"}, {"İ", "i"}, {"Ç", "ç"}, {"Ğ", "ğ"}, {"Ö", "ö"}, {"Ş", "ş"}, {"Ü", "ü"}}};
  for (const auto& [capital, small] : kTurkish) {
    if (letter == capital) return std::string(small);
  }
  std::string folded(letter);
  if (folded.size() == 1 && folded[0] >= 'A' && folded[0] <= 'Z') folded[0] += 'a' - 'A';
  return folded;
}

}  // namespace tolvaru::testing
