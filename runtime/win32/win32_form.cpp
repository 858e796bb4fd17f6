/*
 * Turns a form table into a native window with its controls and answers their messages. The lists
 * of controls, rows and notes run parallel to the table's controls, so one index finds an entry's
 * handle, rows and note. A button click runs its handler on the window's own thread; rows the
 * handler appends reach the list view only when publishLines runs, before a prompt or message and
 * after the handler returns. Positions are kept in twips and turned into pixels again, with new
 * fonts and icons, whenever the DPI changes. Closing sets a flag first, so a run still in progress
 * can stop.
 */
#include "runtime/win32/win32_form.h"

#include "results/table_text.h"
#include "runtime/captions.h"
#include "runtime/field_cue.h"
#include "runtime/win32/hydrograph_window.h"
#include "runtime/win32/resource_ids.h"
#include "runtime/win32/win32_util.h"

#include <initguid.h>  // defines the oleacc GUIDs used here
#include <oleacc.h>

#include <algorithm>
#include <cmath>

namespace tolvaru::win32 {
namespace {

constexpr BYTE kTurkishCharset = 162;
constexpr COLORREF kCueTint = RGB(255, 236, 179);  // a light amber

// The window's default font, as the classic form runtime had it.
constexpr char kStandardFace[] = "MS Sans Serif";
constexpr double kStandardPoints = 8.0;

int toPixels(int twips, UINT dpi) { return twipsToPixels(twips, static_cast<int>(dpi)); }

// Functions of Windows 10 and later, looked up so the program still starts on
// older systems, where it falls back to the system DPI.
UINT windowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up on the first call and kept; a null result is kept as well, so later calls go
  // straight to the fallback.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  // Without a window there is no monitor to ask about. The constructor relies on this: it passes
  // null to get the system DPI before its window exists.
  if (getDpiForWindow != nullptr && window != nullptr) return getDpiForWindow(window);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// Grows a client size to the outer size that the styles need. The rectangle starts at the origin
// and the frame is added around it, so left and top may come back negative; callers use only the
// differences between the edges.
RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  RECT rect{0, 0, width, height};
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return rect;
}

}  // namespace

std::wstring systemFace(std::string_view face) {
  // "MS Sans Serif" is a bitmap font with a few fixed sizes, scaled blockily
  // above 96 DPI; its TrueType successor has the same metrics.
  if (face == "MS Sans Serif") return L"Microsoft Sans Serif";
  return widen(face);
}

namespace {

HFONT createFont(const std::wstring& face, double points, int weight, bool italic, bool underline,
                 UINT dpi) {
  // Point sizes here are multiples of a quarter point.
  const int quarterPoints = static_cast<int>(std::lround(points * 4));
  // A negative height asks for the character height without internal leading, which is what a
  // point size means. 8 points at 96 DPI: quarterPoints is 32, and 32 * 96 / 288 = 10.67 rounds to
  // 11 pixels.
  return CreateFontW(-MulDiv(quarterPoints, static_cast<int>(dpi), 72 * 4), 0, 0, 0, weight, italic,
                     underline, FALSE, kTurkishCharset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// The pixels of an icon's colour image, top row first, fully opaque.
Pixels iconPixels(HICON icon) {
  Pixels out;
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return out;
  BITMAP bitmap{};
  // An icon without a colour bitmap leaves the result empty.
  if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
    BITMAPINFO format = topDownArgbFormat(bitmap.bmWidth, bitmap.bmHeight);
    out.width = bitmap.bmWidth;
    out.height = bitmap.bmHeight;
    out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(out.height), out.argb.data(), &format,
                  DIB_RGB_COLORS) == 0) {
      // A failed read drops the size along with the pixels, so the two never disagree.
      out = {};
    }
    ReleaseDC(nullptr, screen);
    // The top byte may come back as zero for an image without alpha, which would read as
    // transparent: 0x00123456 becomes 0xFF123456.
    for (std::uint32_t& pixel : out.argb) pixel |= 0xFF000000u;
  }
  // GetIconInfo creates both bitmaps for its caller, so they have to be deleted here, whether or
  // not the pixels could be read.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return out;
}

// The caller owns the icon and must end it with DestroyIcon. Null means an empty image or a failed
// creation.
HICON iconFromPixels(const Pixels& image) {
  if (image.argb.empty()) return nullptr;
  BITMAPINFO format = topDownArgbFormat(image.width, image.height);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  std::copy(image.argb.begin(), image.argb.end(), static_cast<std::uint32_t*>(bits));
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies the two bitmaps, so these go whether or not it succeeded.
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

int metricForDpi(int metric, UINT dpi) {
  using GetMetricsForDpiFn = int(WINAPI*)(int, UINT);
  static const auto getMetricsForDpi = reinterpret_cast<GetMetricsForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (getMetricsForDpi != nullptr) return getMetricsForDpi(metric, dpi);
  return MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One place more than the length, for the terminator that GetWindowTextW writes: five characters
  // need a buffer of six, and copied is then 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  // The length asked for beforehand may be larger than what was copied, so the count of copied
  // characters decides. This also drops the terminator, and a failed call gives an empty text.
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

// Replaces the clipboard's content with the text. When another program holds the clipboard open,
// nothing happens and its content stays.
void copyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  // Emptying also makes the owner window the clipboard's owner, so it has to come before
  // SetClipboardData.
  EmptyClipboard();
  // The terminator is part of CF_UNICODETEXT: three characters need (3 + 1) * 2 = 8 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(target));
      GlobalUnlock(memory);
      // Once accepted, the memory belongs to the system and must not be freed here; only a refused
      // block is still ours.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// The row a list view shows selected, or -1.
int selectedRow(HWND list) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

// Carries the question into the prompt dialog and the answer out. It lives on the stack of
// promptText, which outlasts the modal dialog.
struct PromptState {
  std::wstring prompt;
  std::wstring answer;
};

// Returns TRUE for the messages it has dealt with and FALSE to leave the rest to the dialog
// manager.
INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Kept with the dialog because only this message brings the pointer; the OK branch reads it
      // back from here.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<PromptState*>(lParam);
      SetWindowTextW(dialog, widen(kApplicationTitle).c_str());
      SetDlgItemTextW(dialog, IDOK, widen(kOkCaption).c_str());
      SetDlgItemTextW(dialog, IDCANCEL, widen(kCancelCaption).c_str());
      SetDlgItemTextW(dialog, TOLVARU_IDC_PROMPT_TEXT, state->prompt.c_str());
      SendDlgItemMessageW(dialog, TOLVARU_IDC_PROMPT_EDIT, EM_SETLIMITTEXT, 0, 0);  // no limit
      return TRUE;  // focus to the entry box, the first tab stop
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        // Taken while the edit control still exists; by the time DialogBoxParamW returns, the
        // dialog and its controls are gone.
        state->answer = windowText(GetDlgItem(dialog, TOLVARU_IDC_PROMPT_EDIT));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Esc comes here too, since the dialog manager sends it as IDCANCEL. The answer stays empty.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

// Converts in two passes, the first only to learn the length. Empty input returns early because
// the conversion call treats a size of 0 as an error. With the size given, the view needs no
// terminator and none is counted: "ş" goes in as two bytes and comes out as one unit.
std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

// The reverse of widen, by the same two passes. The result may be longer than the input: one "ş"
// becomes two bytes, and a surrogate pair becomes four.
std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

// The order matters: the controls need their parent window, and applyDpi at the end needs both the
// controls and the picture the icons are scaled from. The window stays hidden until start.
Win32Form::Win32Form(const FormTable& table, HINSTANCE instance)
    : table_(table), instance_(instance) {
  const std::wstring className = widen(kApplicationTitle) + L"." + widen(table_.name);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(TOLVARU_IDI_APP));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A class takes a system colour in place of a brush as the colour's index plus one; there is no
  // brush object to delete.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);  // a second form of the same name reuses the class

  // WS_CLIPCHILDREN keeps the window's background from being painted over the controls.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const UINT systemDpi = windowDpi(nullptr);
  const RECT frame =
      windowRectForClient(toPixels(table_.clientWidth, systemDpi),
                          toPixels(table_.clientHeight, systemDpi), style, 0, systemDpi);
  // The form passes itself as the creation parameter, so that messages sent during this call can
  // already reach it; windowProc fills window_ before this assignment does.
  window_ = CreateWindowExW(0, className.c_str(), widen(table_.caption).c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance_, this);
  createControls();
  // The picture at its own size (100 × 101), not the system's icon size.
  auto* picture = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(TOLVARU_IDI_APP), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  // The pixels are copied out and kept, so the loaded icon can go at once while updateIcons can
  // scale the picture again for each new DPI.
  picture_ = iconPixels(picture);
  if (picture != nullptr) DestroyIcon(picture);
  // The window was sized for the system's DPI; its own monitor may have another.
  const UINT dpi = windowDpi(window_);
  if (dpi != systemDpi) sizeForDpi(dpi, nullptr);
  applyDpi(dpi);
}

// Both icons are made before either is used, so the window gets a matching pair or keeps what it
// has.
void Win32Form::updateIcons(UINT dpi) {
  const int small = metricForDpi(SM_CXSMICON, dpi);
  const int big = metricForDpi(SM_CXICON, dpi);
  HICON smallIcon = iconFromPixels(scaleByArea(picture_, small, small));
  HICON bigIcon = iconFromPixels(scaleByArea(picture_, big, big));
  if (smallIcon == nullptr || bigIcon == nullptr) {  // keep the class icon
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    return;
  }
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  // WM_SETICON does not hand over ownership, so the form deletes the previous pair itself, and
  // only after the window has stopped using it.
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  smallIcon_ = smallIcon;
  bigIcon_ = bigIcon;
}

// Sizes the window so that its client area has the table's size at this DPI. Of the suggested
// rectangle only the position is used, because the size is worked out here; with null the window
// stays where it is.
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
  // A client rectangle starts at 0, so its right and bottom are its size. With 600 pixels wanted,
  // 596 found and an outer width of 612, the new outer width is 612 + 600 - 596 = 616.
  if (client.right != width || client.bottom != height) {
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                 outer.bottom - outer.top + height - client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
}

Win32Form::~Win32Form() {
  // After close or endProgram the window is gone already, and this part is skipped.
  if (window_ != nullptr && IsWindow(window_)) {
    // Unlinks the form first, so that the messages DestroyWindow sends are not handled by an
    // object already being torn down.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  // The fonts go after the window, since its controls draw with them and do not own them.
  for (HFONT font : fonts_) {
    if (font != nullptr) DeleteObject(font);
  }
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (cueBrush_ != nullptr) DeleteObject(cueBrush_);
  if (accessibleProperties_ != nullptr)
    static_cast<IAccPropServices*>(accessibleProperties_)->Release();
}

std::string Win32Form::cueOf(std::string_view control) const {
  const std::size_t index = controlIndex(table_, control);
  // An index past the end, as for a name the table does not have, gives an empty note.
  return index < cues_.size() ? cues_[index] : std::string();
}

// Creates the controls without size or place, which applyDpi gives them later, then arranges the
// labels, adds the tooltips and names the lists.
void Win32Form::createControls() {
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (c.kind) {
      case ControlKind::label:
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;  // one line, cut at the box like a caption
        break;
      case ControlKind::textBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case ControlKind::listBox:
        // Looks like a list box: one column, no header, one selected row.
        windowClass = WC_LISTVIEWW;
        // With LVS_OWNERDATA the list stores no text: it knows only the number of rows and asks
        // for each visible one, which fillRowText answers from rows_. LVS_SHOWSELALWAYS keeps the
        // selected row marked when the focus is elsewhere.
        style |= WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                 LVS_SHOWSELALWAYS;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    }
    // The id carries the index: control 3 gets kFirstControlId + 3, and onCommand subtracts the
    // base again.
    const auto id = static_cast<INT_PTR>(kFirstControlId + static_cast<int>(i));
    HWND control = CreateWindowExW(exStyle, windowClass, widen(c.caption).c_str(), style, 0, 0, 0,
                                   0, window_, reinterpret_cast<HMENU>(id), instance_, nullptr);
    if (c.kind == ControlKind::textBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    // Every control gets a slot, null unless it is a list, so that rows_ keeps the same indexes as
    // controls_.
    rows_.push_back(nullptr);
    if (c.kind == ControlKind::listBox) {
      SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
      // A report view shows no rows without a column. Its width is set in publishLines, once there
      // is text to measure.
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
      rows_.back() = std::make_unique<FlowRows>(table_.rowText);
    }
    controls_.push_back(control);
  }
  // The other controls keep their creation order, which is the tab order.
  // A label that names a control lies just above it, where screen readers
  // look for an edit's or a list's name (its box is trimmed to end where the
  // control begins, so it never covers it); other labels lie beneath all.
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    if (table_.controls[i].kind != ControlKind::label) continue;
    const std::size_t named = labelledControl(table_, i);
    HWND after = HWND_BOTTOM;
    if (named != kNoControl) {
      // SetWindowPos places a window below the one it is given, so the label goes below whatever
      // now lies directly above the named control, and thus between the two. When nothing lies
      // above, the label goes to the top.
      HWND above = GetWindow(controls_[named], GW_HWNDPREV);
      after = above != nullptr ? above : HWND_TOP;
    }
    SetWindowPos(controls_[i], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Each field's tooltip shows its note while its text is not read whole.
  cues_.assign(controls_.size(), std::string());
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    if (table_.controls[i].kind != ControlKind::textBox) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId a window handle instead of a number, and TTF_SUBCLASS lets the
    // tooltip watch that field's mouse messages itself, so the message loop need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(controls_[i]);
    // The text is asked for when the tooltip is about to show, so it follows the current note
    // without the tool being updated.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // Names also as window text, for accessibility layers that read only that
  // (Wine's, for list views); a list view never shows its window text.
  for (std::size_t i = 0; i < table_.controls.size(); ++i) {
    const std::size_t label = labelOf(table_, i);
    if (label != kNoControl && table_.controls[i].kind == ControlKind::listBox) {
      SetWindowTextW(controls_[i], widen(table_.controls[label].caption).c_str());
    }
  }
}

// The box of a control in pixels of the form's client area. Only a label that names a control and
// overlaps it is trimmed; other boxes are used as the table gives them.
RECT Win32Form::controlRect(std::size_t index, UINT dpi) const {
  const auto box = [dpi](const ControlEntry& c) {
    const int left = toPixels(c.left, dpi);
    const int top = toPixels(c.top, dpi);
    return RECT{left, top, left + toPixels(c.width, dpi), top + toPixels(c.height, dpi)};
  };
  RECT rect = box(table_.controls[index]);
  const std::size_t named = labelledControl(table_, index);
  if (named == kNoControl) return rect;
  // Lying above the control it names, a label ends where that control begins.
  const RECT target = box(table_.controls[named]);
  RECT overlap;
  if (IntersectRect(&overlap, &rect, &target)) {
    // A label that starts left of its control is cut on the right: one from 8 to 108 beside a
    // field starting at 90 ends at 90. Otherwise, one that starts higher is cut at the bottom. A
    // label that starts neither left nor above keeps its whole box.
    if (target.left > rect.left) {
      rect.right = target.left;
    } else if (target.top > rect.top) {
      rect.bottom = target.top;
    }
  }
  return rect;
}

// Lays the form out for a DPI: new fonts, then each control's font and box, then the icons. It
// does not touch the window's own size, which is up to sizeForDpi.
void Win32Form::applyDpi(UINT dpi) {
  dpi_ = dpi;
  std::array<HFONT, 4> fonts{};
  fonts[static_cast<std::size_t>(FontRole::standard)] =
      createFont(systemFace(kStandardFace), kStandardPoints, FW_NORMAL, false, false, dpi);
  for (const FontEntry& font : table_.fonts) {
    // An entry without a face makes no font; controls with that role use the standard one below.
    if (font.face.empty()) continue;
    fonts[static_cast<std::size_t>(font.role)] = createFont(
        systemFace(font.face), font.points, font.weight, font.italic, font.underline, dpi);
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlEntry& c = table_.controls[i];
    HFONT font = fonts[static_cast<std::size_t>(c.font)];
    if (font == nullptr) font = fonts[static_cast<std::size_t>(FontRole::standard)];
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT rect = controlRect(i, dpi);
    SetWindowPos(controls_[i], nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The old fonts may go only now that each control has been given a new one, because WM_SETFONT
  // does not copy the font.
  for (HFONT old : fonts_) {
    if (old != nullptr) DeleteObject(old);
  }
  fonts_ = fonts;
  updateIcons(dpi);
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Form::start(int showCommand) {
  // The load handler runs while the window is still hidden, so the first painting already shows
  // what it filled in.
  if (table_.load != nullptr) table_.load(*this);
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  const std::size_t first = firstFocusControl(table_);
  if (first != kNoControl) SetFocus(controls_[first]);
}

HWND Win32Form::control(std::string_view name) const {
  const std::size_t index = controlIndex(table_, name);
  return index == kNoControl ? nullptr : controls_[index];
}

// Gives -1 for a window that is not one of the form's controls, so message handlers can ask about
// handles they do not know.
int Win32Form::indexOf(HWND control) const {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  return found == controls_.end() ? -1 : static_cast<int>(found - controls_.begin());
}

// True means the message is used up and must not be dispatched again.
bool Win32Form::translate(MSG& message) {
  // The high bit of GetKeyState tells that the key is down. Only a list takes Ctrl+C here; in an
  // edit field it goes on to the field's own copying.
  if (message.message == WM_KEYDOWN && message.wParam == 'C' &&
      (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    const int index = indexOf(message.hwnd);
    if (index >= 0 &&
        table_.controls[static_cast<std::size_t>(index)].kind == ControlKind::listBox) {
      copySelected(message.hwnd);
      return true;
    }
  }
  // Gives the window a dialog's keyboard handling, such as moving between the controls with Tab.
  return IsDialogMessageW(window_, &message) != FALSE;
}

std::string Win32Form::controlText(std::string_view name) const {
  HWND c = control(name);
  return c == nullptr ? std::string() : narrow(windowText(c));
}

void Win32Form::setControlText(std::string_view name, std::string_view text) {
  if (HWND c = control(name)) SetWindowTextW(c, widen(text).c_str());
}

// The id is simply the control's index, which spares appendFlow a search by name for every row.
FormHost::ListId Win32Form::listId(std::string_view list) const {
  return controlIndex(table_, list);
}

std::size_t Win32Form::listCount(std::string_view list) const {
  const std::size_t index = controlIndex(table_, list);
  return index < rows_.size() && rows_[index] ? rows_[index]->size() : 0;
}

// Only stores the row. The list view hears of it in publishLines, so a run can add many rows
// without a redraw for each. An id that does not belong to a list is ignored.
void Win32Form::appendFlow(ListId list, std::int64_t month, double reported) {
  if (list < rows_.size() && rows_[list]) rows_[list]->append(month, reported);
}

// Null for a window that is not a control of the form and for a control that is not a list. The
// rows stay owned by the form.
const FlowRows* Win32Form::rowsOf(HWND list) const {
  const int index = indexOf(list);
  return index < 0 ? nullptr : rows_[static_cast<std::size_t>(index)].get();
}

void Win32Form::publishLines() {
  if (hydrograph_ && IsWindowVisible(hydrograph_->window())) hydrograph_->refresh();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i]) continue;
    HWND list = controls_[i];
    const auto count = static_cast<WPARAM>(rows_[i]->size());
    // The list's own count serves as the mark of what was last published. When it matches, the
    // list is left alone, with its scroll position.
    if (static_cast<WPARAM>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) == count) continue;
    // The flags hold back the repainting and scrolling this message would cause; both follow
    // below, after the column has its width.
    SendMessageW(list, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    // The column is as wide as the widest row, in the list's own font.
    const std::wstring widest = widen(rows_[i]->widestText());
    HDC dc = GetDC(list);
    // A DC from GetDC does not carry the list's font, so it is selected for measuring, and the
    // previous one goes back before the DC is released.
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    // The room beside the text grows with the DPI: 12 pixels at 96, 18 at 144.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0,
                 MAKELPARAM(extent.cx + MulDiv(12, static_cast<int>(dpi_), 96), 0));
    // Brings the newest row into view. The check matters because count is unsigned, and 0 - 1
    // would wrap to a huge index.
    if (count > 0) SendMessageW(list, LVM_ENSUREVISIBLE, count - 1, FALSE);
    InvalidateRect(list, nullptr, TRUE);
    // Paints at once, without waiting for the message queue, so the rows are on the screen before
    // a prompt or message opens.
    UpdateWindow(list);
  }
}

// Answers the list view's request for one row, writing into the buffer the list supplies. A row
// that does not exist gives an empty text.
void Win32Form::fillRowText(NMLVDISPINFOW& request) const {
  if ((request.item.mask & LVIF_TEXT) == 0 || request.item.pszText == nullptr ||
      request.item.cchTextMax <= 0) {
    return;
  }
  const FlowRows* rows = rowsOf(request.hdr.hwndFrom);
  const auto row = static_cast<std::size_t>(request.item.iItem);
  std::wstring text;
  if (rows != nullptr && request.item.iItem >= 0 && row < rows->size()) {
    text = widen(rows->text(row));
  }
  // One place is kept for the terminator: a buffer of 260 takes at most 259 characters, and a
  // longer text is cut.
  const std::size_t room = static_cast<std::size_t>(request.item.cchTextMax) - 1;
  const std::size_t length = std::min(text.size(), room);
  std::copy_n(text.c_str(), length, request.item.pszText);
  request.item.pszText[length] = L'\0';
}

// Remembers which control has the focus while a modal dialog of the window
// is open, and puts the focus back there when it ends. The window's own
// activation restores the same control, whichever comes last.
class FocusKeeper {
 public:
  // The reference is to the form's savedFocus_, which WM_ACTIVATE also uses, so both restore the
  // same control. A focus outside the window leaves the earlier value as it was.
  FocusKeeper(HWND window, HWND& saved) : saved_(saved) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) saved_ = focus;
  }
  ~FocusKeeper() {
    // The control may be gone by now, when the form was closed while the dialog was open.
    if (saved_ != nullptr && IsWindow(saved_) && IsWindowEnabled(saved_)) SetFocus(saved_);
  }
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  HWND& saved_;
};

// Asks for one line of text and waits for it. Cancelling gives an empty string, just as OK on an
// empty box does, so the caller cannot tell the two apart.
std::string Win32Form::promptText(std::string_view prompt) {
  publishLines();
  // Declared before the dialog opens, so its destructor runs after the dialog has ended.
  const FocusKeeper focus(window_, savedFocus_);
  PromptState state{widen(prompt), {}};
  const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(TOLVARU_IDD_PROMPT), window_,
                                         promptProc, reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? narrow(state.answer) : std::string();
}

// Waits until the message is dismissed; like promptText, it first publishes the rows so the list
// is current behind it.
void Win32Form::showMessage(std::string_view message) {
  publishLines();
  const FocusKeeper focus(window_, savedFocus_);
  MessageBoxW(window_, widen(message).c_str(), widen(kApplicationTitle).c_str(),
              MB_OK | MB_ICONWARNING);
}

void Win32Form::endProgram() {
  // Set before the window goes, so that a handler still running can see that the program is
  // ending. Destroying the window then posts the quit message from WM_DESTROY.
  closed_ = true;
  DestroyWindow(window_);
}

void Win32Form::updateCue(std::size_t index) {
  std::string cue = fieldCue(controlText(table_.controls[index].name));
  // Runs on each change of the text, while the note changes far less often; an equal note needs no
  // repaint and no new description.
  if (cue == cues_[index]) return;
  cues_[index] = std::move(cue);
  // Repainting makes the field ask for its colours again through WM_CTLCOLOREDIT, which looks at
  // cues_; the new note must therefore be stored first.
  InvalidateRect(controls_[index], nullptr, TRUE);
  // Screen readers read the note as the field's description (Windows'
  // dynamic annotation; where it is missing, the tooltip and tint remain).
  if (accessibleProperties_ == nullptr) {
    // Created when a note first changes and kept until the destructor. If it fails, the pointer
    // stays null and the next change tries again.
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(&accessibleProperties_));
  }
  if (accessibleProperties_ != nullptr) {
    auto* properties = static_cast<IAccPropServices*>(accessibleProperties_);
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    // An empty note removes the annotation, so the field goes back to the description it has by
    // itself.
    if (cues_[index].empty()) {
      properties->ClearHwndProps(controls_[index], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 &description, 1);
    } else {
      properties->SetHwndPropStr(controls_[index], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 description, widen(cues_[index]).c_str());
    }
  }
}

void Win32Form::onCommand(int id, int code) {
  const int index = id - kFirstControlId;
  // Commands whose id lies outside the range of the form's controls are ignored.
  if (index < 0 || index >= static_cast<int>(controls_.size())) return;
  const ControlEntry& c = table_.controls[static_cast<std::size_t>(index)];
  // Comes from typing and from setControlText alike, so the note also follows texts that a handler
  // sets.
  if (code == EN_CHANGE && c.kind == ControlKind::textBox) {
    updateCue(static_cast<std::size_t>(index));
    return;
  }
  if (code != BN_CLICKED || c.kind != ControlKind::button) return;
  const Handler handler = clickHandler(table_, c.name);
  if (handler == nullptr) return;
  if (running_ || closed_) return;  // runs never nest: a press during a prompt does nothing
  running_ = true;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
  // The handler runs to its end inside this call. A prompt it opens has a message loop of its own,
  // so this window still gets messages meanwhile, and close may run before the handler returns.
  handler(*this);
  running_ = false;
  // The handler may have ended the program, or the user may have closed the window during a
  // prompt; then there are no controls left to update.
  if (IsWindow(window_)) {
    publishLines();
    SetCursor(previous);
  }
}

namespace {

BOOL CALLBACK endOwnedDialog(HWND window, LPARAM owner) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // #32770 is the system's window class for dialogs, which both the prompt and a message box have.
  // The test spares the other windows the form owns, such as the tooltip.
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) &&
      std::wstring_view(name) == L"#32770") {
    EndDialog(window, IDCANCEL);
  }
  // TRUE continues the enumeration with the thread's next window.
  return TRUE;
}

}  // namespace

void Win32Form::close() {
  // Ends the program also in the middle of a run: the open prompt or message
  // ends as if cancelled, the run sees closed() and asks nothing more, and
  // the message loop ends on the quit message the window's end posts.
  closed_ = true;
  // Comes before DestroyWindow, which would otherwise take the owned dialogs down with the window
  // without their being ended as cancelled.
  EnumThreadWindows(GetCurrentThreadId(), endOwnedDialog, reinterpret_cast<LPARAM>(window_));
  DestroyWindow(window_);
}

void Win32Form::copySelected(HWND list) {
  const FlowRows* rows = rowsOf(list);
  const int row = selectedRow(list);
  // Without a selected row the clipboard keeps what it had.
  if (rows != nullptr && row >= 0 && static_cast<std::size_t>(row) < rows->size()) {
    copyToClipboard(window_, widen(rows->text(static_cast<std::size_t>(row))));
  }
}

void Win32Form::copyTable(HWND list) {
  const FlowRows* rows = rowsOf(list);
  if (rows == nullptr) return;
  // The dot is the starting value; the user's own decimal separator replaces it below, a comma in
  // Turkish settings, for example.
  wchar_t separator[8] = L".";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  copyToClipboard(window_, widen(tableText(*rows, narrow(separator), "\r\n")));
}

void Win32Form::showHydrograph(HWND list) {
  const FlowRows* rows = rowsOf(list);
  if (rows == nullptr) return;
  // Made on the first request and reused afterwards. The chart keeps a reference to these rows, so
  // they must outlive it.
  if (!hydrograph_) hydrograph_ = std::make_unique<HydrographWindow>(*rows, window_, instance_);
  hydrograph_->show();
}

void Win32Form::copyAll(HWND list) {
  if (const FlowRows* rows = rowsOf(list)) copyToClipboard(window_, widen(rows->joined("\r\n")));
}

// The caller has to destroy the menu. It is built anew for each opening, so the state of its first
// entry fits the current selection.
HMENU Win32Form::createListMenu(HWND list) const {
  HMENU menu = CreatePopupMenu();
  // "Kopyala" only with a selected line.
  const UINT copyState = selectedRow(list) >= 0 ? MF_ENABLED : MF_GRAYED;
  // The tab sets the shortcut apart in a column of its own. It is only text; translate does the
  // work for the key.
  AppendMenuW(menu, MF_STRING | copyState, kMenuCopy,
              (widen(kCopyLineCaption) + L"\tCtrl+C").c_str());
  AppendMenuW(menu, MF_STRING, kMenuCopyAll, widen(kCopyAllCaption).c_str());
  AppendMenuW(menu, MF_STRING, kMenuCopyTable, widen(kCopyTableCaption).c_str());
  AppendMenuW(menu, MF_STRING, kMenuShowHydrograph, widen(kShowHydrographCaption).c_str());
  return menu;
}

void Win32Form::showListMenu(HWND list, LPARAM position) {
  // The coordinates are signed, since a monitor left of the main one has negative ones: the word
  // 0xFFF6 must become -10, not 65526.
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {  // from the keyboard: below the list's top-left corner
    RECT rect;
    GetWindowRect(list, &rect);
    at = POINT{rect.left + 4, rect.top + 4};
  }
  HMENU menu = createListMenu(list);
  // TPM_RETURNCMD makes the call wait and return the chosen entry's id, or 0 when the menu is
  // dismissed, so no WM_COMMAND reaches onCommand.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
  DestroyMenu(menu);
  if (chosen == kMenuCopy) copySelected(list);
  if (chosen == kMenuCopyAll) copyAll(list);
  if (chosen == kMenuCopyTable) copyTable(list);
  if (chosen == kMenuShowHydrograph) showHydrograph(list);
}

LRESULT CALLBACK Win32Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = windowOwner<Win32Form>(window, message, lParam);
  // Messages that arrive while no form is linked to the window get the default treatment.
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // CreateWindowExW sends messages before it returns the handle, and handle needs window_ for its
  // default call.
  if (form->window_ == nullptr) form->window_ = window;
  return form->handle(message, wParam, lParam);
}

LRESULT Win32Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == TTN_GETDISPINFOW) {
        // The tooltip of a field: its note, or nothing.
        auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const int index = indexOf(reinterpret_cast<HWND>(header->idFrom));
        // Kept in a member because the tooltip reads the text through the pointer after this
        // handler has returned.
        cueText_ = index >= 0 ? widen(cues_[static_cast<std::size_t>(index)]) : std::wstring();
        // Setting a maximum width also lets the tooltip break a long note into several lines.
        SendMessageW(header->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 400);
        request->lpszText = cueText_.data();
        return 0;
      }
      if (header->code == LVN_GETDISPINFOW) {
        fillRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        return 0;
      }
      break;
    }
    case WM_CTLCOLOREDIT: {
      // A field whose text is not read whole is tinted.
      const int index = indexOf(reinterpret_cast<HWND>(lParam));
      if (index >= 0 && !cues_[static_cast<std::size_t>(index)].empty()) {
        // Colours the ground behind the characters; the returned brush fills the rest of the
        // field, so both need the same tint.
        SetBkColor(reinterpret_cast<HDC>(wParam), kCueTint);
        // Made on first use and shared by the tinted fields. The system does not delete a returned
        // brush, so the destructor does.
        if (cueBrush_ == nullptr) cueBrush_ = CreateSolidBrush(kCueTint);
        return reinterpret_cast<LRESULT>(cueBrush_);
      }
      break;
    }
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const int index = indexOf(reinterpret_cast<HWND>(lParam));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      if (index >= 0) {
        const FontEntry* font =
            fontFor(table_, table_.controls[static_cast<std::size_t>(index)].font);
        // The label's font entry decides the colour, unless there is no entry or it asks for the
        // system's.
        SetTextColor(dc, font != nullptr && !font->systemColour
                             ? RGB(font->colour.red, font->colour.green, font->colour.blue)
                             : GetSysColor(COLOR_WINDOWTEXT));
      }
      // This brush belongs to the system and must not be deleted.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CONTEXTMENU: {
      const auto target = reinterpret_cast<HWND>(wParam);
      const int index = indexOf(target);
      if (index >= 0 &&
          table_.controls[static_cast<std::size_t>(index)].kind == ControlKind::listBox) {
        showListMenu(target, lParam);
        return 0;
      }
      break;
    }
    case WM_DPICHANGED:
      // The high word holds the new DPI, and lParam points to the rectangle the system suggests
      // for the window.
      applyDpi(HIWORD(wParam));
      sizeForDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE: close(); return 0;
    case WM_ENDSESSION:
      // FALSE means the session is not ending after all, and the form stays open.
      if (wParam != FALSE) close();
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to
      // the control that had it, after a prompt, a message or another window.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
      } else {
        // Nothing is saved on the first activation, and a saved control may be gone; both cases
        // fall back to the form's first focus control.
        HWND target = savedFocus_ != nullptr && IsWindow(savedFocus_) ? savedFocus_ : nullptr;
        if (target == nullptr) {
          const std::size_t first = firstFocusControl(table_);
          if (first != kNoControl) target = controls_[first];
        }
        if (target != nullptr) SetFocus(target);
      }
      // Not passed on, because DefWindowProcW would put the focus on the window itself.
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

int runMessageLoop(Win32Form& form) {
  MSG message;
  // GetMessageW returns 0 for the quit message and -1 for an error; comparing with 0 ends the loop
  // on both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.translate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The quit message carries the code given to PostQuitMessage, which is 0 when the window's end
  // posted it.
  return static_cast<int>(message.wParam);
}

}  // namespace tolvaru::win32
