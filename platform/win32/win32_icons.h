#pragma once

#include "platform/win32/win32_handles.h"
#include "runtime/image_scale.h"

namespace tolvaru::win32 {

// The pixels of an icon's colour image, top row first, fully opaque.
Pixels iconPixels(HICON icon);
// An icon of those pixels, or null.
[[nodiscard]] IconHandle iconFromPixels(const Pixels& image);

}  // namespace tolvaru::win32
