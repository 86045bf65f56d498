#include <gtest/gtest.h>

#include <vector>

#include "platform/screen_scaler.h"

namespace {

TEST(Letterbox, FitsTheLargestFourByThreeRectangle) {
  struct Case {
    int w, h;
    kit::ScreenRect r;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}},
      {1280, 720, {160, 0, 960, 720}},   // wide: bars left and right
      {640, 720, {0, 120, 640, 480}},    // tall: bars above and below
      {641, 481, {0, 0, 641, 480}},
      {0, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const kit::ScreenRect r = kit::LetterboxRect(c.w, c.h);
    EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
  }
}

TEST(Palette, SixBitValuesWidenToTheFullRange) {
  EXPECT_EQ(kit::WidenComponent(0), 0);
  EXPECT_EQ(kit::WidenComponent(63), 255);
  EXPECT_EQ(kit::WidenComponent(32), 130);
  EXPECT_EQ(kit::WidenComponent(1), 4);
}

TEST(Scaler, NearestNeighbourKeepsPixelsCrisp) {
  // 320x200 into 960x720: every source pixel a 3x3.6 block, no blending.
  std::vector<uint8_t> source(320 * 200, 0);
  source[0] = 1;
  source[199 * 320 + 319] = 2;
  std::array<uint32_t, 256> colours{};
  colours[1] = 0x111111;
  colours[2] = 0x222222;
  std::vector<uint32_t> target(1000 * 720, 0xDEAD);
  kit::Scaler scaler;
  const kit::ScreenRect rect{20, 0, 960, 720};
  scaler.Draw(source.data(), 320, 200, colours, target.data(), 1000, rect);
  EXPECT_EQ(target[0 * 1000 + 20], 0x111111u);
  EXPECT_EQ(target[3 * 1000 + 22], 0x111111u);
  EXPECT_EQ(target[3 * 1000 + 23], 0u);
  EXPECT_EQ(target[4 * 1000 + 22], 0u);
  EXPECT_EQ(target[719 * 1000 + 979], 0x222222u);
  EXPECT_EQ(target[0 * 1000 + 19], 0xDEADu);  // outside the rectangle untouched
  EXPECT_EQ(target[0 * 1000 + 980], 0xDEADu);
}

TEST(TextScreen, GlyphsInLightGreyCellsOfEightBySixteen) {
  kit::TextScreen text;
  for (auto& row : text) row.fill(' ');
  text[0][0] = 'I';
  text[24][79] = '#';
  std::vector<uint8_t> pixels;
  kit::RenderTextScreen(text, pixels);
  ASSERT_EQ(pixels.size(), 640u * 400u);
  int lit = 0, litInFirst = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    lit += pixels[i];
    if (i % 640 < 8 && i / 640 < 16) litInFirst += pixels[i];
  }
  EXPECT_GT(litInFirst, 0);
  EXPECT_GT(lit, litInFirst);
  EXPECT_EQ(lit % 2, 0);  // rows doubled
}

}  // namespace
