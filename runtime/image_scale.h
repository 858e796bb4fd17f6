#pragma once

#include <cstdint>
#include <vector>

namespace tolvaru {

// An image as rows of 0xAARRGGBB pixels, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Scales `source` to `width` × `height` by area averaging: each target pixel
// is the mean of the source area it covers, partial pixels weighted by how
// much of them it covers. Smooth for shrinking, where point sampling is
// jagged.
Pixels scaleByArea(const Pixels& source, int width, int height);

}  // namespace tolvaru
