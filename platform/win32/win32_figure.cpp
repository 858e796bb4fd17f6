#include "platform/win32/win32_figure.h"

#include "platform/win32/win32_bitmap_format.h"
#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tolvaru::win32 {

ClipboardPicture drawnFigure(HWND window, const FigureSize& size,
                             const std::function<void(HDC)>& paint, std::string_view title,
                             std::string_view name) {
  GdiObject<HBITMAP> bitmap;
  EnhMetafile metafile;
  const WindowDc screen(window);
  const MemoryDc memory(screen.get());
  BITMAPINFO format = topDownArgbFormat(size.width, size.height);
  void* bits = nullptr;
  if (memory.get() != nullptr) {  // else no bitmap: one not drawn on is no picture
    bitmap.reset(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  if (bitmap.get() != nullptr) {
    const Selection target(memory.get(), bitmap.get());
    paint(memory.get());
  }
  // The metafile's frame, in hundredths of a millimetre, is the figure's
  // size at 300 dpi; it is drawn in the figure's pixels, mapped onto the
  // frame's extent in the screen's pixels, which its records are kept in.
  const RECT frame{0, 0, static_cast<LONG>(std::lround(figureHundredthsOfMillimetre(size.width))),
                   static_cast<LONG>(std::lround(figureHundredthsOfMillimetre(size.height)))};
  const int millimetresX = std::max(1, GetDeviceCaps(screen.get(), HORZSIZE) * 100);
  const int millimetresY = std::max(1, GetDeviceCaps(screen.get(), VERTSIZE) * 100);
  const int pixelsX = GetDeviceCaps(screen.get(), HORZRES);
  const int pixelsY = GetDeviceCaps(screen.get(), VERTRES);
  const std::wstring description = widen(title) + L'\0' + widen(name) + L'\0';
  if (HDC vector = CreateEnhMetaFileW(screen.get(), nullptr, &frame, description.c_str())) {
    SetMapMode(vector, MM_ANISOTROPIC);
    SetWindowExtEx(vector, size.width, size.height, nullptr);
    SetViewportExtEx(vector, MulDiv(frame.right, pixelsX, millimetresX),
                     MulDiv(frame.bottom, pixelsY, millimetresY), nullptr);
    paint(vector);
    metafile.reset(CloseEnhMetaFile(vector));
  }
  return ClipboardPicture{std::move(bitmap), std::move(metafile), kFigurePixelsPerMetre};
}

}  // namespace tolvaru::win32
