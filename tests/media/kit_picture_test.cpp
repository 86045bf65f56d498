/*
 * Checks how the kit puts BMP pictures and FLI animations on its layers. Each test encodes a file
 * in memory, writes it to the scratch DATA folder with Put, hands the returned path to LoadBitmap
 * or PlayAnimation, then compares layer pixels, palette, error code or elapsed host time with
 * values worked out from the same source data. Layer 0 is the screen. A test that needs scripted
 * keys calls Start again, which replaces host and kit and so loses any state set on the old ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "tests/media/kit_media_fixture.h"
#include "tools/formats/bmp_writer.h"
#include "tools/formats/fli_writer.h"

namespace {

using media_test::KitFixture;
using KitBitmap = KitFixture;
using KitAnimation = KitFixture;

// Playing times are compared in these steps: at speed 5 each frame is held for 5/70 s.
constexpr double kRetrace = 1.0 / 70;

// 4x3 picture, pixel (x, y) = 10 * y + x + 1.
std::vector<uint8_t> SmallPicture() {
  std::vector<uint8_t> px(12);
  // Index 5 is x 1, y 1 and gives 12. No pixel is 0, so none can be mistaken for the cleared
  // layer.
  for (int i = 0; i < 12; ++i) px[i] = static_cast<uint8_t>(10 * (i / 4) + i % 4 + 1);
  return px;
}

// Fills 256 colours of three components with values 0 to 63. The shift tells palettes apart:
// component 60 is 60 for shift 0 but 1 for shift 5.
kit::Palette Ramp(int shift) {
  kit::Palette p{};
  for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>((i + shift) % 64);
  return p;
}

TEST_F(KitBitmap, PixelsLandAtThePlaceClippedToTheLayer) {
  const std::string path = Put("pic.bmp", formats::EncodeBmp(SmallPicture().data(), 4, 3, Ramp(5)));
  struct Case {
    int x, y;
  };
  // At (-2, -1) only the pixels 13, 14, 23 and 24 remain; (-4, 0), (320, 10) and (0, -3) lie just
  // outside. At INT32_MAX a 32-bit sum of place and width would overflow.
  const Case cases[] = {{0, 0},    {100, 50}, {-2, -1},           {318, 198},
                       {-4, 0},   {320, 10}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN},
                       {0, -3}};
  for (const Case& c : cases) {
    // Pixels left from the previous place would otherwise count as failures.
    kit().ClearLayer(1);
    kit::Palette palette{};
    ASSERT_EQ(kit().LoadBitmap(path, 1, c.x, c.y, &palette), 0);
    EXPECT_TRUE(palette == Ramp(5));
    const kit::Layer& layer = kit().LayerData(1);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        // Needs 64 bits, because 0 - INT32_MIN does not fit in an int.
        const int64_t px = int64_t{x} - c.x, py = int64_t{y} - c.y;
        const bool inside = px >= 0 && px < 4 && py >= 0 && py < 3;
        const int expected = inside ? 10 * py + px + 1 : 0;
        if (layer[y * 320 + x] != expected) {
          ADD_FAILURE() << "at " << c.x << "," << c.y << ": pixel " << x << "," << y;
          return;
        }
      }
  }
  // The screen palette is the program's business, not the loader's.
  EXPECT_TRUE(kit().CurrentPalette() == kit::Palette{});
}

TEST_F(KitBitmap, Errors) {
  std::vector<uint8_t> rle = formats::EncodeBmp(SmallPicture().data(), 4, 3, Ramp(0));
  // Byte 30 starts the BMP compression field, where 1 means RLE8 instead of plain pixels.
  rle[30] = 1;
  const std::string bad = Put("rle.bmp", rle);
  const std::string good = Put("ok.bmp", formats::EncodeBmp(SmallPicture().data(), 4, 3, Ramp(0)));
  EXPECT_EQ(kit().LoadBitmap("DATA\\none.bmp", 1, 0, 0, nullptr), kit::kErrOpenFile);
  EXPECT_EQ(kit().LoadBitmap(bad, 1, 0, 0, nullptr), kit::kErrBadFormat);
  EXPECT_EQ(kit().LastError(), kit::kErrBadFormat);
  // The file is good and the fixture's kit has layers 0 to 2, so only the layer number can cause
  // this error.
  EXPECT_EQ(kit().LoadBitmap(good, 3, 0, 0, nullptr), kit::kErrNoBaseMemory);
  EXPECT_EQ(kit().LoadBitmap(good, -1, 0, 0, nullptr), kit::kErrNoBaseMemory);
  EXPECT_EQ(kit().LoadBitmap(good, 2, 0, 0, nullptr), 0);  // no palette wanted
}

// Three frames, each a different solid colour with its own palette entry 100.
std::vector<formats::FliFrame> ThreeFrames() {
  std::vector<formats::FliFrame> frames(3);
  for (int f = 0; f < 3; ++f) {
    frames[f].pixels.fill(static_cast<uint8_t>(f + 1));
    frames[f].palette = Ramp(0);
    // Component 300 is the first of entry 100. It becomes 0, 10 or 20 in place of the ramp's 44,
    // so the palette shows which frame set it last.
    frames[f].palette[300] = static_cast<uint8_t>(10 * f);
  }
  return frames;
}

TEST_F(KitAnimation, PlaysEveryFrameForItsSpeedAndLeavesTheLastOnScreen) {
  const std::string path = Put("a.fli", formats::EncodeFli(ThreeFrames(), 5));
  const double start = host().Now();
  ASSERT_EQ(kit().PlayAnimation(path, 1, -1, 0), 0);
  // No key handler: a key does not stop it, nor does a held one here.
  EXPECT_NEAR(host().Now() - start, 15 * kRetrace, kRetrace);
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[2].pixels);
  EXPECT_TRUE(kit().LayerData(1) == ThreeFrames()[2].pixels);
  EXPECT_TRUE(kit().CurrentPalette() == ThreeFrames()[2].palette);
}

// Without a minimum hold the three frames would take no time, which falls outside the two to four
// retraces accepted here.
TEST_F(KitAnimation, SpeedZeroStillHoldsEachFrameOneRetrace) {
  const std::string path = Put("a.fli", formats::EncodeFli(ThreeFrames(), 0));
  const double start = host().Now();
  ASSERT_EQ(kit().PlayAnimation(path, 2, 0, 0), 0);
  EXPECT_NEAR(host().Now() - start, 3 * kRetrace, kRetrace);
}

TEST_F(KitAnimation, AHeldKeyStopsItOnlyWithTheKeyHandlerAndKeyStop) {
  // The script never releases the key, so it is down during all three plays below; they differ
  // only in handler and key-stop.
  Start("key 30 down");
  const std::string path = Put("a.fli", formats::EncodeFli(ThreeFrames(), 7));
  ASSERT_EQ(kit().PlayAnimation(path, 1, -1, 0), 0);  // handler not installed: plays through
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[2].pixels);
  kit().InstallKeyHandler();
  ASSERT_EQ(kit().PlayAnimation(path, 1, 0, 0), 0);  // key-stop off: plays through
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[2].pixels);
  const double start = host().Now();
  ASSERT_EQ(kit().PlayAnimation(path, 1, -1, 0), 0);
  // The key takes effect after a frame has been shown and held, so the first frame still gets its
  // full 7 retraces.
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[0].pixels);
  EXPECT_NEAR(host().Now() - start, 7 * kRetrace, kRetrace);
}

TEST_F(KitAnimation, LoopRepeatsUntilAKeyIsDown) {
  Start("wait 1s\nkey 57 down");
  kit().InstallKeyHandler();
  const std::string path = Put("a.fli", formats::EncodeFli(ThreeFrames(), 7));  // 0.3 s a pass
  const double start = host().Now();
  ASSERT_EQ(kit().PlayAnimation(path, 1, -1, -1), 0);
  const double elapsed = host().Now() - start;
  EXPECT_GE(elapsed, 1.0);
  EXPECT_LT(elapsed, 1.0 + 8 * kRetrace);
  // 1 s is three passes and a frame: the stop comes after frame 1 of pass 4.
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[0].pixels);
}

TEST_F(KitAnimation, Errors) {
  std::vector<uint8_t> wide = formats::EncodeFli(ThreeFrames(), 1);
  // Bytes 8 and 9 hold the FLI width, low byte first: 0x0280 is 640 instead of 320.
  wide[8] = 0x80;
  wide[9] = 0x02;
  // Good first frame, then a second frame whose chunk runs past it.
  std::vector<uint8_t> broken = formats::EncodeFli(ThreeFrames(), 1);
  broken[6] = 4;  // one more frame than the file holds
  const std::string widePath = Put("wide.fli", wide);
  const std::string brokenPath = Put("broken.fli", broken);
  const std::string good = Put("good.fli", formats::EncodeFli(ThreeFrames(), 1));
  EXPECT_EQ(kit().PlayAnimation("DATA\\none.fli", 1, -1, 0), kit::kErrOpenFile);
  EXPECT_EQ(kit().PlayAnimation(widePath, 1, -1, 0), kit::kErrBadFormat);
  EXPECT_EQ(kit().PlayAnimation(good, 3, -1, 0), kit::kErrNoBaseMemory);
  // Looping is on, yet the failure at the fourth frame must end the call.
  EXPECT_EQ(kit().PlayAnimation(brokenPath, 1, -1, -1), kit::kErrBadFormat);
  EXPECT_EQ(kit().LastError(), kit::kErrBadFormat);
  // What played before the fault stays on the screen.
  EXPECT_TRUE(kit().LayerData(0) == ThreeFrames()[2].pixels);
}

}  // namespace
