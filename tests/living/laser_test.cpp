// The laser: beam, enemy and brick hits, sounds, and the redraw after a shot.
#include <gtest/gtest.h>

#include "living_fixture.h"
#include "platform/kit/kit_access.h"

namespace living_test {
namespace {

using game::kBackgroundLayer;
using game::kFrameLayer;
using game::kSoundShot;
using game::kSoundVanish;

class LaserTest : public LivingTest {
 protected:
  // Sets laserStart to the present clock, so the laser counts as just caught, and holds the right
  // button so that the next ShowLaserTimer fires. The copy gives the frame layer a clean picture,
  // so a beam found later comes from this shot.
  void Arm(int paddleX) {
    g.paddleX = static_cast<int16_t>(paddleX);
    g.laserStart = Clock();
    kit::KitAccess::Machine(kit).input.rightButton = true;
    kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  }
  int Brick(int c, int r) const { return g.brickField[level_file::CellIndex(c, r)]; }
  // The beam is three pixels wide, coloured 60, 61, 61 from left to right, and x is its middle
  // column. All three must match.
  bool BeamAt(int x, int y) const {
    return kit.GetPixel(kFrameLayer, x - 1, y) == 60 && kit.GetPixel(kFrameLayer, x, y) == 61 &&
           kit.GetPixel(kFrameLayer, x + 1, y) == 61;
  }
};

// Column 5 spans x 70..85 and column 6 x 86..101; row 5 spans y 38..45.
struct BrickShot {
  const char* name;
  int paddleX;
  int left, right;            // values of (5,5) and (6,5) before
  int leftAfter, rightAfter;  // and after one shot
  int points;
  int vanishSounds;
};

void PrintTo(const BrickShot& c, std::ostream* os) { *os << c.name; }

class LaserBrickTest : public LaserTest, public ::testing::WithParamInterface<BrickShot> {};

// The beam's middle is paddleX + 15. At 70 it covers x 84..86, the last column of brick 5 and the
// first of brick 6, so both are hit. At 62 it covers 76..78, inside brick 5 alone.
TEST_P(LaserBrickTest, DamagesTheBricksItsShapeMeets) {
  const BrickShot& c = GetParam();
  SetField({{5, 5, c.left}, {6, 5, c.right}});
  Arm(c.paddleX);
  g.score = 0;

  game::ShowLaserTimer(kit, g);

  EXPECT_EQ(Brick(5, 5), c.leftAfter);
  EXPECT_EQ(Brick(6, 5), c.rightAfter);
  // A hit scores the value the brick had before it: 3 and 1 struck together give 4. A 7 keeps its
  // value and scores nothing.
  EXPECT_EQ(g.score, c.points);
  EXPECT_EQ(Sounds(kSoundShot, 3), 1);
  EXPECT_EQ(Sounds(kSoundVanish, 3), c.vanishSounds);
  // The beam runs from row 174 up to the bricks' bottom row.
  const int beamX = c.paddleX + 15;
  EXPECT_TRUE(BeamAt(beamX, 174));
  EXPECT_TRUE(BeamAt(beamX, 46));
  EXPECT_FALSE(BeamAt(beamX, 45));
  for (int kind : g.capsuleKind) EXPECT_NE(kind, game::kLevelDown);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, LaserBrickTest,
    ::testing::Values(BrickShot{"StraddlingTwoBricks", 70, 3, 1, 2, 0, 4, 1},
                      BrickShot{"OneBrick", 62, 3, 1, 2, 1, 3, 0},
                      BrickShot{"LastHitRemovesTheBrick", 62, 1, 1, 0, 1, 1, 1},
                      BrickShot{"IndestructibleStopsTheBeam", 62, 7, 1, 7, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The word on the background is a marker that a redraw of the panel must wipe out. The brick of
// value 7 takes no damage, so the redraw can't depend on a changed brick.
TEST_F(LaserTest, RedrawsFieldAndPanelEvenWhenNothingIsHit) {
  SetField({{5, 5, 7}});
  Arm(62);
  kit.DrawText(kBackgroundLayer, "LASER", game::kMessageX, game::kMessageY, 54,
               kit::kTextCurrentStyle);
  game::FireLaser(kit, g);
  EXPECT_EQ(MessageBox(kBackgroundLayer), MessageText("", 0));
}

TEST_F(LaserTest, EnemyTakesTheShotAndShieldsTheBrick) {
  SetField({{5, 5, 2}});
  Arm(62);
  g.enemyActive[2] = 1;
  g.enemyState[2] = {70.0f, 100.0f, 1.0f};
  g.score = 10;

  game::ShowLaserTimer(kit, g);

  EXPECT_EQ(g.enemyActive[2], 0);
  EXPECT_EQ(g.score, 13);
  EXPECT_EQ(Brick(5, 5), 2);
  EXPECT_EQ(Sounds(game::kSoundEnemyKill, 2), 1);
  EXPECT_EQ(Sounds(kSoundVanish, 3), 0);
  EXPECT_TRUE(BeamAt(77, 120));
  // The beam ends at the enemy, so row 60 stays free and the brick above, at rows 38..45, keeps
  // its value.
  EXPECT_FALSE(BeamAt(77, 60));
}

TEST_F(LaserTest, FiresEveryFrameTheButtonIsHeldUntilNineSeconds) {
  // This brick starts at x 182, well clear of the beam at 77, so the shots leave it alone.
  SetField({{12, 1, 1}});
  Arm(62);
  for (int frame = 0; frame < 3; ++frame) game::ShowLaserTimer(kit, g);
  EXPECT_EQ(Sounds(kSoundShot, 3), 3);

  kit::KitAccess::Machine(kit).input.rightButton = false;
  // Without this fresh copy the beam of the last frame would still be there and BeamAt would find
  // it.
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  game::ShowLaserTimer(kit, g);
  EXPECT_EQ(Sounds(kSoundShot, 3), 3);
  EXPECT_EQ(kit.GetPixel(kFrameLayer, 62 + 15, 177), 54);  // the cannon
  EXPECT_FALSE(BeamAt(77, 170));

  // More than nine seconds have now passed since Arm, so the call below must end the laser:
  // laserStart goes back to 0 and the held button no longer fires.
  Advance(9.5);
  kit::KitAccess::Machine(kit).input.rightButton = true;
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  game::ShowLaserTimer(kit, g);
  EXPECT_EQ(g.laserStart, 0.0f);
  EXPECT_EQ(Sounds(kSoundShot, 3), 3);
  EXPECT_NE(kit.GetPixel(kFrameLayer, 62 + 15, 177), 54);
}

}  // namespace
}  // namespace living_test
