/*
 * Converts between icon handles and arrays of 32-bit pixels, in both directions through a GDI
 * colour bitmap. A failed step gives an empty image or a null icon.
 */
#include "platform/win32/win32_icons.h"

#include "platform/win32/win32_bitmap_format.h"

#include <algorithm>

namespace tolvaru::win32 {

Pixels iconPixels(HICON icon) {
  Pixels out;
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return out;
  // GetIconInfo makes both bitmaps for the caller, who must delete them; the owners do so on every
  // return.
  const GdiObject<HBITMAP> colour(info.hbmColor);
  const GdiObject<HBITMAP> mask(info.hbmMask);
  BITMAP bitmap{};
  if (colour.get() == nullptr || GetObjectW(colour.get(), sizeof bitmap, &bitmap) == 0) return out;
  BITMAPINFO format = topDownArgbFormat(bitmap.bmWidth, bitmap.bmHeight);
  out.width = bitmap.bmWidth;
  out.height = bitmap.bmHeight;
  out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const WindowDc screen(nullptr);
  if (GetDIBits(screen.get(), colour.get(), 0, static_cast<UINT>(out.height), out.argb.data(),
                &format, DIB_RGB_COLORS) == 0) {
    return {};
  }
  // Transparency is dropped: 0x00336699 becomes 0xFF336699.
  for (std::uint32_t& pixel : out.argb) pixel |= 0xFF000000u;
  return out;
}

IconHandle iconFromPixels(const Pixels& image) {
  if (image.argb.empty()) return {};
  BITMAPINFO format = topDownArgbFormat(image.width, image.height);
  void* bits = nullptr;
  const GdiObject<HBITMAP> colour(
      CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (colour.get() == nullptr) return {};
  std::copy(image.argb.begin(), image.argb.end(), static_cast<std::uint32_t*>(bits));
  const GdiObject<HBITMAP> mask(CreateBitmap(image.width, image.height, 1, 1, nullptr));
  if (mask.get() == nullptr) return {};
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  // CreateIconIndirect copies both bitmaps, so these may go at the end of the scope.
  return IconHandle(CreateIconIndirect(&info));
}

}  // namespace tolvaru::win32
