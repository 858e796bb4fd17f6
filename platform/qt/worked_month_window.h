#pragma once

#include "results/result_list.h"
#include "results/worked_month.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <optional>

namespace tolvaru::qt {

// "Ayın hesabını göster": one month of a run worked out step by step, in a
// window of its own beside the main window (`owner`, whose font it takes),
// never blocking it. The text is read-only but selectable and read line by
// line by screen readers; "◀ Önceki ay" and "Sonraki ay ▶" step through the
// run's months, "Kopyala" copies the text, Esc closes. Once the list is
// cleared it says so and reads no row.
class WorkedMonthWindow final : public QWidget, private ResultList::Observer {
 public:
  WorkedMonthWindow(ResultList& list, QWidget* owner);
  ~WorkedMonthWindow() override;

  // Shows the month of `row` with numbers in `format`, and brings the window to the front.
  void showRow(std::size_t row, const NumberFormat& format);
  std::optional<std::size_t> row() const { return row_; }
  QString text() const { return text_->toPlainText(); }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  // Shows the month of `row` (or the cleared note when there is none).
  void present(std::optional<std::size_t> row);
  void step(bool forward);
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override { present(std::nullopt); }

  ResultList& list_;
  NumberFormat format_;
  std::optional<std::size_t> row_;
  WorkedMonth month_;
  QPlainTextEdit* text_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* copy_;
};

}  // namespace tolvaru::qt
