/*
 * Presents the results view to assistive tools as a list whose children are a window of its rows,
 * so a reader never has to walk the whole list. A child index counts from the window's first row,
 * and the list interface and the events both convert it through rowChildren(). Row interfaces are
 * made on request and kept by AccessibleRows, which stores their Qt ids by row number.
 * Announcements are sent in the view's name with the child index of the row.
 */
#include "platform/qt/results_view_accessible.h"

#include "platform/qt/accessible_factory.h"
#include "platform/qt/results_view.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>

namespace tolvaru::qt {
namespace {

// One row of the list, by its number. It answers only while its row exists:
// a reader may hold it past "Listeyi temizle".
class RowAccessible final : public QAccessibleInterface {
 public:
  RowAccessible(ResultsView* view, int row) : view_(view), row_(row) {}

  bool isValid() const override { return exists(); }
  // A row has no QObject of its own, so Qt cannot find its interface through one; it is reached by
  // its registered id or as a child of the view.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!exists()) return {};
    switch (t) {
      case QAccessible::Name: return view_->lineText(row_);
      case QAccessible::Description: return view_->rowNote(row_);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!exists()) return {};
    const QRect local = view_->rowRect(row_);
    return local.isEmpty() ? QRect()
                           : QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!exists()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = view_->currentRow() == row_;
    s.focused = s.selected && view_->hasFocus();
    // A window around the current row can include rows that are scrolled away; they stay children
    // but are flagged here.
    s.invisible = view_->rowRect(row_).isEmpty();
    s.offscreen = s.invisible;
    return s;
  }

 private:
  // The row is still in the list: shown, and its numbers still held.
  bool exists() const {
    // Both counts are needed: the published count can differ from the number of rows the list
    // holds, and text may be read only for a row within both.
    return view_ && row_ < view_->rowCount() &&
           static_cast<std::size_t>(row_) < view_->rows().size();
  }

  QPointer<ResultsView> view_;
  int row_;
};

class ResultsViewAccessible final : public QAccessibleWidget {
 public:
  explicit ResultsViewAccessible(ResultsView* view) : QAccessibleWidget(view, QAccessible::List) {}

  int childCount() const override {
    const RowWindow rows = rowChildren(*view());
    return rows.end - rows.first;
  }
  QAccessibleInterface* child(int index) const override {
    // With a window whose first is 400 and end is 440, index 5 is row 405 and index 40 is refused.
    // The window is worked out anew on each call, so an index can mean another row after a scroll
    // or a new selection.
    const RowWindow rows = rowChildren(*view());
    if (index < 0 || index >= rows.end - rows.first) return nullptr;
    return view()->accessibleRows().row(view(), rows.first + index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int row = view()->accessibleRows().rowOf(child);
    const RowWindow rows = rowChildren(*view());
    return rows.holds(row) ? row - rows.first : -1;
  }
  QAccessibleInterface* focusChild() const override {
    const int row = view()->currentRow();
    const RowWindow rows = rowChildren(*view());
    return view()->hasFocus() && rows.holds(row) ? child(row - rows.first) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = view()->rowAt(local.y());
    const RowWindow rows = rowChildren(*view());
    // rowAt() looks at the height alone, so the viewport test is what turns away points to the
    // left or right of the rows.
    return rows.holds(row) && view()->viewport()->rect().contains(local) ? child(row - rows.first)
                                                                         : nullptr;
  }

 private:
  ResultsView* view() const { return static_cast<ResultsView*>(widget()); }
};

QAccessibleInterface* resultsViewFactory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<ResultsView*>(object)) return new ResultsViewAccessible(view);
  return nullptr;
}

// Sends `type` for `row` of the view, when a reader listens and the row is
// one of the list's children.
void announceRow(ResultsView& view, int row, QAccessible::Event type) {
  if (!QAccessible::isActive()) return;
  const RowWindow rows = rowChildren(view);
  if (!rows.holds(row)) return;
  // The event names the view, and its child index leads Qt to the row through child(); it must
  // come from the same window that child() uses.
  QAccessibleEvent event(&view, type);
  event.setChild(row - rows.first);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

RowWindow rowChildren(const ResultsView& view) {
  const int current = view.currentRow();
  return rowWindow(view.rowCount(), current, current >= 0 && !view.rowRect(current).isEmpty(),
                   view.verticalScrollBar()->value());
}

QAccessibleInterface* AccessibleRows::row(ResultsView* view, int row) {
  const auto found = ids_.find(row);
  // Asking again for a row gives the same interface, which rowOf() relies on as it compares
  // pointers.
  if (found != ids_.end()) return QAccessible::accessibleInterface(found->second);
  // Rows a reader asked for long ago, outside the window now, go first.
  if (static_cast<int>(ids_.size()) >= 2 * kMostRowChildren) {
    const RowWindow keep = rowChildren(*view);
    for (auto it = ids_.begin(); it != ids_.end();) {
      if (keep.holds(it->first)) {
        ++it;
      } else {
        QAccessible::deleteAccessibleInterface(it->second);
        it = ids_.erase(it);
      }
    }
  }
  auto* face = new RowAccessible(view, row);
  // Registering hands the interface to Qt's cache, so it is freed by deleteAccessibleInterface()
  // with this id, never by a plain delete.
  ids_.emplace(row, QAccessible::registerAccessibleInterface(face));
  return face;
}

int AccessibleRows::rowOf(const QAccessibleInterface* face) const {
  if (face == nullptr) return -1;
  for (const auto& [row, id] : ids_) {
    if (QAccessible::accessibleInterface(id) == face) return row;
  }
  return -1;
}

void AccessibleRows::dropFrom(int first) {
  // The map is ordered by row: with rows 3, 7 and 9 held, dropFrom(7) removes 7 and 9 and keeps 3.
  for (auto it = ids_.lower_bound(first); it != ids_.end(); it = ids_.erase(it)) {
    QAccessible::deleteAccessibleInterface(it->second);
  }
}

void announceCurrentRow(ResultsView& view) {
  announceRow(view, view.currentRow(), QAccessible::Selection);
  if (view.hasFocus()) announceRow(view, view.currentRow(), QAccessible::Focus);
}

void announceFocusedRow(ResultsView& view) {
  if (view.hasFocus()) announceRow(view, view.currentRow(), QAccessible::Focus);
}

void announceNewRows(ResultsView& view) {
  // If publishing takes the count from 50 to 120, only row 119 is announced, and only when the
  // window holds it.
  announceRow(view, view.rowCount() - 1, QAccessible::ObjectCreated);
}

void installResultsViewAccessibility() { installAccessibleFactory<resultsViewFactory>(); }

}  // namespace tolvaru::qt
