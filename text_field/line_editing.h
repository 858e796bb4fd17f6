#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaru {

// The text of a one-line field with its cursor, its selection and its undo
// history, apart from any toolkit, so that a field can hold millions of
// characters and still draw only what shows. Positions count UTF-16 code
// units and never fall inside a surrogate pair.
class LineEditing {
 public:
  const std::u16string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selectionStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
  std::size_t selectionEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
  bool hasSelection() const { return cursor_ != anchor_; }
  std::u16string selectedText() const;

  // Replaces the whole text, with the cursor after it and no history.
  void setText(std::u16string text);

  // Moves the cursor; with extend the anchor stays, so the selection grows.
  void moveTo(std::size_t position, bool extend);
  void selectAll();
  void select(std::size_t anchor, std::size_t cursor);
  void selectWordAt(std::size_t position);

  // The nearest position at or before `position` that splits no character.
  std::size_t boundaryAt(std::size_t position) const;
  // The run of word characters, of blanks or of other signs around
  // `position`, as [first, second).
  std::pair<std::size_t, std::size_t> wordAt(std::size_t position) const;

  // Where the cursor goes one character or one word to either side.
  std::size_t nextCharacter(std::size_t position) const;
  std::size_t previousCharacter(std::size_t position) const;
  std::size_t nextWord(std::size_t position) const;
  std::size_t previousWord(std::size_t position) const;

  // Edits. Each replaces the selection when there is one. Text typed key
  // after key (typed) is taken back by one undo; a paste is its own step.
  void insert(std::u16string_view text, bool typed = false);
  void backspace();
  void deleteForward();
  void deleteWordBackward();
  void deleteWordForward();
  void removeSelection();

  // The last change of the text: at `at`, `removed` gave way to the
  // `inserted` characters that now follow `at`.
  struct Change {
    std::size_t at = 0;
    std::u16string removed;
    std::size_t inserted = 0;
  };
  const Change& lastChange() const { return lastChange_; }

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  void undo();
  void redo();
  // Ends the current run of typing, so that the next edit is undone alone.
  void separate() { typing_ = false; }

 private:
  struct Step {
    std::size_t at;
    std::u16string removed;
    std::u16string inserted;
    std::size_t cursorBefore;
    std::size_t anchorBefore;
  };

  std::size_t wholeAfter(std::size_t position) const;
  void replace(std::size_t from, std::size_t to, std::u16string_view with, bool typing);

  std::u16string text_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are applied; the rest can be redone
  bool typing_ = false;
  Change lastChange_;
};

}  // namespace tolvaru
