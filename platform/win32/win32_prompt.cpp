/*
 * Runs a modal dialog that asks for one line of text, and ends the dialogs a window has open.
 * runPrompt keeps a PromptState on its stack and passes its address through WM_INITDIALOG into the
 * dialog's user data, where promptProc finds it for later messages. The answer travels back in
 * that state, and the dialog's result tells whether it counts.
 */
#include "platform/win32/win32_prompt.h"

#include "platform/win32/resource_ids.h"
#include "platform/win32/win32_field_cues.h"
#include "platform/win32/win32_text.h"
#include "runtime/captions.h"

#include <optional>
#include <string_view>

namespace tolvaru::win32 {
namespace {

struct PromptState {
  HINSTANCE instance;
  std::wstring prompt;
  std::wstring answer;
  FieldCues cues;  // the entry box's, as a field's
};

INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) {
    auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (state == nullptr) return FALSE;  // messages before WM_INITDIALOG
    if (const std::optional<LRESULT> answered = state->cues.handle(message, wParam, lParam)) {
      // Colour messages are among the few whose result a dialog procedure returns directly, so the
      // brush goes back as the return value itself.
      return static_cast<INT_PTR>(*answered);  // a brush, for WM_CTLCOLOREDIT
    }
  }
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      auto* state = reinterpret_cast<PromptState*>(lParam);
      SetWindowTextW(dialog, widen(kApplicationTitle).c_str());
      SetDlgItemTextW(dialog, IDOK, widen(kOkCaption).c_str());
      SetDlgItemTextW(dialog, IDCANCEL, widen(kCancelCaption).c_str());
      SetDlgItemTextW(dialog, TOLVARU_IDC_PROMPT_TEXT, state->prompt.c_str());
      SendDlgItemMessageW(dialog, TOLVARU_IDC_PROMPT_EDIT, EM_SETLIMITTEXT, 0, 0);  // no limit
      // Without its tooltip the entry box still takes the answer.
      static_cast<void>(state->cues.create(dialog, state->instance,
                                           {GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT)}));
      return TRUE;  // focus to the entry box, the first tab stop
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == TOLVARU_IDC_PROMPT_EDIT && HIWORD(wParam) == EN_CHANGE) {
        auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        state->cues.update(reinterpret_cast<HWND>(lParam));
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        // The text is taken now, while the entry box exists; once DialogBoxParamW returns, the
        // controls are gone and the state alone holds it.
        state->answer = windowText(GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

BOOL CALLBACK endOwnedDialog(HWND window, LPARAM owner) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // Message boxes share the dialog class #32770, so they are ended too. Windows of other classes
  // that the owner has, such as a chart, are left alone.
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) &&
      std::wstring_view(name) == L"#32770") {
    EndDialog(window, IDCANCEL);
  }
  return TRUE;
}

}  // namespace

std::optional<std::wstring> runPrompt(HINSTANCE instance, HWND owner, const std::wstring& prompt) {
  PromptState state{instance, prompt, {}, {}};
  const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(TOLVARU_IDD_PROMPT), owner,
                                         promptProc, reinterpret_cast<LPARAM>(&state));
  // A dialog that could not be made gives -1 or 0 and so counts as cancelled. An empty entry
  // confirmed with OK is still an answer: an empty string, not nullopt.
  if (result != IDOK) return std::nullopt;
  return state.answer;
}

void cancelOwnedDialogs(HWND owner) {
  // The enumeration covers the calling thread's windows, so this has to run on the thread that
  // opened the dialogs.
  EnumThreadWindows(GetCurrentThreadId(), endOwnedDialog, reinterpret_cast<LPARAM>(owner));
}

}  // namespace tolvaru::win32
