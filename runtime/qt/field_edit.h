#pragma once

#include "text_field/line_editing.h"

#include <QBasicTimer>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <cstddef>
#include <memory>

class QMenu;

namespace tolvaru::qt {

// A one-line text field that keeps its whole text, however long, but lays
// out only the characters that show. Qt's own line edit lays the whole line
// out again for a click, a cursor move or a keystroke, which with millions of
// characters takes seconds; here each of them costs the same at any length.
// Keys, mouse, menu, clipboard, input methods and screen readers work as in
// Qt's line edit.
class FieldEdit final : public QWidget {
  Q_OBJECT

 public:
  explicit FieldEdit(QWidget* parent = nullptr);
  ~FieldEdit() override;

  QString text() const;
  void setText(const QString& text);

  // The text with its cursor and selection, read without copying it.
  const LineEditing& editing() const { return editing_; }
  QString textRange(std::size_t from, std::size_t to) const;

  int cursorPosition() const { return static_cast<int>(editing_.cursor()); }
  void setCursorPosition(int position);
  void setSelection(int anchor, int cursor);
  bool hasSelectedText() const { return editing_.hasSelection(); }
  QString selectedText() const;
  void selectAll();

  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();
  void insert(const QString& text);
  void clear();
  void del();

  // The same menu as Qt's line edit, in the application's language. The
  // caller owns it.
  QMenu* createStandardContextMenu();

  // Where a character shows, in widget coordinates; empty when it is
  // scrolled out of view.
  QRect characterRect(int position) const;
  int positionAt(QPoint point) const;
  QRect cursorRect() const;
  // The first character that shows, for tests of the scrolling.
  int firstVisiblePosition() const { return static_cast<int>(first_); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 Q_SIGNALS:
  // After every change of the text, by the user or by setText.
  void textChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The characters [from, to) laid out on one line, the line's x = 0 at
  // `from`.
  struct Shown {
    std::size_t from = 0;
    std::size_t to = 0;
    std::unique_ptr<QTextLayout> layout;
  };

  QRect textArea() const;
  int textTop() const;
  std::unique_ptr<QTextLayout> layOut(std::size_t from, std::size_t to) const;
  const Shown& shown() const;
  std::size_t firstToShowEnd(std::size_t end, int width) const;
  void keepCursorInView();
  using KeyAction = void (*)(FieldEdit&);
  static KeyAction actionFor(const QKeyEvent* event);
  static bool isTyping(const QKeyEvent* event);
  bool handleKey(QKeyEvent* event);
  void moveCursor(std::size_t to, bool extend);
  void edit(void (LineEditing::*change)());

  // After an edit or a move: scroll, redraw, restart the blink, and tell
  // the handler, screen readers and input methods.
  void textEdited();
  void cursorMoved(bool selectionChanged);
  void offerSelection() const;

  LineEditing editing_;
  std::size_t first_ = 0;  // the first character that shows
  mutable Shown shown_;
  mutable bool shownValid_ = false;
  QString preedit_;  // an input method's text that is not committed yet
  QBasicTimer blink_;
  bool cursorOn_ = true;
  bool selecting_ = false;   // the left button is down on the field
  QBasicTimer tripleClick_;  // running just after a double click
  QPoint tripleClickPoint_;
};

// Lets screen readers read and edit a FieldEdit as they do a line edit.
void installFieldEditAccessibility();

}  // namespace tolvaru::qt
