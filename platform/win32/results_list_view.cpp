/*
 * Feeds a list view that stores no text from a results list. A publication sends the control
 * nothing but the new row count. The control then asks its parent for what it has to draw, the
 * parent passes the notification to notify, and the answer is built from the list at that moment.
 * Row text, info tips, rules and screen reader descriptions check the row against
 * list_.published() before reading it. The font, the rows and the client size decide the column
 * width, so fitColumn has to run again when one of them changes.
 */
#include "platform/win32/results_list_view.h"

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "results/worked_month.h"

#include <algorithm>

namespace tolvaru::win32 {

ResultsListView::ResultsListView(ResultList& list, HWND parent, int id, HINSTANCE instance)
    : list_(list) {
  // Looks like a list box: one column, no header, one selected row.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT |
                      LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (window_ == nullptr) return;
  // LVS_EX_INFOTIP makes the control send LVN_GETINFOTIPW, which notify answers.
  SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  if (SendMessageW(window_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) < 0) {
    DestroyWindow(window_);  // a list without its column shows no rows
    window_ = nullptr;
    return;
  }
  // Registered after the window and its column exist: both early returns leave the list
  // unobserved, so no publication is sent to a view without a window.
  list_.addObserver(this);
  descriptions_.emplace(window_, [this](std::size_t row) {
    return row < list_.published() ? rowNote(row) : std::wstring();  // the rows it shows
  });
}

ResultsListView::~ResultsListView() { list_.removeObserver(this); }

void ResultsListView::rowsPublished(std::size_t, std::size_t total) {
  const auto count = static_cast<WPARAM>(total);
  // The count comes first, because the control can't scroll to a row it doesn't know of. The flags
  // keep it from repainting and scrolling by itself; both are done once below.
  SendMessageW(window_, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  fitColumn();
  // With 120 rows this scrolls to index 119. The count is unsigned, so without the test an empty
  // list would wrap to a huge index.
  if (count > 0) SendMessageW(window_, LVM_ENSUREVISIBLE, count - 1, FALSE);
  InvalidateRect(window_, nullptr, TRUE);
  // Paints at once instead of waiting for the queue to run dry, so new rows appear even while the
  // thread is busy.
  UpdateWindow(window_);
}

void ResultsListView::rowsCleared() {
  SendMessageW(window_, LVM_SETITEMCOUNT, 0, 0);
  fitColumn();
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
}

void ResultsListView::fitColumn() {
  int width = 0;
  if (list_.published() > 0) {
    const std::wstring widest = widen(list_.rows().widestText());
    const WindowDc dc(window_);
    // A window's context starts with the default font, so the control's own font is selected
    // before measuring.
    const Selection font(dc.get(),
                         reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), widest.c_str(), static_cast<int>(widest.size()), &extent);
    width = extent.cx + scaled(12, windowDpi(window_));
  }
  RECT client{};
  GetClientRect(window_, &client);
  // At 96 dpi a widest text of 200 pixels needs 212; in a client area 300 wide the column becomes
  // 300, in one 150 wide it stays 212 and the list scrolls sideways.
  width = std::max<int>(width, client.right);
  if (SendMessageW(window_, LVM_GETCOLUMNWIDTH, 0, 0) != width) {
    SendMessageW(window_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
  }
}

namespace {

// Copies `text` into a notification's buffer of `room` characters, cut to
// fit, always ended by a nul.
void copyInto(const std::wstring& text, wchar_t* buffer, int room) {
  // The room includes the nul: with room for 5, "abcdefg" becomes "abcd" and a nul. Without a
  // buffer or room nothing is written.
  if (buffer == nullptr || room <= 0) return;
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(room) - 1);
  std::copy_n(text.c_str(), length, buffer);
  buffer[length] = L'\0';
}

}  // namespace

std::optional<LRESULT> ResultsListView::notify(NMHDR& header) const {
  switch (header.code) {
    case LVN_GETDISPINFOW: fillRowText(reinterpret_cast<NMLVDISPINFOW&>(header)); return 0;
    case LVN_GETINFOTIPW: fillInfoTip(reinterpret_cast<NMLVGETINFOTIPW&>(header)); return 0;
    case NM_CUSTOMDRAW: return customDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
    default: return std::nullopt;
  }
}

LRESULT ResultsListView::customDraw(const NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    // Windows asks about single rows only if this first stage requests it, and reports a row as
    // painted only if that row's stage does. Rows without a rule therefore cost no further call.
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
      const bool ruled = row < list_.published() && list_.rows().startsLaterRun(row);
      return ruled ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPOSTPAINT: {
      // A one-pixel rule in the system's shadow grey along the row's top,
      // over its selection bar too, once the row is drawn.
      RECT bounds{};
      // LVM_GETITEMRECT reads from left which rectangle is wanted, then overwrites the structure
      // with it.
      bounds.left = LVIR_BOUNDS;
      if (SendMessageW(window_, LVM_GETITEMRECT, draw.nmcd.dwItemSpec,
                       reinterpret_cast<LPARAM>(&bounds)) != 0) {
        const RECT rule{bounds.left, bounds.top, bounds.right, bounds.top + 1};
        FillRect(draw.nmcd.hdc, &rule, GetSysColorBrush(COLOR_3DSHADOW));
      }
      return CDRF_DODEFAULT;
    }
    default: return CDRF_DODEFAULT;
  }
}

void ResultsListView::fillInfoTip(NMLVGETINFOTIPW& request) const {
  const auto row = static_cast<std::size_t>(request.iItem);
  // A negative item turns into a huge row when cast, so the sign is tested on the original value.
  // Out of range, the tip's buffer stays as it came.
  if (request.iItem < 0 || row >= list_.published()) return;
  copyInto(rowNote(row), request.pszText, request.cchTextMax);
}

void ResultsListView::fillRowText(NMLVDISPINFOW& request) const {
  // The control may ask for other parts of an item without its text; then there is nothing to fill
  // in.
  if ((request.item.mask & LVIF_TEXT) == 0 || request.item.pszText == nullptr ||
      request.item.cchTextMax <= 0) {
    return;
  }
  const auto row = static_cast<std::size_t>(request.item.iItem);
  std::wstring text;
  // A row outside the published ones gets an empty text, so the buffer never keeps old characters.
  if (request.item.iItem >= 0 && row < list_.published()) text = rowText(row);
  copyInto(text, request.item.pszText, request.item.cchTextMax);
}

// Searching from -1 includes row 0, and the control answers -1 itself when no row is selected.
int ResultsListView::selectedRow() const {
  return static_cast<int>(SendMessageW(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                       MAKELPARAM(LVNI_SELECTED, 0)));
}

POINT ResultsListView::menuPoint() const {
  const int inset = scaled(4, windowDpi(window_));
  RECT client;
  GetClientRect(window_, &client);
  POINT at{inset, inset};
  RECT row{};
  row.left = LVIR_BOUNDS;
  const int selected = selectedRow();
  // The row must be wholly in view; a row half scrolled out leaves the point at the corner. For a
  // row from 40 to 56 the menu opens at height 48.
  if (selected >= 0 &&
      SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(selected),
                   reinterpret_cast<LPARAM>(&row)) != 0 &&
      row.top >= client.top && row.bottom <= client.bottom) {
    at = POINT{row.left + inset, (row.top + row.bottom) / 2};
  }
  ClientToScreen(window_, &at);
  return at;
}

// Does no range check of its own: the caller keeps the row below list_.published(), as fillRowText
// does. The same holds for rowNote.
std::wstring ResultsListView::rowText(std::size_t row) const {
  return widen(list_.rows().text(row));
}

std::wstring ResultsListView::rowNote(std::size_t row) const {
  return widen(workedMonthName(list_.rows(), row, systemNumberFormat()));
}

std::wstring ResultsListView::allText() const { return widen(list_.rows().joined("\r\n")); }

}  // namespace tolvaru::win32
