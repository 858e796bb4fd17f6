#include "runtime/app.h"

#include "runtime/win32/win32_form.h"

#include <commctrl.h>

namespace tolvaru {

int runApplication(int, char**, const FormTable& form) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  win32::Win32Form window(form, GetModuleHandleW(nullptr));
  window.start(SW_SHOWDEFAULT);
  return win32::runMessageLoop(window);
}

}  // namespace tolvaru
