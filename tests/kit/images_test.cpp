/*
 * Checks capturing images from a layer, drawing them plain, scaled and rotated, and testing them
 * for collisions. An image is an array of 16-bit words: width times 8, height, then one byte per
 * pixel, row by row. Tests build such arrays from text rows or with GetImage, and read the outcome
 * back from the layers. The put mode, collision mode and clip box stay set in the kit between
 * calls, so the order of the calls in a test matters. The last tests cover headers and positions
 * that do not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/kit_access.h"
#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using Rows = std::vector<std::string>;

// A Sprite from rows of characters: '.' is 0, a digit its value, '#' is 9.
std::vector<uint16_t> MakeSprite(const Rows& rows, size_t extraWords = 1) {
  // The first row sets the width, so there must be at least one row and the others must be as
  // long.
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  // Rounds up to whole words: 3 x 3 pixels and 4 header bytes are 13 bytes, so 7 words, plus the
  // extra one.
  std::vector<uint16_t> words((w * h + 4 + 1) / 2 + extraWords);
  auto* bytes = reinterpret_cast<uint8_t*>(words.data());
  words[0] = static_cast<uint16_t>(w * 8);
  words[1] = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][x];
      bytes[4 + y * w + x] = c == '.' ? 0 : c == '#' ? 9 : static_cast<uint8_t>(c - '0');
    }
  return words;
}

class ImagesTest : public KitTest {
 protected:
  Rows Digits(int layer, int x1, int y1, int x2, int y2) const {
    return Map(layer, x1, y1, x2, y2, ".123456789");
  }
  // The zeros at the edge and in the middle show what a put mode does, and the distinct digits
  // show which part of a clipped image was drawn.
  const std::vector<uint16_t> arrow = MakeSprite({"12.", "3.4", ".56"});
};

TEST_F(ImagesTest, GetImageWritesHeaderAndRowsAtTheOffset) {
  // The corners are inclusive and the size is in bytes with the 4-byte header, so one pixel takes
  // 5.
  EXPECT_EQ(kit::Kit::ImageSize(0, 0, 15, 7), 16 * 8 + 4);
  EXPECT_EQ(kit::Kit::ImageSize(3, 4, 3, 4), 5);
  for (int b = 0; b <= 4; ++b) kit.DrawBox(1, b, b, 15 - b, 7 - b, b + 1);
  std::vector<uint16_t> bricks(10 * kit::Kit::ImageSize(0, 0, 15, 7) + 1, 0xEEEE);
  // The offset counts bytes, not words: 200 is word 100, and the pixels start at byte 204.
  kit.GetImage(1, 0, 0, 15, 7, bricks, 200);
  EXPECT_EQ(bricks[100], 16 * 8);
  EXPECT_EQ(bricks[101], 8);
  EXPECT_EQ(bricks[99], 0xEEEE);  // the word before the slot is untouched
  const auto* bytes = reinterpret_cast<const uint8_t*>(bricks.data()) + 204;
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[4 * 16 + 4], 5);
  EXPECT_EQ(bytes[4 * 16 + 11], 5);
  EXPECT_EQ(bytes[4 * 16 + 12], 4);
  kit.PutImage(2, 40, 30, bricks, 200);
  EXPECT_EQ(Map(2, 40, 30, 55, 37), Map(1, 0, 0, 15, 7));
}

TEST_F(ImagesTest, PutModesDecideWhetherZeroIsDrawn) {
  kit.FillBox(1, 0, 0, 9, 9, 8);
  kit.PutImage(1, 1, 1, arrow);
  EXPECT_EQ(Digits(1, 0, 0, 4, 4), (Rows{"88888", "81288", "83848", "88568", "88888"}));
  kit.SetPutMode(kit::kPutSolid);
  kit.PutImage(1, 1, 1, arrow);
  EXPECT_EQ(Digits(1, 0, 0, 4, 4), (Rows{"88888", "812.8", "83.48", "8.568", "88888"}));
  // Back to transparent and a fresh background, so that zeros drawn by the next call prove it
  // ignores the mode.
  kit.SetPutMode(kit::kPutTransparent);
  kit.FillBox(1, 0, 0, 9, 9, 8);
  kit.PutImageFast(1, 1, 1, arrow);  // always solid
  EXPECT_EQ(Digits(1, 0, 0, 4, 4), (Rows{"88888", "812.8", "83.48", "8.568", "88888"}));
}

TEST_F(ImagesTest, PutImageDrawsExactlyThePartInsideTheClipBox) {
  struct Case {
    int x, y;
    Rows map;  // of (9,9)-(13,13) with the clip box 10..12, 10..12
  };
  const Case cases[] = {
      {10, 10, {".....", ".12..", ".3.4.", "..56.", "....."}},
      {9, 9, {".....", "..4..", ".56..", ".....", "....."}},
      {11, 11, {".....", ".....", "..12.", "..3..", "....."}},
      {8, 10, {".....", ".....", ".4...", ".6...", "....."}},
      {13, 10, {".....", ".....", ".....", ".....", "....."}},
      {10, 8, {".....", "..56.", ".....", ".....", "....."}},
      {10, 7, {".....", ".....", ".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    kit.ClearLayer(1);
    kit.SetClipBox(12, 12, 10, 10);
    kit.PutImage(1, c.x, c.y, arrow);
    kit.SetClipBox(0, 0, 319, 199);
    EXPECT_EQ(Digits(1, 9, 9, 13, 13), c.map) << c.x << "," << c.y;
  }
  kit.ClearLayer(1);
  kit.PutImage(1, 318, 198, arrow);  // off the layer's corner
  kit.PutImage(1, -2, -2, arrow);
  EXPECT_EQ(Digits(1, 317, 197, 319, 199), (Rows{"...", ".12", ".3."}));
  EXPECT_EQ(Digits(1, 0, 0, 1, 1), (Rows{"6.", ".."}));
}

TEST_F(ImagesTest, PaddleScaledToTwentyByFour) {
  kit.FillBox(1, 3, 0, 27, 4, 36);
  kit.DrawEllipse(1, 2, 2, 2, 2, 36);
  kit.DrawEllipse(1, 28, 2, 2, 2, 36);
  kit.FloodFill(1, 2, 2, 36);
  kit.FloodFill(1, 28, 2, 36);
  std::vector<uint16_t> paddle(kit::Kit::ImageSize(0, 0, 31, 4) + 1);
  kit.GetImage(1, 0, 0, 31, 4, paddle);
  // Rows step by 128 * 5 / 4 = 160, in 128ths of a source row, so the four rows come from source
  // rows 0, 1, 2 and 3. Row 4, with the other pair of cut corners, is never reached, which is why
  // only the top row is shorter.
  kit.PutImageScaled(2, 100, 50, paddle, 0, 20, 4);
  EXPECT_EQ(Map(2, 99, 49, 120, 54), (Rows{
                                          "......................",
                                          "..##################..",
                                          ".####################.",
                                          ".####################.",
                                          ".####################.",
                                          "......................",
                                      }));
  // Growing repeats source columns and rows: sx = 128 * 3 / 6 = 64.
  kit.PutImageScaled(3, 0, 0, arrow, 0, 6, 6);
  EXPECT_EQ(Digits(3, 0, 0, 6, 6),
            (Rows{"1122...", "1122...", "33..44.", "33..44.", "..5566.", "..5566.", "......."}));
  kit.PutImageScaled(4, 0, 0, arrow, 0, 0, 5);
  kit.PutImageScaled(4, 0, 0, arrow, 0, 5, -1);
  EXPECT_EQ(CountNonZero(4), 0);
}

TEST_F(ImagesTest, RotationAtAngleZeroAndZoom100IsPutImage) {
  const auto sprite = MakeSprite({"1234.", "5.6..", "..789", "12..3"});
  for (const int mode : {kit::kPutTransparent, kit::kPutSolid}) {
    kit.SetPutMode(mode);
    // Once fully on the layer, once cut on the left and once on the right; row 101 of the sprite's
    // place falls below the clip box each time.
    for (const int x : {20, -2, 317}) {
      // A nonzero background makes zeros drawn in solid mode visible.
      for (const int l : {1, 2, 3}) kit::KitAccess::MutableLayer(kit, l).fill(4);
      kit.SetClipBox(0, 0, 319, 100);
      kit.PutImage(1, x, 98, sprite);
      kit.PutImageRotated(2, x, 98, sprite, 0, 0, 100);
      kit.PutImageRotated(3, x, 98, sprite, 0, 256, 100);  // a whole turn
      EXPECT_EQ(kit.LayerData(1), kit.LayerData(2)) << mode << " " << x;
      EXPECT_EQ(kit.LayerData(1), kit.LayerData(3)) << mode << " " << x;
    }
  }
}

TEST_F(ImagesTest, RotationTurnsClockwiseAndZoomScalesAboutTheCentre) {
  const auto cross = MakeSprite({".....", "..1..", ".4.2.", "..3..", "....."});
  // 256 units are a full circle. The digit on the left, 4, moves to the top, and the top one, 1,
  // to the right.
  kit.PutImageRotated(1, 0, 0, cross, 0, 64, 100);  // a quarter turn
  EXPECT_EQ(Digits(1, 0, 0, 4, 4), (Rows{".....", "..4..", ".3.1.", "..2..", "....."}));
  kit.PutImageRotated(2, 0, 0, cross, 0, 128, 100);  // half a turn
  EXPECT_EQ(Digits(2, 0, 0, 4, 4), (Rows{".....", "..3..", ".2.4.", "..1..", "....."}));
  kit.PutImageRotated(3, 0, 0, cross, 0, -64, 100);  // negative angles turn back
  EXPECT_EQ(Digits(3, 0, 0, 4, 4), (Rows{".....", "..2..", ".1.3.", "..4..", "....."}));
  // Zoom 200 doubles: each source pixel covers two destination pixels out
  // from the centre, and only the 5x5 rectangle is written.
  const auto dot = MakeSprite({".....", ".....", "..11.", ".....", "....."});
  // The centre pixel covers columns 12 and 13, the one beside it 14 and 15; 15 lies outside the
  // rectangle from 10 to 14, so three columns remain.
  kit.PutImageRotated(4, 10, 10, dot, 0, 0, 200);
  EXPECT_EQ(Digits(4, 9, 9, 15, 15), (Rows{".......", ".......", ".......", "...111.",
                                          "...111.", ".......", "......."}));
  kit.PutImageRotated(5, 10, 10, dot, 0, 0, 0);
  EXPECT_EQ(CountNonZero(5), 0);
}

TEST_F(ImagesTest, ImagesCollideByBoxOrByPixels) {
  const auto block = MakeSprite({"###", "###"});           // 3 x 2
  const auto ring = MakeSprite({"##", "#."});              // corner (1,1) empty
  struct Case {
    int x2, y2;
    int box, pixel;
  };
  const Case cases[] = {
      {13, 20, 0, 0},     // touching on the right: x2 = x1 + w1
      {8, 20, 0, 0},      // touching on the left: x1 = x2 + w2
      {10, 22, 0, 0},     // touching below
      {10, 18, 0, 0},     // touching above
      {12, 21, -1, -1},   // one pixel of overlap
      {9, 19, -1, 0},     // only ring's empty corner lies on the block
      {50, 50, 0, 0},
  };
  for (const Case& c : cases) {
    kit.SetCollisionMode(0);
    EXPECT_EQ(kit.ImagesCollide(10, 20, block, c.x2, c.y2, ring), c.box) << c.x2 << "," << c.y2;
    EXPECT_EQ(kit.ImagesCollide(c.x2, c.y2, ring, 10, 20, block), c.box);
    // A nonzero mode selects the pixel test; a later test uses 1 for it.
    kit.SetCollisionMode(5);
    EXPECT_EQ(kit.ImagesCollide(10, 20, block, c.x2, c.y2, ring), c.pixel)
        << c.x2 << "," << c.y2;
    EXPECT_EQ(kit.ImagesCollide(c.x2, c.y2, ring, 10, 20, block), c.pixel);
  }
}

TEST_F(ImagesTest, ImageHitsLayerAnswersTheFirstColourInScanOrder) {
  const auto ball = MakeSprite({".###.", "#####", "#####", "#####", ".###."});
  kit.PutPixel(1, 104, 52, 30);  // row 2, right
  kit.PutPixel(1, 100, 53, 20);  // row 3, left
  kit.PutPixel(1, 100, 50, 10);  // under the ball's empty corner
  // Rows are searched from the top, so 30 in row 2 comes before 20 in row 3; the 10 does not
  // count, as the ball is 0 there.
  EXPECT_EQ(kit.ImageHitsLayer(1, 100, 50, ball), 30);
  kit.PutPixel(1, 101, 52, 40);  // row 2, further left
  EXPECT_EQ(kit.ImageHitsLayer(1, 100, 50, ball), 40);
  kit.SetClipBox(0, 53, 319, 199);  // rows above 53 are outside
  EXPECT_EQ(kit.ImageHitsLayer(1, 100, 50, ball), 20);
  kit.SetClipBox(0, 0, 319, 199);
  kit.SetCollisionMode(0);  // works on pixels in either mode
  EXPECT_EQ(kit.ImageHitsLayer(2, 100, 50, ball), 0);
  EXPECT_EQ(kit.ImageHitsLayer(1, 317, 197, ball), 0);
  kit.PutPixel(1, 0, 0, 7);
  EXPECT_EQ(kit.ImageHitsLayer(1, -1, -1, ball), 7);
}

// Headers that claim more pixels than the array holds must not make any
// operation read past the array (the sanitizer build catches a stray read).
TEST_F(ImagesTest, OversizeHeadersReadOnlyWhatTheArrayHolds) {
  // The header claims 40 x 30 pixels, 1200 bytes, but seven words less the header leave 10.
  std::vector<uint16_t> liar = {40 * 8, 30, 0x0101, 0x0101, 0x0101, 0x0101, 0x0101};
  // 10 pixel bytes: a 40-wide row is not complete, so nothing is drawn.
  kit.SetPutMode(kit::kPutSolid);
  kit.PutImage(1, 0, 0, liar);
  kit.PutImageFast(1, 0, 0, liar);
  kit.PutImageScaled(1, 0, 0, liar, 0, 80, 60);
  kit.PutImageRotated(1, 0, 0, liar, 0, 10, 100);
  EXPECT_EQ(CountNonZero(1), 0);
  EXPECT_EQ(kit.ImageHitsLayer(1, 0, 0, liar), 0);
  EXPECT_EQ(kit.ImagesCollide(0, 0, liar, 0, 0, arrow), 0);

  std::vector<uint16_t> tall = {4 * 8, 500, 0x0202, 0x0202, 0x0202, 0x0202, 0x0202};
  kit.PutImage(1, 0, 0, tall);  // 10 bytes: two whole rows of four
  EXPECT_EQ(CountNonZero(1), 8);
  kit.FillBox(2, 0, 0, 319, 199, 1);
  EXPECT_EQ(kit.ImageHitsLayer(2, 0, 0, tall), 1);
  kit.SetCollisionMode(1);
  EXPECT_EQ(kit.ImagesCollide(0, 0, tall, 0, 1, arrow), kit::kYes);
  EXPECT_EQ(kit.ImagesCollide(0, 0, tall, 0, 2, arrow), kit::kNo);  // rows 2.. aren't there

  // The arrow's array has 16 bytes: offset 12 leaves room for a header without pixels, and 14 not
  // even for that.
  for (const int offset : {-2, 1000, 12, 14}) {
    kit.PutImage(3, 0, 0, arrow, offset);
    kit.PutImageFast(3, 0, 0, arrow, offset);
  }
  EXPECT_EQ(CountNonZero(3), 0);
  // 10 x 10 pixels need 104 bytes and this has 8. A release build must write none of it; layer 4
  // is full of 3 so that a copied pixel would show.
  std::vector<uint16_t> small(4);
  kit.FillBox(4, 0, 0, 319, 199, 3);
  EXPECT_DEBUG_DEATH(kit.GetImage(4, 0, 0, 9, 9, small), "too small");
  EXPECT_EQ(small, std::vector<uint16_t>(4));
}

TEST_F(ImagesTest, PutImageFastOffTheLayerIsRefusedOrCut) {
  // The last column and row would be 320 and 200. Without the debug stop the part on the layer is
  // drawn, the same as PutImage gives at this place.
  EXPECT_DEBUG_DEATH(kit.PutImageFast(1, 318, 198, arrow), "PutImageFast");
  EXPECT_DEBUG_DEATH(kit.GetImage(1, 310, 190, 330, 199, std::span<uint16_t>()), "GetImage");
#ifdef NDEBUG
  EXPECT_EQ(Digits(1, 317, 197, 319, 199), (Rows{"...", ".12", ".3."}));
#endif
}

}  // namespace
}  // namespace kit_test
