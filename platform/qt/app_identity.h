#pragma once

#include "runtime/captions.h"

#include <string_view>

namespace tolvaru::qt {

// The X11 window class and the desktop entry's StartupWMClass.
inline constexpr std::string_view kApplicationName = kApplicationTitle;
// The desktop entry's file name without ".desktop", also the icon's name.
inline constexpr char kDesktopId[] = "org.tolvaru.tolvaru";
// What the program says, in Turkish and English, when started without a desktop.
inline constexpr char kNoDesktopMessage[] =
    "tolvaru: masaüstü oturumu bulunamadı (DISPLAY / WAYLAND_DISPLAY yok) — no desktop session "
    "found\n";
// What it says when the desktop it was pointed at does not answer (a DISPLAY
// with no server behind it).
inline constexpr char kUnreachableDesktopMessage[] =
    "tolvaru: masaüstü oturumuna bağlanılamadı — cannot connect to the desktop session";

}  // namespace tolvaru::qt
