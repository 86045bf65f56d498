/*
 * Checks that palette components are cut to six bits when set, one entry at a time or all 768
 * bytes at once, and that entry numbers outside 0..255 change nothing and read back as zeros.
 */
#include <gtest/gtest.h>

#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using PaletteTest = KitTest;

TEST_F(PaletteTest, EntriesKeepTheLowSixBits) {
  struct Case {
    int r, g, b;
    int er, eg, eb;
  };
  // Only value & 63 is kept: 85 = 64 + 21 gives 21, 256 gives 0, and -1, with all its bits set,
  // gives 63.
  const Case cases[] = {
      {0, 13, 50, 0, 13, 50},
      {63, 63, 63, 63, 63, 63},
      {85, 72, 0, 21, 8, 0},     // the enemy's entry 68: d + 17, d + 4
      {117, 104, 67, 53, 40, 3},
      {256, -1, 64, 0, 63, 0},
  };
  for (const Case& c : cases) {
    kit.SetPaletteEntry(68, c.r, c.g, c.b);
    int r = -1, g = -1, b = -1;
    kit.GetPaletteEntry(68, r, g, b);
    EXPECT_EQ(r, c.er) << c.r;
    EXPECT_EQ(g, c.eg) << c.g;
    EXPECT_EQ(b, c.eb) << c.b;
  }
}

TEST_F(PaletteTest, WholePaletteRoundTripsMasked) {
  kit::Palette in{};
  for (int i = 0; i < 768; ++i) in[i] = static_cast<uint8_t>(i);
  kit.SetPalette(in);
  kit::Palette out{};
  kit.GetPalette(out);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(out[i], i & 63) << i;
  EXPECT_EQ(kit.CurrentPalette(), out);
  int r, g, b;
  // Entry 255 begins at byte 3 * 255 = 765.
  kit.GetPaletteEntry(255, r, g, b);
  EXPECT_EQ(r, (765 & 63));
  EXPECT_EQ(b, (767 & 63));
}

TEST_F(PaletteTest, IndicesOutsideTheTableAreIgnored) {
  const kit::Palette before = kit.CurrentPalette();
  kit.SetPaletteEntry(256, 1, 2, 3);
  kit.SetPaletteEntry(-1, 1, 2, 3);
  EXPECT_EQ(kit.CurrentPalette(), before);
  int r = 9, g = 9, b = 9;
  kit.GetPaletteEntry(300, r, g, b);
  EXPECT_EQ(r + g + b, 0);
}

}  // namespace
}  // namespace kit_test
