/*
 * Adapts a FieldEdit to Qt's accessibility interfaces, so that a screen reader's requests become
 * calls on the field's public methods. The adapter holds no text, cursor or selection of its own:
 * each query reads the field at that moment, and each edit goes through the field's own selection,
 * insert and delete calls. Queries by unit first find the bounds of a character, word or line,
 * then fetch just that piece of text. The factory at the end creates an adapter for each FieldEdit
 * it is handed, once the install function has been called.
 */
#include "runtime/qt/field_edit.h"

#include "runtime/qt/accessible_factory.h"

#include <QAccessibleWidget>

#include <utility>

namespace tolvaru::qt {
namespace {

// What a screen reader reads of a field: its label as name, its text as
// value, and the text, cursor and selection through the text interfaces.
class FieldEditAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  explicit FieldEditAccessible(FieldEdit* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {}

  // The result is a void*, so each cast to the exact base matters: the text interfaces are
  // separate base subobjects at other addresses than `this`.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return field()->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
  }

  // Text interface.
  void selection(int index, int* start, int* end) const override {
    const LineEditing& editing = field()->editing();
    const bool any = index == 0 && editing.hasSelection();
    *start = any ? static_cast<int>(editing.selectionStart()) : 0;
    *end = any ? static_cast<int>(editing.selectionEnd()) : 0;
  }
  int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { field()->setSelection(start, end); }
  // Counts on setCursorPosition dropping the selection even when the position stays the same.
  void removeSelection(int) override { field()->setCursorPosition(field()->cursorPosition()); }
  void setSelection(int, int start, int end) override { field()->setSelection(start, end); }
  int cursorPosition() const override { return field()->cursorPosition(); }
  void setCursorPosition(int position) override { field()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    // Must come before the casts, which would turn a negative position into a huge unsigned one.
    if (start < 0 || end < start) return {};
    return field()->textRange(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    // The unit before is the one holding the character just left of the current unit. By character
    // in "abcd", offset 2 gives from = 2, and around(1) gives [1, 2), "b". A unit that starts at 0
    // has none before it.
    const int from = around(offset, type).first;
    return piece(from > 0 ? around(from - 1, type) : Range{}, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    // A range's end is exclusive, so it is also the first offset of the next unit, unless the text
    // ends there.
    const int to = around(offset, type).second;
    return piece(to < characterCount() ? around(to, type) : Range{}, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return piece(around(offset, type), start, end);
  }
  int characterCount() const override { return static_cast<int>(field()->editing().text().size()); }
  QRect characterRect(int offset) const override {
    const QRect rect = field()->characterRect(offset);
    // A character scrolled out of view has an empty rectangle; mapping it would report a screen
    // position for something that does not show.
    return rect.isEmpty() ? QRect() : QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = field()->mapFromGlobal(point);
    // Points outside the widget give -1 and never reach positionAt.
    return field()->rect().contains(local) ? field()->positionAt(local) : -1;
  }
  // Scrolls by moving the cursor, which the field keeps in view, so the user's cursor moves too.
  void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  // Editable text interface.
  void deleteText(int start, int end) override {
    field()->setSelection(start, end);
    field()->del();
  }
  void insertText(int offset, const QString& text) override {
    field()->setCursorPosition(offset);
    field()->insert(text);
  }
  void replaceText(int start, int end, const QString& text) override {
    // The selection has to be set first, since insert takes no range and puts the text in place of
    // what is selected.
    field()->setSelection(start, end);
    field()->insert(text);
  }

 private:
  // The cast is unchecked; it holds because the constructor accepts nothing but a FieldEdit.
  FieldEdit* field() const { return static_cast<FieldEdit*>(widget()); }

  using Range = std::pair<int, int>;

  // The character, the word, or for any longer unit the whole line, that
  // holds `offset`.
  Range around(int offset, QAccessible::TextBoundaryType type) const {
    const LineEditing& editing = field()->editing();
    const int size = characterCount();
    // The empty range {0, 0} means "no unit here", which piece() reports as -1, -1 and no text.
    // The end of the text, offset == size, holds no character and so counts as outside.
    if (offset < 0 || offset >= size) return {};
    const auto at = static_cast<std::size_t>(offset);
    if (type == QAccessible::CharBoundary) {
      return {offset, static_cast<int>(editing.nextCharacter(editing.boundaryAt(at)))};
    }
    if (type == QAccessible::WordBoundary) {
      const auto [from, to] = editing.wordAt(at);
      return {static_cast<int>(from), static_cast<int>(to)};
    }
    return {0, size};
  }

  QString piece(Range range, int* start, int* end) const {
    if (range.first == range.second) {
      *start = *end = -1;
      return {};
    }
    *start = range.first;
    *end = range.second;
    return field()->textRange(static_cast<std::size_t>(range.first),
                              static_cast<std::size_t>(range.second));
  }
};

QAccessibleInterface* fieldEditFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  // The object's type decides, not the class name; null tells the caller that this factory does
  // not handle the object.
  if (auto* field = dynamic_cast<FieldEdit*>(object)) return new FieldEditAccessible(field);
  return nullptr;
}

}  // namespace

void installFieldEditAccessibility() { installAccessibleFactory<fieldEditFactory>(); }

}  // namespace tolvaru::qt
