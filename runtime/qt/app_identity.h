#pragma once

#include "runtime/captions.h"

#include <string_view>

namespace tolvaru::qt {

// The X11 window class and the desktop entry's StartupWMClass.
inline constexpr std::string_view kApplicationName = kApplicationTitle;
// The desktop entry's file name without ".desktop", also the icon's name.
inline constexpr char kDesktopId[] = "org.tolvaru.tolvaru";

}  // namespace tolvaru::qt
