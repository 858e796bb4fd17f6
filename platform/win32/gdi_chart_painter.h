#pragma once

#include "platform/win32/win32_handles.h"
#include "results/chart_drawing.h"

namespace tolvaru::win32 {

// The chart's painter on a GDI device context (a window, a bitmap or a
// metafile), in `font`, its sizes in the context's logical units. Leaves the
// context as it found it.
class GdiChartPainter final : public ChartPainter {
 public:
  GdiChartPainter(HDC dc, HFONT font);
  ~GdiChartPainter() override;
  GdiChartPainter(const GdiChartPainter&) = delete;
  GdiChartPainter& operator=(const GdiChartPainter&) = delete;

  ChartMetrics metrics() const override;
  double textWidth(std::string_view text) const override;
  void setTextSize(double pixels) override;
  double textSize() const override;
  void fill(const ChartRect& box, std::uint32_t rgb) override;
  void bars(std::span<const ChartRect> boxes, std::uint32_t rgb) override;
  void setPen(const ChartPen& pen) override;
  void line(ChartPoint from, ChartPoint to) override;
  void polyline(std::span<const ChartPoint> points) override;
  void frame(const ChartRect& box) override;
  void dot(ChartPoint centre, double radius) override;
  void text(const ChartRect& box, std::string_view text, ChartAlign align,
            ChartVertical vertical) override;
  void clip(const ChartRect* box) override;

 private:
  HDC dc_;
  int savedState_;
  GdiObject<HPEN> pen_;
  GdiObject<HFONT> font_;  // the font at the size set, once set
  COLORREF colour_ = 0;
};

COLORREF toColorRef(std::uint32_t rgb);

}  // namespace tolvaru::win32
