/*
 * Runs the hydrograph window: the chart, the trial panel that can stand beside it, and the keys,
 * pointer and accessible texts for both. List changes, the panel's callback and cursor moves lead
 * to refresh(), which renews the description and invalidates the window; WM_PAINT then draws the
 * chart and keeps its layout in shown_ for the pointer. Keys arrive by two ways, translate() from
 * the message loop and WM_KEYDOWN, and both use react(), which moves the focus between chart and
 * controls. Once constructed, the window has both trialPanel_ and trialButton_ or neither, and the
 * chart works without them.
 */
#include "platform/win32/hydrograph_window.h"

#include "platform/win32/win32_figure.h"
#include "platform/win32/win32_view_keys.h"

#include "platform/win32/gdi_chart_painter.h"
#include "platform/win32/trial_panel.h"
#include "platform/win32/win32_bitmap_format.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_context_menu.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_proc.h"
#include "results/chart_drawing.h"
#include "results/hydrograph.h"
#include "runtime/captions.h"
#include "runtime/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvaru::win32 {
namespace {

// WS_CLIPCHILDREN keeps the window's own painting off the trial controls, which are its children.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kFontPoints = 9;
// Comes in WM_COMMAND beside the ids of the panel's controls and the menu's commands, so it must
// differ from theirs.
constexpr UINT kTrialButtonId = 0x70FF;

// Undoes toColorRef(): COLORREF 0x00D77800, with blue in the highest colour byte, becomes
// 0x0078D7.
std::uint32_t fromColorRef(COLORREF colour) {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

}  // namespace

HydrographWindow::HydrographWindow(ResultList& list, HWND owner, HINSTANCE instance,
                                   std::span<const std::string_view> inputLabels,
                                   TrialSource trialSource)
    : list_(list),
      inputLabels_(inputLabels),
      view_(inputLabels),
      trialSource_(std::move(trialSource)) {
  const std::wstring className = widen(kApplicationTitle) + L".Hydrograph";
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc =
      ownedWindowProc<HydrographWindow, &HydrographWindow::window_, &HydrographWindow::handle>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = className.c_str();
  if (!registerWindowClass(windowClass)) return;  // a second window reuses it
  const UINT dpi = windowDpi(owner);
  // With owner given, the window stays above the main window, is hidden when that is minimised,
  // and is destroyed with it.
  window_ = CreateWindowExW(0, className.c_str(), widen(kHydrographTitle).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, scaled(640, dpi), scaled(420, dpi), owner,
                            nullptr, instance, this);
  if (window_ == nullptr) return;
  // Take the owner's icons for the title bar and taskbar.
  for (WPARAM which : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    SendMessageW(window_, WM_SETICON, which, SendMessageW(owner, WM_GETICON, which, 0));
  }
  accelerators_ = commandAccelerators(CommandMenu::chart);
  // The trial panel and its button; without them the chart goes on, its
  // "Deneme" greyed.
  trialPanel_ = std::make_unique<TrialPanel>(
      window_, instance, [this] { refresh(); },
      [this](const TrialEditor& trial) { trial.copyToFields(trialSource_); });
  // The button takes its words from the menu's own entry, so kTrialCaption must stay in the chart
  // menu.
  const Command* trialCommand = findCommand(CommandMenu::chart, kTrialCaption);
  // BS_PUSHLIKE makes a check box that looks like a button and stays down while checked. It has no
  // size until placeTrialControls().
  trialButton_ = CreateWindowExW(
      0, L"BUTTON", widen(menuText(*trialCommand)).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 0, 0, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTrialButtonId)), instance, nullptr);
  // Both or neither: the key handling and the menu test one or the other to learn whether a trial
  // can be shown.
  if (!trialPanel_->created() || trialButton_ == nullptr) {
    trialPanel_.reset();
    if (trialButton_ != nullptr) DestroyWindow(trialButton_);
    trialButton_ = nullptr;
  }
  placeTrialControls();
  // Last, after each early return, so the list never calls a window that could not be made.
  list_.addObserver(this);
}

CommandContext HydrographWindow::chartContext() const {
  CommandContext context{list_, std::nullopt};
  context.trialPanel = trialPanel_ != nullptr;
  return context;
}

// The panel goes first, as refresh() builds the description from its trial while it shows.
void HydrographWindow::rowsCleared() {
  if (trialPanel_) trialPanel_->listCleared(trialSource_);
  refresh();
}

// The window is destroyed in the body, while the members handle() uses still exist.
HydrographWindow::~HydrographWindow() {
  list_.removeObserver(this);
  destroyOwnedWindow(window_);
}

void HydrographWindow::show() {
  // A hidden window is not refreshed as rows arrive, so its texts may be old by now.
  refresh();
  ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNORMAL : SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

void HydrographWindow::rowsPublished(std::size_t, std::size_t) {
  if (IsWindowVisible(window_)) refresh();
}

void HydrographWindow::refresh() {
  // The window's name for screen readers, and its summary or the readout
  // of the month chosen.
  view_.forget(list_.rows(), shownTrial());
  accessible_.set(window_, PROPID_ACC_NAME, kHydrographName);
  const std::string point = decimalSeparator();
  const std::string group = groupSeparator();
  accessible_.set(window_, PROPID_ACC_DESCRIPTION,
                  view_.description(list_.rows(), ChartNumbers{point, group}, shownTrial()));
  InvalidateRect(window_, nullptr, FALSE);
}

// Unlike refresh(), tells screen readers that the description changed, so they can speak when the
// month changes and stay quiet as rows arrive. The event follows the refresh because they ask for
// the text on hearing it.
void HydrographWindow::cursorMoved() {
  refresh();
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

bool HydrographWindow::translate(MSG& message) {
  if (window_ == nullptr) return false;
  // The shortcuts work while the chart itself has the focus; in a trial box the same keys stay
  // with the box.
  if (message.hwnd == window_ && accelerators_.get() != nullptr &&
      TranslateAcceleratorW(window_, accelerators_.get(), &message) != 0) {
    return true;
  }
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  // What a dialog does with the keys of its controls: Alt and a button's
  // letter presses it; Tab, Shift+Tab and Esc as the chart view says.
  if (message.message == WM_SYSCHAR) return IsDialogMessageW(window_, &message) != FALSE;
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam != VK_TAB && message.wParam != VK_ESCAPE) return false;
  return react(message.wParam, message.hwnd);
}

// Hands a key pressed in the window `at` to the view and does what it answers. The return value
// says whether the key is used up; if not, the caller passes it on.
bool HydrographWindow::react(WPARAM key, HWND at) {
  const ChartKeyPress press{viewKey(key), GetKeyState(VK_SHIFT) < 0, stopOf(at)};
  const ChartReaction reaction = view_.press(
      press, list_.rows(), shownTrial(), trialButton_ != nullptr, trialShown(),
      [this](const ChartStop& stop) {
        // Tells the view which stops can take the focus now: the boxes of a hidden panel fail
        // IsWindowVisible, a greyed control IsWindowEnabled.
        HWND control = stopWindow(stop);
        return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
      });
  switch (reaction.action) {
    case ViewAction::none: break;
    case ViewAction::monthMoved: cursorMoved(); break;
    case ViewAction::focus:
      if (HWND next = stopWindow(reaction.focus)) {
        SetFocus(next);
        if (next != window_) SendMessageW(next, EM_SETSEL, 0, -1);  // an edit's text, as dialogs do
      }
      break;
    case ViewAction::close: ShowWindow(window_, SW_HIDE); break;
  }
  return reaction.taken;
}

// Finds the stop by trying each one's window. The order is asked for with the panel whenever it
// exists, shown or not; a window not in that order gives a default ChartStop.
ChartStop HydrographWindow::stopOf(HWND control) const {
  for (const ChartStop& stop : chartTabOrder(trialButton_ != nullptr, trialPanel_ != nullptr)) {
    if (stopWindow(stop) == control) return stop;
  }
  return ChartStop{};
}

HWND HydrographWindow::stopWindow(const ChartStop& stop) const {
  switch (stop.kind) {
    case ChartStopKind::chart: return window_;
    case ChartStopKind::trialBox:
      if (!trialPanel_) return nullptr;
      // Boxes 0 to kInputCount - 1 are the inputs; the next index, kInputCount, is the months box.
      return stop.box < kInputCount ? trialPanel_->edit(stop.box) : trialPanel_->monthsEdit();
    case ChartStopKind::copyToFields: return trialPanel_ ? trialPanel_->copyButton() : nullptr;
    case ChartStopKind::holdAxis: return trialPanel_ ? trialPanel_->holdAxisCheck() : nullptr;
    case ChartStopKind::trialButton: return trialButton_;
  }
  return nullptr;
}

void HydrographWindow::runCommand(const Command& command) {
  const std::optional<ChartEffect> effect = performChartCommand(command, chartContext());
  if (!effect) return;
  std::visit(Overloaded{[this](const effect::Copy& copy) {
                          placeOnClipboard(window_, copy.items, [this] { return figure(); });
                        },
                        [this](const effect::ToggleTrial&) { toggleTrial(); }},
             *effect);
}

void HydrographWindow::copyPicture() {
  placeOnClipboard(window_, {ClipboardItem{ClipboardFormat::figure, {}}},
                   [this] { return figure(); });
}

ClipboardPicture HydrographWindow::figure() const {
  // Shaped as the window shows the chart, drawn for a report.
  RECT client;
  GetClientRect(window_, &client);
  // The figure takes the chart's part of the window without the panel, in standard pixels: a chart
  // 900 by 600 at 144 dpi, scale 1.5, is asked for as 600 by 400.
  const double screenScale = static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI;
  const FigureSize size =
      figureSize(chartWidth(client.right) / screenScale, client.bottom / screenScale);
  return drawnFigure(
      window_, size, [this, &size](HDC dc) { paintFigure(dc, size); }, kHydrographTitle,
      kHydrographName);
}

// Gives drawFigure no cursor month, and leaves shown_ alone, so copying does not disturb the
// pointer's reading of the screen.
void HydrographWindow::paintFigure(HDC dc, const FigureSize& size) const {
  // The window's font, at the figure's size.
  GdiChartPainter painter(dc, font_.get());
  drawFigure(painter, size, list_.rows(), systemNumberFormat(), inputLabels_, shownTrial());
}

ChartColours HydrographWindow::screenColours() {
  return ChartColours{fromColorRef(GetSysColor(COLOR_WINDOW)),
                      fromColorRef(GetSysColor(COLOR_WINDOWTEXT))};
}

ChartLayout HydrographWindow::paint(HDC dc, int width, int height, HFONT font,
                                    const ChartColours& colours, double scale,
                                    std::int64_t cursorMonth) const {
  GdiChartPainter painter(dc, font);
  const std::string point = decimalSeparator();
  const std::string group = groupSeparator();
  ChartLayout layout =
      drawHydrograph(painter, list_.rows(), width, height, colours, ChartNumbers{point, group},
                     inputLabels_, scale, cursorMonth, shownTrial());
  // The caller keeps this layout in shown_ after the paint, so code that reads shown_ must not
  // expect any series in it.
  layout.series.clear();
  return layout;
}

LRESULT HydrographWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      dpi_ = windowDpi(window_);
      font_ = createMessageFont(kFontPoints, dpi_);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.get());  // the font it draws with
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      // The old font goes with this assignment, so placeTrialControls() must follow at once and
      // give the controls the new one. Both precede SetWindowPos, whose WM_GETMINMAXINFO and
      // WM_SIZE use dpi_.
      font_ = createMessageFont(kFontPoints, dpi_);
      placeTrialControls();
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The smallest size at which the chart's texts do not overlap and,
      // while it shows, the whole panel beside it.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const PanelExtent panel = panelExtent();
      const ViewSize least = leastViewSize(static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI,
                                           trialShown() ? &panel : nullptr);
      const RECT frame = windowRectForClient(least.width, least.height, kWindowStyle, 0, dpi_);
      limits->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_SIZE:
      placeTrialControls();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      RECT client;
      GetClientRect(window_, &client);
      const double scale = static_cast<double>(dpi_) / USER_DEFAULT_SCREEN_DPI;
      const int width = chartWidth(client.right);
      // Nothing else would paint this strip, as WM_ERASEBKGND claims the background is done.
      if (width < client.right) {  // the panel's ground, behind its controls
        const RECT panel{width, 0, client.right, client.bottom};
        FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNFACE));
      }
      {
        // Drawn off screen first, so resizing does not flicker; without
        // memory for that, straight on the screen.
        const MemoryDc memory(dc);
        // Only the bitmap is held to at least one pixel each way; the chart keeps its true size.
        const GdiObject<HBITMAP> bitmap(
            memory.get() == nullptr ? nullptr
                                    : CreateCompatibleBitmap(dc, std::max<int>(width, 1),
                                                             std::max<int>(client.bottom, 1)));
        if (bitmap.get() != nullptr) {
          const Selection target(memory.get(), bitmap.get());
          shown_ = paint(memory.get(), width, client.bottom, font_.get(), screenColours(), scale,
                         view_.month());
          BitBlt(dc, 0, 0, width, client.bottom, memory.get(), 0, 0, SRCCOPY);
        } else {
          shown_ =
              paint(dc, width, client.bottom, font_.get(), screenColours(), scale, view_.month());
        }
      }
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      if (react(wParam, window_)) return 0;
      {
        // The program's loop translates the chart's shortcuts before a key
        // gets here; a dialog's own loop (a prompt, a question) does not.
        MSG key{window_, WM_KEYDOWN, wParam, lParam, 0, {}};
        if (translate(key)) return 0;
      }
      break;
    case WM_MOUSEMOVE: {
      // The month under the pointer, none off the plot; told when it leaves.
      TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window_, 0};
      TrackMouseEvent(&leave);
      const double x = static_cast<short>(LOWORD(lParam));
      const double y = static_cast<short>(HIWORD(lParam));
      if (view_.point(shown_, list_.rows(), x, y, shownTrial())) cursorMoved();
      return 0;
    }
    case WM_MOUSELEAVE:
      if (view_.leave()) cursorMoved();
      return 0;
    case WM_COMMAND:  // the trial's controls, then the chart's shortcuts
      if (LOWORD(wParam) == kTrialButtonId && HIWORD(wParam) == BN_CLICKED) {
        const bool checked = SendMessageW(trialButton_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // The check box has already flipped itself on the click, so the panel follows it: hidden
        // and now checked means show. If they agree there is nothing to do; BM_SETCHECK in
        // toggleTrial() sends no click back.
        if (checked != trialShown()) toggleTrial();
        return 0;
      }
      // lParam is a control's handle, and 0 for a menu choice or shortcut; only controls are
      // offered to the panel.
      if (trialPanel_ && lParam != 0 && trialPanel_->command(wParam, lParam)) return 0;
      if (const Command* command = commandOf(CommandMenu::chart, LOWORD(wParam))) {
        runCommand(*command);
      }
      return 0;
    case WM_NOTIFY: {
      LRESULT result = 0;
      // The panel's answer is returned to the control, as some notifications read it.
      if (trialPanel_ && trialPanel_->notify(lParam, &result)) return result;
      break;
    }
    case WM_CLOSE: ShowWindow(window_, SW_HIDE); return 0;  // opens again as it was
    // lParam is -1 when the menu is asked for from the keyboard, so the place is left to
    // contextMenuPoint, which has the window to go by.
    case WM_CONTEXTMENU:
      if (const Command* command = chooseCommand(CommandMenu::chart, chartContext(),
                                                 contextMenuPoint(window_, lParam), window_)) {
        runCommand(*command);
      }
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tolvaru::win32
