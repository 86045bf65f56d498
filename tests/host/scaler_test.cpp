#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/screen_scaler.h"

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

// Pixel-perfect: every screen pixel the same whole number of window pixels,
// as near 4:3 as whole numbers come; the text screen's 640x400 too.
TEST(WholeScale, EverySourcePixelTheSameWholeSize) {
  struct Case {
    int w, h, sourceW, sourceH;
    kit::ScreenRect r;
  } cases[] = {
      {1600, 1200, 320, 200, {0, 0, 1600, 1200}},   // 5 by 6: exactly 4:3
      {960, 720, 320, 200, {0, 60, 960, 600}},      // 3 by 4 is too high: 3 by 3
      {1280, 960, 320, 200, {0, 80, 1280, 800}},    // 4 by 5 too high: 4 by 4
      {1920, 1080, 320, 200, {320, 40, 1280, 1000}},  // 6 by 7 too high; 5 by 6 too; 4 by 5
      {2880, 2160, 320, 200, {0, 80, 2880, 2000}},  // 9 by 11 too high: 9 by 10
      {640, 480, 640, 400, {0, 40, 640, 400}},      // the text screen, 1 by 1
      {1920, 1440, 640, 400, {0, 120, 1920, 1200}},  // 3 by 4 too high: 3 by 3
      {320, 240, 640, 400, {0, 0, 320, 240}},       // too small even for 1 by 1: 4:3
      {320, 240, 0, 0, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const kit::ScreenRect r = kit::WholeScaleRect(c.w, c.h, c.sourceW, c.sourceH);
    const std::string what = std::to_string(c.sourceW) + "x" + std::to_string(c.sourceH) +
                             " in " + std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(r.x, c.r.x) << what;
    EXPECT_EQ(r.y, c.r.y) << what;
    EXPECT_EQ(r.w, c.r.w) << what;
    EXPECT_EQ(r.h, c.r.h) << what;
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

// What nearest-neighbour scaling must give: target pixel (x, y) of the
// rectangle shows source pixel (x * sw / w, y * sh / h).
std::vector<uint32_t> Expected(const std::vector<uint8_t>& source, int sw, int sh,
                               const std::array<uint32_t, 256>& colours, int pitch, int height,
                               const kit::ScreenRect& r) {
  std::vector<uint32_t> target(static_cast<size_t>(pitch) * height, 0xDEAD);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      target[static_cast<size_t>(r.y + y) * pitch + r.x + x] =
          colours[source[static_cast<size_t>(y) * sh / r.h * sw + static_cast<size_t>(x) * sw / r.w]];
  return target;
}

std::array<uint32_t, 256> Colours() {
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) colours[i] = 0x010203u * static_cast<uint32_t>(i) + 7;
  return colours;
}

// Every size the window can have: whole and uneven scales, the text
// screen's 640x400 shrunk into the smallest window.
TEST(Scaler, ChangedRowsAloneGiveTheWholeNewPicture) {
  struct Case {
    int sw, sh;
    kit::ScreenRect rect;
  } cases[] = {
      {320, 200, {0, 0, 640, 480}},    {320, 200, {0, 0, 960, 720}},
      {320, 200, {160, 0, 1600, 1200}}, {320, 200, {3, 5, 1003, 752}},
      {320, 200, {0, 0, 320, 240}},    {320, 200, {0, 0, 1280, 960}},
      {320, 200, {0, 0, 1920, 1440}},  {640, 400, {0, 0, 320, 240}},
      {640, 400, {10, 0, 1280, 960}},
  };
  const std::array<uint32_t, 256> colours = Colours();
  for (const Case& c : cases) {
    const int pitch = c.rect.x + c.rect.w + 7, height = c.rect.y + c.rect.h + 2;
    std::vector<uint8_t> before(static_cast<size_t>(c.sw) * c.sh);
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i * 7 + i / 13);
    std::vector<uint8_t> after = before;
    std::array<bool, 400> changed{};  // source rows
    for (const int row : {0, 1, 2, 9, c.sh / 2, c.sh - 1}) {
      changed[row] = true;
      for (int x = 0; x < c.sw; x += 3) after[static_cast<size_t>(row) * c.sw + x] ^= 0x55;
    }
    std::vector<uint32_t> target(static_cast<size_t>(pitch) * height, 0xDEAD);
    kit::Scaler scaler;
    std::array<kit::ScreenRect, 8> bands{};
    EXPECT_EQ(scaler.Draw(before.data(), c.sw, c.sh, colours, target.data(), pitch, c.rect,
                          nullptr, bands),
              1);
    EXPECT_EQ(target, Expected(before, c.sw, c.sh, colours, pitch, height, c.rect))
        << c.rect.w << "x" << c.rect.h;
    const int count =
        scaler.Draw(after.data(), c.sw, c.sh, colours, target.data(), pitch, c.rect,
                    changed.data(), bands);
    EXPECT_EQ(target, Expected(after, c.sw, c.sh, colours, pitch, height, c.rect))
        << c.rect.w << "x" << c.rect.h;
    // The bands hold exactly the rows that show a changed source row.
    std::vector<bool> inBand(height, false);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(bands[i].x, c.rect.x);
      EXPECT_EQ(bands[i].w, c.rect.w);
      for (int y = bands[i].y; y < bands[i].y + bands[i].h; ++y) inBand[y] = true;
    }
    for (int y = 0; y < c.rect.h; ++y)
      EXPECT_EQ(inBand[c.rect.y + y], changed[static_cast<size_t>(y) * c.sh / c.rect.h])
          << c.rect.w << "x" << c.rect.h << " row " << y;
  }
}

TEST(Scaler, BandsBeyondTheRoomGiveOneLastBandToTheEnd) {
  std::vector<uint8_t> source(320 * 200, 1);
  std::array<bool, 200> rows{};
  for (const int row : {10, 50, 90, 150}) rows[row] = true;
  std::vector<uint32_t> target(640 * 400, 0);
  kit::Scaler scaler;
  std::array<kit::ScreenRect, 2> bands{};
  const kit::ScreenRect rect{0, 0, 640, 400};
  ASSERT_EQ(scaler.Draw(source.data(), 320, 200, Colours(), target.data(), 640, rect,
                        rows.data(), bands),
            2);
  EXPECT_EQ(bands[0].y, 20);
  EXPECT_EQ(bands[0].h, 2);
  EXPECT_EQ(bands[1].y, 100);
  EXPECT_EQ(bands[1].y + bands[1].h, 302);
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
