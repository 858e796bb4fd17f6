// The results list's commands: its copies, its menu, the hydrograph and
// clearing the list.
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/results_list_view.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_context_menu.h"
#include "platform/win32/win32_focus_keeper.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_number_format.h"
#include "results/run_inputs.h"
#include "results/table_text.h"
#include "runtime/captions.h"

namespace tolvaru::win32 {

void Win32Form::copySelected(HWND list) {
  const ResultsListView* view = viewOf(list);
  const int row = view == nullptr ? -1 : view->selectedRow();
  if (row >= 0 && static_cast<std::size_t>(row) < view->list().published()) {
    copyTextToClipboard(window_, view->rowText(static_cast<std::size_t>(row)));
  }
}

void Win32Form::copyAll(HWND list) {
  if (const ResultsListView* view = viewOf(list)) copyTextToClipboard(window_, view->allText());
}

void Win32Form::copyTable(HWND list) {
  // As text in the user's number format, and as SYLK, whose numbers a
  // spreadsheet reads as numbers whatever its language.
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  const FlowRows& rows = view->list().rows();
  copyTableToClipboard(window_,
                       widen(resultsTableText(rows, kInputLabels, decimalSeparator(), "\r\n")),
                       ansiText(resultsTableSylk(rows, kInputLabels)));
}

void Win32Form::copyBalance(HWND list) {
  const ResultsListView* view = viewOf(list);
  const int row = view == nullptr ? -1 : view->selectedRow();
  if (row < 0 || static_cast<std::size_t>(row) >= view->list().published()) return;
  const FlowRows& rows = view->list().rows();
  const auto selected = static_cast<std::size_t>(row);
  copyTableToClipboard(window_, widen(runBalanceText(rows, selected, decimalSeparator(), "\r\n")),
                       ansiText(runBalanceSylk(rows, selected)));
}

void Win32Form::showHydrograph(HWND list) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr) return;
  if (!hydrograph_) {
    auto chart = std::make_unique<HydrographWindow>(view->list(), window_, instance_, kInputLabels);
    if (!chart->created()) {  // the form goes on; the next command tries again
      MessageBeep(MB_ICONERROR);
      return;
    }
    hydrograph_ = std::move(chart);
  }
  hydrograph_->show();
}

void Win32Form::clearList(HWND list) {
  const ResultsListView* view = viewOf(list);
  if (view == nullptr || running_ || closed_ || view->list().size() == 0) return;
  const FocusKeeper focus(window_, savedFocus_);
  const int answer =
      MessageBoxW(window_, widen(clearListQuestion(view->list().size())).c_str(),
                  widen(kApplicationTitle).c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer == IDOK) view->list().clear();
}

HMENU Win32Form::createListMenu(HWND list) const {
  HMENU menu = CreatePopupMenu();
  const ResultsListView* view = viewOf(list);
  // "Kopyala" only with a selected line; what needs rows waits for them.
  const UINT copyState = view != nullptr && view->selectedRow() >= 0 ? MF_ENABLED : MF_GRAYED;
  const UINT rowsState = view != nullptr && view->list().published() > 0 ? MF_ENABLED : MF_GRAYED;
  AppendMenuW(menu, MF_STRING | copyState, kMenuCopy,
              (widen(kCopyLineCaption) + L"\tCtrl+C").c_str());
  AppendMenuW(menu, MF_STRING | rowsState, kMenuCopyAll, widen(kCopyAllCaption).c_str());
  AppendMenuW(menu, MF_STRING | rowsState, kMenuCopyTable, widen(kCopyTableCaption).c_str());
  AppendMenuW(menu, MF_STRING | copyState, kMenuCopyBalance, widen(kCopyBalanceCaption).c_str());
  AppendMenuW(menu, MF_STRING | rowsState, kMenuShowHydrograph,
              widen(kShowHydrographCaption).c_str());
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | rowsState, kMenuClearList, widen(kClearListCaption).c_str());
  return menu;
}

void Win32Form::showListMenu(HWND list, LPARAM position) {
  const MenuHandle menu(createListMenu(list));
  const UINT chosen = trackMenu(menu.get(), contextMenuPoint(list, position), window_);
  if (chosen == kMenuCopy) copySelected(list);
  if (chosen == kMenuCopyAll) copyAll(list);
  if (chosen == kMenuCopyTable) copyTable(list);
  if (chosen == kMenuShowHydrograph) showHydrograph(list);
  if (chosen == kMenuCopyBalance) copyBalance(list);
  if (chosen == kMenuClearList) clearList(list);
}

}  // namespace tolvaru::win32
