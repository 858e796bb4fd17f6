#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tolvaru {

// An opaque image as a PNG file: 8-bit RGB, the pixels given as 0x..RRGGBB
// (the top byte ignored), top row first, `stride` pixels a row apart. The
// data go in stored deflate blocks: no compression, so a large figure is
// written in a few milliseconds and read by every PNG reader.
// `pixelsPerMetre`, when not 0, is the resolution the image states (its pHYs
// chunk), which sets the size programs place it at.
std::string pngImage(std::span<const std::uint32_t> pixels, int width, int height,
                     std::size_t stride, int pixelsPerMetre = 0);

}  // namespace tolvaru
