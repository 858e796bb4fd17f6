/*
 * Runs a column of edit boxes with up-downs, a button and a check box, through which a trial is
 * changed. The controls are children of the host window, so the host has to pass its WM_COMMAND
 * and WM_NOTIFY messages to command and notify. The state lives in editor_ and the controls mirror
 * it: typing goes through boxChanged, arrows and page keys through step, and both write back what
 * the editor settled on before calling changed_. Two flags guard this loop: filling_ marks text
 * the panel sets itself, and shown_ keeps notifications to a hidden panel from changing the trial.
 */
#include "platform/win32/trial_panel.h"

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "results/run_inputs.h"

#include <commctrl.h>

namespace tolvaru::win32 {
namespace {

// Box b owns three ids in a row: label 0x7100 + 3b, edit one higher, up-down two higher. command
// and notify rely on this layout.
constexpr UINT kFirstId = 0x7100;  // label, edit and up-down of each box, then the button
constexpr UINT kCopyId = kFirstId + 3 * kTrialBoxCount;
constexpr UINT kHoldAxisId = kCopyId + 1;
constexpr int kPanelWidth = 280;  // standard pixels
constexpr int kMargin = 8;
constexpr int kLabelHeight = 16;
constexpr int kEditHeight = 22;
constexpr int kRowGap = 4;
constexpr int kUpDownRange = 1000;  // the up-down's own position stays in the middle

// Whole division maps a box's three ids to one index: 0x7103 to 0x7105 all give 1. The id must not
// lie below kFirstId, or the unsigned difference wraps.
UINT boxOf(UINT id) { return (id - kFirstId) / 3; }

}  // namespace

// The controls are made without WS_VISIBLE and with no size, so they appear only after place and
// show. A failure returns early, before created_ is set.
TrialPanel::TrialPanel(HWND parent, HINSTANCE instance, std::function<void()> changed,
                       std::function<void(const TrialEditor&)> copyToFields)
    : parent_(parent), changed_(std::move(changed)), copyToFields_(std::move(copyToFields)) {
  auto make = [&](DWORD exStyle, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                  UINT id) {
    return CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | style, 0, 0, 0, 0,
                           parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
  };
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    const std::string_view caption = box < kTrialMonthsBox ? kInputLabels[box] : kTrialMonthsLabel;
    const UINT id = kFirstId + static_cast<UINT>(3 * box);
    // Each label just before its edit, where screen readers look for the edit's name.
    labels_[box] = make(0, L"STATIC", widen(caption), SS_LEFT | SS_NOPREFIX, id);
    edits_[box] = make(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, id + 1);
    spins_[box] =
        make(0, UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, id + 2);
    if (labels_[box] == nullptr || edits_[box] == nullptr || spins_[box] == nullptr) return;
    // The up-down sits inside its edit but has no UDS_SETBUDDYINT, so it never writes a number
    // there; the text comes from step. UDS_ARROWKEYS sends the Up and Down keys the same way as
    // its arrows.
    SendMessageW(spins_[box], UDM_SETBUDDY, reinterpret_cast<WPARAM>(edits_[box]), 0);
    SendMessageW(spins_[box], UDM_SETRANGE32, static_cast<WPARAM>(-kUpDownRange), kUpDownRange);
    SendMessageW(spins_[box], UDM_SETPOS32, 0, 0);
    // The subclass carries the box index and a raw pointer to the panel, so it must be removed
    // before the panel goes.
    if (!SetWindowSubclass(edits_[box], editProc, box, reinterpret_cast<DWORD_PTR>(this))) return;
  }
  copy_ = make(0, L"BUTTON", widen(kCopyToFieldsCaption), WS_TABSTOP | BS_PUSHBUTTON, kCopyId);
  holdAxis_ = make(0, L"BUTTON", widen(holdAxisText()), WS_TABSTOP | BS_AUTOCHECKBOX, kHoldAxisId);
  created_ = copy_ != nullptr && holdAxis_ != nullptr;
}

TrialPanel::~TrialPanel() {
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    // The host window may have been destroyed first and its children with it, hence IsWindow. The
    // subclass is removed before DestroyWindow, so the messages of destruction no longer reach
    // editProc.
    if (edits_[box] != nullptr && IsWindow(edits_[box])) {
      RemoveWindowSubclass(edits_[box], editProc, box);
    }
    for (HWND control : {labels_[box], edits_[box], spins_[box]}) {
      if (control != nullptr && IsWindow(control)) DestroyWindow(control);
    }
  }
  for (HWND control : {copy_, holdAxis_}) {
    if (control != nullptr && IsWindow(control)) DestroyWindow(control);
  }
}

// The system's number format is read anew here, so a changed regional setting takes effect with
// the next start.
void TrialPanel::start(const Trial& trial) {
  editor_.start(trial, systemNumberFormat());
  showEditor();
}

void TrialPanel::listCleared(const TrialSource& source) {
  editor_.listCleared(source);
  showEditor();
}

// Copies the whole editor state to the controls and reports one change at the end, whether or not
// anything differs. BM_SETCHECK sends no BN_CLICKED, so setting the check doesn't come back
// through command.
void TrialPanel::showEditor() {
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    showText(box, editor_.text(box));
    EnableWindow(edits_[box], editor_.enabled(box));
    EnableWindow(spins_[box], editor_.enabled(box));
  }
  SendMessageW(holdAxis_, BM_SETCHECK, editor_.axisHeld() ? BST_CHECKED : BST_UNCHECKED, 0);
  if (changed_) changed_();
}

void TrialPanel::show(bool shown) {
  // Set before showEditor, whose changed_ callback may ask whether the panel is shown. Hiding
  // calls no callback, so the caller redraws the chart itself.
  shown_ = shown;
  if (shown) showEditor();  // what the boxes were given while hidden is not the trial's
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    for (HWND control : {labels_[box], edits_[box], spins_[box]}) {
      ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    }
  }
  for (HWND control : {copy_, holdAxis_}) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

int TrialPanel::width(UINT dpi) { return scaled(kPanelWidth, dpi); }

void TrialPanel::place(int clientWidth, UINT dpi, HFONT font) {
  // In a client area 1,000 wide at 96 dpi, left is 1000 - 280 + 8 = 728 and inner is 280 - 16 =
  // 264. The first label stands at 8, its edit at 24 and the next label at 50.
  const int left = clientWidth - width(dpi) + scaled(kMargin, dpi);
  const int inner = width(dpi) - 2 * scaled(kMargin, dpi);
  int y = scaled(kMargin, dpi);
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    MoveWindow(labels_[box], left, y, inner, scaled(kLabelHeight, dpi), TRUE);
    y += scaled(kLabelHeight, dpi);
    MoveWindow(edits_[box], left, y, inner, scaled(kEditHeight, dpi), TRUE);
    // An up-down aligns itself to its edit, and narrows it, when the buddy is set, not when the
    // edit moves. So the buddy is set again after each move, which has just restored the edit's
    // full width.
    SendMessageW(spins_[box], UDM_SETBUDDY, reinterpret_cast<WPARAM>(edits_[box]), 0);
    y += scaled(kEditHeight + kRowGap, dpi);
  }
  y += scaled(kRowGap, dpi);
  MoveWindow(copy_, left, y, inner, scaled(kEditHeight + 2, dpi), TRUE);
  y += scaled(kEditHeight + 2 + kRowGap, dpi);
  MoveWindow(holdAxis_, left, y, inner, scaled(kEditHeight, dpi), TRUE);
  for (std::size_t box = 0; box < kTrialBoxCount; ++box) {
    for (HWND control : {labels_[box], edits_[box]}) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
  }
  for (HWND control : {copy_, holdAxis_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

// True means the message was for the panel's button, check box or edits, even if nothing came of
// it; the host handles the rest.
bool TrialPanel::command(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  // A hidden panel acts on nothing: an assistive tool can still press its
  // button or set its boxes' text.
  if (id == kCopyId && HIWORD(wParam) == BN_CLICKED) {
    if (shown_ && copyToFields_) copyToFields_(editor_);
    return true;
  }
  if (id == kHoldAxisId && HIWORD(wParam) == BN_CLICKED) {
    // The check has toggled itself; hidden, it shows the editor's state again.
    const bool held = SendMessageW(holdAxis_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (!shown_) {
      // Undoes the toggle, so a press while hidden leaves the check and the editor in agreement.
      SendMessageW(holdAxis_, BM_SETCHECK, editor_.axisHeld() ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (held != editor_.axisHeld()) {
      editor_.holdAxis(held);
      if (changed_) changed_();
    }
    return true;
  }
  // Lets only the edits through: 0x7104 leaves remainder 1 and is the edit of box 1, 0x7105 leaves
  // 2 and is its up-down. The range is tested first because the subtraction is unsigned.
  if (id < kFirstId || id >= kCopyId || (id - kFirstId) % 3 != 1) return false;
  // Without filling_, text set by showText would come back here as if typed.
  if (HIWORD(wParam) == EN_CHANGE && !filling_ && shown_) boxChanged(boxOf(id));
  // Leaving a box shows what the trial uses, not the last text typed.
  if (HIWORD(wParam) == EN_KILLFOCUS && shown_) {
    const std::size_t box = boxOf(id);
    const std::string used = editor_.text(box);
    if (narrow(windowText(edits_[box])) != used) showText(box, used);
  }
  return true;
}

bool TrialPanel::notify(LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code != UDN_DELTAPOS || header->idFrom < kFirstId || header->idFrom >= kCopyId) {
    return false;
  }
  const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
  // Only the sign of iDelta counts: a held arrow speeds up and may report 5, which is still one
  // step.
  if (shown_) step(boxOf(static_cast<UINT>(header->idFrom)), change->iDelta > 0 ? 1 : -1, false);
  *result = TRUE;  // the up-down keeps its own position
  return true;
}

// If the editor refuses the step, text and chart stay as they are. The box is selected either way,
// so the next digit typed replaces its content.
void TrialPanel::step(std::size_t box, int steps, bool page) {
  if (editor_.step(box, steps, page)) {
    showText(box, editor_.text(box));
    if (changed_) changed_();
  }
  SendMessageW(edits_[box], EM_SETSEL, 0, -1);
}

void TrialPanel::showText(std::size_t box, const std::string& text) {
  const std::wstring wide = widen(text);
  // SetWindowTextW sends EN_CHANGE to the host before it returns, so the flag has to cover just
  // this call.
  filling_ = true;
  SetWindowTextW(edits_[box], wide.c_str());
  filling_ = false;
  // Setting the text puts the caret at the start; moving it to the end lets typing go on where it
  // was.
  SendMessageW(edits_[box], EM_SETSEL, wide.size(), wide.size());
}

// The editor may answer with a text of its own to show in place of what was typed. That is put in
// the box before changed_ runs, so the callback finds box and trial in step.
void TrialPanel::boxChanged(std::size_t box) {
  const TrialEditor::Typed typed = editor_.type(box, narrow(windowText(edits_[box])));
  if (typed.shown) showText(box, *typed.shown);
  if (typed.changed && changed_) changed_();
}

LRESULT CALLBACK TrialPanel::editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR box, DWORD_PTR panel) {
  // Page Up and Page Down take the editor's larger step and are swallowed here; other messages go
  // on to the edit's own handling.
  if (message == WM_KEYDOWN && (wParam == VK_PRIOR || wParam == VK_NEXT)) {
    reinterpret_cast<TrialPanel*>(panel)->step(box, wParam == VK_PRIOR ? 1 : -1, true);
    return 0;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace tolvaru::win32
