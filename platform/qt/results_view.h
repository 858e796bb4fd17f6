#pragma once

#include "results/result_list.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <memory>

namespace tolvaru::qt {

class AccessibleRows;

// A one-column view of a results list with one selectable row. Rows are
// kept as numbers by the list, and only the rows on screen are ever turned
// into text, so a list of a million rows costs no more to show or scroll
// than a short one. New rows reach the screen when the list publishes them,
// once for a whole run.
class ResultsView final : public QAbstractScrollArea, private ResultList::Observer {
 public:
  explicit ResultsView(ResultList& list, QWidget* parent = nullptr);
  ~ResultsView() override;

  const ResultList& list() const { return list_; }
  const FlowRows& rows() const { return list_.rows(); }
  // Rows on screen so far.
  int rowCount() const { return published_; }
  QString lineText(int row) const;
  // The row's run and month ("2. hesaplama, 1. ay"): its tooltip and its
  // description for screen readers.
  QString rowNote(int row) const;
  QString allText() const;

  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  // Called with the new row whenever the selected row changes.
  void onCurrentRowChanged(std::function<void(int)> callback) {
    currentChanged_ = std::move(callback);
  }
  // Called with the new count whenever the rows on screen change in number.
  void onRowCountChanged(std::function<void(int)> callback) {
    rowCountChanged_ = std::move(callback);
  }
  // The row's rectangle in viewport coordinates; empty when scrolled away.
  QRect rowRect(int row) const;
  int rowAt(int y) const;
  // The interfaces of the rows assistive tools have asked for.
  AccessibleRows& accessibleRows() const { return *accessibleRows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Shows the tooltip of the row under the pointer.
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The current row's place, where Qt opens the menu the Menu key asks for.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  int rowHeight() const;
  // Where a menu opened from the keyboard stands, in the view's coordinates.
  QPoint menuPoint() const;
  int visibleRows() const;
  void updateScrollBars();
  void scrollTo(int row);

  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override;

  ResultList& list_;
  int published_ = 0;
  int current_ = -1;
  int widestWidth_ = 0;  // pixels of the widest row text, measured as rows are published
  std::function<void(int)> currentChanged_;
  std::function<void(int)> rowCountChanged_;
  std::unique_ptr<AccessibleRows> accessibleRows_;
};

// Lets assistive tools read the list and its lines.
void installResultsViewAccessibility();

}  // namespace tolvaru::qt
