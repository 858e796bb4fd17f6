#pragma once

#include "platform/win32/win32_handles.h"
#include "results/commands.h"

#include <functional>
#include <vector>

namespace tolvaru::win32 {

// A picture's formats: a bitmap and an enhanced metafile; either may be missing.
struct ClipboardPicture {
  GdiObject<HBITMAP> bitmap;
  EnhMetafile metafile;
};

// A command's result on the clipboard, in place of what was there: text as
// Unicode text, SYLK in the ANSI code page, and for a figure the picture
// `figure` draws (before the clipboard is opened). What the clipboard does
// not take is freed.
void placeOnClipboard(HWND owner, const std::vector<ClipboardItem>& items,
                      const std::function<ClipboardPicture()>& figure = {});

}  // namespace tolvaru::win32
