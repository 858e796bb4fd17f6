#include "platform/win32/gdi_chart_painter.h"

#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvaru::win32 {
namespace {

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int px(double value) { return static_cast<int>(std::lround(value)); }

RECT toRect(const ChartRect& box) {
  // The far edges are rounded from the sum, not from the size. With left 10.4 and width 5.4 the
  // right edge is 15.8, so 16, and a box that starts at 15.8 meets it without a gap.
  return RECT{px(box.left), px(box.top), px(box.left + box.width), px(box.top + box.height)};
}

DWORD penStyle(ChartDash dash) {
  switch (dash) {
    case ChartDash::solid: return PS_SOLID;
    case ChartDash::dashed: return PS_DASH;
    case ChartDash::dotted: return PS_DOT;
    case ChartDash::dashDotted: return PS_DASHDOT;
  }
  return PS_SOLID;
}

}  // namespace

COLORREF toColorRef(std::uint32_t rgb) {
  // COLORREF keeps red in its lowest byte, the reverse of rgb: 0x112233 becomes 0x332211.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

GdiChartPainter::GdiChartPainter(HDC dc, HFONT font) : dc_(dc), savedState_(SaveDC(dc)) {
  SelectObject(dc_, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  // Rectangle fills with the selected brush, so the null brush is what lets frame draw an outline
  // alone.
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  SetBkMode(dc_, TRANSPARENT);
}

GdiChartPainter::~GdiChartPainter() {
  // Selects the context's own objects back before the pen goes.
  RestoreDC(dc_, savedState_);
}

ChartMetrics GdiChartPainter::metrics() const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  ChartMetrics measure;
  measure.characterWidth = static_cast<double>(metrics.tmAveCharWidth);
  measure.lineHeight = static_cast<double>(metrics.tmHeight);
  return measure;
}

double GdiChartPainter::textWidth(std::string_view text) const {
  const std::wstring wide = widen(text);
  // Stays zero if the measuring fails, which gives a width of 0.
  SIZE extent{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &extent);
  return static_cast<double>(extent.cx);
}

void GdiChartPainter::setTextSize(double pixels) {
  // The font in use, its character height (the em) whole units, none smaller than asked.
  LOGFONTW font{};
  if (GetObjectW(GetCurrentObject(dc_, OBJ_FONT), sizeof font, &font) != sizeof font) return;
  font.lfHeight = -static_cast<LONG>(std::ceil(pixels - 1e-9));
  font.lfWidth = 0;
  GdiObject<HFONT> created(CreateFontIndirectW(&font));
  if (created.get() == nullptr) return;  // the texts stay in the font they had
  SelectObject(dc_, created.get());
  font_ = std::move(created);  // the font it replaces is no longer selected
}

double GdiChartPainter::textSize() const {
  // The em: the character height, the cell less its internal leading.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return static_cast<double>(metrics.tmHeight - metrics.tmInternalLeading);
}

void GdiChartPainter::fill(const ChartRect& box, std::uint32_t rgb) {
  const RECT rect = toRect(box);
  const GdiObject<HBRUSH> brush(CreateSolidBrush(toColorRef(rgb)));
  if (brush.get() != nullptr) FillRect(dc_, &rect, brush.get());  // else the box stays as it was
}

void GdiChartPainter::bars(std::span<const ChartRect> boxes, std::uint32_t rgb) {
  const GdiObject<HBRUSH> brush(CreateSolidBrush(toColorRef(rgb)));
  if (brush.get() == nullptr) return;  // the bars are not drawn, the rest is
  for (const ChartRect& box : boxes) {
    const RECT rect = toRect(box);
    FillRect(dc_, &rect, brush.get());
  }
}

void GdiChartPainter::setPen(const ChartPen& pen) {
  colour_ = toColorRef(pen.rgb);
  LOGBRUSH brush{BS_SOLID, colour_, 0};
  // At least one pixel: a width of 0.3 rounds to 0 and is raised to 1.
  const DWORD width = static_cast<DWORD>(std::max(1L, std::lround(pen.width)));
  GdiObject<HPEN> created(
      ExtCreatePen(PS_GEOMETRIC | penStyle(pen.dash) | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width,
                   &brush, 0, nullptr));
  if (created.get() == nullptr) return;
  SelectObject(dc_, created.get());
  pen_ = std::move(created);  // the pen it replaces is no longer selected
  SetTextColor(dc_, colour_);
}

void GdiChartPainter::line(ChartPoint from, ChartPoint to) {
  MoveToEx(dc_, px(from.x), px(from.y), nullptr);
  LineTo(dc_, px(to.x), px(to.y));
}

void GdiChartPainter::polyline(std::span<const ChartPoint> points) {
  std::vector<POINT> out;
  out.reserve(points.size());
  for (const ChartPoint& p : points) out.push_back(POINT{px(p.x), px(p.y)});
  if (!out.empty()) Polyline(dc_, out.data(), static_cast<int>(out.size()));
}

void GdiChartPainter::frame(const ChartRect& box) {
  const RECT rect = toRect(box);
  // Rectangle leaves out the right and bottom edges it is given. For a box that ends at 20 it gets
  // 21, so the outline falls on pixel 20.
  Rectangle(dc_, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

void GdiChartPainter::dot(ChartPoint centre, double radius) {
  // Declared before the selection, so it is destroyed after it and is not deleted while still
  // selected.
  const GdiObject<HBRUSH> brush(CreateSolidBrush(colour_));
  // Without its brush the dot is drawn hollow, in the pen alone.
  const Selection fill(dc_, brush.get() != nullptr ? brush.get() : GetStockObject(NULL_BRUSH));
  // The added 1 makes the dot symmetric: centre 10 and radius 3 give 7 to 14, with 14 left out, so
  // it covers 7 to 13.
  Ellipse(dc_, px(centre.x - radius), px(centre.y - radius), px(centre.x + radius) + 1,
          px(centre.y + radius) + 1);
}

void GdiChartPainter::text(const ChartRect& box, std::string_view text, ChartAlign align,
                           ChartVertical vertical) {
  RECT rect = toRect(box);
  // DT_NOPREFIX draws an ampersand as itself, DT_NOCLIP lets a long text run past its box, and
  // DT_VCENTER works only with DT_SINGLELINE.
  UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
  format |= vertical == ChartVertical::top ? DT_TOP : DT_VCENTER;
  switch (align) {
    case ChartAlign::left: format |= DT_LEFT; break;
    case ChartAlign::centre: format |= DT_CENTER; break;
    case ChartAlign::right: format |= DT_RIGHT; break;
  }
  const std::wstring wide = widen(text);
  DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &rect, format);
}

// The old clip is lifted first because intersecting can only narrow it: two boxes in turn would
// otherwise leave just their overlap. A null box ends there, with no clip.
void GdiChartPainter::clip(const ChartRect* box) {
  // To the box alone; IntersectClipRect needs no region object, which could fail to be made.
  SelectClipRgn(dc_, nullptr);
  if (box == nullptr) return;
  const RECT rect = toRect(*box);
  IntersectClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace tolvaru::win32
