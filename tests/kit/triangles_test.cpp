/*
 * Checks filled, shaded and blended triangles by reading pixels back from the layers. Expected
 * shapes come from pixel counts worked out by hand, from a comparison with a second triangle on
 * another layer, or from a bounding box. Edges and corners belong to the triangle, so the counts
 * include both ends of each span. The blend test builds its maps step by step, and its later
 * checks depend on which maps exist by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/kit/kit_access.h"
#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using TrianglesTest = KitTest;
using Rows = std::vector<std::string>;

TEST_F(TrianglesTest, FillTriangleCoversEachRowBetweenItsEdgesInAnyCornerOrder) {
  std::array<std::array<int, 2>, 3> corners = {{{0, 0}, {10, 0}, {0, 10}}};
  kit.FillTriangle(1, 0, 0, 10, 0, 0, 10, 5);
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 11; ++x) ASSERT_EQ(Px(1, x, y), x <= 10 - y ? 5 : 0) << x << "," << y;
  // The rows shrink from 11 pixels to 1: 11 + 10 + ... + 1 = 66.
  EXPECT_EQ(CountNonZero(1), 66);
  // next_permutation stops after the last sorted order, so the corners must start sorted for all
  // six orders to be tried.
  std::sort(corners.begin(), corners.end());
  do {
    kit.ClearLayer(2);
    kit.FillTriangle(2, corners[0][0], corners[0][1], corners[1][0], corners[1][1], corners[2][0],
                     corners[2][1], 5);
    EXPECT_EQ(kit.LayerData(2), kit.LayerData(1));
  } while (std::next_permutation(corners.begin(), corners.end()));
}

TEST_F(TrianglesTest, DegenerateTrianglesDrawTheirSpan) {
  kit.FillTriangle(1, 30, 7, 10, 7, 20, 7, 3);
  // Columns 10 to 30 with both ends drawn make 21 pixels.
  EXPECT_EQ(CountNonZero(1), 21);
  EXPECT_EQ(Px(1, 10, 7), 3);
  EXPECT_EQ(Px(1, 30, 7), 3);
  kit.FillTriangle(2, 4, 4, 4, 4, 4, 4, 3);
  EXPECT_EQ(CountNonZero(2), 1);
  EXPECT_EQ(Px(2, 4, 4), 3);
}

TEST_F(TrianglesTest, TrianglesAreClippedToTheBox) {
  kit.FillTriangle(1, -500, -500, 900, -500, 160, 900, 2);  // covers the whole layer
  EXPECT_EQ(CountNonZero(1), kit::kLayerBytes);
  kit.SetClipBox(10, 20, 30, 40);
  kit.FillTriangle(2, -500, -500, 900, -500, 160, 900, 2);
  kit.ShadeTriangle(3, -500, -500, 1, 900, -500, 200, 160, 900, 50);
  // The clip box includes its far edges: columns 10..30 and rows 20..40 are 21 each. No corner
  // colour is 0, so shaded pixels count as drawn.
  for (const int l : {2, 3}) {
    EXPECT_EQ(CountNonZero(l), 21 * 21) << l;
    EXPECT_NE(Px(l, 10, 20), 0);
    EXPECT_NE(Px(l, 30, 40), 0);
  }
}

// The game's enemy: colours 68 at (0,0) and (8,15), 100 at (15,0).
TEST_F(TrianglesTest, ShadedEnemyKeepsItsCornerColoursAndShadesBetween) {
  kit.ShadeTriangle(1, 0, 0, 68, 15, 0, 100, 8, 15, 68);
  EXPECT_EQ(Px(1, 0, 0), 68);
  EXPECT_EQ(Px(1, 15, 0), 100);
  EXPECT_EQ(Px(1, 8, 15), 68);
  // From 68 on the left to 100 on the right, the colour may stay level but never drop.
  for (int x = 1; x <= 15; ++x) EXPECT_GE(Px(1, x, 0), Px(1, x - 1, 0)) << x;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int c = Px(1, x, y);
      if (x > 15 || y > 15) {
        ASSERT_EQ(c, 0) << x << "," << y;
      } else if (c != 0) {
        ASSERT_GE(c, 68);
        ASSERT_LE(c, 100);
      }
    }
  // The same triangle unshaded covers the same pixels.
  kit.FillTriangle(2, 0, 0, 15, 0, 8, 15, 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Px(1, x, y) != 0, Px(2, x, y) != 0) << x << "," << y;
  EXPECT_EQ(Map(2, 0, 0, 15, 0), (Rows{"################"}));
  EXPECT_EQ(Map(2, 7, 15, 9, 15), (Rows{".#."}));
}

TEST_F(TrianglesTest, BlendMapRules) {
  EXPECT_EQ(kit.CreateBlendMap(1, 233, 233), 0);
  // For foreground 233 over background 10 the result is 240; backgrounds without an entry of their
  // own give 233.
  kit.SetBlendEntry(1, 233, 10, 240);
  kit.SetBlendEntry(1, 234, 20, 250);  // foreground outside the range: ignored
  kit.SetBlendEntry(2, 233, 20, 250);  // map 2 does not exist: ignored
  kit.SetBlendEntry(1, 233, 300, 250);
  // Odd columns hold 10, which has an entry, and even columns hold 20, which has none.
  for (int x = 0; x < 320; ++x)
    for (int y = 0; y < 40; ++y) kit.PutPixel(1, x, y, x % 2 ? 10 : 20);
  kit.CopyLayer(1, 2);
  kit.CopyLayer(1, 3);
  kit.BlendTriangle(1, 0, 0, 100, 0, 0, 30, 233, 1);
  EXPECT_EQ(Px(1, 1, 1), 240);  // entry set
  EXPECT_EQ(Px(1, 2, 1), 233);  // entry left at its foreground colour
  EXPECT_EQ(Px(1, 200, 1), 20);  // outside the triangle
  // Here the map is not consulted, and colour 7 is drawn over both backgrounds.
  kit.BlendTriangle(2, 0, 0, 100, 0, 0, 30, 7, 1);  // colour outside the map's range
  EXPECT_EQ(Px(2, 1, 1), 7);
  EXPECT_EQ(Px(2, 2, 1), 7);
  kit.BlendTriangle(3, 0, 0, 100, 0, 0, 30, 233, 2);  // no such map: nothing
  kit.BlendTriangle(3, 0, 0, 100, 0, 0, 30, 233, 0);
  kit.BlendTriangle(3, 0, 0, 100, 0, 0, 30, 233, 99);
  kit::Layer plain{};
  for (int x = 0; x < 320; ++x)
    for (int y = 0; y < 40; ++y) plain[y * 320 + x] = x % 2 ? 10 : 20;
  EXPECT_EQ(kit.LayerData(3), plain);

  EXPECT_EQ(kit.CreateBlendMap(2, 10, 12), 0);
  // Each foreground has 256 entries, counted from the first of the range: row 2 of the range
  // 10..12 is colour 12, and its entry for background 77 starts as 12.
  EXPECT_EQ(kit::KitAccess::Draw(kit).blendMaps[2].entries[2 * 256 + 77], 12);
  // Refused are the map numbers 0 and 9, a range that runs backwards, and ranges that leave
  // 0..255.
  for (const auto& bad : {std::array<int, 3>{0, 1, 2}, {9, 1, 2}, {3, 5, 4}, {3, -1, 4},
                          {3, 250, 256}}) {
    EXPECT_NE(kit.CreateBlendMap(bad[0], bad[1], bad[2]), 0) << bad[0] << " " << bad[1];
  }
  // Three of the refused calls named map 3, and none may leave it half made.
  EXPECT_FALSE(kit::KitAccess::Draw(kit).blendMaps[3].exists);
}

}  // namespace
}  // namespace kit_test
