/*
 * Edits the text of a one-line field by cursor and selection, in UTF-16 code units. Every
 * insertion and deletion goes through one private replacement routine, which records a step for
 * undo, notes the latest change and places the cursor. Undo and redo walk that list of steps, each
 * valid only against the text its neighbour left, so they run strictly in order. Cursor moves pass
 * through a boundary check that keeps them out of surrogate pairs, and a shared typing flag
 * decides whether the next keystroke extends the last step.
 */
#include "text_field/line_editing.h"

#include <algorithm>

namespace tolvaru {
namespace {

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

enum class CharClass { blank, word, other };

// Sorts one code unit for the word searches. Beyond ASCII, whatever is not a listed blank counts
// as word, surrogate halves included, so both halves of a pair share a class and a run never ends
// between them.
CharClass classOf(char16_t c) {
  if (c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B)) {
    return CharClass::blank;
  }
  if (c < 0x80) {
    const bool alnum =
        (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return alnum || c == u'_' ? CharClass::word : CharClass::other;
  }
  return CharClass::word;  // letters beyond ASCII: ş, İ, ğ and the rest
}

}  // namespace

std::u16string LineEditing::selectedText() const {
  return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

void LineEditing::setText(std::u16string text) {
  // The new length is read here because the next line moves `text` away; the old text moves into
  // the change record instead of being copied.
  lastChange_ = Change{0, std::move(text_), text.size()};
  text_ = std::move(text);
  cursor_ = anchor_ = text_.size();
  steps_.clear();
  done_ = 0;
  typing_ = false;
}

std::size_t LineEditing::boundaryAt(std::size_t position) const {
  position = std::min(position, text_.size());
  if (position > 0 && position < text_.size() && isLowSurrogate(text_[position]) &&
      isHighSurrogate(text_[position - 1])) {
    --position;
  }
  return position;
}

// An edit can join two lone surrogate halves into one character; the cursor
// then goes after the whole of it.
std::size_t LineEditing::wholeAfter(std::size_t position) const {
  // With a lone low half at 4, inserting a high half there ends at 5, inside the new pair;
  // boundaryAt gives 4, so the result is 6.
  return boundaryAt(position) == position ? position : position + 1;
}

void LineEditing::moveTo(std::size_t position, bool extend) {
  const std::size_t to = boundaryAt(position);
  // A move that lands where the cursor already is leaves the typing run open.
  if (to != cursor_) typing_ = false;
  cursor_ = to;
  if (!extend) anchor_ = cursor_;
}

void LineEditing::selectAll() { select(0, text_.size()); }

void LineEditing::select(std::size_t anchor, std::size_t cursor) {
  typing_ = false;
  anchor_ = boundaryAt(anchor);
  cursor_ = boundaryAt(cursor);
}

std::pair<std::size_t, std::size_t> LineEditing::wordAt(std::size_t position) const {
  position = boundaryAt(position);
  // Must come before the probe, where position - 1 would wrap round on an empty text.
  if (text_.empty()) return {0, 0};
  // On the last character's right edge the word to the left is meant.
  const std::size_t probe = position == text_.size() ? position - 1 : position;
  const CharClass kind = classOf(text_[probe]);
  std::size_t from = probe;
  while (from > 0 && classOf(text_[from - 1]) == kind) --from;
  std::size_t to = probe + 1;
  while (to < text_.size() && classOf(text_[to]) == kind) ++to;
  return {boundaryAt(from), to};
}

void LineEditing::selectWordAt(std::size_t position) {
  const auto [from, to] = wordAt(position);
  select(from, to);
}

std::size_t LineEditing::nextCharacter(std::size_t position) const {
  if (position >= text_.size()) return text_.size();
  return boundaryAt(position + (isHighSurrogate(text_[position]) ? 2 : 1));
}

std::size_t LineEditing::previousCharacter(std::size_t position) const {
  if (position == 0) return 0;
  // One unit back may land inside a pair: from 2 behind a pair at 0 and 1, boundaryAt turns 1 into
  // 0.
  return boundaryAt(std::min(position, text_.size()) - 1);
}

std::size_t LineEditing::nextWord(std::size_t position) const {
  std::size_t p = std::min(position, text_.size());
  if (p < text_.size()) {
    const CharClass kind = classOf(text_[p]);
    // In "ab, cd" the stops from 0 are 2, then 4: the comma is a run of its own and takes the
    // blank after it along.
    if (kind != CharClass::blank) {
      while (p < text_.size() && classOf(text_[p]) == kind) ++p;
    }
  }
  while (p < text_.size() && classOf(text_[p]) == CharClass::blank) ++p;
  return boundaryAt(p);
}

std::size_t LineEditing::previousWord(std::size_t position) const {
  std::size_t p = std::min(position, text_.size());
  while (p > 0 && classOf(text_[p - 1]) == CharClass::blank) --p;
  if (p > 0) {
    const CharClass kind = classOf(text_[p - 1]);
    while (p > 0 && classOf(text_[p - 1]) == kind) --p;
  }
  return boundaryAt(p);
}

void LineEditing::replace(std::size_t from, std::size_t to, std::u16string_view with, bool typing) {
  // Backspace at the start or delete at the end arrives here as an empty change; returning first
  // keeps the redo steps and the last change intact.
  if (from == to && with.empty()) return;
  steps_.resize(done_);  // a new edit forgets what could be redone
  // Typing joins the last step only where that step's insertion ends: "a" typed at 3 ends at 4, so
  // "b" at 4 joins it, while "b" elsewhere starts a new step.
  const bool joins = typing && typing_ && !steps_.empty() && from == to &&
                     steps_.back().at + steps_.back().inserted.size() == from;
  if (joins) {
    steps_.back().inserted.append(with);
  } else {
    // The cursor and anchor are stored before they move, so undo can bring back the selection that
    // was replaced.
    steps_.push_back(
        Step{from, text_.substr(from, to - from), std::u16string(with), cursor_, anchor_});
  }
  done_ = steps_.size();
  lastChange_ = Change{from, text_.substr(from, to - from), with.size()};
  text_.replace(from, to - from, with);
  cursor_ = anchor_ = wholeAfter(from + with.size());
  typing_ = typing;
}

void LineEditing::insert(std::u16string_view text, bool typed) {
  replace(selectionStart(), selectionEnd(), text, typed);
}

void LineEditing::removeSelection() { replace(selectionStart(), selectionEnd(), {}, false); }

void LineEditing::backspace() {
  if (hasSelection()) return removeSelection();
  replace(previousCharacter(cursor_), cursor_, {}, false);
}

void LineEditing::deleteForward() {
  if (hasSelection()) return removeSelection();
  replace(cursor_, nextCharacter(cursor_), {}, false);
}

void LineEditing::deleteWordBackward() {
  if (hasSelection()) return removeSelection();
  replace(previousWord(cursor_), cursor_, {}, false);
}

void LineEditing::deleteWordForward() {
  if (hasSelection()) return removeSelection();
  replace(cursor_, nextWord(cursor_), {}, false);
}

void LineEditing::undo() {
  if (!canUndo()) return;
  // The step stays in the list for redo; only the count of applied steps drops.
  const Step& step = steps_[--done_];
  lastChange_ = Change{step.at, step.inserted, step.removed.size()};
  text_.replace(step.at, step.inserted.size(), step.removed);
  cursor_ = step.cursorBefore;
  anchor_ = step.anchorBefore;
  typing_ = false;
}

void LineEditing::redo() {
  if (!canRedo()) return;
  const Step& step = steps_[done_++];
  lastChange_ = Change{step.at, step.removed, step.inserted.size()};
  text_.replace(step.at, step.removed.size(), step.inserted);
  cursor_ = anchor_ = wholeAfter(step.at + step.inserted.size());
  typing_ = false;
}

}  // namespace tolvaru
