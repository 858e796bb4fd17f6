#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_handles.h"
#include "results/result_list.h"

#include <commctrl.h>

#include <optional>
#include <string>

namespace tolvaru::win32 {

// A results list shown by a one-column owner-data list view: the view
// holds no text, it asks for the text of the rows it shows, so a million
// rows cost no more than a few. It learns of new rows when the list
// publishes them.
class ResultsListView final : private ResultList::Observer {
 public:
  // Creates the list view as a child of `parent` with the control id `id`;
  // its window is null when Windows could not make it.
  ResultsListView(ResultList& list, HWND parent, int id, HINSTANCE instance);
  ~ResultsListView();
  ResultsListView(const ResultsListView&) = delete;
  ResultsListView& operator=(const ResultsListView&) = delete;

  HWND window() const { return window_; }
  ResultList& list() const { return list_; }

  // Answers a notification the list view sent its parent: a row's text, its
  // info tip, and the drawing of the rule above each later run's first row;
  // none for a notification it leaves to the parent.
  std::optional<LRESULT> notify(NMHDR& header) const;
  // Fills in the text of the row a list view notification asks for.
  void fillRowText(NMLVDISPINFOW& request) const;
  // Fills in the tip of the row the pointer rests on: its run and month.
  void fillInfoTip(NMLVGETINFOTIPW& request) const;
  // The selected row, or -1.
  int selectedRow() const;
  // Where a menu asked for from the keyboard opens, in screen coordinates:
  // over the selected row while it is in view, else at the list's corner.
  POINT menuPoint() const;
  std::wstring rowText(std::size_t row) const;
  // The row's run and month, "2. hesaplama, 1. ay": its info tip.
  std::wstring rowNote(std::size_t row) const;
  // Every row's text, a line each.
  std::wstring allText() const;

  // The column as wide as the widest row in the list's font, and at least
  // as wide as the list, so the selection bar spans it: after new rows, a
  // new font (DPI) or a new size.
  void fitColumn();

 private:
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override;
  LRESULT customDraw(const NMLVCUSTOMDRAW& draw) const;

  ResultList& list_;
  HWND window_ = nullptr;
  // Screen readers read a row's run and month as its description.
  std::optional<RowDescriptions> descriptions_;
};

}  // namespace tolvaru::win32
