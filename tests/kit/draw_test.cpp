/*
 * Checks the kit's boxes, ellipses, flood fills, lines and single pixels by drawing on a numbered
 * layer and reading it back as a character map, a count of nonzero pixels or one pixel at a time.
 * The fixture gives each test a kit of its own, so only the clip box and the layers drawn earlier
 * in the same test carry over between steps. Expected counts are worked out from the geometry.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using DrawTest = KitTest;
using Rows = std::vector<std::string>;

// The game's brick: five nested outlines in colours 1..5.
TEST_F(DrawTest, NestedBoxesGiveTheBrickImage) {
  // The last pass, b = 4, asks for (4,4)-(11,3), whose bottom lies above its top, and so draws row
  // 4 alone. It must come after b = 3, because its 5s overwrite the middle of that box's bottom
  // row.
  for (int b = 0; b <= 4; ++b) kit.DrawBox(1, b, b, 15 - b, 7 - b, b + 1);
  const Rows expected = {
      "1111111111111111", "1222222222222221", "1233333333333321", "1234444444444321",
      "1234555555554321", "1233333333333321", "1222222222222221", "1111111111111111",
  };
  EXPECT_EQ(Map(1, 0, 0, 15, 7, "012345"), expected);
  EXPECT_EQ(CountNonZero(1), 16 * 8);
}

TEST_F(DrawTest, DrawBoxOutlineRule) {
  struct Case {
    int x1, y1, x2, y2;
    Rows map;  // of (0,0)-(5,3)
  };
  const Case cases[] = {
      {1, 0, 4, 3, {".####.", ".#..#.", ".#..#.", ".####."}},
      {1, 1, 4, 2, {"......", ".####.", ".####.", "......"}},  // only the two rows
      {1, 2, 4, 2, {"......", "......", ".####.", "......"}},  // one row
      {1, 2, 4, 0, {"......", "......", ".####.", "......"}},  // bottom above top: row y1
      {2, 0, 2, 3, {"..#...", "..#...", "..#...", "..#..."}},
  };
  for (const Case& c : cases) {
    kit.ClearLayer(1);
    kit.DrawBox(1, c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Map(1, 0, 0, 5, 3), c.map) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(DrawTest, RadiusTwoEllipseIsTheTwelvePixelRingAndFillsToTheBall) {
  kit.DrawEllipse(1, 2, 2, 2, 2, 37);
  EXPECT_EQ(Map(1, 0, 0, 4, 4), (Rows{".###.", "#...#", "#...#", "#...#", ".###."}));
  EXPECT_EQ(CountNonZero(1), 12);
  // The fill replaces the nine zeros inside the ring, 12 + 9 = 21. The corners stay empty, so it
  // must not step diagonally, for example from (1,1) to (0,0).
  kit.FloodFill(1, 3, 3, 37);
  EXPECT_EQ(Map(1, 0, 0, 4, 4), (Rows{".###.", "#####", "#####", "#####", ".###."}));
  EXPECT_EQ(CountNonZero(1), 21);
}

TEST_F(DrawTest, PaddleDrawingGivesItsExactMap) {
  kit.FillBox(1, 3, 0, 27, 4, 36);
  kit.DrawEllipse(1, 2, 2, 2, 2, 36);
  kit.DrawEllipse(1, 28, 2, 2, 2, 36);
  // Both seeds must still be 0. The box starts at column 3 and ends at column 27, which leaves
  // columns 1 and 2 of the left cap and 28 and 29 of the right one to fill.
  kit.FloodFill(1, 2, 2, 36);
  kit.FloodFill(1, 28, 2, 36);
  const Rows expected = {
      ".#############################..", "###############################.",
      "###############################.", "###############################.",
      ".#############################..",
  };
  EXPECT_EQ(Map(1, 0, 0, 31, 4), expected);
  EXPECT_EQ(CountNonZero(1), 29 * 2 + 31 * 3);
}

TEST_F(DrawTest, EllipseAxesExchangeAndDegenerateRadii) {
  kit.DrawEllipse(1, 50, 50, 9, 4, 1);
  kit.DrawEllipse(2, 50, 50, 4, 9, 1);
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      ASSERT_EQ(Px(1, 50 + dx, 50 + dy), Px(2, 50 + dy, 50 + dx)) << dx << "," << dy;
      ASSERT_EQ(Px(1, 50 + dx, 50 + dy), Px(1, 50 - dx, 50 - dy)) << dx << "," << dy;
    }
  EXPECT_EQ(Px(1, 59, 50), 1);
  EXPECT_EQ(Px(1, 50, 46), 1);
  EXPECT_EQ(Px(1, 50, 50), 0);

  kit.ClearLayer(1);
  kit.DrawEllipse(1, 10, 10, 0, 3, 5);
  EXPECT_EQ(Map(1, 9, 6, 11, 14), (Rows{"...", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.",
                                        "..."}));
  kit.ClearLayer(1);
  kit.DrawEllipse(1, 10, 10, 2, 0, 5);
  EXPECT_EQ(Map(1, 7, 9, 13, 11), (Rows{".......", ".#####.", "......."}));
}

TEST_F(DrawTest, EllipsePointsOutsideTheClipBoxAreDropped) {
  kit.DrawEllipse(1, 0, 0, 30, 20, 3);  // three quarters off the layer
  // Set only after the first ellipse, so layer 1 is cut by the layer's edge alone and layer 2 also
  // below row 10; (0,20) tells them apart.
  kit.SetClipBox(0, 0, 319, 10);
  kit.DrawEllipse(2, 0, 0, 30, 20, 3);
  EXPECT_EQ(Px(1, 30, 0), 3);
  EXPECT_EQ(Px(1, 0, 20), 3);
  EXPECT_EQ(Px(2, 30, 0), 3);
  EXPECT_EQ(Px(2, 0, 20), 0);
  for (int y = 11; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Px(2, x, y), 0);
}

// The game's wall frame: two outlines and a fill between them.
TEST_F(DrawTest, FloodFillBetweenTwoFramesLeavesOnlyTheInside) {
  kit.DrawBox(3, 0, 0, 319, 199, 39);
  kit.DrawBox(3, 5, 5, 199, 190, 39);
  kit.FloodFill(3, 3, 3, 39);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 6 && x <= 198 && y >= 6 && y <= 189;
      ASSERT_EQ(Px(3, x, y), inside ? 0 : 39) << x << "," << y;
    }
}

// A region that snakes through the whole layer, one pixel wide in places,
// is filled completely and nothing else is touched.
TEST_F(DrawTest, FloodFillCoversAWholeLayerMaze) {
  for (int x = 2; x < 320; x += 4) {
    // Walls stand at x = 2, 6, 10 and so on to 318, open in turn at the bottom and at the top, so
    // the fill must run the full height of a corridor to reach the next.
    const int gap = (x / 4) % 2 ? 0 : 199;
    for (int y = 0; y < 200; ++y)
      if (y != gap) kit.PutPixel(1, x, y, 8);
  }
  const int walls = CountNonZero(1);
  kit.FloodFill(1, 0, 100, 4);
  int filled = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int c = Px(1, x, y);
      ASSERT_NE(c, 0) << x << "," << y;
      filled += c == 4;
    }
  // 80 walls of 199 pixels make 15920, which leaves 64000 - 15920 = 48080 to fill.
  EXPECT_EQ(filled, kit::kLayerBytes - walls);
  kit.FloodFill(1, 0, 100, 4);  // already the new colour: nothing
  EXPECT_EQ(CountNonZero(1), kit::kLayerBytes);
}

TEST_F(DrawTest, FloodFillStaysInsideTheClipBox) {
  kit.SetClipBox(100, 50, 10, 20);  // normalised to 10..100, 20..50
  kit.FloodFill(1, 50, 30, 6);
  int inside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool in = x >= 10 && x <= 100 && y >= 20 && y <= 50;
      ASSERT_EQ(Px(1, x, y), in ? 6 : 0) << x << "," << y;
      inside += in;
    }
  // Both borders belong to the box: 10 to 100 is 91 columns and 20 to 50 is 31 rows.
  EXPECT_EQ(inside, 91 * 31);
  kit.FloodFill(2, 5, 5, 6);  // seed outside the box
  EXPECT_EQ(CountNonZero(2), 0);
}

TEST_F(DrawTest, LinesDrawBothEndsAndMaxDeltaPlusOnePixels) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 0, 10, 0},  {10, 5, 0, 5},   {3, 3, 3, 3},   {0, 0, 7, 7},
                        {7, 0, 0, 7},   {0, 0, 17, 5},   {17, 5, 0, 0},  {5, 40, 8, 2},
                        {50, 50, 10, 61}};
  for (const Case& c : cases) {
    kit.ClearLayer(1);
    kit.DrawLine(1, c.x1, c.y1, c.x2, c.y2, 7);
    // A line takes one step per pixel along its longer axis: (5,40) to (8,2) has deltas 3 and 38,
    // hence 39 pixels.
    const int expected = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    EXPECT_EQ(CountNonZero(1), expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(Px(1, c.x1, c.y1), 7);
    EXPECT_EQ(Px(1, c.x2, c.y2), 7);
  }
  kit.ClearLayer(1);
  kit.DrawLine(1, 0, 0, 6, 2, 7);
  // The row is x / 3 rounded to the nearest: 2 / 3 already gives row 1 and 5 / 3 row 2, so the
  // seven pixels split 2, 3, 2.
  EXPECT_EQ(Map(1, 0, 0, 6, 2), (Rows{"##.....", "..###..", ".....##"}));
}

TEST_F(DrawTest, LinesAndPixelsAreClippedPerPixel) {
  kit.SetClipBox(10, 10, 20, 20);
  kit.DrawLine(1, -100, 15, 400, 15, 2);
  kit.DrawLine(1, 0, 5, 300, 5, 2);    // a row above the box
  kit.DrawLine(1, 30, 12, 300, 12, 2);  // a row right of it
  kit.PutPixel(1, 9, 10, 2);
  kit.PutPixel(1, 10, 10, 2);
  kit.PutPixel(1, 500, -3, 2);
  EXPECT_EQ(CountNonZero(1), 11 + 1);
  EXPECT_EQ(Px(1, 10, 15), 2);
  EXPECT_EQ(Px(1, 20, 15), 2);
  EXPECT_EQ(Px(1, 21, 15), 0);
  EXPECT_EQ(Px(1, 10, 10), 2);
}

// Boxes are not clipped by the clip box; the game draws its frame with the
// box set elsewhere.
TEST_F(DrawTest, BoxesIgnoreTheClipBox) {
  kit.SetClipBox(100, 100, 110, 110);
  kit.DrawBox(1, 0, 0, 319, 199, 39);
  kit.FillBox(2, 0, 0, 319, 199, 12);
  EXPECT_EQ(CountNonZero(1), 2 * 320 + 2 * 198);
  EXPECT_EQ(CountNonZero(2), kit::kLayerBytes);
  EXPECT_EQ(kit.GetPixel(1, 319, 199), 39);
  EXPECT_EQ(kit.GetPixel(1, 5, 5), 0);
}

// Unclipped operations called off the layer are a caller's fault: debug
// builds stop on it, release builds keep to the layer.
TEST_F(DrawTest, UnclippedOperationsNeverLeaveTheLayer) {
  // A debug build runs the call in a child process that must die, so the layer here stays as it
  // was. With NDEBUG the call runs in this process, and its result is checked below.
  EXPECT_DEBUG_DEATH(kit.FillBox(1, -50, -50, 400, 300, 7), "FillBox");
  EXPECT_DEBUG_DEATH(kit.DrawBox(2, -5, -5, 330, 210, 7), "DrawBox");
  EXPECT_DEBUG_DEATH(kit.GetPixel(1, 320, 0), "GetPixel");
#ifdef NDEBUG
  EXPECT_EQ(CountNonZero(1), kit::kLayerBytes);
  // Each side of this box lies off the layer, so nothing is drawn; the edges are not pulled in to
  // the border.
  EXPECT_EQ(CountNonZero(2), 0);
  // Layer 1 is full of 7 by now, so a 0 can't come from a neighbouring pixel.
  EXPECT_EQ(kit.GetPixel(1, 320, 0), 0);
  EXPECT_EQ(kit.GetPixel(1, -1, -1), 0);
#endif
}

}  // namespace
}  // namespace kit_test
