#pragma once

#include "platform/win32/win32_handles.h"
#include "results/commands.h"

#include <functional>
#include <utility>
#include <vector>

namespace tolvaru::win32 {

// Opens the clipboard. Another program may hold it open for a moment (a
// clipboard manager reading the last copy): it is tried again for up to
// half a second, never longer. Meanwhile that program may be waiting for
// this thread to write a format it offered, so messages sent to the thread
// are handled (posted ones stay queued).
bool openClipboard(HWND owner);

// A picture's formats: a bitmap and an enhanced metafile; either may be missing.
struct ClipboardPicture {
  GdiObject<HBITMAP> bitmap;
  EnhMetafile metafile;
  // The bitmap's resolution, which its headers and its PNG state; 0 for none.
  int pixelsPerMetre = 0;
};

// A command's result on the clipboard, in place of what was there: text as
// Unicode text, SYLK in the ANSI code page, HTML as "HTML Format" (CF_HTML,
// UTF-8), and for a figure the picture
// `figure` draws (before the clipboard is opened). What the clipboard does
// not take is freed.
void placeOnClipboard(HWND owner, const std::vector<ClipboardItem>& items,
                      const std::function<ClipboardPicture()>& figure = {});

// The clipboard's owner for a window's copies, a message-only window: an
// item that holds its data (a long table) is only offered, and written when
// a program asks for its format (WM_RENDERFORMAT); the others are placed at
// once. Whatever is still offered when the owner goes is written then
// (WM_RENDERALLFORMATS), and what it holds is let go as soon as the
// clipboard takes something else (WM_DESTROYCLIPBOARD).
class ClipboardOwner {
 public:
  explicit ClipboardOwner(HINSTANCE instance);
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  HWND window() const { return window_; }
  // A command's result on the clipboard, in place of what was there.
  void place(const std::vector<ClipboardItem>& items);

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void render(UINT format);
  void renderAll();

  std::vector<std::pair<UINT, ClipboardItem>> offered_;  // by clipboard format
  HWND window_ = nullptr;
};

}  // namespace tolvaru::win32
