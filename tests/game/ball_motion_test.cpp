// MoveBall on a real kit: bounces, bricks, the barrier, glue and a ball with
// nowhere to go.
#include <gtest/gtest.h>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "platform/kit/kit_access.h"
#include "tests/game/kit_game.h"

namespace game_test {
namespace {

using game::kBrickLayer;
using game::kCollisionLayer;
using level_file::CellIndex;

class BallMotion : public testing::Test {
 protected:
  explicit BallMotion() : game_(testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void StartWith(std::initializer_list<Cell> cells) {
    game_.folder.WriteLevelCells(1, cells);
    game_.Start();
    g().ballLaunched = 1;
    g().ballSpeed = 0.5f;
  }
  game::GameState& g() { return game_.g; }
  kit::Kit& kit() { return *game_.kit; }

  // Steps until the brick's value changes; false if it never did.
  bool StepUntilHit(int column, int row, int maxSteps = 400) {
    const int before = g().brickField[CellIndex(column, row)];
    for (int i = 0; i < maxSteps; ++i) {
      game::MoveBall(kit(), g());
      if (g().brickField[CellIndex(column, row)] != before) return true;
    }
    return false;
  }

  KitGame game_;
};

TEST_F(BallMotion, FreeStepMovesByTheSpeedAlongTheAngle) {
  StartWith({{12, 1, 7}});
  g().ballX = 100;
  g().ballY = 100;
  g().ballAngle = 0;
  game::MoveBall(kit(), g());
  EXPECT_FLOAT_EQ(g().ballX, 100.5f);
  EXPECT_FLOAT_EQ(g().ballY, 100.0f);
  g().ballAngle = -90;  // negative angles index the tables directly
  game::MoveBall(kit(), g());
  EXPECT_FLOAT_EQ(g().ballY, 99.5f);
  // The paddle is on the collision layer only during the step.
  EXPECT_EQ(game_.Pixel(kCollisionLayer, g().paddleX + 5, 182), 0);
}

TEST_F(BallMotion, BrickOfValueThreeTakesThreeHitsAndChangesColour) {
  StartWith({{6, 5, 3}, {12, 16, 7}});
  const int x = brick_grid::CellX(6), y = brick_grid::CellY(5);  // (86, 38)
  const int expectedColour[3] = {6, 1, 0};   // green image, red image, gone
  for (int hit = 0; hit < 3; ++hit) {
    g().ballX = x + 5;
    g().ballY = y + 20;
    g().ballAngle = 270;
    g().ballRising = 1;
    ASSERT_TRUE(StepUntilHit(6, 5)) << "hit " << hit;
    EXPECT_EQ(g().brickField[CellIndex(6, 5)], 2 - hit);
    EXPECT_EQ(game_.Pixel(kBrickLayer, x, y), expectedColour[hit]);
    EXPECT_GT(g().ballAngle, 0) << "the ball goes back down";
    EXPECT_LT(g().ballAngle, 180);
  }
  EXPECT_EQ(g().score, 6);
  EXPECT_EQ(game_.CountSounds(game::kSoundVanish, 4), 1) << "only the last hit destroys it";
  EXPECT_GT(game_.Pixel(game::kBackgroundLayer, x, y), 35) << "the field shows no brick";
}

TEST_F(BallMotion, IndestructibleBrickOnlyBounces) {
  StartWith({{6, 5, 7}});
  g().ballX = 91;
  g().ballY = 58;
  g().ballAngle = 270;
  for (int i = 0; i < 200 && g().ballAngle == 270; ++i) game::MoveBall(kit(), g());
  EXPECT_NE(g().ballAngle, 270);
  EXPECT_EQ(g().brickField[CellIndex(6, 5)], 7);
  EXPECT_EQ(g().score, 0);
  EXPECT_GE(game_.CountSounds(game::kSoundBounce, 2), 1);
}

TEST_F(BallMotion, FlatBallLowInTheFieldIsTurnedDownward) {
  // A ball running left into the left wall comes back at 0..4 degrees;
  // below y 160 an angle within 3 of 0 is turned to 1..8.
  StartWith({{12, 1, 7}});
  for (const float y : {150.0f, 170.0f}) {
    g().ballX = 5.9f;
    g().ballY = y;
    g().ballAngle = 180;
    g().ballRising = 1;
    game::MoveBall(kit(), g());
    if (y < 160) {
      EXPECT_GE(g().ballAngle, 0);
      EXPECT_LE(g().ballAngle, 4);
      EXPECT_EQ(g().ballRising, 1);
    } else {
      EXPECT_GE(g().ballAngle, 1);
      EXPECT_LE(g().ballAngle, 8);
      EXPECT_TRUE(g().ballRising == -1 || g().ballAngle == 4) << g().ballAngle;
    }
  }
}

TEST_F(BallMotion, BarrierBouncesWithoutMoving) {
  StartWith({{12, 1, 7}});
  g().barrierStart = 100;
  g().ballX = 50;
  g().ballY = 180.2f;
  g().ballAngle = 90;
  game::MoveBall(kit(), g());
  EXPECT_FLOAT_EQ(g().ballX, 50.0f);
  EXPECT_FLOAT_EQ(g().ballY, 180.2f);
  EXPECT_GE(g().ballAngle, 270);
  EXPECT_LE(g().ballAngle, 274);
  EXPECT_EQ(g().ballRising, 1);
  EXPECT_EQ(g().ballLaunched, 1);
  EXPECT_EQ(game_.Pixel(kCollisionLayer, 50, 187), 0) << "barrier left on the collision layer";
}

TEST_F(BallMotion, GlueCatchesTheBallWhereItTouched) {
  StartWith({{12, 1, 7}});
  g().glueStart = 100;
  g().paddleX = 80;
  g().ballX = 95;
  g().ballY = 175;
  g().ballAngle = 90;
  game::MoveBall(kit(), g());
  EXPECT_EQ(g().ballLaunched, 0);
  EXPECT_EQ(g().glueOffset, 15);
  EXPECT_EQ(g().ballAngle, 279);  // round(2 * 4.722222 + 270)
}

TEST_F(BallMotion, FastBallAtTheBottomWallBouncesByThePaddleRule) {
  StartWith({{12, 1, 7}});
  g().paddleX = 120;
  g().ballX = 30;
  g().ballY = 185.3f;
  g().ballAngle = 90;
  game::MoveBall(kit(), g());
  EXPECT_LT(g().ballY, 175.0f) << "put back at 174 above the bottom";
}

// A falling ball with a vertical step of exactly 0.5 stands at ballY 185, not
// yet lost; its next step rounds to 186 and meets the floor wall, which the
// paddle-zone rule takes for a paddle contact wherever the paddle is. Glue
// holds the ball only where it lies over the paddle: elsewhere the contact is
// the bounce it is without glue, and the ball stays in play.
TEST_F(BallMotion, FloorContactBesideTheGluedPaddleIsThePlainBounce) {
  StartWith({{12, 1, 7}});
  const struct {
    float ballX;
    int paddleX;
    bool caught;
  } cases[] = {
      {40, 80, false},   // paddle far to the right: offset -40
      {194, 19, false},  // far to the left: offset +175
      {61, 66, false},   // ends one column short of the paddle's left end
      {98, 66, false},   // starts one column past its right end
      {62, 66, true},    // over its left end: glued at -4
      {97, 66, true},    // over its right end: glued at +31
  };
  const game::GameState start = g();
  const uint64_t seed = kit::KitAccess::Machine(kit()).rng;
  for (const auto& c : cases) {
    const auto stepFromTheFloor = [&](float glueStart) {
      g() = start;
      kit::KitAccess::Machine(kit()).rng = seed;
      g().ballX = c.ballX;
      g().ballY = 185;
      g().ballAngle = 90;
      g().paddleX = static_cast<int16_t>(c.paddleX);
      g().glueStart = glueStart;
      game::MoveBall(kit(), g());
      return g();
    };
    const game::GameState plain = stepFromTheFloor(0);
    const game::GameState glued = stepFromTheFloor(100);
    const std::string where = "ball " + std::to_string(c.ballX) + " paddle " +
                              std::to_string(c.paddleX);
    if (c.caught) {
      EXPECT_EQ(glued.ballLaunched, 0) << where;
      EXPECT_EQ(glued.glueOffset, game::Round(c.ballX - c.paddleX)) << where;
      continue;
    }
    EXPECT_EQ(glued.ballLaunched, 1) << where;
    EXPECT_EQ(glued.glueOffset, start.glueOffset) << where;
    EXPECT_EQ(glued.ballX, plain.ballX) << where;
    EXPECT_EQ(glued.ballY, plain.ballY) << where;
    EXPECT_EQ(glued.ballAngle, plain.ballAngle) << where;
    EXPECT_LT(glued.ballY, 175.0f) << where << ": put back at 174 above the bottom";
  }
}

// The same fall played frame by frame, the player then steering the paddle to
// the far edge: a ball in flight stays in the field, and a ball resting on
// the glued paddle lies over it.
TEST_F(BallMotion, GluedPaddleFarFromAFallingBallKeepsItInPlay) {
  StartWith({{1, 1, 6}, {2, 1, 6}});  // bricks to keep the level going
  g().lives = 5;
  g().glueStart = kit().ClockTime();
  g().ballX = 40;
  g().ballY = 183;
  g().ballAngle = 90;
  kit().SetMousePosition(140, 180);
  for (int frame = 0; frame < 1400; ++frame) {
    if (frame == 8) kit().SetMousePosition(6, 180);
    game::FrameLoop(kit(), g());
    const std::string at = "frame " + std::to_string(frame) + " ball " +
                           std::to_string(g().ballX) + " paddle " + std::to_string(g().paddleX);
    if (g().ballLaunched == 1) {
      ASSERT_GE(g().ballX, 6.0f) << at;
      ASSERT_LE(g().ballX, 194.0f) << at;
      ASSERT_GE(g().ballY, 6.0f) << at;
    } else {
      ASSERT_GE(g().ballX, g().paddleX - 4.0f) << at;
      ASSERT_LE(g().ballX, g().paddleX + 31.0f) << at;
    }
  }
}

TEST_F(BallMotion, BallWithNowhereToGoStaysForTheFrame) {
  StartWith({{12, 1, 7}});
  kit().FillBox(kCollisionLayer, 6, 6, 198, 170, 39);
  kit().FillBox(kCollisionLayer, 50, 50, 54, 54, 0);
  g().ballX = 50;
  g().ballY = 50;
  g().ballAngle = 45;
  for (int frame = 0; frame < 10; ++frame) game::MoveBall(kit(), g());  // each must return
  EXPECT_EQ(game::Round(g().ballX), 50);
  EXPECT_EQ(game::Round(g().ballY), 50);
}

TEST_F(BallMotion, UnstickBallTakesTheFirstFreeDirection) {
  StartWith({{12, 1, 7}});
  kit().FillBox(kCollisionLayer, 6, 6, 198, 170, 39);
  kit().FillBox(kCollisionLayer, 50, 50, 58, 54, 0);  // room to the right only
  g().ballX = 50;
  g().ballY = 50;
  g().ballAngle = 200;
  game::UnstickBall(kit(), g());
  EXPECT_EQ(g().ballAngle, 1);
  EXPECT_EQ(g().ballRising, -1);
  EXPECT_FLOAT_EQ(g().ballX, 54.0f);
  EXPECT_FLOAT_EQ(g().ballY, 50.0625f);
}

}  // namespace
}  // namespace game_test
