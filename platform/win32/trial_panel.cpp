/*
 * Shows a trial's inputs and month count as a column of labelled edit boxes with up-downs, and
 * recalculates the flows as they change. The edit text is the way in: arrows and page keys go
 * through step, which only writes new text, and the EN_CHANGE that follows leads through command
 * and boxChanged to trial_ and recompute. Code that fills boxes from trial_ raises filling_ so
 * that its own EN_CHANGE is ignored. The parent must pass on its WM_COMMAND and WM_NOTIFY, and
 * calls start, place and show before the panel is of use.
 */
#include "platform/win32/trial_panel.h"

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "results/chart_legend.h"
#include "results/run_inputs.h"
#include "runtime/numbers.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tolvaru::win32 {
namespace {

constexpr UINT kFirstId = 0x7100;  // label, edit and up-down of each box, then the button
// The box index and the control's role are both packed into the id: box 2 has label 0x7106, edit
// 0x7107 and up-down 0x7108. This id is the first one past the last box, so it also serves as the
// upper bound in command and notify.
constexpr UINT kCopyId = kFirstId + 3 * (kInputCount + 1);
constexpr int kPanelWidth = 280;  // standard pixels
constexpr int kMargin = 8;
constexpr int kLabelHeight = 16;
constexpr int kEditHeight = 22;
constexpr int kRowGap = 4;
constexpr int kUpDownRange = 1000;  // the up-down's own position stays in the middle

// Integer division drops the role: 0x7107 gives 7 / 3 = 2. The id must not be below kFirstId, or
// the unsigned subtraction wraps.
UINT boxOf(UINT id) { return (id - kFirstId) / 3; }

// A box's text as a number: in the system's format, else with a decimal
// point; only a whole, finite number counts.
bool readBox(const std::string& text, double* value) {
  std::string local;
  const std::string point = decimalSeparator();
  const std::string group = groupSeparator();
  for (std::size_t i = 0; i < text.size();) {
    // An empty group separator would match everywhere and never advance i, hence the first test.
    // With "." for groups and "," as the decimal separator, "1.234,5" becomes "1234.5".
    if (!group.empty() && text.compare(i, group.size(), group) == 0 && group != point) {
      i += group.size();
    } else if (text.compare(i, point.size(), point) == 0) {
      local.push_back('.');
      i += point.size();
    } else {
      local.push_back(text[i++]);
    }
  }
  for (const std::string& candidate : {local, text}) {
    const NumberReading reading = readNumberPrefix(candidate);
    if (reading.whole && std::isfinite(reading.value)) {
      *value = reading.value;
      return true;
    }
  }
  return false;
}

// The point has to become the system's separator because readBox reads this text back: where "."
// separates groups, a "2.5" left as it is would come back as 25.
std::string boxText(double value) {
  std::string text = fieldText(value);
  const std::string point = decimalSeparator();
  const std::size_t at = text.find('.');
  if (at != std::string::npos) text.replace(at, 1, point);
  return text;
}

}  // namespace

TrialPanel::TrialPanel(HWND parent, HINSTANCE instance, std::function<void()> changed,
                       std::function<void(const Trial&)> copyToFields)
    : parent_(parent), changed_(std::move(changed)), copyToFields_(std::move(copyToFields)) {
  // Without WS_VISIBLE and with no size, the controls stay unseen until place and show have run.
  auto make = [&](DWORD exStyle, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                  UINT id) {
    return CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | style, 0, 0, 0, 0,
                           parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
  };
  for (std::size_t box = 0; box <= kInputCount; ++box) {
    const std::string_view caption = box < kInputCount ? kInputLabels[box] : kTrialMonthsLabel;
    const UINT id = kFirstId + static_cast<UINT>(3 * box);
    // Each label just before its edit, where screen readers look for the edit's name.
    labels_[box] = make(0, L"STATIC", widen(caption), SS_LEFT | SS_NOPREFIX, id);
    edits_[box] = make(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, id + 1);
    // UDS_SETBUDDYINT is left out, so the up-down does not write its own position into the edit;
    // step supplies the text instead.
    spins_[box] =
        make(0, UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, id + 2);
    // Leaving early keeps created_ false; the destructor destroys whatever was made so far.
    if (labels_[box] == nullptr || edits_[box] == nullptr || spins_[box] == nullptr) return;
    SendMessageW(spins_[box], UDM_SETBUDDY, reinterpret_cast<WPARAM>(edits_[box]), 0);
    SendMessageW(spins_[box], UDM_SETRANGE32, static_cast<WPARAM>(-kUpDownRange), kUpDownRange);
    SendMessageW(spins_[box], UDM_SETPOS32, 0, 0);
    // The box index doubles as the subclass id, which is how editProc learns its box. Removal in
    // the destructor must use the same id.
    if (!SetWindowSubclass(edits_[box], editProc, box, reinterpret_cast<DWORD_PTR>(this))) return;
  }
  copy_ = make(0, L"BUTTON", widen(kCopyToFieldsCaption), WS_TABSTOP | BS_PUSHBUTTON, kCopyId);
  created_ = copy_ != nullptr;
}

TrialPanel::~TrialPanel() {
  for (std::size_t box = 0; box <= kInputCount; ++box) {
    // A parent window destroys its children along with itself, so these handles may already be
    // dead here.
    if (edits_[box] != nullptr && IsWindow(edits_[box])) {
      RemoveWindowSubclass(edits_[box], editProc, box);
    }
    for (HWND control : {labels_[box], edits_[box], spins_[box]}) {
      if (control != nullptr && IsWindow(control)) DestroyWindow(control);
    }
  }
  if (copy_ != nullptr && IsWindow(copy_)) DestroyWindow(copy_);
}

// With filling_ raised, the boxes are filled without reading each text back into trial_, and the
// flows are calculated once at the end. showVariable comes after the filling because it may
// replace the rainfall number with a caption.
void TrialPanel::start(const Trial& trial) {
  trial_ = trial;
  filling_ = true;
  const std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
  for (std::size_t i = 0; i < kInputCount; ++i) setBoxText(i, values[i]);
  setBoxText(kInputCount, static_cast<double>(trial_.months));
  filling_ = false;
  showVariable();
  recompute();
}

void TrialPanel::listCleared() {
  dropRemovedRun(trial_);
  showVariable();
  recompute();
}

// Lowers filling_ when done, so it must not be called in the middle of another filling stretch;
// start ends its own first.
void TrialPanel::showVariable() {
  const bool variable = trial_.inputs.variableRainfall;
  filling_ = true;
  if (variable) {
    SetWindowTextW(edits_[kRainfallInput], widen(kVariableCell).c_str());
  } else {
    setBoxText(kRainfallInput, trial_.inputs.basin.rainfall);
  }
  filling_ = false;
  EnableWindow(edits_[kRainfallInput], !variable);
  EnableWindow(spins_[kRainfallInput], !variable);
}

void TrialPanel::show(bool shown) {
  shown_ = shown;
  for (std::size_t box = 0; box <= kInputCount; ++box) {
    for (HWND control : {labels_[box], edits_[box], spins_[box]}) {
      ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    }
  }
  ShowWindow(copy_, shown ? SW_SHOW : SW_HIDE);
}

int TrialPanel::width(UINT dpi) { return scaled(kPanelWidth, dpi); }

void TrialPanel::place(int clientWidth, UINT dpi, HFONT font) {
  // Where scaling leaves sizes unchanged, a client width of 1000 gives left = 1000 - 280 + 8 = 728
  // and inner = 280 - 16 = 264.
  const int left = clientWidth - width(dpi) + scaled(kMargin, dpi);
  const int inner = width(dpi) - 2 * scaled(kMargin, dpi);
  int y = scaled(kMargin, dpi);
  for (std::size_t box = 0; box <= kInputCount; ++box) {
    MoveWindow(labels_[box], left, y, inner, scaled(kLabelHeight, dpi), TRUE);
    y += scaled(kLabelHeight, dpi);
    MoveWindow(edits_[box], left, y, inner, scaled(kEditHeight, dpi), TRUE);
    // MoveWindow has just given the edit the full width. Setting the buddy again makes the up-down
    // take its place at the edit's right end and narrow the edit to fit.
    SendMessageW(spins_[box], UDM_SETBUDDY, reinterpret_cast<WPARAM>(edits_[box]), 0);
    y += scaled(kEditHeight + kRowGap, dpi);
  }
  MoveWindow(copy_, left, y + scaled(kRowGap, dpi), inner, scaled(kEditHeight + 2, dpi), TRUE);
  for (std::size_t box = 0; box <= kInputCount; ++box) {
    for (HWND control : {labels_[box], edits_[box]}) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
  }
  SendMessageW(copy_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool TrialPanel::command(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  if (id == kCopyId && HIWORD(wParam) == BN_CLICKED) {
    if (copyToFields_) copyToFields_(trial_);
    return true;
  }
  // Remainder 1 picks out the edits. The lower bound is tested first, before the unsigned
  // subtraction could wrap.
  if (id < kFirstId || id >= kCopyId || (id - kFirstId) % 3 != 1) return false;
  if (HIWORD(wParam) == EN_CHANGE && !filling_) boxChanged(boxOf(id));
  return true;
}

bool TrialPanel::notify(LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code != UDN_DELTAPOS || header->idFrom < kFirstId || header->idFrom >= kCopyId) {
    return false;
  }
  const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
  // Only the sign of iDelta counts, so an accelerated up-down still moves one step per
  // notification.
  step(boxOf(static_cast<UINT>(header->idFrom)), change->iDelta > 0 ? 1 : -1, false);
  *result = TRUE;  // the up-down keeps its own position
  return true;
}

// Counts from the value in trial_, not from the box's text, so a half-typed entry steps from the
// last number that could be read. trial_ itself changes only when the new text's EN_CHANGE
// arrives.
void TrialPanel::step(std::size_t box, int steps, bool page) {
  if (box == kInputCount) {
    const std::int64_t by = page ? kTrialMonthPage : kTrialMonthStep;
    const std::int64_t months =
        std::clamp<std::int64_t>(trial_.months + steps * by, 0, mostTrialMonths(trial_));
    setBoxText(box, static_cast<double>(months));
  } else if (box != kRainfallInput || !trial_.inputs.variableRainfall) {
    const std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
    setBoxText(box, steppedInput(box, values[box], steps, page));
  }
  SendMessageW(edits_[box], EM_SETSEL, 0, -1);
}

void TrialPanel::setBoxText(std::size_t box, double value) {
  SetWindowTextW(edits_[box], widen(box == kInputCount ? plainNumberText(value) : boxText(value))
                                  .c_str());  // EN_CHANGE follows, unless filling
}

// Text that does not read as a number leaves trial_ and the flows at their last good state, so the
// user can pass through an empty box or a lone minus sign.
void TrialPanel::boxChanged(std::size_t box) {
  double value = 0;
  if (!readBox(narrow(windowText(edits_[box])), &value)) return;  // not yet a number
  if (box == kInputCount) {
    // Clamped as a double: "1e20" months is more than a whole number holds.
    const double most = static_cast<double>(mostTrialMonths(trial_));
    // Floor comes before the clamp: 12.9 gives 12, and -0.5 gives -1, then 0.
    trial_.months = static_cast<std::int64_t>(std::clamp(std::floor(value), 0.0, most));
  } else {
    std::array<double, kInputCount> values = inputValues(trial_.inputs.basin);
    values[box] = value;
    trial_.inputs.basin = toBasinInputs(values);
  }
  recompute();
}

// chart_.inputs points into this object's trial_, so what chartTrial returns must not be used
// after the panel is gone. The callback comes last so that it sees the new flows.
void TrialPanel::recompute() {
  flows_ = trialFlows(trial_);
  chart_.flows = flows_;
  chart_.inputs = &trial_.inputs;
  if (changed_) changed_();
}

// Page Up and Page Down are consumed here and become one page step up or down; other messages go
// on to the edit.
LRESULT CALLBACK TrialPanel::editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR box, DWORD_PTR panel) {
  if (message == WM_KEYDOWN && (wParam == VK_PRIOR || wParam == VK_NEXT)) {
    reinterpret_cast<TrialPanel*>(panel)->step(box, wParam == VK_PRIOR ? 1 : -1, true);
    return 0;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace tolvaru::win32
