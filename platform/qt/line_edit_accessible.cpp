#include "platform/qt/line_edit_accessible.h"

#include "platform/qt/accessible_factory.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace tolvaru::qt {
namespace {

// Where the items of `type` around `offset` begin and end: positions that
// start or end a character, word or sentence. Lines, paragraphs and no
// boundary at all are the whole text, the field being one line.
struct Item {
  int start;
  int end;
};

bool isItemEdge(const QTextBoundaryFinder& finder) {
  return (finder.boundaryReasons() &
          (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

// The offset a screen reader means: -1 is the end of the text, -2 the cursor.
int resolvedOffset(int offset, int length, int cursor) {
  if (offset == -1) return length;
  if (offset == -2) return cursor;
  return offset;
}

// An item's text, its range written where the interface wants it.
QString itemText(const QString& text, Item item, int* startOffset, int* endOffset) {
  *startOffset = item.start;
  *endOffset = item.end;
  return text.mid(item.start, item.end - item.start);
}

// The item holding the character at `offset` (0 <= offset < text.size()).
Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
  switch (boundary) {
    case QAccessible::CharBoundary: type = QTextBoundaryFinder::Grapheme; break;
    case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
    default: return Item{0, static_cast<int>(text.size())};
  }
  QTextBoundaryFinder finder(type, text);
  // Back to the nearest item edge at or before the offset...
  int start = offset;
  finder.setPosition(offset);
  while (start > 0 && !(finder.isAtBoundary() && isItemEdge(finder))) {
    const qsizetype previous = finder.toPreviousBoundary();
    start = previous < 0 ? 0 : static_cast<int>(previous);
  }
  // ... and on to the next one after it; the end of the text always is one.
  int end = static_cast<int>(text.size());
  finder.setPosition(start);
  for (qsizetype next = finder.toNextBoundary(); next >= 0 && next < text.size();
       next = finder.toNextBoundary()) {
    if (isItemEdge(finder)) {
      end = static_cast<int>(next);
      break;
    }
  }
  return Item{start, end};
}

class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return shownText();
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) text = edit()->placeholderText();
    return text;
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) {
      QAccessibleWidget::setText(kind, text);
    } else if (!edit()->isReadOnly()) {
      edit()->setText(text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (edit()->isReadOnly()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  // Text.
  QString text(int startOffset, int endOffset) const override {
    return shownText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int index) override {
    if (index == 0) edit()->deselect();
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    if (index == 0) edit()->setSelection(startOffset, endOffset - startOffset);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = edit()->mapFromGlobal(point);
    return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    const QString all = shownText();
    const int length = static_cast<int>(all.size());
    offset = resolvedOffset(offset, length, cursorPosition());
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length) return {};
    if (offset == length) {
      // At the end: no character, but the last word or sentence, the one
      // the user has just typed.
      if (boundary == QAccessible::CharBoundary || length == 0) {
        *startOffset = *endOffset = length;
        return {};
      }
      offset = length - 1;
    }
    return itemText(all, itemAt(all, offset, boundary), startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    const QString all = shownText();
    const int length = static_cast<int>(all.size());
    offset = resolvedOffset(offset, length, cursorPosition());
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length) return {};
    // The item that ends where the item at the offset begins.
    const int begin = offset == length ? length : itemAt(all, offset, boundary).start;
    if (begin == 0) {
      *startOffset = *endOffset = 0;
      return {};
    }
    return itemText(all, itemAt(all, begin - 1, boundary), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    const QString all = shownText();
    const int length = static_cast<int>(all.size());
    offset = resolvedOffset(offset, length, cursorPosition());
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length) return {};
    // The item that begins where the item at the offset ends.
    const int after = offset == length ? length : itemAt(all, offset, boundary).end;
    if (after >= length) {
      *startOffset = *endOffset = length;
      return {};
    }
    return itemText(all, itemAt(all, after, boundary), startOffset, endOffset);
  }

  // Editable text, through the line edit's own editing, so that undo works.
  void deleteText(int startOffset, int endOffset) override {
    if (edit()->isReadOnly()) return;
    edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->del();
  }
  void insertText(int offset, const QString& text) override {
    if (edit()->isReadOnly()) return;
    edit()->setCursorPosition(offset);
    edit()->insert(text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (edit()->isReadOnly()) return;
    edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->insert(text);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
  // What the field shows: its text, or nothing for a password field.
  QString shownText() const {
    return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
  }
};

QRect LineEditAccessible::characterRect(int offset) const {
  // The line edit tells where a point falls in its text but not where a
  // character stands: find the leftmost x whose position reaches `offset`.
  QLineEdit* field = edit();
  const QString all = field->text();
  if (offset < 0 || offset >= all.size() || field->echoMode() != QLineEdit::Normal) return {};
  const QRect area = field->rect();
  const int y = area.center().y();
  int low = area.left();
  int high = area.right();
  if (field->cursorPositionAt(QPoint(high, y)) <= offset ||
      field->cursorPositionAt(QPoint(low, y)) > offset) {
    return {};  // scrolled out of view
  }
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (field->cursorPositionAt(QPoint(middle, y)) > offset) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  // `low` is where the character's right half starts; it began half its
  // advance earlier.
  const QFontMetrics metrics = field->fontMetrics();
  const int width = std::max(1, metrics.horizontalAdvance(all.mid(offset, 1)));
  const QRect local(low - width / 2, y - metrics.height() / 2, width, metrics.height());
  return QRect(field->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* lineEditFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QLineEdit")) {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new LineEditAccessible(edit);
  }
  return nullptr;
}

}  // namespace

void installLineEditAccessibility() { installAccessibleFactory<lineEditFactory>(); }

}  // namespace tolvaru::qt
