// Random edits, moves, undos and redos of a one-line field's text. After
// each step the cursor and anchor lie within the text on whole characters;
// at the end, with everything redone, undoing everything gives the starting
// text back and redoing everything gives the end text again.
#include "text_field/line_editing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool splitsPair(const std::u16string& text, std::size_t at) {
  return at > 0 && at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF &&
         text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A few characters to build texts from, surrogate halves among them.
  static constexpr char16_t kAlphabet[] = {u'1', u'.', u',', u' ', u'ş', 0xD83D, 0xDE00, u'e'};
  tolvaru::LineEditing edit;
  edit.setText(u"0,5 \U0001F600");
  const std::u16string start = edit.text();
  std::size_t i = 0;
  auto next = [&] { return i < size ? data[i++] : std::uint8_t{0}; };
  while (i < size) {
    const std::uint8_t op = next();
    const std::size_t at = next();
    switch (op % 12) {
      case 0: edit.insert(std::u16string(1, kAlphabet[at % 8]), true); break;
      case 1: edit.insert(std::u16string(at % 5, kAlphabet[at % 8])); break;
      case 2: edit.backspace(); break;
      case 3: edit.deleteForward(); break;
      case 4: edit.deleteWordBackward(); break;
      case 5: edit.deleteWordForward(); break;
      case 6: edit.moveTo(at, op & 0x10); break;
      case 7: edit.select(at, next()); break;
      case 8: edit.selectWordAt(at); break;
      case 9:
        edit.moveTo(op & 0x10 ? edit.nextWord(edit.cursor()) : edit.previousWord(edit.cursor()),
                    false);
        break;
      case 10: edit.undo(); break;
      case 11: edit.redo(); break;
    }
    const std::u16string& text = edit.text();
    check(edit.cursor() <= text.size() && edit.anchor() <= text.size());
    check(!splitsPair(text, edit.cursor()) && !splitsPair(text, edit.anchor()));
  }
  while (edit.canRedo()) edit.redo();
  const std::u16string end = edit.text();
  while (edit.canUndo()) edit.undo();
  check(edit.text() == start);
  while (edit.canRedo()) edit.redo();
  check(edit.text() == end);
  return 0;
}
