#include "runtime/app.h"

#include "platform/win32/win32_form.h"
#include "platform/win32/win32_message_box.h"
#include "runtime/captions.h"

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
    if (window.created()) {
      window.start(SW_SHOWDEFAULT);
      code = win32::runMessageLoop(window);
    } else {
      // Without a window the message loop would wait for ever: say so and end.
      win32::messageBox(nullptr, kWindowFailedMessage, kApplicationTitle, MB_OK | MB_ICONERROR);
      code = 1;
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}

}  // namespace tolvaru
