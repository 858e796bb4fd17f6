#pragma once

#include "runtime/line_buffer.h"

#include <QAbstractScrollArea>

#include <string_view>

namespace tolvaru::qt {

// A one-column list of text lines with one selectable line. Lines are kept
// packed, and only the rows on screen are ever turned into text, so a list
// of a million lines costs no more to show or scroll than a short one.
// Appended lines reach the screen at publish(), once for a whole run.
class ResultsView final : public QAbstractScrollArea {
 public:
  explicit ResultsView(QWidget* parent = nullptr);

  void append(std::string_view line);
  // Lines held, shown or not.
  std::size_t count() const { return lines_.size(); }
  // Shows every line appended since the last call and scrolls to the last.
  void publish();
  // Rows on screen so far.
  int rowCount() const { return published_; }
  QString lineText(int row) const;
  QString allText() const;

  int currentRow() const { return current_; }
  void setCurrentRow(int row);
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

  LineBuffer lines_;
  int published_ = 0;
  int current_ = -1;
  std::size_t longest_ = 0;  // the line with the most bytes, which sets the scrollable width
  std::size_t longestBytes_ = 0;
  int longestWidth_ = 0;  // its width in pixels, measured at publish()
};

// Lets assistive tools read the list and its lines.
void installResultsViewAccessibility();

}  // namespace tolvaru::qt
