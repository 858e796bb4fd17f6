/*
 * Implements a one-line text field that lays out a stretch of its text around the view instead of
 * the whole. Text, cursor, selection and undo live in editing_; the methods change it and then
 * normally call textEdited or cursorMoved, which scroll the cursor into view, restart its
 * blinking, repaint and inform input methods and accessibility tools. first_ is the first
 * character shown, and shown() caches a layout that starts there. Painting, hit testing and cursor
 * geometry read that cache, so a change of text, preedit, font, width or first_ must clear
 * shownValid_ before they run.
 */
#include "runtime/qt/field_edit.h"

#include "runtime/qt/qt_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>

#include <algorithm>

namespace tolvaru::qt {
namespace {

constexpr int kHorizontalMargin = 2;  // between the frame and the text, as in Qt's line edit
constexpr int kVerticalMargin = 1;
constexpr std::size_t kSurroundingText = 1000;  // what input methods see either side of the cursor

// The characters [from, to) of a field's text.
QString piece(const std::u16string& text, std::size_t from, std::size_t to) {
  // Needs from <= to and from within the text: substr throws past the end, and a reversed range
  // would wrap to a huge count.
  return toQString(std::u16string_view(text).substr(from, to - from));
}

// Control characters and line breaks show as blanks, as in Qt's line edit.
QString printable(QString text) {
  // Characters are swapped one for one and not dropped, so an index in the layout stays an index
  // in the text. Tabs are kept.
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QChar(0x20);
    }
  }
  return text;
}

// Looks the words up in the QLineEdit context, so Qt's own translations supply them. The part
// after the tab is only shown beside the entry; it binds no key, as the keys are handled by
// actionFor.
QString menuText(const char* source, QKeySequence::StandardKey key) {
  QString text = QCoreApplication::translate("QLineEdit", source);
  const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
  if (!shortcut.isEmpty()) text += '\t' + shortcut;
  return text;
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAcceptDrops(true);
}

FieldEdit::~FieldEdit() = default;

QString FieldEdit::text() const { return toQString(editing_.text()); }

void FieldEdit::setText(const QString& text) {
  // Setting the text the field already holds keeps cursor, selection and preedit and emits no
  // textChanged, so a slot that writes the same text back does not loop. The view compares the
  // characters in place, without a converted copy.
  if (text.size() == static_cast<qsizetype>(editing_.text().size()) &&
      text == QStringView(reinterpret_cast<const QChar*>(editing_.text().data()), text.size())) {
    return;
  }
  preedit_.clear();
  editing_.setText(text.toStdU16String());
  textEdited();
}

void FieldEdit::setCursorPosition(int position) {
  // Negative positions count as 0, because the cast would turn them into huge ones.
  editing_.moveTo(static_cast<std::size_t>(std::max(position, 0)), false);
  cursorMoved(true);
}

void FieldEdit::setSelection(int anchor, int cursor) {
  editing_.select(static_cast<std::size_t>(std::max(anchor, 0)),
                  static_cast<std::size_t>(std::max(cursor, 0)));
  cursorMoved(true);
}

QString FieldEdit::textRange(std::size_t from, std::size_t to) const {
  // Clamping the end first and the start against it makes a range outside the text empty instead
  // of letting substr throw: with 5 characters, 8 to 20 becomes 5 to 5.
  to = std::min(to, editing_.text().size());
  return piece(editing_.text(), std::min(from, to), to);
}

QString FieldEdit::selectedText() const {
  return piece(editing_.text(), editing_.selectionStart(), editing_.selectionEnd());
}

// Does not offer the selection to middle-click pasting: the key binding does so itself, and after
// a triple click the button release does.
void FieldEdit::selectAll() {
  editing_.selectAll();
  cursorMoved(true);
}

void FieldEdit::undo() {
  // Returns before textEdited, which would announce a change that did not happen.
  if (!editing_.canUndo()) return;
  editing_.undo();
  textEdited();
}

void FieldEdit::redo() {
  if (!editing_.canRedo()) return;
  editing_.redo();
  textEdited();
}

void FieldEdit::cut() {
  if (!editing_.hasSelection()) return;
  // The copy has to come first, since del removes the selection it reads.
  copy();
  del();
}

void FieldEdit::copy() const {
  if (editing_.hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

void FieldEdit::paste() {
  const QString clip = QGuiApplication::clipboard()->text();
  if (clip.isEmpty() && !editing_.hasSelection()) return;
  insert(clip);
}

void FieldEdit::insert(const QString& text) {
  editing_.insert(text.toStdU16String());
  textEdited();
}

// Empties the field in a way that undo takes back.
void FieldEdit::clear() {
  editing_.selectAll();
  editing_.removeSelection();
  textEdited();
}

void FieldEdit::del() {
  if (!editing_.hasSelection()) return;
  editing_.removeSelection();
  textEdited();
}

QMenu* FieldEdit::createStandardContextMenu() {
  // The field is the parent and would keep the menu until its own end, so whoever shows it should
  // delete it, as contextMenuEvent arranges. The enabled states are those of this moment; a menu
  // kept for later would show old ones.
  auto* menu = new QMenu(this);
  menu->setObjectName("qt_edit_menu");
  QAction* action = menu->addAction(menuText("&Undo", QKeySequence::Undo), this, &FieldEdit::undo);
  action->setEnabled(editing_.canUndo());
  action = menu->addAction(menuText("&Redo", QKeySequence::Redo), this, &FieldEdit::redo);
  action->setEnabled(editing_.canRedo());
  menu->addSeparator();
  action = menu->addAction(menuText("Cu&t", QKeySequence::Cut), this, &FieldEdit::cut);
  action->setEnabled(editing_.hasSelection());
  action = menu->addAction(menuText("&Copy", QKeySequence::Copy), this, &FieldEdit::copy);
  action->setEnabled(editing_.hasSelection());
  action = menu->addAction(menuText("&Paste", QKeySequence::Paste), this, &FieldEdit::paste);
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  action->setEnabled(clip != nullptr && clip->hasText());
  action =
      menu->addAction(QCoreApplication::translate("QLineEdit", "Delete"), this, &FieldEdit::del);
  action->setEnabled(editing_.hasSelection());
  menu->addSeparator();
  action =
      menu->addAction(menuText("Select All", QKeySequence::SelectAll), this, &FieldEdit::selectAll);
  // Disabled for an empty field and when all is selected already: with 5 characters and a
  // selection from 0 to 5, 5 < 5 is false.
  action->setEnabled(!editing_.text().empty() &&
                     editing_.selectionEnd() - editing_.selectionStart() < editing_.text().size());
  return menu;
}

// The style's contents rectangle less the field's margins. Painting, hit testing and scrolling all
// start from it, so they agree on where the text stands.
QRect FieldEdit::textArea() const {
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return contents.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin,
                           -kVerticalMargin);
}

int FieldEdit::textTop() const {
  const QRect area = textArea();
  // The added 1 puts an odd spare pixel above the text: an area 20 high and a font 17 high leave
  // 3, of which 2 go above.
  return area.y() + (area.height() - fontMetrics().height() + 1) / 2;
}

// Lays out [from, to) as one unwrapped line. Positions in the result count from `from`, so callers
// subtract it on the way in and add it on the way out.
std::unique_ptr<QTextLayout> FieldEdit::layOut(std::size_t from, std::size_t to) const {
  auto layout = std::make_unique<QTextLayout>(printable(piece(editing_.text(), from, to)), font());
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  // Makes blanks at the end count in naturalTextWidth, by which shown() judges whether the area is
  // filled.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  // Keeps the shaped glyphs after endLayout, as the same layout is measured and drawn many times.
  layout->setCacheEnabled(true);
  const std::size_t cursor = editing_.cursor();
  // Both ends count as inside, so a preedit at the very end of the text is laid out too. It takes
  // up positions in the layout but is not in editing_, which is why cursorRect and paintEvent add
  // its length.
  if (!preedit_.isEmpty() && cursor >= from && cursor <= to) {
    layout->setPreeditArea(static_cast<int>(cursor - from), preedit_);
  }
  layout->beginLayout();
  layout->createLine();
  layout->endLayout();
  return layout;
}

// The characters from first_ that fill the text area, and a little more.
const FieldEdit::Shown& FieldEdit::shown() const {
  // The reference returned is to the one cached object, whose contents the next rebuild replaces.
  // After clearing shownValid_, call this again before using the layout.
  if (shownValid_) return shown_;
  const std::size_t size = editing_.text().size();
  const int width = std::max(textArea().width(), 1);
  // A character is at least a pixel wide save for rare marks, so a
  // width's worth of characters nearly always fills the area; otherwise
  // take twice as many until it is filled or the text ends.
  std::size_t count = static_cast<std::size_t>(width) + 16;
  // A width of 200 tries 216 characters, then 432, then 864. boundaryAt keeps the stretch from
  // ending inside a character.
  for (;;) {
    const std::size_t to = std::min(size, editing_.boundaryAt(first_ + count));
    shown_.from = first_;
    // Keeps from <= to whatever first_ is; cursorRect needs that for std::clamp.
    shown_.to = to < first_ ? first_ : to;
    shown_.layout = layOut(shown_.from, shown_.to);
    // The limit on count bounds the work for a long text whose characters take up hardly any
    // width.
    if (shown_.to == size || shown_.layout->lineAt(0).naturalTextWidth() > width ||
        count > (std::size_t{1} << 20)) {
      break;
    }
    count *= 2;
  }
  shownValid_ = true;
  return shown_;
}

// The first character to show so that the text up to `end` ends at the
// right edge of an area `width` wide.
std::size_t FieldEdit::firstToShowEnd(std::size_t end, int width) const {
  std::size_t count = static_cast<std::size_t>(width) + 16;
  for (;;) {
    // Grows the stretch backwards from `end`, so the cost follows the width of the area and not
    // the length of the text before it.
    const std::size_t from = end > count ? editing_.boundaryAt(end - count) : 0;
    const auto layout = layOut(from, end);
    const QTextLine line = layout->lineAt(0);
    const qreal right = line.cursorToX(static_cast<int>(end - from));
    // Everything from the start of the text fits, so there is nothing to scroll away.
    if (from == 0 && right <= width) return 0;
    if (right > width || count > (std::size_t{1} << 20)) {
      // The first position whose distance to the end fits.
      int low = 0;
      int high = static_cast<int>(end - from);
      // Searches for the smallest position that fits; `high` fits from the start, its distance to
      // the end being 0. With characters 10 wide, an area of 35 and an end of 100, the stretch
      // starts at 49 and is 510 wide; position 48 is the first that fits, which gives character 97
      // and shows three.
      while (low < high) {
        const int mid = low + (high - low) / 2;
        if (right - line.cursorToX(mid) <= width) {
          high = mid;
        } else {
          low = mid + 1;
        }
      }
      // Rounded up to a whole character.
      std::size_t first = from + static_cast<std::size_t>(low);
      // Rounding down would start with a character that no longer fits and push the end out of the
      // area.
      if (editing_.boundaryAt(first) != first)
        first = editing_.nextCharacter(editing_.boundaryAt(first));
      return first;
    }
    count *= 2;
  }
}

// Scrolls no further than needed: a cursor left of the view becomes the first character shown, one
// right of it ends up at the right edge, and otherwise first_ stays. Runs after edits, cursor
// moves, resizes and changes of font or style.
void FieldEdit::keepCursorInView() {
  const int width = std::max(textArea().width() - 1, 1);  // room for the cursor itself
  const std::size_t cursor = editing_.cursor();
  const std::size_t size = editing_.text().size();
  // An edit may have left the text shorter than the old scroll position.
  first_ = std::min(first_, size);
  if (cursor < first_) {
    first_ = cursor;
    shownValid_ = false;
  } else {
    const Shown& now = shown();
    const bool fits = cursor <= now.to &&
                      now.layout->lineAt(0).cursorToX(static_cast<int>(cursor - now.from)) <= width;
    if (!fits) {
      first_ = firstToShowEnd(cursor, width);
      shownValid_ = false;
    }
  }
  // No empty room on the right while text is hidden on the left.
  if (first_ > 0) {
    // Fetched anew, because first_ may just have changed and the earlier layout with it.
    const Shown& now = shown();
    if (now.to == size &&
        now.layout->lineAt(0).cursorToX(static_cast<int>(size - now.from)) < width) {
      // With characters 10 wide, a width of 100 and first_ at 20, cutting the text to 25
      // characters leaves only 50 filled; first_ then goes back to 15.
      first_ = firstToShowEnd(size, width);
      shownValid_ = false;
    }
  }
}

// The rectangle of one character within the widget, cut to the text area. It is empty for a
// position outside the stretch laid out, and also for a character laid out beyond the visible
// edge.
QRect FieldEdit::characterRect(int position) const {
  const Shown& now = shown();
  if (position < 0 || static_cast<std::size_t>(position) < now.from ||
      static_cast<std::size_t>(position) >= now.to) {
    return {};
  }
  const QTextLine line = now.layout->lineAt(0);
  const int start = static_cast<int>(static_cast<std::size_t>(position) - now.from);
  const qreal left = line.cursorToX(start);
  // Going to the next cursor position measures a character of several code units as a whole.
  const qreal right = line.cursorToX(now.layout->nextCursorPosition(start));
  const QRect area = textArea();
  return QRect(area.x() + qRound(left), textTop(), std::max(qRound(right - left), 1),
               fontMetrics().height())
      .intersected(area);
}

int FieldEdit::positionAt(QPoint point) const {
  const Shown& now = shown();
  const QRect area = textArea();
  // A point left of a scrolled text gives the character before the view. Moving the cursor there
  // scrolls by one, so dragging past the left edge scrolls step by step.
  if (point.x() < area.left() && now.from > 0) {
    return static_cast<int>(editing_.previousCharacter(now.from));
  }
  // Picks the gap between characters nearest to the point, as a click on the right half of a
  // letter should put the cursor behind it.
  const int at =
      now.layout->lineAt(0).xToCursor(point.x() - area.x(), QTextLine::CursorBetweenCharacters);
  return static_cast<int>(now.from + static_cast<std::size_t>(std::max(at, 0)));
}

QRect FieldEdit::cursorRect() const {
  const Shown& now = shown();
  // A cursor outside the stretch laid out is reported at its nearer end, as the layout has no
  // position for it.
  const std::size_t cursor = std::clamp(editing_.cursor(), now.from, now.to);
  // The cursor stands behind the preedit, which is not part of the text yet.
  const int at = static_cast<int>(cursor - now.from) + static_cast<int>(preedit_.size());
  const int x = textArea().x() + qRound(now.layout->lineAt(0).cursorToX(at));
  return QRect(x, textTop(), 1, fontMetrics().height());
}

QSize FieldEdit::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  const int height = metrics.height() + 2 * kVerticalMargin;
  // Room for 17 letters x; the style then adds its frame around this size.
  const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

// The smallest width equals the height, so a tight layout may shrink the field to a square.
QSize FieldEdit::minimumSizeHint() const { return QSize(sizeHint().height(), sizeHint().height()); }

QVariant FieldEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods get only a stretch around the cursor, and the cursor, anchor and surrounding
  // text must share its start. With the cursor at 5000 in plain text the stretch starts at 4000,
  // so ImCursorPosition is 1000 while ImAbsolutePosition stays 5000.
  const std::size_t cursor = editing_.cursor();
  const std::size_t from =
      cursor > kSurroundingText ? editing_.boundaryAt(cursor - kSurroundingText) : 0;
  const std::size_t to = editing_.boundaryAt(cursor + kSurroundingText);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImAnchorRectangle: return cursorRect();
    case Qt::ImFont: return font();
    case Qt::ImSurroundingText: return piece(editing_.text(), from, to);
    case Qt::ImCursorPosition: return static_cast<int>(cursor - from);
    case Qt::ImAnchorPosition:
      // An anchor outside the stretch is reported at its nearer end, so the position stays inside
      // the surrounding text.
      return static_cast<int>(std::clamp(editing_.anchor(), from, to) - from);
    case Qt::ImAbsolutePosition: return static_cast<int>(cursor);
    case Qt::ImCurrentSelection: {
      const std::size_t start = std::max(editing_.selectionStart(), from);
      const std::size_t end = std::min(editing_.selectionEnd(), to);
      return start < end ? piece(editing_.text(), start, end) : QString();
    }
    case Qt::ImTextBeforeCursor: return piece(editing_.text(), from, cursor);
    case Qt::ImTextAfterCursor: return piece(editing_.text(), cursor, to);
    case Qt::ImHints: return static_cast<int>(inputMethodHints());
    default: return QWidget::inputMethodQuery(query);
  }
}

bool FieldEdit::event(QEvent* event) {
  // The field's own keys win over shortcuts elsewhere in the window.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override makes Qt send the key as an ordinary key press instead of firing a
    // shortcut. The two tests are those of handleKey and must stay the same, or a key would be
    // claimed and then not used.
    if (actionFor(key) != nullptr || isTyping(key)) {
      key->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void FieldEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

  const QRect area = textArea();
  // The layout usually runs past the right edge, so drawing has to be clipped.
  painter.setClipRect(area);
  const Shown& now = shown();
  QList<QTextLayout::FormatRange> selections;
  // The selection is cut to the stretch laid out and then counted from its start: with the stretch
  // from 10, a selection from 8 to 14 gives start 0 and length 4.
  const std::size_t start = std::max(editing_.selectionStart(), now.from);
  const std::size_t end = std::min(editing_.selectionEnd(), now.to);
  if (start < end) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(start - now.from);
    range.length = static_cast<int>(end - start);
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    range.format.setBackground(palette().brush(group, QPalette::Highlight));
    range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    selections.push_back(range);
  }
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  const QPointF origin(area.x(), textTop());
  now.layout->draw(&painter, origin, selections, QRectF(area));
  // Unlike cursorRect, which clamps, this draws no cursor that lies outside the stretch.
  if (hasFocus() && cursorOn_ && editing_.cursor() >= now.from && editing_.cursor() <= now.to) {
    const int at =
        static_cast<int>(editing_.cursor() - now.from) + static_cast<int>(preedit_.size());
    now.layout->drawCursor(&painter, origin, at, 1);
  }
}

// The field's own keys: the platform's bindings of the standard editing
// actions, in the order they are tried, and what each does.
FieldEdit::KeyAction FieldEdit::actionFor(const QKeyEvent* event) {
  using K = QKeySequence;
  // The actions capture nothing and take the field as an argument, so one static table serves
  // every field. The first match wins, so order matters if a platform binds one key to two
  // actions.
  static const std::pair<K::StandardKey, KeyAction> kBindings[] = {
      // Without Shift an arrow first drops the selection at its own side.
      {K::MoveToNextChar,
       [](FieldEdit& f) {
         // With 3 to 7 selected, Right goes to 7 and Left to 3, whichever end the cursor is at.
         const LineEditing& e = f.editing_;
         f.moveCursor(e.hasSelection() ? e.selectionEnd() : e.nextCharacter(e.cursor()), false);
       }},
      {K::MoveToPreviousChar,
       [](FieldEdit& f) {
         const LineEditing& e = f.editing_;
         f.moveCursor(e.hasSelection() ? e.selectionStart() : e.previousCharacter(e.cursor()),
                      false);
       }},
      {K::SelectNextChar,
       [](FieldEdit& f) { f.moveCursor(f.editing_.nextCharacter(f.editing_.cursor()), true); }},
      {K::SelectPreviousChar,
       [](FieldEdit& f) { f.moveCursor(f.editing_.previousCharacter(f.editing_.cursor()), true); }},
      {K::MoveToNextWord,
       [](FieldEdit& f) { f.moveCursor(f.editing_.nextWord(f.editing_.cursor()), false); }},
      {K::MoveToPreviousWord,
       [](FieldEdit& f) { f.moveCursor(f.editing_.previousWord(f.editing_.cursor()), false); }},
      {K::SelectNextWord,
       [](FieldEdit& f) { f.moveCursor(f.editing_.nextWord(f.editing_.cursor()), true); }},
      {K::SelectPreviousWord,
       [](FieldEdit& f) { f.moveCursor(f.editing_.previousWord(f.editing_.cursor()), true); }},
      {K::MoveToStartOfLine, [](FieldEdit& f) { f.moveCursor(0, false); }},
      {K::MoveToStartOfBlock, [](FieldEdit& f) { f.moveCursor(0, false); }},
      {K::MoveToStartOfDocument, [](FieldEdit& f) { f.moveCursor(0, false); }},
      {K::MoveToEndOfLine, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), false); }},
      {K::MoveToEndOfBlock, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), false); }},
      {K::MoveToEndOfDocument, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), false); }},
      {K::SelectStartOfLine, [](FieldEdit& f) { f.moveCursor(0, true); }},
      {K::SelectStartOfBlock, [](FieldEdit& f) { f.moveCursor(0, true); }},
      {K::SelectStartOfDocument, [](FieldEdit& f) { f.moveCursor(0, true); }},
      {K::SelectEndOfLine, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), true); }},
      {K::SelectEndOfBlock, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), true); }},
      {K::SelectEndOfDocument, [](FieldEdit& f) { f.moveCursor(f.editing_.text().size(), true); }},
      {K::SelectAll,
       [](FieldEdit& f) {
         f.selectAll();
         f.offerSelection();
       }},
      {K::Copy, [](FieldEdit& f) { f.copy(); }},
      {K::Cut, [](FieldEdit& f) { f.cut(); }},
      {K::Paste, [](FieldEdit& f) { f.paste(); }},
      {K::Undo, [](FieldEdit& f) { f.undo(); }},
      {K::Redo, [](FieldEdit& f) { f.redo(); }},
      {K::DeleteEndOfWord, [](FieldEdit& f) { f.edit(&LineEditing::deleteWordForward); }},
      {K::DeleteStartOfWord, [](FieldEdit& f) { f.edit(&LineEditing::deleteWordBackward); }},
      {K::Delete, [](FieldEdit& f) { f.edit(&LineEditing::deleteForward); }},
  };
  for (const auto& [key, action] : kBindings) {
    if (event->matches(key)) return action;
  }
  // Delete and Backspace with any other modifiers, as in Qt's line edit.
  if (event->key() == Qt::Key_Delete)
    return [](FieldEdit& f) { f.edit(&LineEditing::deleteForward); };
  if (event->key() == Qt::Key_Backspace)
    return [](FieldEdit& f) { f.edit(&LineEditing::backspace); };
  // Not one of the field's actions; callers go on to ask isTyping.
  return nullptr;
}

// A key that types its text: printable, and without Ctrl or Meta.
bool FieldEdit::isTyping(const QKeyEvent* event) {
  const QString typed = event->text();
  const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  // Only the first code unit is tested. Enter, Esc and Tab carry control characters as their text,
  // so they fail here and reach the window.
  return !control && !typed.isEmpty() && typed.at(0).isPrint();
}

void FieldEdit::moveCursor(std::size_t to, bool extend) {
  editing_.moveTo(to, extend);
  cursorMoved(true);
  // A plain move leaves alone what was offered before.
  if (extend) offerSelection();
}

// Runs one change of LineEditing given as a member pointer. textEdited has to follow it, since it
// reports what lastChange then holds.
void FieldEdit::edit(void (LineEditing::*change)()) {
  (editing_.*change)();
  textEdited();
}

bool FieldEdit::handleKey(QKeyEvent* event) {
  // Actions come before typing, so a key bound to one does not also insert its text. The result
  // tells whether the key was used.
  if (const KeyAction action = actionFor(event)) {
    action(*this);
  } else if (isTyping(event)) {
    editing_.insert(event->text().toStdU16String(), true);
    textEdited();
  } else {
    return false;
  }
  return true;
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
  // Enter, Esc and Tab belong to the window.
  if (!handleKey(event)) event->ignore();
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
  const int position = positionAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    // Qt sends no event for a third click: it is a left press while the timer from
    // mouseDoubleClickEvent still runs, close to where the double click was.
    const bool triple = tripleClick_.isActive() &&
                        (event->position().toPoint() - tripleClickPoint_).manhattanLength() <
                            QApplication::startDragDistance();
    // Stopped on every left press, so a fourth click counts as a plain one.
    tripleClick_.stop();
    if (triple) {
      selectAll();
    } else {
      // Shift keeps the anchor and extends the selection to the click.
      editing_.moveTo(static_cast<std::size_t>(position), event->modifiers() & Qt::ShiftModifier);
      cursorMoved(true);
    }
    // Set after a triple click as well, so that the release offers the selected text.
    selecting_ = true;
  } else if (event->button() == Qt::MiddleButton &&
             QGuiApplication::clipboard()->supportsSelection()) {
    // Moving without extending comes first, so the text goes in at the click.
    editing_.moveTo(static_cast<std::size_t>(position), false);
    insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
  } else {
    QWidget::mousePressEvent(event);
  }
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
  // A drag that did not start with a left press handled here selects nothing.
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  // Beyond either edge the text scrolls a character a move.
  const QPoint point = event->position().toPoint();
  std::size_t position = static_cast<std::size_t>(positionAt(point));
  const Shown& now = shown();
  if (point.x() > textArea().right() && now.to < editing_.text().size()) {
    position = editing_.nextCharacter(now.to);
  }
  editing_.moveTo(position, true);
  cursorMoved(true);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && selecting_) {
    selecting_ = false;
    // Offered once at the release and not for each move of the drag.
    offerSelection();
  }
  QWidget::mouseReleaseEvent(event);
}

void FieldEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  editing_.selectWordAt(static_cast<std::size_t>(positionAt(event->position().toPoint())));
  cursorMoved(true);
  // The release after a double click finds selecting_ unset, so the selection has to be offered
  // here.
  offerSelection();
  tripleClickPoint_ = event->position().toPoint();
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup returns at once while the menu stays open, so the menu must delete itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// Text dragged from elsewhere is inserted where it is dropped.
void FieldEdit::dragEnterEvent(QDragEnterEvent* event) {
  // Without accepting here Qt would send no move or drop events for this drag.
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void FieldEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void FieldEdit::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return;
  editing_.moveTo(static_cast<std::size_t>(positionAt(event->position().toPoint())), false);
  insert(event->mimeData()->text());
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Arriving by keyboard selects the whole text unless a selection is left from before. After a
  // click the press decides where the cursor goes.
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !editing_.hasSelection()) {
    editing_.selectAll();
  }
  // Starts the blinking, which cursorMoved does only for a field with focus.
  cursorMoved(true);
  QWidget::focusInEvent(event);
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The selection survives a switch to another window and an opening popup; otherwise Cut and Copy
  // in the context menu would find nothing selected.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
      editing_.hasSelection()) {
    editing_.moveTo(editing_.cursor(), false);
  }
  blink_.stop();
  update();
  QWidget::focusOutEvent(event);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
  // An event that only alters the preedit leaves the text as it is and must not emit textChanged.
  // A replacement without a commit does count, as it deletes text.
  const bool changes = !event->commitString().isEmpty() || event->replacementLength() > 0;
  if (event->replacementLength() > 0 || event->replacementStart() != 0) {
    // The start is relative to the cursor and often negative, hence the signed sum. With the
    // cursor at 10, start -3 and length 3 select 7 to 10 for the commit to replace.
    const auto from = static_cast<long long>(editing_.cursor()) + event->replacementStart();
    const auto start = static_cast<std::size_t>(std::max<long long>(from, 0));
    editing_.select(start,
                    start + static_cast<std::size_t>(std::max(event->replacementLength(), 0)));
  }
  if (changes) editing_.insert(event->commitString().toStdU16String(), true);
  preedit_ = event->preeditString();
  // cursorMoved does not clear the cache itself, so without this a change of preedit alone would
  // go on showing the old layout.
  shownValid_ = false;
  if (changes) {
    textEdited();
  } else {
    cursorMoved(false);
  }
}

void FieldEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    cursorOn_ = !cursorOn_;
    // Repaints only the strip around the cursor, a pixel wider on each side, not the whole field.
    update(cursorRect().adjusted(-1, 0, 1, 0));
  } else if (event->timerId() == tripleClick_.timerId()) {
    // The time for a third click is over; the next press is an ordinary one.
    tripleClick_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void FieldEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Character widths and the text area may both have changed, so the layout has to go before the
    // cursor is brought into view with it.
    shownValid_ = false;
    keepCursorInView();
    update();
  }
  QWidget::changeEvent(event);
}

void FieldEdit::resizeEvent(QResizeEvent* event) {
  // The width decides how many characters are laid out and whether the cursor still fits.
  shownValid_ = false;
  keepCursorInView();
  QWidget::resizeEvent(event);
}

void FieldEdit::textEdited() {
  // Has to come before cursorMoved, which measures the new text through shown().
  shownValid_ = false;
  if (QAccessible::isActive()) {
    const LineEditing::Change& change = editing_.lastChange();
    const int at = static_cast<int>(change.at);
    // Replacing text is reported as two events, the removal first, both at the same position.
    if (!change.removed.empty()) {
      QAccessibleTextRemoveEvent removed(this, at, toQString(change.removed));
      QAccessible::updateAccessibility(&removed);
    }
    if (change.inserted > 0) {
      QAccessibleTextInsertEvent inserted(
          this, at, piece(editing_.text(), change.at, change.at + change.inserted));
      QAccessible::updateAccessibility(&inserted);
    }
  }
  cursorMoved(true);
  // Emitted last, when the view already fits the new text, since a slot may call back into the
  // field.
  Q_EMIT textChanged();
}

void FieldEdit::cursorMoved(bool selectionChanged) {
  keepCursorInView();
  // A cursor that moved is visible at once and stays so for a full period, as the timer starts
  // afresh.
  cursorOn_ = true;
  // The flash time covers one cycle of on and off: 1000 ms gives 500 ms for each. At 0 or below
  // the cursor does not blink and stays on.
  const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
  update();
  // Makes the input method ask inputMethodQuery again; otherwise it would work with the old cursor
  // and surrounding text.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (QAccessible::isActive()) {
    // The argument is false only from inputMethodEvent, when nothing was committed or replaced.
    if (selectionChanged) {
      QAccessibleTextSelectionEvent selection(this, static_cast<int>(editing_.selectionStart()),
                                              static_cast<int>(editing_.selectionEnd()));
      selection.setCursorPosition(cursorPosition());
      QAccessible::updateAccessibility(&selection);
    }
    QAccessibleTextCursorEvent moved(this, cursorPosition());
    QAccessible::updateAccessibility(&moved);
  }
}

// On X11 a selection is offered to middle-click pasting elsewhere.
void FieldEdit::offerSelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // With nothing selected, the text offered before stays available. Platforms without such a
  // selection skip this.
  if (editing_.hasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
}

}  // namespace tolvaru::qt
