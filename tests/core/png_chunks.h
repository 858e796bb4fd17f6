#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru::testing {

// A PNG file read chunk by chunk, for tests of what a PNG states: each
// chunk's type and data, in file order, and whether every chunk's CRC held.
struct PngChunk {
  std::string type;
  std::string data;
};

struct PngChunks {
  bool signature = false;  // the file starts as a PNG does
  bool crcsHold = true;
  std::vector<PngChunk> chunks;

  const PngChunk* find(std::string_view type) const {
    for (const PngChunk& chunk : chunks) {
      if (chunk.type == type) return &chunk;
    }
    return nullptr;
  }
  std::size_t indexOf(std::string_view type) const {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      if (chunks[i].type == type) return i;
    }
    return chunks.size();
  }
};

inline std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

inline std::uint32_t pngCrc(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (char b : bytes) {
    c ^= static_cast<unsigned char>(b);
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFU;
}

inline PngChunks readPngChunks(std::string_view png) {
  PngChunks out;
  out.signature = png.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
  std::size_t at = 8;
  while (out.signature && at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian32(png, at);
    if (at + 12 + length > png.size()) {
      out.crcsHold = false;
      break;
    }
    const std::string_view typeAndData = png.substr(at + 4, 4 + length);
    if (pngCrc(typeAndData) != bigEndian32(png, at + 8 + length)) out.crcsHold = false;
    out.chunks.push_back(
        PngChunk{std::string(typeAndData.substr(0, 4)), std::string(typeAndData.substr(4))});
    at += 12 + length;
  }
  return out;
}

// The pixels per metre a PNG states (x, y), when its pHYs chunk is in metres.
struct PngResolution {
  std::uint32_t x, y;
};
inline std::optional<PngResolution> pngPixelsPerMetre(std::string_view png) {
  const PngChunks chunks = readPngChunks(png);
  const PngChunk* phys = chunks.find("pHYs");
  if (phys == nullptr || phys->data.size() != 9 || phys->data[8] != '\x01') return std::nullopt;
  return PngResolution{bigEndian32(phys->data, 0), bigEndian32(phys->data, 4)};
}

}  // namespace tolvaru::testing
