// The form's layout at a DPI: control boxes, fonts, icons and window size.
#include "platform/win32/results_list_view.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_icons.h"
#include "runtime/control_box.h"

namespace tolvaru::win32 {
namespace {

// The window's default font, as the classic form runtime had it.
constexpr char kStandardFace[] = "MS Sans Serif";
constexpr double kStandardPoints = 8.0;

int toPixels(int twips, UINT dpi) { return twipsToPixels(twips, static_cast<int>(dpi)); }

}  // namespace

void Win32Form::applyDpi(UINT dpi) {
  dpi_ = dpi;
  std::array<GdiObject<HFONT>, 4> fonts;
  fonts[static_cast<std::size_t>(FontRole::standard)] =
      createFont(systemFace(kStandardFace), kStandardPoints, FW_NORMAL, false, false, dpi);
  for (const FontEntry& font : table_.fonts) {
    if (font.face.empty()) continue;
    fonts[static_cast<std::size_t>(font.role)] = createFont(
        systemFace(font.face), font.points, font.weight, font.italic, font.underline, dpi);
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    HFONT font = fonts[static_cast<std::size_t>(c.font)].get();
    if (font == nullptr) font = fonts[static_cast<std::size_t>(FontRole::standard)].get();
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const PixelBox box = controlBox(table_, i, static_cast<int>(dpi));
    SetWindowPos(controls_[i], nullptr, box.left, box.top, box.width(), box.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  fonts_ = std::move(fonts);  // the old fonts go once no control uses them
  for (const auto& view : views_) {
    if (view) view->fitColumn();  // the rows' width in the new font
  }
  updateIcons(dpi);
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Form::updateIcons(UINT dpi) {
  const int small = metricForDpi(SM_CXSMICON, dpi);
  const int big = metricForDpi(SM_CXICON, dpi);
  IconHandle smallIcon = iconFromPixels(scaleByArea(picture_, small, small));
  IconHandle bigIcon = iconFromPixels(scaleByArea(picture_, big, big));
  if (smallIcon.get() == nullptr || bigIcon.get() == nullptr) return;  // keep the class icon
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
  smallIcon_ = std::move(smallIcon);
  bigIcon_ = std::move(bigIcon);
}

void Win32Form::sizeForDpi(UINT dpi, const RECT* suggested) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  const int width = toPixels(table_.clientWidth, dpi);
  const int height = toPixels(table_.clientHeight, dpi);
  const RECT frame = windowRectForClient(width, height, style, exStyle, dpi);
  RECT at;
  if (suggested != nullptr) {
    at = *suggested;
  } else {
    GetWindowRect(window_, &at);
  }
  SetWindowPos(window_, nullptr, at.left, at.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame the system draws may differ from the one it computed for this
  // DPI: correct by what the client area came out as.
  RECT client;
  RECT outer;
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  if (client.right != width || client.bottom != height) {
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                 outer.bottom - outer.top + height - client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
}

}  // namespace tolvaru::win32
