/*
 * Checks the game's number helpers and its angle tables, which hold sines and cosines scaled by
 * 256 and indexed by degrees.
 */
#include <gtest/gtest.h>

#include "game/game.h"

namespace game {
namespace {

TEST(Numbers, RoundGoesToEvenOnTies) {
  const struct {
    float x;
    int expected;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {-2.6f, -3}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

// Mod keeps the sign of its first argument, so -45 is not wrapped to 315.
TEST(Numbers, FloorAndModKeepTheirBasicMeaning) {
  EXPECT_EQ(Floor(-0.25f), -1);
  EXPECT_EQ(Floor(2.99f), 2);
  EXPECT_EQ(Mod(-45, 360), -45);
  EXPECT_EQ(Mod(725, 360), 5);
}

TEST(AngleTables, KnownElements) {
  GameState g;
  BuildAngleTables(g);
  EXPECT_EQ(g.cosTable[0], 256);
  EXPECT_EQ(g.sinTable[90], 256);
  EXPECT_EQ(g.sinTable[270], -256);
  EXPECT_EQ(g.cosTable[-45], 181);
  // cos 45 is 0.7071, and times 256 that is 181.
  EXPECT_EQ(g.cosTable[45], 181);
  EXPECT_EQ(g.sinTable[-90], -256);
  EXPECT_EQ(g.cosTable[180], -256);
  // Both ends of the index range exist and follow the same rule.
  EXPECT_EQ(g.cosTable[361], g.cosTable[-361]);
  // Sine is odd, so the two ends differ in sign.
  EXPECT_EQ(g.sinTable[361], -g.sinTable[-361]);
  EXPECT_EQ(g.sinTable[361], 4);  // sin(361 * 0.017452778) * 256 = 4.46
}

}  // namespace
}  // namespace game
