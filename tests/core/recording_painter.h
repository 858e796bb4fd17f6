#pragma once

#include "results/chart_drawing.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru::testing {

// A painter that measures text as a font of `scale` times 7 × 16 pixels per
// character (an em of 12 pixels), or, once a text size is set, that font
// scaled to it; and keeps what it is asked to draw, with the pen, the clip
// and the text size in force.
class RecordingPainter final : public ChartPainter {
 public:
  struct Text {
    ChartRect box;
    std::string text;
    ChartAlign align;
    ChartVertical vertical;
    std::optional<ChartRect> clip;
    double size;  // the em, in pixels
    // Where the text's ink stands, from its alignment in its box, at the
    // size it was drawn in.
    ChartRect extent(const RecordingPainter& painter) const {
      const double width = painter.textWidth(text) * size / painter.size_;
      const double line = painter.metrics().lineHeight * size / painter.size_;
      double left = box.left;
      if (align == ChartAlign::centre) left = box.left + (box.width - width) / 2;
      if (align == ChartAlign::right) left = box.left + box.width - width;
      const double top =
          vertical == ChartVertical::top ? box.top : box.top + (box.height - line) / 2;
      return ChartRect{left, top, width, line};
    }
  };
  struct Line {
    ChartPoint from, to;
    ChartPen pen;
  };
  struct Polyline {
    std::vector<ChartPoint> points;
    ChartPen pen;
  };
  struct Bar {
    ChartRect box;
    std::uint32_t rgb;
    std::optional<ChartRect> clip;
  };

  explicit RecordingPainter(double scale) : size_(kEm * scale) {}

  ChartMetrics metrics() const override {
    ChartMetrics metrics;
    metrics.characterWidth = 7 * size_ / kEm;
    metrics.lineHeight = 16 * size_ / kEm;
    return metrics;
  }
  double textWidth(std::string_view text) const override {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return 7 * size_ / kEm * static_cast<double>(characters);
  }
  void setTextSize(double pixels) override { size_ = pixels; }
  double textSize() const override { return size_; }
  void fill(const ChartRect&, std::uint32_t) override {}
  void bars(std::span<const ChartRect> boxes, std::uint32_t rgb) override {
    for (const ChartRect& box : boxes) filledBars.push_back(Bar{box, rgb, clip_});
  }
  void setPen(const ChartPen& pen) override { pen_ = pen; }
  void line(ChartPoint from, ChartPoint to) override { lines.push_back(Line{from, to, pen_}); }
  void polyline(std::span<const ChartPoint> points) override {
    polylines.push_back(Polyline{{points.begin(), points.end()}, pen_});
  }
  void frame(const ChartRect& box) override { frames.push_back(box); }
  void dot(ChartPoint, double) override {}
  void text(const ChartRect& box, std::string_view text, ChartAlign align,
            ChartVertical vertical) override {
    texts.push_back(Text{box, std::string(text), align, vertical, clip_, size_});
  }
  void clip(const ChartRect* box) override {
    clip_ = box == nullptr ? std::nullopt : std::optional<ChartRect>(*box);
  }

  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<Polyline> polylines;  // in the order drawn
  std::vector<ChartRect> frames;
  std::vector<Bar> filledBars;

 private:
  static constexpr double kEm = 12;
  double size_;
  ChartPen pen_{0, 1};
  std::optional<ChartRect> clip_;
};

// Whether two boxes overlap by more than touching.
inline bool overlap(const ChartRect& a, const ChartRect& b) {
  constexpr double kTouch = 0.5;
  return a.left + kTouch < b.left + b.width && b.left + kTouch < a.left + a.width &&
         a.top + kTouch < b.top + b.height && b.top + kTouch < a.top + a.height;
}

inline bool contains(const ChartRect& outer, const ChartRect& inner) {
  constexpr double kSlack = 1e-6;
  return inner.left >= outer.left - kSlack && inner.top >= outer.top - kSlack &&
         inner.left + inner.width <= outer.left + outer.width + kSlack &&
         inner.top + inner.height <= outer.top + outer.height + kSlack;
}

}  // namespace tolvaru::testing
