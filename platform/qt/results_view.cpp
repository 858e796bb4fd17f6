#include "platform/qt/results_view.h"

#include "platform/qt/accessible_factory.h"
#include "platform/qt/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <map>

namespace tolvaru::qt {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

ResultsView::ResultsView(ResultList& list, QWidget* parent)
    : QAbstractScrollArea(parent), list_(list) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  list_.addObserver(this);
  if (list_.published() > 0) rowsPublished(0, list_.published());
}

ResultsView::~ResultsView() { list_.removeObserver(this); }

void ResultsView::rowsPublished(std::size_t, std::size_t total) {
  published_ = static_cast<int>(total);
  if (rowCountChanged_) rowCountChanged_(published_);
  widestWidth_ = fontMetrics().horizontalAdvance(toQString(rows().widestText()));
  updateScrollBars();
  scrollTo(published_ - 1);
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

void ResultsView::rowsCleared() {
  published_ = 0;
  if (rowCountChanged_) rowCountChanged_(published_);
  widestWidth_ = 0;
  const bool hadRow = current_ >= 0;
  current_ = -1;
  updateScrollBars();
  viewport()->update();
  if (hadRow && currentChanged_) currentChanged_(current_);
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

QString ResultsView::lineText(int row) const {
  return toQString(rows().text(static_cast<std::size_t>(row)));
}

QString ResultsView::allText() const { return toQString(rows().joined("\n")); }

int ResultsView::rowHeight() const { return fontMetrics().height() + 1; }

int ResultsView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

void ResultsView::updateScrollBars() {
  verticalScrollBar()->setRange(0, std::max(0, published_ - visibleRows()));
  verticalScrollBar()->setPageStep(visibleRows());
  verticalScrollBar()->setSingleStep(1);
  const int width = widestWidth_ + 2 * kTextMargin;
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void ResultsView::scrollTo(int row) {
  const int first = verticalScrollBar()->value();
  if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + visibleRows()) {
    verticalScrollBar()->setValue(row - visibleRows() + 1);
  }
}

void ResultsView::setCurrentRow(int row) {
  if (published_ == 0) return;
  const int previous = current_;
  current_ = std::clamp(row, 0, published_ - 1);
  scrollTo(current_);
  viewport()->update();
  if (current_ != previous && currentChanged_) currentChanged_(current_);
  if (current_ != previous && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::Selection);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
  }
}

QRect ResultsView::rowRect(int row) const {
  const int offset = row - verticalScrollBar()->value();
  if (row < 0 || row >= published_ || offset < 0 || offset > visibleRows()) return {};
  return QRect(0, offset * rowHeight(), viewport()->width(), rowHeight());
}

int ResultsView::rowAt(int y) const {
  const int row = verticalScrollBar()->value() + y / rowHeight();
  return y >= 0 && row < published_ ? row : -1;
}

void ResultsView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int first = verticalScrollBar()->value();
  const int last = std::min(published_ - 1, first + visibleRows());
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
  }
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = current_ >= 0 ? rowRect(current_) : QRect(0, 0, viewport()->width(), rowHeight());
    option.backgroundColor = palette().color(QPalette::Base);
    if (!option.rect.isEmpty()) {
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }
}

void ResultsView::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  if (row >= 0) setCurrentRow(row);
  QAbstractScrollArea::mousePressEvent(event);
}

void ResultsView::keyPressEvent(QKeyEvent* event) {
  const int page = visibleRows();
  switch (event->key()) {
    case Qt::Key_Up: setCurrentRow(current_ < 0 ? 0 : current_ - 1); break;
    case Qt::Key_Down: setCurrentRow(current_ + 1); break;
    case Qt::Key_PageUp: setCurrentRow(current_ - page); break;
    case Qt::Key_PageDown: setCurrentRow(current_ < 0 ? page - 1 : current_ + page); break;
    case Qt::Key_Home: setCurrentRow(0); break;
    case Qt::Key_End: setCurrentRow(published_ - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}

void ResultsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void ResultsView::scrollContentsBy(int, int) { viewport()->update(); }

void ResultsView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void ResultsView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

namespace {

class RowAccessible final : public QAccessibleInterface {
 public:
  RowAccessible(ResultsView* view, int row) : view_(view), row_(row) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && view_ ? view_->lineText(row_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    const QRect local = view_->rowRect(row_);
    return local.isEmpty() ? QRect()
                           : QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    if (view_) {
      s.selected = view_->currentRow() == row_;
      s.focused = s.selected && view_->hasFocus();
      s.invisible = view_->rowRect(row_).isEmpty();
      s.offscreen = s.invisible;
    }
    return s;
  }

 private:
  QPointer<ResultsView> view_;
  int row_;
};

class ResultsViewAccessible final : public QAccessibleWidget {
 public:
  explicit ResultsViewAccessible(ResultsView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~ResultsViewAccessible() override {
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return view()->rowCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = rows_.find(index);
    if (found != rows_.end()) return QAccessible::accessibleInterface(found->second);
    auto* row = new RowAccessible(view(), index);
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [row, id] : rows_) {
      if (QAccessible::accessibleInterface(id) == child) return row;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return view()->hasFocus() && view()->currentRow() >= 0 ? child(view()->currentRow()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = view()->rowAt(local.y());
    return row >= 0 && view()->viewport()->rect().contains(local) ? child(row) : nullptr;
  }

 private:
  ResultsView* view() const { return static_cast<ResultsView*>(widget()); }
  mutable std::map<int, QAccessible::Id> rows_;  // interfaces handed out so far
};

QAccessibleInterface* resultsViewFactory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<ResultsView*>(object)) return new ResultsViewAccessible(view);
  return nullptr;
}

}  // namespace

void installResultsViewAccessibility() { installAccessibleFactory<resultsViewFactory>(); }

}  // namespace tolvaru::qt
