/*
 * Writes a small image with pngImage at several resolutions, splits the file with readPngChunks
 * and checks that a pHYs chunk appears only when a resolution is given and that the pixel rows
 * stay the same. To see the rows, storedBytes unwraps the IDAT data; it understands stored blocks
 * only, so a writer that compressed would need another reader here.
 */
#include "runtime/png_image.h"
#include "tests/core/png_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::bigEndian32;
using testing::readPngChunks;

// The bytes of a zlib stream of stored deflate blocks, as the writer makes them.
std::string storedBytes(std::string_view zlib) {
  std::string out;
  // The zlib header takes two bytes; the checksum at the end stays out because the loop stops
  // after the block whose lowest bit marks it as the last.
  std::size_t at = 2;
  bool last = false;
  while (!last && at + 5 <= zlib.size()) {
    last = (zlib[at] & 1) != 0;
    const std::size_t length = static_cast<unsigned char>(zlib[at + 1]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(zlib[at + 2]))
                                   << 8;
    out.append(zlib.substr(at + 5, length));
    at += 5 + length;
  }
  return out;
}

// Each resolution stated in the pHYs chunk, in pixels per metre for x and y,
// between the header and the data; none, no chunk; the pixels the same.
TEST(PngImage, StatesItsResolutionBeforeItsData) {
  // Rows are four entries apart but three wide, so the fourth of each is padding that must not
  // appear, and the top byte of 0xFF778899 is dropped.
  const std::vector<std::uint32_t> pixels = {0x112233, 0x445566, 0xFF778899, 0x000000,
                                             0xFFFFFF, 0xABCDEF, 0,          0};
  struct Case {
    int pixelsPerMetre;
    bool stated;
  };
  for (const Case c : {Case{0, false}, Case{11811, true}, Case{3780, true}, Case{1, true}}) {
    SCOPED_TRACE(c.pixelsPerMetre);
    const std::string png = pngImage(pixels, 3, 2, 4, c.pixelsPerMetre);
    const testing::PngChunks chunks = readPngChunks(png);
    ASSERT_TRUE(chunks.signature);
    EXPECT_TRUE(chunks.crcsHold);
    ASSERT_GE(chunks.chunks.size(), 3u);
    EXPECT_EQ(chunks.chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.chunks.back().type, "IEND");
    const testing::PngChunk* phys = chunks.find("pHYs");
    ASSERT_EQ(phys != nullptr, c.stated);
    if (c.stated) {
      ASSERT_EQ(phys->data.size(), 9u);
      EXPECT_EQ(bigEndian32(phys->data, 0), static_cast<std::uint32_t>(c.pixelsPerMetre));
      EXPECT_EQ(bigEndian32(phys->data, 4), static_cast<std::uint32_t>(c.pixelsPerMetre));
      EXPECT_EQ(phys->data[8], '\x01') << "the unit is the metre";
      EXPECT_EQ(chunks.indexOf("pHYs"), 1u);
      EXPECT_LT(chunks.indexOf("pHYs"), chunks.indexOf("IDAT"));
    }
    const testing::PngChunk* data = chunks.find("IDAT");
    ASSERT_NE(data, nullptr);
    const std::string rows = storedBytes(data->data);
    // The length is passed because each row starts with its filter byte 0, which would otherwise
    // end the string at once.
    const std::string expected = std::string("\0\x11\x22\x33\x44\x55\x66\x77\x88\x99", 10) +
                                 std::string("\0\xFF\xFF\xFF\xAB\xCD\xEF\x00\x00\x00", 10);
    EXPECT_EQ(rows, expected);
  }
}

}  // namespace
}  // namespace tolvaru
