#include "platform/qt/line_edit_accessible.h"

#include "platform/qt/accessible_factory.h"
#include "platform/qt/line_edit_character_rect.h"
#include "runtime/text_range.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include <optional>

namespace tolvaru::qt {
namespace {

// Where the items of `type` around `offset` begin and end: positions that
// start or end a character, word or sentence.
struct Item {
  int start;
  int end;
};

bool isItemEdge(const QTextBoundaryFinder& finder) {
  return (finder.boundaryReasons() &
          (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

// An item's text, its range written where the interface wants it.
QString itemText(const QString& text, Item item, int* startOffset, int* endOffset) {
  *startOffset = item.start;
  *endOffset = item.end;
  return text.mid(item.start, item.end - item.start);
}

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    default: return QTextBoundaryFinder::Grapheme;
  }
}

// Characters, words and sentences lie within the field's one line; a line,
// a paragraph and no boundary at all are the whole text.
bool isWithinLine(QAccessible::TextBoundaryType boundary) {
  return boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary ||
         boundary == QAccessible::SentenceBoundary;
}

// The item holding the character at `offset` (0 <= offset < text.size()).
Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  if (!isWithinLine(boundary)) return Item{0, static_cast<int>(text.size())};
  QTextBoundaryFinder finder(finderType(boundary), text);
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

// Where the last word or sentence of the text ends, past the spaces and
// stops after it (0 when there is none); the end for characters.
int lastItemEnd(const QString& text, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  if (boundary == QAccessible::CharBoundary) return length;
  QTextBoundaryFinder finder(finderType(boundary), text);
  finder.setPosition(length);
  while (finder.position() > 0 &&
         (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem) == 0) {
    if (finder.toPreviousBoundary() < 0) return 0;
  }
  return static_cast<int>(finder.position());
}

// Text a reader inserts. Qt pads the text of an insertion whose length
// exceeds the text with characters it never sets; a field never holds a
// U+0000, so the text ends at the first one.
QString insertedText(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

// Replaces `range` of the field by `text` through the field's own editing,
// so that undo takes it back, and puts the user's selection and caret back
// on the text around it.
void editRange(QLineEdit* field, TextRange range, const QString& text) {
  const int cursor = field->cursorPosition();
  const bool selected = field->hasSelectedText();
  const int anchor = !selected                           ? cursor
                     : cursor == field->selectionStart() ? field->selectionEnd()
                                                         : field->selectionStart();
  auto moved = [range, inserted = static_cast<int>(text.size())](int p) {
    return positionAfterEdit(range, inserted, p);
  };
  field->setSelection(range.start, range.end - range.start);
  if (text.isEmpty()) {
    field->del();
  } else {
    field->insert(text);
  }
  if (selected && moved(anchor) != moved(cursor)) {
    field->setSelection(moved(anchor), moved(cursor) - moved(anchor));
  } else {
    field->setCursorPosition(moved(cursor));
  }
}

// The text of a widget's line edit (the widget's own, or a spin box's), read
// and edited through the answers and range rules below.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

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
    } else if (acts()) {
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
    const QString all = shownText();
    const auto range = namedRange(startOffset, endOffset, static_cast<int>(all.size()));
    return range ? all.mid(range->start, range->end - range->start) : QString();
  }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    // Nothing selected: an empty selection at the caret.
    *startOffset = *endOffset = cursorPosition();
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
  QRect characterRect(int offset) const override {
    return edit()->echoMode() == QLineEdit::Normal ? fieldCharacterRect(*edit(), offset) : QRect();
  }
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
    *startOffset = *endOffset = -1;
    const std::optional<int> at = queriedOffset(offset, length, cursorPosition());
    if (!at) return {};
    offset = *at;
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
    *startOffset = *endOffset = -1;
    const std::optional<int> at = queriedOffset(offset, length, cursorPosition());
    if (!at) return {};
    offset = *at;
    // The item that ends where the item at the offset begins; at the end,
    // the last word or sentence, past the spaces and stops after it. The
    // field is one line: no line, paragraph or whole text lies before it.
    const int begin = !isWithinLine(boundary) ? 0
                      : offset == length      ? lastItemEnd(all, boundary)
                                              : itemAt(all, offset, boundary).start;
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
    *startOffset = *endOffset = -1;
    const std::optional<int> at = queriedOffset(offset, length, cursorPosition());
    if (!at) return {};
    offset = *at;
    // The item that begins where the item at the offset ends.
    const int after =
        offset == length || !isWithinLine(boundary) ? length : itemAt(all, offset, boundary).end;
    if (after >= length) {
      *startOffset = *endOffset = length;
      return {};
    }
    return itemText(all, itemAt(all, after, boundary), startOffset, endOffset);
  }

  // Editable text: only the range named, resolved against the text first,
  // never the user's selection or caret (which stay on the text around the
  // edit); an empty or inverted range deletes nothing.
  void deleteText(int startOffset, int endOffset) override {
    const auto range = namedRange(startOffset, endOffset, characterCount());
    if (range && range->start < range->end) replaceRange(*range, {});
  }
  void insertText(int offset, const QString& text) override {
    const std::optional<int> at = insertionOffset(offset, characterCount());
    if (at) replaceRange(TextRange{*at, *at}, insertedText(text));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    const auto range = namedRange(startOffset, endOffset, characterCount());
    if (range) replaceRange(*range, insertedText(text));
  }

 protected:
  // The line edit holding the text.
  virtual QLineEdit* edit() const = 0;
  // Whether an assistive tool's edit takes effect: not on a read-only text,
  // nor while the widget is not shown (a hidden control does nothing).
  bool acts() const { return !edit()->isReadOnly() && widget()->isVisible(); }

 private:
  void replaceRange(TextRange range, const QString& text) {
    if (acts() && (range.start < range.end || !text.isEmpty())) {
      editRange(edit(), range, text);
    }
  }
  // What the field shows: its text, or nothing for a password field.
  QString shownText() const {
    return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
  }
};

class LineEditAccessible final : public TextAccessible {
 public:
  explicit LineEditAccessible(QLineEdit* edit) : TextAccessible(edit, QAccessible::EditableText) {}

 private:
  QLineEdit* edit() const override { return static_cast<QLineEdit*>(widget()); }
};

// A spin box: its line edit's text as the fields answer it, its value as
// Qt's own spin boxes report it, and no change while it is not shown.
class SpinBoxAccessible final : public TextAccessible, public QAccessibleValueInterface {
 public:
  explicit SpinBoxAccessible(QAbstractSpinBox* box) : TextAccessible(box, QAccessible::SpinBox) {
    addControllingSignal(qobject_cast<QDoubleSpinBox*>(box) != nullptr
                             ? QStringLiteral("valueChanged(double)")
                             : QStringLiteral("valueChanged(int)"));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return TextAccessible::interface_cast(type);
  }

  QVariant currentValue() const override { return box()->property("value"); }
  // A value within the box's range, a whole box's value cut to its whole
  // part (a month count of 1e12 is the most months, not a wrapped int); no
  // number, or none finite, sets nothing.
  void setCurrentValue(const QVariant& value) override {
    if (!box()->isVisible() || box()->isReadOnly()) return;
    bool number = false;
    const double wanted = value.toDouble(&number);
    if (!number || !std::isfinite(wanted)) return;
    const double within = std::clamp(wanted, minimumValue().toDouble(), maximumValue().toDouble());
    if (box()->property("value").typeId() == QMetaType::Int) {
      box()->setProperty("value", static_cast<int>(std::floor(within)));
    } else {
      box()->setProperty("value", within);
    }
  }
  QVariant maximumValue() const override { return box()->property("maximum"); }
  QVariant minimumValue() const override { return box()->property("minimum"); }
  QVariant minimumStepSize() const override { return box()->property("singleStep"); }

 private:
  // The box's own line edit, which it keeps from its construction on.
  QLineEdit* edit() const override {
    return box()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  }
  QAbstractSpinBox* box() const { return static_cast<QAbstractSpinBox*>(widget()); }
};

// Asked first with the object's own class name: every line edit and every
// spin box, whatever class it is made of.
QAccessibleInterface* lineEditFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QLineEdit")) {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new LineEditAccessible(edit);
  }
  if (className == QLatin1String(object->metaObject()->className())) {
    auto* box = qobject_cast<QAbstractSpinBox*>(object);
    if (box != nullptr && box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
      return new SpinBoxAccessible(box);
    }
  }
  return nullptr;
}

}  // namespace

void installLineEditAccessibility() { installAccessibleFactory<lineEditFactory>(); }

}  // namespace tolvaru::qt
