#include "runtime/image_scale.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tolvaru {
namespace {

Pixels filled(int width, int height, std::uint32_t argb) {
  return Pixels{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb)};
}

TEST(ScaleByArea, AnEvenColourStaysEvenAtEverySize) {
  const Pixels source = filled(100, 101, 0xFF2496'3C);
  for (int size : {16, 20, 24, 32, 48, 64, 100, 128}) {
    const Pixels scaled = scaleByArea(source, size, size);
    ASSERT_EQ(scaled.width, size);
    ASSERT_EQ(scaled.height, size);
    for (std::uint32_t p : scaled.argb) ASSERT_EQ(p, 0xFF2496'3Cu) << size;
  }
}

TEST(ScaleByArea, AveragesTheAreaEachPixelCovers) {
  // Two black columns then two white ones: halved, one black and one white
  // pixel; to three pixels wide, the middle one covers half of each.
  Pixels source{4, 1, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}};
  EXPECT_EQ(scaleByArea(source, 2, 1).argb, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF}));
  const Pixels three = scaleByArea(source, 3, 1);
  EXPECT_EQ(three.argb[0], 0xFF000000u);
  EXPECT_NEAR(static_cast<double>(three.argb[1] & 0xFF), 127.5, 0.5);  // half of each
  EXPECT_EQ(three.argb[1] >> 24, 0xFFu);
  EXPECT_EQ(three.argb[2], 0xFFFFFFFFu);
  // A one-pixel-wide line shrunk by 4 keeps a quarter of its intensity,
  // where point sampling keeps all or nothing.
  Pixels line = filled(8, 8, 0xFF000000);
  for (int y = 0; y < 8; ++y) line.argb[static_cast<std::size_t>(y * 8 + 1)] = 0xFFFFFFFF;
  const Pixels small = scaleByArea(line, 2, 2);
  EXPECT_EQ(small.argb[0], 0xFF404040u);
  EXPECT_EQ(small.argb[1], 0xFF000000u);
}

TEST(ScaleByArea, EmptyOrNonsenseSizesGiveNoImage) {
  EXPECT_TRUE(scaleByArea(filled(4, 4, 0), 0, 3).argb.empty());
  EXPECT_TRUE(scaleByArea(Pixels{}, 3, 3).argb.empty());
}

}  // namespace
}  // namespace tolvaru
