/*
 * Holds the state of a window that shows one worked month and moves between the months of a run.
 * Opening, stepping and clearing all end in present(), which sets the row, its text and its name
 * together; newly published rows only refresh the next neighbour. Each change returns what the
 * view has to do, and the view then asks enabled(), text() and title() for the new state.
 */
#include "results/worked_month_pager.h"

namespace tolvaru {

std::string_view workedMonthCaption(WorkedMonthControl button) {
  switch (button) {
    case WorkedMonthControl::previous: return kPreviousMonthCaption;
    case WorkedMonthControl::next: return kNextMonthCaption;
    case WorkedMonthControl::copy: return kCopyWorkedMonthCaption;
    case WorkedMonthControl::text: break;
  }
  // The text control has no caption, so it gives an empty one.
  return {};
}

PagerChange WorkedMonthPager::show(std::size_t row, const NumberFormat& format) {
  // Kept because later steps write their months in the same format.
  format_ = format;
  PagerChange change = present(row, std::nullopt);
  change.focus = WorkedMonthControl::text;  // the window opens to be read
  return change;
}

PagerChange WorkedMonthPager::step(bool forward, std::optional<WorkedMonthControl> focused) {
  // A copy, since present() replaces month_ while it works.
  const std::optional<std::size_t> to = forward ? month_.nextRow : month_.previousRow;
  if (!to) return {};
  return present(to, focused);
}

PagerChange WorkedMonthPager::rowsPublished(std::optional<WorkedMonthControl> focused) {
  // Rows shown since may hold the month after the one shown; its text stays.
  if (!row_) return {};
  // Only the next row can appear as the list grows. The change is returned with monthChanged
  // false, so the view does not set the text anew.
  month_.nextRow = neighbourRows(list_.rows(), *row_, list_.published()).nextRow;
  return PagerChange{focusAfter(focused), false};
}

PagerChange WorkedMonthPager::rowsCleared(std::optional<WorkedMonthControl> focused) {
  return present(std::nullopt, focused);
}

PagerChange WorkedMonthPager::present(std::optional<std::size_t> row,
                                      std::optional<WorkedMonthControl> focused) {
  // The row is settled first, as the text and the name are built only for a row the list has
  // published. focusAfter() comes last because enabled() reads the new month_ and row_.
  row_ = row && *row < list_.published() ? row : std::nullopt;
  month_ = row_ ? workedMonth(list_.rows(), *row_, list_.published(), format_) : WorkedMonth{};
  monthName_ = row_ ? workedMonthName(list_.rows(), *row_, format_) : std::string();
  return PagerChange{focusAfter(focused), true};
}

std::optional<WorkedMonthControl> WorkedMonthPager::focusAfter(
    std::optional<WorkedMonthControl> focused) const {
  // A button greyed under the focus would drop it, or hand it to the next
  // control in the tab order: the text takes it at once instead.
  if (focused && *focused != WorkedMonthControl::text && !enabled(*focused)) {
    return WorkedMonthControl::text;
  }
  // No value means that the focus stays where it is.
  return std::nullopt;
}

bool WorkedMonthPager::enabled(WorkedMonthControl control) const {
  switch (control) {
    case WorkedMonthControl::previous: return month_.previousRow.has_value();
    case WorkedMonthControl::next: return month_.nextRow.has_value();
    case WorkedMonthControl::copy: return row_.has_value();
    case WorkedMonthControl::text: break;
  }
  return true;
}

std::string WorkedMonthPager::text(std::string_view lineEnd) const {
  // With no month the window shows a note, while copied() gives nothing, so the note never reaches
  // the clipboard as if it were a month.
  return row_ ? joinedLines(month_.lines, lineEnd) : std::string(kWorkedMonthClearedText);
}

std::optional<std::string> WorkedMonthPager::copied(std::string_view lineEnd) const {
  if (!row_) return std::nullopt;
  return joinedLines(month_.lines, lineEnd);
}

std::string WorkedMonthPager::title() const {
  std::string title(kWorkedMonthTitle);
  if (row_) title.append(" – ").append(monthName_);
  return title;
}

std::string WorkedMonthPager::accessibleName() const {
  std::string name(kWorkedMonthName);
  if (row_) name.append(", ").append(monthName_);
  return name;
}

}  // namespace tolvaru
