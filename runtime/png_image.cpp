/*
 * Writes a block of 32-bit pixels as an uncompressed RGB PNG held in a string. The pixels are
 * first flattened into rows of bytes, which are then wrapped in a zlib stream of stored blocks and
 * framed as a chunk. Two checksums are involved: an Adler-32 over the raw rows inside the stream,
 * and a CRC-32 over each chunk.
 */
#include "runtime/png_image.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tolvaru {
namespace {

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Bits leave at the low end, so this table suits only a CRC that shifts right, as crc32 does.
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (char b : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(b)) & 0xFFU] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: its length, type and data, then the CRC of type and data.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the CRC leaves the length out.
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  appendBigEndian(out, crc32(std::string_view(out).substr(start)));
}

// The rows (each a filter byte, then RGB) as a zlib stream of stored blocks.
std::string zlibStored(std::string_view raw) {
  constexpr std::size_t kBlock = 65535;
  std::string out;
  out.reserve(raw.size() + (raw.size() / kBlock + 1) * 5 + 6);
  out.append("\x78\x01", 2);
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets the final block a stream needs.
  do {
    const std::size_t length = std::min(kBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    out.push_back(last ? '\x01' : '\x00');
    out.push_back(static_cast<char>(length & 0xFFU));
    out.push_back(static_cast<char>(length >> 8));
    // A stored block repeats its length inverted, both low byte first: length 7 is written 07 00
    // F8 FF.
    out.push_back(static_cast<char>(~length & 0xFFU));
    out.push_back(static_cast<char>((~length >> 8) & 0xFFU));
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (char c : raw) {
    // Without the cast, a byte from 0x80 up would be added as a negative number where char is
    // signed. Both sums stay below 65521 and so fit 16 bits each.
    a = (a + static_cast<unsigned char>(c)) % 65521U;
    b = (b + a) % 65521U;
  }
  appendBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string pngImage(std::span<const std::uint32_t> pixels, int width, int height,
                     std::size_t stride, int pixelsPerMetre) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // no filter
    // `stride` counts pixels, not bytes, and may exceed `width`; the surplus at a row's end is
    // skipped. `pixels` must reach the last row's last pixel.
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // Red, green and blue come from bits 16 to 23, 8 to 15 and 0 to 7; the top byte is dropped.
      raw.push_back(static_cast<char>(row[x] >> 16));
      raw.push_back(static_cast<char>(row[x] >> 8));
      raw.push_back(static_cast<char>(row[x]));
    }
  }
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit 5 is needed because the literal contains zero bytes, at which a plain append
  // would stop.
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string out("\x89PNG\r\n\x1a\n", 8);
  appendChunk(out, "IHDR", header);
  // PNG requires this chunk ahead of the image data; zero or a negative resolution leaves it out.
  if (pixelsPerMetre > 0) {
    std::string resolution;
    appendBigEndian(resolution, static_cast<std::uint32_t>(pixelsPerMetre));  // x
    appendBigEndian(resolution, static_cast<std::uint32_t>(pixelsPerMetre));  // y
    resolution.push_back('\x01');                                             // per metre
    appendChunk(out, "pHYs", resolution);
  }
  appendChunk(out, "IDAT", zlibStored(raw));
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace tolvaru
