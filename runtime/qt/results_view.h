#pragma once

#include "runtime/flow_rows.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>

namespace tolvaru::qt {

// A one-column list of result rows with one selectable row. Rows are kept
// as numbers, and only the rows on screen are ever turned into text, so a
// list of a million rows costs no more to show or scroll than a short one.
// Appended rows reach the screen at publish(), once for a whole run.
class ResultsView final : public QAbstractScrollArea {
 public:
  ResultsView(RowText rowText, QWidget* parent = nullptr);

  void append(std::int64_t month, double value) { rows_.append(month, value); }
  // Rows held, shown or not.
  std::size_t count() const { return rows_.size(); }
  const FlowRows& rows() const { return rows_; }
  // Shows every line appended since the last call and scrolls to the last.
  void publish();
  // Rows on screen so far.
  int rowCount() const { return published_; }
  QString lineText(int row) const;
  QString allText() const;

  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  // Called with the new row whenever the selected row changes.
  void onCurrentRowChanged(std::function<void(int)> callback) {
    currentChanged_ = std::move(callback);
  }
  // The row's rectangle in viewport coordinates; empty when scrolled away.
  QRect rowRect(int row) const;
  int rowAt(int y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int rowHeight() const;
  int visibleRows() const;
  void updateScrollBars();
  void scrollTo(int row);

  FlowRows rows_;
  int published_ = 0;
  int current_ = -1;
  int widestWidth_ = 0;
  std::function<void(int)> currentChanged_;  // pixels of the widest row text, measured at publish()
};

// Lets assistive tools read the list and its lines.
void installResultsViewAccessibility();

}  // namespace tolvaru::qt
