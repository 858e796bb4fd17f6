// The results list's commands: its copies, its menu and the hydrograph.
#include "results/table_text.h"
#include "runtime/captions.h"
#include "runtime/win32/hydrograph_window.h"
#include "runtime/win32/results_list_view.h"
#include "runtime/win32/win32_form.h"

namespace tolvaru::win32 {

// Carries out the commands of a results list: copying its selected line, its whole text or its
// rows as a table to the clipboard, and opening the hydrograph. showListMenu builds the menu,
// takes the choice and calls the matching method with the same list handle. Each method finds the
// view afresh through viewOf and does nothing when there is none.
void Win32Form::copySelected(HWND list) {
  const ResultsListView* view = viewOf(list);
  const int row = view == nullptr ? -1 : view->selectedRow();
  // The sign is tested before the cast, since -1 (no view, or no selection) would become a huge
  // index. A row at or past published() copies nothing.
  if (row >= 0 && static_cast<std::size_t>(row) < view->list().published()) {
    copyTextToClipboard(window_, view->rowText(static_cast<std::size_t>(row)));
  }
}

void Win32Form::copyAll(HWND list) {
  if (const ResultsListView* view = viewOf(list)) copyTextToClipboard(window_, view->allText());
}

void Win32Form::copyTable(HWND list) {
  if (const ResultsListView* view = viewOf(list)) {
    copyTextToClipboard(window_, widen(tableText(view->list().rows(), decimalSeparator(), "\r\n")));
  }
}

void Win32Form::showHydrograph(HWND list) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  // Built by the first call that finds none; later calls show the window already held.
  if (!hydrograph_)
    hydrograph_ = std::make_unique<HydrographWindow>(view->list(), window_, instance_);
  hydrograph_->show();
}

// The caller owns the returned menu; showListMenu hands it to a MenuHandle.
HMENU Win32Form::createListMenu(HWND list) const {
  HMENU menu = CreatePopupMenu();
  const ResultsListView* view = viewOf(list);
  // "Kopyala" only with a selected line.
  const UINT copyState = view != nullptr && view->selectedRow() >= 0 ? MF_ENABLED : MF_GRAYED;
  AppendMenuW(menu, MF_STRING | copyState, kMenuCopy,
              (widen(kCopyLineCaption) + L"\tCtrl+C").c_str());
  AppendMenuW(menu, MF_STRING, kMenuCopyAll, widen(kCopyAllCaption).c_str());
  AppendMenuW(menu, MF_STRING, kMenuCopyTable, widen(kCopyTableCaption).c_str());
  AppendMenuW(menu, MF_STRING, kMenuShowHydrograph, widen(kShowHydrographCaption).c_str());
  return menu;
}

void Win32Form::showListMenu(HWND list, LPARAM position) {
  const MenuHandle menu(createListMenu(list));
  const UINT chosen = trackMenu(menu.get(), contextMenuPoint(list, position), window_);
  if (chosen == kMenuCopy) copySelected(list);
  if (chosen == kMenuCopyAll) copyAll(list);
  if (chosen == kMenuCopyTable) copyTable(list);
  if (chosen == kMenuShowHydrograph) showHydrograph(list);
}

}  // namespace tolvaru::win32
