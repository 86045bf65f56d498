/*
 * Checks the BMP parser against files made by the project's own BMP writer. Good images must come
 * back with the same size, pixels and palette in either row order. Bad files are made by patching
 * header bytes of a good one or by cutting its end, and each must give kErrBadFormat.
 */
#include "platform/formats/bmp_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/types.h"
#include "tools/formats/bmp_writer.h"

namespace {

using kit::BmpImage;
using kit::ParseBmp;

kit::Palette TestPalette() {
  kit::Palette p{};
  // The remainder keeps each colour component in 0..63.
  for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>((i * 5 + i / 3) % 64);
  return p;
}

// 5 wide, so every row carries padding; no two rows alike, so a flip shows.
std::vector<uint8_t> TestPixels(int width, int height) {
  std::vector<uint8_t> px(width * height);
  for (int i = 0; i < width * height; ++i) px[i] = static_cast<uint8_t>(i * 37 + 1);
  return px;
}

TEST(BmpReader, ReadsBothRowOrdersAndThePalette) {
  const std::vector<uint8_t> pixels = TestPixels(5, 3);
  for (bool topDown : {false, true}) {
    BmpImage image;
    ASSERT_EQ(ParseBmp(formats::EncodeBmp(pixels.data(), 5, 3, TestPalette(), topDown), image), 0);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels, pixels) << "topDown " << topDown;
    EXPECT_EQ(image.palette, TestPalette());
  }
}

TEST(BmpReader, FewerColoursLeaveTheRestBlack) {
  std::vector<uint8_t> file = formats::EncodeBmp(TestPixels(4, 2).data(), 4, 2, TestPalette());
  // The colour count is a little-endian field, so this makes it 2: six palette bytes are read and
  // the rest must be 0. The pixels use numbers beyond those two colours, and the file is still
  // accepted.
  file[46] = 2;  // colours used
  file[47] = 0;
  BmpImage image;
  ASSERT_EQ(ParseBmp(file, image), 0);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(image.palette[i], i < 6 ? TestPalette()[i] : 0) << i;
}

TEST(BmpReader, RefusesMalformedFiles) {
  const std::vector<uint8_t> good =
      formats::EncodeBmp(TestPixels(5, 3).data(), 5, 3, TestPalette());
  // Overwrites bytes of a good file from the given offset, so each case differs from it in one
  // field and has the same length.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> b = good;
    size_t i = at;
    for (uint8_t v : bytes) b[i++] = v;
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  // Numbers are stored low byte first: 0x2C, 1 is 300 colours, more than the 256 possible, and
  // 0xFB, 0xFF, 0xFF, 0xFF is a width of -5. The most negative height has no positive counterpart
  // in 32 bits, so a parser can't simply negate it.
  const Case cases[] = {
      {"not BM", with(0, {'P', 'K'})},
      {"24-bit", with(28, {24, 0})},
      {"RLE8", with(30, {1, 0, 0, 0})},
      {"two planes", with(26, {2, 0})},
      {"zero width", with(18, {0, 0, 0, 0})},
      {"zero height", with(22, {0, 0, 0, 0})},
      {"negative width", with(18, {0xFB, 0xFF, 0xFF, 0xFF})},
      {"most negative height", with(22, {0, 0, 0, 0x80})},
      {"huge width", with(18, {0, 0, 0, 0x40})},
      {"300 colours", with(46, {0x2C, 1, 0, 0})},
      {"core header", with(14, {12, 0, 0, 0})},
      {"info header past end", with(14, {0, 0, 1, 0})},
      {"pixels past end", with(10, {0xFF, 0xFF, 0, 0})},
      {"last row cut", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"palette cut", std::vector<uint8_t>(good.begin(), good.begin() + 300)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    // A copy of exactly the file's size lets a memory checker notice a read just past the end.
    const std::vector<uint8_t> exact(c.file.begin(), c.file.end());
    BmpImage image;
    EXPECT_EQ(ParseBmp(exact, image), kit::kErrBadFormat) << c.name;
  }
}

}  // namespace
