#pragma once

namespace tolvaru::qt {

// Reports the program's own top-level windows (the main window and the
// hydrograph) to assistive tools as windows, which they read as frames,
// where Qt would report a plain widget as a filler; and gives them and the
// program's plain panels only the children that are shown.
void installWindowAccessibility();

}  // namespace tolvaru::qt
