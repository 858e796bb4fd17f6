/*
 * Resizes an image by mapping each target pixel back to a rectangle in the source and averaging
 * the cells under it. Every cell counts by the area it shares with that rectangle, and the four
 * 8-bit channels are summed separately before being packed again.
 */
#include "runtime/image_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvaru {
namespace {

// How much of source cell `s` (from s to s + 1) lies in [begin, end).
double overlap(int s, double begin, double end) {
  return std::max(0.0, std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s)));
}

}  // namespace

Pixels scaleByArea(const Pixels& source, int width, int height) {
  Pixels out;
  // An empty source or target size gives an empty image, which also keeps the divisions below away
  // from zero.
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const double xScale = static_cast<double>(source.width) / width;
  const double yScale = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const double top = y * yScale;
    const double bottom = top + yScale;
    for (int x = 0; x < width; ++x) {
      const double left = x * xScale;
      const double right = left + xScale;
      std::array<double, 4> sum{};
      double area = 0;
      // ceil - 1 is the last cell the range reaches into, and the min keeps rounding errors from
      // stepping past the image. Shrinking 5 columns to 2 gives a scale of 2.5: the first pixel
      // takes columns 0, 1 and half of 2, the second the other half of 2, then 3 and 4.
      const int lastRow = std::min(source.height - 1, static_cast<int>(std::ceil(bottom)) - 1);
      const int lastColumn = std::min(source.width - 1, static_cast<int>(std::ceil(right)) - 1);
      for (int sy = static_cast<int>(top); sy <= lastRow; ++sy) {
        const double wy = overlap(sy, top, bottom);
        for (int sx = static_cast<int>(left); sx <= lastColumn; ++sx) {
          const double w = wy * overlap(sx, left, right);
          const std::uint32_t p =
              source.argb[static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.width) +
                          static_cast<std::size_t>(sx)];
          for (int c = 0; c < 4; ++c)
            sum[static_cast<std::size_t>(c)] += w * ((p >> (8 * c)) & 0xFF);
          area += w;
        }
      }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        const auto channel =
            static_cast<std::uint32_t>(std::lround(sum[static_cast<std::size_t>(c)] / area));
        pixel |= std::min<std::uint32_t>(channel, 255) << (8 * c);
      }
      out.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)] = pixel;
    }
  }
  return out;
}

}  // namespace tolvaru
