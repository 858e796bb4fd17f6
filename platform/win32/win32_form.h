#pragma once

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_field_cues.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_modal_keys.h"
#include "platform/win32/win32_text.h"
#include "results/commands.h"
#include "results/form_lists.h"
#include "results/handler_runs.h"
#include "runtime/form_host.h"
#include "runtime/form_table.h"
#include "runtime/image_scale.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tolvaru::win32 {

// Control identifiers: the control's index in the layout table plus this.
inline constexpr int kFirstControlId = 1000;

class ComponentsWindow;
class HydrographWindow;
class ResultsListView;
class WorkedMonthWindow;

// A form built from its layout table as real Win32 controls: STATIC, EDIT
// and BUTTON children of one top-level window, and for each results list a
// one-column owner-data list view; laid out at the window's DPI and laid out
// again when the DPI changes. The form owns the results; the list views and
// the hydrograph show them.
class Win32Form final : public FormHost {
 public:
  Win32Form(const FormTable& table, HINSTANCE instance);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  // False when Windows could not make the window, its class or one of its controls.
  bool created() const { return window_ != nullptr; }
  // Runs the load step, shows the window and puts the focus on the first control.
  void start(int showCommand);
  HWND window() const { return window_; }
  HWND control(std::string_view name) const;
  UINT dpi() const { return dpi_; }

  // Handles keyboard navigation and the menus' shortcuts for a message taken
  // from the queue; returns true when the message needs no further dispatch.
  bool translate(MSG& message);
  // The note a field shows while its text is not read whole; empty otherwise.
  std::string cueOf(std::string_view control) const;
  HWND tooltip() const { return cues_.tooltip(); }
  // The results list's context menu as it would open now.
  [[nodiscard]] MenuHandle listMenu(HWND list) const;
  // "Hidrografı göster": opens the hydrograph window, or raises it.
  void showHydrograph(HWND list);
  HydrographWindow* hydrograph() const { return hydrograph_.get(); }
  // "Ayın hesabını göster": opens the worked month of the list's selected row.
  void showWorkedMonth(HWND list, const effect::OpenWorkedMonth& month);
  WorkedMonthWindow* workedMonth() const { return workedMonth_.get(); }
  // "Bileşenleri göster": opens the components of the list's selected row's run.
  void showComponents(HWND list, const effect::OpenComponents& components);
  ComponentsWindow* components() const { return components_.get(); }
  // Where a window of the form registers its keys, for every message loop.
  ModalKeys* keys() const { return keys_.get(); }

  std::string controlText(std::string_view control) const override;
  void setControlText(std::string_view control, std::string_view text) override;
  ResultList& resultList(std::string_view list) override { return lists_.named(list); }
  std::string promptText(std::string_view prompt) override;
  void showMessage(std::string_view message) override;
  bool confirm(std::string_view question) override;
  ClipboardCells clipboardCells() override;
  NumberFormat numberFormat() const override;
  void endProgram() override;
  bool closed() const override { return runs_.closed(); }

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  // False when Windows could not make one of them.
  bool createControls();
  void applyDpi(UINT dpi);
  // Title bar and taskbar icons resampled from the picture for `dpi`.
  void updateIcons(UINT dpi);
  // Sizes the window so that its client area is the form's at `dpi`.
  void sizeForDpi(UINT dpi, const RECT* suggested);
  void close();
  void onCommand(int id, int code);
  int indexOf(HWND control) const;
  ResultsListView* viewOf(HWND list) const;
  CommandContext commandContext(HWND list) const;
  void showListMenu(HWND list, LPARAM position);
  // Runs a command of the list's menu and does what it returns.
  void runCommand(HWND list, const Command& command);
  // A question with Tamam and İptal, İptal the default: true for Tamam.
  bool ask(std::string_view question);
  // Runs a handler of the form as a press of its button does.
  void runHandler(Handler handler);

  const FormTable& table_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<HWND> controls_;  // in table order
  FormLists lists_;
  ClipboardOwner clipboard_;  // the list's copies
  HandlerRuns runs_{lists_};
  std::vector<std::unique_ptr<ResultsListView>> views_;  // by control index: the lists' views
  std::array<GdiObject<HFONT>, 4> fonts_;                // by FontRole
  // The control that had the focus when the window was deactivated or a
  // dialog opened, to be given the focus back.
  HWND savedFocus_ = nullptr;
  Pixels picture_;  // the window's picture, as the resource holds it
  IconHandle smallIcon_;
  IconHandle bigIcon_;
  FieldCues cues_;  // the fields' notes, tooltip and tint
  AcceleratorHandle listAccelerators_;
  std::unique_ptr<HydrographWindow> hydrograph_;
  std::unique_ptr<WorkedMonthWindow> workedMonth_;  // one per form, reused
  std::unique_ptr<ComponentsWindow> components_;    // one per form, reused
  // The chart's and the worked month's keys, in every loop; gone before they are.
  std::unique_ptr<ModalKeys> keys_;
};

// Delivers messages until the program ends; returns its exit code.
int runMessageLoop(Win32Form& form);

}  // namespace tolvaru::win32
