#pragma once

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_handles.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvaru::win32 {

// The cue of the number fields of one window (fieldCue): while a field's
// text is not read whole as a number it is painted on kCueTint, its tooltip
// shows the note and screen readers read the note as its description. The
// main window's fields and the prompt's entry box both use it: the window
// hands it each field's EN_CHANGE and its own WM_NOTIFY and WM_CTLCOLOREDIT.
class FieldCues {
 public:
  FieldCues() = default;
  FieldCues(const FieldCues&) = delete;
  FieldCues& operator=(const FieldCues&) = delete;

  // Makes the tooltip of `owner`'s fields and gives each of them a tool;
  // false when Windows could not.
  bool create(HWND owner, HINSTANCE instance, const std::vector<HWND>& fields);
  // Reads the field's text again, as its EN_CHANGE asks.
  void update(HWND field);
  // The note the field shows; empty while its text is read whole.
  std::string cueOf(HWND field) const;
  HWND tooltip() const { return tooltip_; }
  // The tooltip's request for a field's text and the colours of a tinted
  // field, answered; nothing for other messages, which the window handles.
  std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  int indexOf(HWND field) const;

  HWND tooltip_ = nullptr;  // owned by the window, which destroys it
  std::vector<HWND> fields_;
  std::vector<std::string> cues_;  // by field: its note, or empty
  std::wstring shown_;             // the note last handed to the tooltip
  GdiObject<HBRUSH> brush_;
  AccessibleProperties accessible_;
};

}  // namespace tolvaru::win32
