#include "runtime/field_cue.h"

#include "runtime/numbers.h"

namespace tolvaru {
namespace {

constexpr std::size_t kQuotedCharacters = 24;  // longer texts are cut with "…"

// At most kQuotedCharacters characters of the text, never cutting a UTF-8
// sequence, and "…" when something was cut.
std::string clipped(std::string_view text) {
  std::size_t end = 0;
  std::size_t characters = 0;
  while (end < text.size() && characters < kQuotedCharacters) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  std::string out(text.substr(0, end));
  if (end < text.size()) out.append("…");
  return out;
}

}  // namespace

std::string fieldCue(std::string_view text) {
  if (text.find_first_not_of(kIgnoredBlanks) == std::string_view::npos) return {};
  const NumberReading reading = readNumberPrefix(text);
  if (reading.whole) return {};

  std::string cue = "“" + clipped(text) + "” " + plainNumberText(reading.value) + " olarak okunur";

  // A point for the comma can only help where the comma ended the reading.
  const std::size_t comma = text.find(',');
  if (comma != std::string_view::npos &&
      text.find_first_not_of(kIgnoredBlanks, reading.length) == comma) {
    std::string corrected(text);
    corrected[comma] = '.';
    if (readNumberPrefix(corrected).whole) {
      // Shown without the blanks a reader ignores at either end.
      const std::size_t first = corrected.find_first_not_of(kIgnoredBlanks);
      const std::size_t last = corrected.find_last_not_of(kIgnoredBlanks) + 1;
      cue.append("; ondalık ayırıcı nokta olmalı: ");
      cue.append(clipped(std::string_view(corrected).substr(first, last - first)));
      return cue;
    }
  }
  cue.append(".");
  return cue;
}

}  // namespace tolvaru
