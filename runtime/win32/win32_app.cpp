/*
 * Sets up COM and the common controls, runs one form through its message loop and returns the quit
 * code; the inner block destroys the form, which releases its COM pointer, before CoUninitialize.
 */
#include "runtime/app.h"

#include "runtime/win32/win32_form.h"

#include <commctrl.h>
#include <objbase.h>

namespace tolvaru {

int runApplication(int, char**, const FormTable& form) {
  // COM for the fields' accessible descriptions.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  int code = 0;
  {
    win32::Win32Form window(form, GetModuleHandleW(nullptr));
    window.start(SW_SHOWDEFAULT);
    code = win32::runMessageLoop(window);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}

}  // namespace tolvaru
