/*
 * Paints the published rows of a result list in a scrolling box with one current row, worked by
 * mouse and keyboard. The list reports new and cleared rows to the view as its observer; these set
 * the row count and the widest text, from which the scroll bars get their ranges. The vertical
 * bar's value is the first row shown, and painting, hit testing and row rectangles all start from
 * it. Clicks and movement keys meet in setCurrentRow, which keeps the row in range, scrolls to it
 * and tells the callback and assistive tools.
 */
#include "platform/qt/results_view.h"

#include "platform/qt/context_menu_key.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/results_view_accessible.h"
#include "platform/qt/system_number_format.h"
#include "results/worked_month.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>

namespace tolvaru::qt {
namespace {

// Pixels kept free on each side of a row's text: a widest text of 300 pixels makes the content 304
// wide.
constexpr int kTextMargin = 2;

}  // namespace

ResultsView::ResultsView(ResultList& list, QWidget* parent)
    : QAbstractScrollArea(parent),
      list_(list),
      accessibleRows_(std::make_unique<AccessibleRows>()) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  list_.addObserver(this);
  // The list may have published rows before the view was made. No callback is set yet at this
  // point, one reason why the callbacks are tested before each call.
  if (list_.published() > 0) rowsPublished(0, list_.published());
}

// The list must still exist here, so the view has to go before it.
ResultsView::~ResultsView() { list_.removeObserver(this); }

// The count and the width come first, then the scroll bar ranges, then the scrolling: a scroll bar
// cuts its value to its range, so scrolling earlier would stop at the old last row. The newest row
// comes into view, but the current row stays as it is.
void ResultsView::rowsPublished(std::size_t, std::size_t total) {
  published_ = static_cast<int>(total);
  if (rowCountChanged_) rowCountChanged_(published_);
  widestWidth_ = fontMetrics().horizontalAdvance(toQString(rows().widestText()));
  updateScrollBars();
  scrollTo(published_ - 1);
  viewport()->update();
  // One event for the row now in view, never one per row: Qt answers a
  // reorder of the list with an interface and a signal for every child.
  announceNewRows(*this);
}

void ResultsView::rowsCleared() {
  published_ = 0;
  if (rowCountChanged_) rowCountChanged_(published_);
  widestWidth_ = 0;
  const bool hadRow = current_ >= 0;
  current_ = -1;
  accessibleRows_->dropFrom(0);  // a reader holding a row finds it gone
  updateScrollBars();
  viewport()->update();
  // Told only when there was a current row, so clearing a list without a selection reports no
  // change of it.
  if (hadRow && currentChanged_) currentChanged_(current_);
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

QString ResultsView::lineText(int row) const {
  return toQString(rows().text(static_cast<std::size_t>(row)));
}

QString ResultsView::rowNote(int row) const {
  return toQString(workedMonthName(rows(), static_cast<std::size_t>(row), systemNumberFormat()));
}

QString ResultsView::allText() const { return toQString(rows().joined("\n")); }

// The added pixel also keeps the height above zero, as visibleRows() and rowAt() divide by it.
int ResultsView::rowHeight() const { return fontMetrics().height() + 1; }

// Counts whole rows only: 100 pixels at 17 a row give 5, with a cut-off sixth below. At least 1,
// so that paging still moves in a very low box.
int ResultsView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

// The vertical bar counts rows, the horizontal one pixels. With 12 rows and 5 visible the vertical
// range is 0 to 7, and at 7 the rows 7 to 11 fill the box.
void ResultsView::updateScrollBars() {
  verticalScrollBar()->setRange(0, std::max(0, published_ - visibleRows()));
  verticalScrollBar()->setPageStep(visibleRows());
  verticalScrollBar()->setSingleStep(1);
  const int width = widestWidth_ + 2 * kTextMargin;
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

// Scrolls no further than needed, and not at all for a row already in full view. With rows 0 to 4
// showing, row 7 sets the value to 3, which shows rows 3 to 7.
void ResultsView::scrollTo(int row) {
  const int first = verticalScrollBar()->value();
  if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + visibleRows()) {
    verticalScrollBar()->setValue(row - visibleRows() + 1);
  }
}

void ResultsView::setCurrentRow(int row) {
  // Without rows the clamp below would have an upper bound of -1 under its lower bound of 0, which
  // std::clamp does not allow.
  if (published_ == 0) return;
  const int previous = current_;
  current_ = std::clamp(row, 0, published_ - 1);
  scrollTo(current_);
  viewport()->update();
  if (current_ != previous && currentChanged_) currentChanged_(current_);
  if (current_ != previous) announceCurrentRow(*this);
}

QRect ResultsView::rowRect(int row) const {
  const int offset = row - verticalScrollBar()->value();
  // An offset equal to visibleRows() is let through: it is the row cut off at the bottom edge.
  // Rows out of view get an empty rectangle, which callers test for.
  if (row < 0 || row >= published_ || offset < 0 || offset > visibleRows()) return {};
  return QRect(0, offset * rowHeight(), viewport()->width(), rowHeight());
}

QPoint ResultsView::menuPoint() const {
  // Over the current row, where the Menu key opens it.
  const QRect row = rowRect(current_);
  const QPoint inViewport = row.isEmpty() ? QPoint(0, 0) : row.center();
  return viewport()->mapTo(this, inViewport);
}

QVariant ResultsView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Qt opens the Menu key's context menu at the centre of this rectangle, so a single pixel puts
  // it exactly on menuPoint().
  if (query == Qt::ImCursorRectangle) return QRect(menuPoint(), QSize(1, 1));
  return QAbstractScrollArea::inputMethodQuery(query);
}

// With row 3 on top and 17 pixels a row, y = 40 gives 3 + 2 = row 5. The test of y is needed
// because division rounds towards zero, so a small negative y would otherwise hit the top row.
int ResultsView::rowAt(int y) const {
  const int row = verticalScrollBar()->value() + y / rowHeight();
  return y >= 0 && row < published_ ? row : -1;
}

void ResultsView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int first = verticalScrollBar()->value();
  const int last = std::min(published_ - 1, first + visibleRows());
  // Sideways scrolling moves only the text; the highlight and the rule keep the full width of the
  // viewport.
  const int left = kTextMargin - horizontalScrollBar()->value();
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  for (int row = first; row <= last; ++row) {
    const QRect rect = rowRect(row);
    if (row == current_) {
      painter.fillRect(rect, palette().brush(group, QPalette::Highlight));
      painter.setPen(palette().color(group, QPalette::HighlightedText));
    } else {
      painter.setPen(palette().color(group, QPalette::Text));
    }
    painter.drawText(rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, lineText(row));
    // A run's first row under another run's: a thin rule above it, drawn
    // over the selection so that it shows on a selected row too.
    if (rows().startsLaterRun(static_cast<std::size_t>(row))) {
      painter.setPen(QPen(palette().color(group, QPalette::Mid), 0));
      painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    }
  }
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Without a current row the frame goes where the first row would be, so that the focus shows
    // in an empty list too. A current row scrolled out of view gives an empty rectangle and no
    // frame.
    option.rect = current_ >= 0 ? rowRect(current_) : QRect(0, 0, viewport()->width(), rowHeight());
    option.backgroundColor = palette().color(QPalette::Base);
    if (!option.rect.isEmpty()) {
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }
}

bool ResultsView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const int row = rowAt(help->pos().y());
  if (row >= 0) {
    // Given the row's rectangle, Qt hides the tip once the mouse leaves that row.
    QToolTip::showText(help->globalPos(), rowNote(row), viewport(), rowRect(row));
  } else {
    QToolTip::hideText();
  }
  return true;
}

void ResultsView::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  // A click on the current row changes nothing, so setCurrentRow would announce nothing; and
  // focusInEvent leaves clicks out. The row is therefore announced here.
  if (row >= 0 && row == current_) {
    announceFocusedRow(*this);
  } else if (row >= 0) {
    setCurrentRow(row);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void ResultsView::keyPressEvent(QKeyEvent* event) {
  // The targets may lie outside the list, as setCurrentRow clamps them: PageUp from row 3 with a
  // page of 5 asks for -2 and gets row 0.
  const int page = visibleRows();
  switch (event->key()) {
    case Qt::Key_Up: setCurrentRow(current_ < 0 ? 0 : current_ - 1); break;
    case Qt::Key_Down: setCurrentRow(current_ + 1); break;
    case Qt::Key_PageUp: setCurrentRow(current_ - page); break;
    case Qt::Key_PageDown: setCurrentRow(current_ < 0 ? page - 1 : current_ + page); break;
    case Qt::Key_Home: setCurrentRow(0); break;
    case Qt::Key_End: setCurrentRow(published_ - 1); break;
    default:
      if (!openContextMenuOnShiftF10(this, *event, menuPoint())) {
        QAbstractScrollArea::keyPressEvent(event);
        // Returns before accept(), so a key not used here can go on to the parent widget.
        return;
      }
  }
  event->accept();
}

void ResultsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The height decides how many rows fit and the width how far the text can scroll, so both ranges
  // change with the size.
  updateScrollBars();
}

// The vertical step is in rows, not pixels, so the picture cannot simply be shifted by it; it is
// painted again from the bars' values.
void ResultsView::scrollContentsBy(int, int) { viewport()->update(); }

void ResultsView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  // Qt tells assistive tools that the list has the focus after this
  // handler returns; the current row follows, as an item view's does. A
  // click tells of its row itself.
  if (event->reason() != Qt::MouseFocusReason) {
    // Queued, so it runs after Qt's own focus report; with the view as its context, the call is
    // dropped if the view is deleted first.
    QMetaObject::invokeMethod(
        this, [this] { announceFocusedRow(*this); }, Qt::QueuedConnection);
  }
}

void ResultsView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The highlight colours and the focus frame depend on the focus, so the rows are painted again.
  viewport()->update();
}

}  // namespace tolvaru::qt
