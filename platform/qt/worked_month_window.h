#pragma once

#include "results/result_list.h"
#include "results/worked_month_pager.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

namespace tolvaru::qt {

// "Ayın hesabını göster" in a window of its own beside the main window
// (`owner`, whose font it takes), never blocking it: the pager's text,
// read-only but selectable and read line by line by screen readers, and
// its buttons; Esc closes. What it shows and where the focus goes are the
// pager's; this keeps the widgets.
class WorkedMonthWindow final : public QWidget, private ResultList::Observer {
 public:
  WorkedMonthWindow(ResultList& list, QWidget* owner);
  ~WorkedMonthWindow() override;

  // Shows the month of `row` with numbers in `format`, and brings the window to the front.
  void showRow(std::size_t row, const NumberFormat& format);
  std::optional<std::size_t> row() const { return pager_.row(); }
  QString text() const { return text_->toPlainText(); }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  QWidget* control(WorkedMonthControl which) const {
    return controls_[static_cast<std::size_t>(which)];
  }
  // The window's focus, kept while another window is active.
  std::optional<WorkedMonthControl> focused() const { return controlOf(controls_, focusWidget()); }
  // Carries out what the pager says, in its order.
  void apply(const PagerChange& change);
  void rowsPublished(std::size_t, std::size_t) override { apply(pager_.rowsPublished(focused())); }
  void rowsCleared() override { apply(pager_.rowsCleared(focused())); }

  ResultList& list_;
  WorkedMonthPager pager_;
  QPlainTextEdit* text_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* copy_;
  std::array<QWidget*, 4> controls_;  // by WorkedMonthControl
};

}  // namespace tolvaru::qt
