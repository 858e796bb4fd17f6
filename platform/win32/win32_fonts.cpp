#include "platform/win32/win32_fonts.h"

#include "platform/win32/win32_text.h"

#include <cmath>

namespace tolvaru::win32 {
namespace {

constexpr BYTE kTurkishCharset = 162;

}  // namespace

std::wstring systemFace(std::string_view face) {
  // "MS Sans Serif" is a bitmap font with a few fixed sizes, scaled blockily
  // above 96 DPI; its TrueType successor has the same metrics.
  if (face == "MS Sans Serif") return L"Microsoft Sans Serif";
  return widen(face);
}

GdiObject<HFONT> createFont(const std::wstring& face, double points, int weight, bool italic,
                            bool underline, UINT dpi) {
  const int quarterPoints = static_cast<int>(std::lround(points * 4));
  return GdiObject<HFONT>(CreateFontW(-MulDiv(quarterPoints, static_cast<int>(dpi), 72 * 4), 0, 0,
                                      0, weight, italic, underline, FALSE, kTurkishCharset,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

GdiObject<HFONT> createMessageFont(int points, UINT dpi) {
  NONCLIENTMETRICSW nonClient{};
  nonClient.cbSize = sizeof nonClient;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof nonClient, &nonClient, 0);
  nonClient.lfMessageFont.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
  return GdiObject<HFONT>(CreateFontIndirectW(&nonClient.lfMessageFont));
}

}  // namespace tolvaru::win32
