#pragma once

#include "results/result_list.h"
#include "results/worked_month.h"
#include "runtime/numbers.h"  // NumberFormat

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvaru {

// The window of "Ayın hesabını göster", whatever the toolkit: the month it
// shows, its neighbours as the list grows or is cleared, its text, which
// buttons take a press, where the focus goes and what a screen reader is
// told of a new month. A platform's window keeps the widgets, translates
// keys and calls it.

// Its title, its name for screen readers, its buttons and what it says once
// the list it read is cleared. The arrows are the ones every font has.
inline constexpr std::string_view kWorkedMonthTitle = "Havza Modeli – Ayın hesabı";
inline constexpr std::string_view kWorkedMonthName = "Ayın hesabı";
inline constexpr std::string_view kPreviousMonthCaption = "◄ Önceki ay";
inline constexpr std::string_view kNextMonthCaption = "Sonraki ay ►";
inline constexpr std::string_view kCopyWorkedMonthCaption = "Kopyala";
inline constexpr std::string_view kWorkedMonthClearedText =
    "Liste temizlendi; gösterilecek bir ay kalmadı.";

// The window's controls, in tab order: the text, then the buttons.
enum class WorkedMonthControl { text, previous, next, copy };
inline constexpr std::array<WorkedMonthControl, 3> kWorkedMonthButtons = {
    WorkedMonthControl::previous, WorkedMonthControl::next, WorkedMonthControl::copy};
std::string_view workedMonthCaption(WorkedMonthControl button);

// Which of a window's controls, given in WorkedMonthControl order, is
// `focused`; none when it is none of them.
template <class Handle>
std::optional<WorkedMonthControl> controlOf(const std::array<Handle, 4>& controls, Handle focused) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (focused != Handle{} && controls[i] == focused) return static_cast<WorkedMonthControl>(i);
  }
  return std::nullopt;
}

// What a view does after a change, in this order: the focus moved first
// (so that it never rests on, or passes over, a button about to grey),
// then the text, title and names set anew and the change announced when the
// month changed, then the buttons enabled as enabled() says.
struct PagerChange {
  std::optional<WorkedMonthControl> focus;
  bool monthChanged = false;
};

class WorkedMonthPager {
 public:
  explicit WorkedMonthPager(const ResultList& list) : list_(list) {}

  // The month of `row` with numbers in `format`, as the window opens on it:
  // the focus goes to the text.
  PagerChange show(std::size_t row, const NumberFormat& format);
  // The month before or after, as "◄ Önceki ay" or "Sonraki ay ►" is pressed
  // with the focus on `focused` (none when outside the window); nothing
  // when there is none.
  PagerChange step(bool forward, std::optional<WorkedMonthControl> focused);
  // The list told its views of new rows, or dropped them all.
  PagerChange rowsPublished(std::optional<WorkedMonthControl> focused);
  PagerChange rowsCleared(std::optional<WorkedMonthControl> focused);

  // The row shown; none once the list is cleared.
  std::optional<std::size_t> row() const { return row_; }
  bool enabled(WorkedMonthControl control) const;
  // The text shown, its lines ended by `lineEnd`; the cleared note when no month is.
  std::string text(std::string_view lineEnd) const;
  // What "Kopyala" copies; none when no month is shown.
  std::optional<std::string> copied(std::string_view lineEnd) const;
  // The window's title and the text's name for screen readers: with the
  // month shown ("1. hesaplama, 3. ay"), so that a new month is spoken.
  std::string title() const;
  std::string accessibleName() const;

 private:
  // Shows `row` if the list shows it, else nothing; the focus leaves a
  // button that greys for the text.
  PagerChange present(std::optional<std::size_t> row, std::optional<WorkedMonthControl> focused);
  std::optional<WorkedMonthControl> focusAfter(std::optional<WorkedMonthControl> focused) const;

  const ResultList& list_;
  NumberFormat format_;
  std::optional<std::size_t> row_;
  WorkedMonth month_;
  std::string monthName_;
};

}  // namespace tolvaru
