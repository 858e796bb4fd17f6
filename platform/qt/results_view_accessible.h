#pragma once

#include "runtime/row_window.h"

#include <QAccessible>

#include <map>

namespace tolvaru::qt {

class ResultsView;

// The rows of a results view as an assistive tool sees them: the window of
// rows (runtime/row_window.h) around its current row or the rows on screen.
RowWindow rowChildren(const ResultsView& view);

// The interfaces of the rows a reader has asked for, made only then and
// dropped when their row goes (the list is cleared) or when too many lie
// outside the window. Owned by the view, so none outlives it.
class AccessibleRows {
 public:
  AccessibleRows() = default;
  AccessibleRows(const AccessibleRows&) = delete;
  AccessibleRows& operator=(const AccessibleRows&) = delete;
  ~AccessibleRows() { dropFrom(0); }

  QAccessibleInterface* row(ResultsView* view, int row);
  // The row of an interface handed out, or -1.
  int rowOf(const QAccessibleInterface* face) const;
  // Drops the interfaces of rows `first` and after.
  void dropFrom(int first);
  // Interfaces alive now.
  int count() const { return static_cast<int>(ids_.size()); }

 private:
  std::map<int, QAccessible::Id> ids_;
};

// What the view tells assistive tools, when they listen. Each sends one event.
// The current row changed: it is selected, and focused if the view has the focus.
void announceCurrentRow(ResultsView& view);
// The view took the focus: the current row is the focused object.
void announceFocusedRow(ResultsView& view);
// Rows were published: the last one, which the view shows, is new.
void announceNewRows(ResultsView& view);

}  // namespace tolvaru::qt
