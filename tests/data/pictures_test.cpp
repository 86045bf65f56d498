// The creature bitmaps and the logo animation, read back through the kit.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "platform/formats/bmp_reader.h"
#include "platform/formats/fli_decoder.h"
#include "tests/data/game_files.h"

namespace {

using data_test::GameDir;

// Reads the creature bitmaps and the logo both with the format readers and through a kit on a
// headless host, so that no display is needed. ReadBmp and Frame supply the pixels for the
// creature tests; the logo tests play the animation to its end or decode it frame by frame. The
// tests that use a kit start it before loading anything and stop it at the end. Other checks
// protect the screens these pictures appear on: palette entries the menu sets itself, and the
// brightness behind the logo's prompt.
kit::BmpImage ReadBmp(const std::string& name) {
  kit::BmpImage image;
  EXPECT_EQ(kit::ParseBmp(data_test::ReadBytes(GameDir() + "/DATA/" + name + ".bmp"), image), 0) << name;
  return image;
}

// Frame i of a creature: the 17x17 square whose top-left corner is (16*i, 0).
std::vector<uint8_t> Frame(const kit::BmpImage& image, int i) {
  // Neighbouring frames overlap by one column: frame 0 takes columns 0 to 16 and frame 1 takes 16
  // to 32, so two frames need a width of 33, not 34.
  std::vector<uint8_t> out;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) out.push_back(image.pixels[static_cast<size_t>(y * image.width + 16 * i + x)]);
  return out;
}

TEST(CreatureBitmaps, LoadIntoALayerWithTheirPalette) {
  kit::HeadlessOptions options;
  options.root = GameDir();
  kit::HeadlessHost host(options);
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(10, 4, 0), 0);
  for (const char* name : {"spider", "butfly"}) {
    kit::Palette palette{};
    ASSERT_EQ(kit.LoadBitmap(std::string("DATA\\") + name + ".bmp", 1, 0, 0, &palette), 0) << name;
    kit::BmpImage image = ReadBmp(name);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 33; ++x)
        ASSERT_EQ(kit.GetPixel(1, x, y), image.pixels[static_cast<size_t>(y * image.width + x)]) << name;
    EXPECT_EQ(palette, image.palette) << name;
    // Emptying the layer keeps the first creature's pixels from being taken for the second's.
    kit.ClearLayer(1);
  }
  kit.KitStop();
}

TEST(CreatureBitmaps, TwoAnimatedFramesInTheMenusColours) {
  kit::BmpImage spider = ReadBmp("spider"), butterfly = ReadBmp("butfly");
  for (const kit::BmpImage* image : {&spider, &butterfly}) {
    // These must stop the test: Frame indexes the pixels without a bounds check.
    ASSERT_GE(image->width, 33);
    ASSERT_GE(image->height, 17);
    std::vector<uint8_t> first = Frame(*image, 0), second = Frame(*image, 1);
    EXPECT_NE(first, second) << "the creature does not move";
    for (const auto* frame : {&first, &second}) {
      int ink = 0;
      for (uint8_t v : *frame) {
        if (v == 0) continue;
        ++ink;
        // The menu sets 0, 96..100 and 231..255 itself; creatures keep clear.
        EXPECT_FALSE(v >= 96 && v <= 100) << int(v);
        EXPECT_LT(v, 231) << int(v);
      }
      // More than 40 of the 289 pixels must be drawn, so a nearly blank frame fails.
      EXPECT_GT(ink, 40);
      EXPECT_EQ((*frame)[0], 0) << "the corner is the transparent black";
    }
  }
  // The menu draws the spider in the butterfly's palette: every colour the
  // spider uses must be the same there.
  for (uint8_t v : spider.pixels)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(spider.palette[3 * v + c], butterfly.palette[3 * v + c]) << int(v);
}

TEST(LogoAnimation, PlaysThroughTheKitAndLeavesALightPromptColour) {
  std::vector<uint8_t> fli = data_test::ReadBytes(GameDir() + "/DATA/logo.fli");
  kit::FliHeader header;
  ASSERT_EQ(kit::ReadFliHeader(fli, header), 0);
  // Speed counts ticks of 1/70 second per frame: 70 frames at speed 3 last 3 seconds.
  double seconds = header.frames * header.speed / 70.0;
  EXPECT_GE(seconds, 2.0);
  EXPECT_LE(seconds, 5.0);

  kit::HeadlessOptions options;
  options.root = GameDir();
  kit::HeadlessHost host(options);
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(1, 1, 0), 0);
  kit.EnterGraphicsMode();
  ASSERT_EQ(kit.PlayAnimation("DATA\\logo.fli", 1, -1, 0), 0);

  int r = 0, g = 0, b = 0;
  kit.GetPaletteEntry(100, r, g, b);
  // The weights add up to 100, so a grey of 40 gives 4000, the limit below. The value is kept
  // because r, g and b are reused for the picture's pixels.
  const int prompt = 30 * r + 59 * g + 11 * b;
  EXPECT_GT(prompt, 40 * 100) << "entry 100 is too dark for the prompt";
  // Where the prompt goes, the picture is dark and leaves it readable.
  const kit::Layer& screen = kit.LayerData(0);
  EXPECT_GT(std::count_if(screen.begin(), screen.end(), [](uint8_t v) { return v != 0; }), 5000)
      << "the last frame shows hardly anything";
  for (int y = 145; y <= 160; ++y)
    for (int x = 0; x < 320; ++x) {
      int v = screen[static_cast<size_t>(y * 320 + x)];
      kit.GetPaletteEntry(v, r, g, b);
      // A prompt of 6000 allows pixels below 2000. ASSERT stops at the first bright pixel instead
      // of reporting thousands.
      ASSERT_LT(30 * r + 59 * g + 11 * b, prompt / 3) << "bright pixel at " << x << "," << y;
    }
  kit.KitStop();
}

TEST(LogoAnimation, FirstFrameIsWholeAndTheRestAreDeltas) {
  std::vector<uint8_t> fli = data_test::ReadBytes(GameDir() + "/DATA/logo.fli");
  kit::FliHeader header;
  ASSERT_EQ(kit::ReadFliHeader(fli, header), 0);
  size_t offset = kit::kFliFirstFrame;
  // The picture and palette live outside the loop because a delta frame changes just part of what
  // the frame before it left; clearing them per frame would break the decoding.
  kit::Layer pixels{};
  kit::Palette palette{};
  kit::Layer previous{};
  int changedFrames = 0;
  for (int f = 0; f < header.frames; ++f) {
    std::span<const uint8_t> chunks;
    int count = 0;
    ASSERT_EQ(kit::NextFliFrame(fli, offset, chunks, count), 0) << f;
    std::array<bool, 256> changed{};
    ASSERT_EQ(kit::DecodeFliFrame(chunks, count, pixels, palette, changed), 0) << f;
    // Walks the chunk headers by hand, since decoding does not report the types. A header is 6
    // bytes, a 4-byte size and a 2-byte type, low byte first, and the size includes the header. A
    // frame without chunks is skipped.
    for (int i = 0; i + 6 <= static_cast<int>(chunks.size()) && count > 0; ) {
      uint32_t size = chunks[i] | chunks[i + 1] << 8 | chunks[i + 2] << 16 | uint32_t(chunks[i + 3]) << 24;
      int type = chunks[i + 4] | chunks[i + 5] << 8;
      // In the FLI format 11 is a palette, 15 and 16 are whole pictures and 12 holds changed
      // lines, so frame 0 may not rely on an earlier picture.
      if (f == 0) EXPECT_TRUE(type == 11 || type == 15 || type == 16) << "chunk " << type;
      else EXPECT_TRUE(type == 11 || type == 12) << "frame " << f << " chunk " << type;
      // A size of 0 would keep i in place and loop forever.
      if (size < 6) break;
      i += static_cast<int>(size);
    }
    // Frame 0 has no frame before it and is not counted as a change.
    if (f > 0 && pixels != previous) ++changedFrames;
    previous = pixels;
  }
  EXPECT_GT(changedFrames, header.frames / 2) << "the logo hardly moves";
}

}  // namespace
