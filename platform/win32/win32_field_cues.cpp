/*
 * Keeps one note per field and answers from those notes when Windows asks for a tooltip's text or
 * an edit's colours. The notes lie in a vector parallel to the fields, so one index serves both.
 * create comes first: update ignores a window that is not in its list.
 */
#include "platform/win32/win32_field_cues.h"

#include "platform/win32/win32_text.h"
#include "runtime/field_cue.h"

#include <commctrl.h>

#include <algorithm>

namespace tolvaru::win32 {
namespace {

constexpr COLORREF kTint = RGB(kCueTint.red, kCueTint.green, kCueTint.blue);

}  // namespace

bool FieldCues::create(HWND owner, HINSTANCE instance, const std::vector<HWND>& fields) {
  fields_ = fields;
  // Notes start empty, so text a field already holds gets no note until update is called for it.
  cues_.assign(fields_.size(), std::string());
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  if (tooltip_ == nullptr) return false;
  for (HWND field : fields_) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The id is the field's handle, which handle gets back as idFrom; the tooltip subclasses the
    // field to see its mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    // The text is asked for when needed, so update never has to tell the tooltip.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
      return false;
    }
  }
  return true;
}

int FieldCues::indexOf(HWND field) const {
  const auto found = std::find(fields_.begin(), fields_.end(), field);
  return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

void FieldCues::update(HWND field) {
  const int index = indexOf(field);
  if (index < 0) return;
  std::string& shown = cues_[static_cast<std::size_t>(index)];
  std::string cue = fieldCue(narrow(windowText(field)));
  // Typing that leaves the note as it was causes no repaint.
  if (cue == shown) return;
  shown = std::move(cue);
  InvalidateRect(field, nullptr, TRUE);
  // Screen readers read the note as the field's description; where Windows
  // lacks the annotation, the tooltip and tint remain.
  accessible_.set(field, PROPID_ACC_DESCRIPTION, shown);
}

std::string FieldCues::cueOf(HWND field) const {
  const int index = indexOf(field);
  return index < 0 ? std::string() : cues_[static_cast<std::size_t>(index)];
}

std::optional<LRESULT> FieldCues::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom != tooltip_ || header->code != TTN_GETDISPINFOW) return std::nullopt;
    // The tooltip of a field: its note, or nothing.
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // Kept in a member because the tooltip reads the text through this pointer after handle
    // returns.
    shown_ = widen(cueOf(reinterpret_cast<HWND>(header->idFrom)));
    // A maximum width lets a long note wrap instead of running on one line.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    request->lpszText = shown_.data();
    return 0;
  }
  if (message == WM_CTLCOLOREDIT) {
    // A field whose text is not read whole is tinted.
    if (cueOf(reinterpret_cast<HWND>(lParam)).empty()) return std::nullopt;
    if (brush_.get() == nullptr) brush_.reset(CreateSolidBrush(kTint));
    if (brush_.get() == nullptr) return std::nullopt;  // without the brush it is not tinted
    // This colours the ground behind the characters; the returned brush fills the rest.
    SetBkColor(reinterpret_cast<HDC>(wParam), kTint);
    return reinterpret_cast<LRESULT>(brush_.get());
  }
  return std::nullopt;
}

}  // namespace tolvaru::win32
