/*
 * Draws a chart's boxes, lines, dots and text on a QPainter that is borrowed, not owned, and so
 * must outlive this object. The pen and text size stay in that painter: setPen and setTextSize
 * come before the drawing and measuring that rely on them.
 */
#pragma once

#include "results/chart_drawing.h"

#include <QPainter>

namespace tolvaru::qt {

// The chart's painter on a QPainter, in its font; antialiased.
class QtChartPainter final : public ChartPainter {
 public:
  explicit QtChartPainter(QPainter& painter);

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
  // A null box turns clipping off; otherwise the box replaces the earlier clip.
  void clip(const ChartRect* box) override;

 private:
  QPainter& painter_;
};

QColor toQColor(std::uint32_t rgb);

}  // namespace tolvaru::qt
