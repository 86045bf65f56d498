// Enemies: drift and turns, the wave check and placement, the spin, and the
// hits of ball and paddle.
#include <gtest/gtest.h>

#include "living_fixture.h"

namespace living_test {
namespace {

using game::kCollisionLayer;
using game::kFrameLayer;

// Places enemies directly into their slots, runs one of the game's enemy functions and reads the
// same slots back. Slots 1 to 3 are used, each with an active flag and a triple of x, y and
// heading. Waves depend on the time since enemyClock, so those tests move the clock forward with
// Advance before the check. The hit tests place ball or paddle over an enemy and look at the
// score, the sounds and the ball.
class EnemyTest : public LivingTest {
 protected:
  // Overwrites the slot but leaves its spin alone. Heading 1 is right, 3 down, 6 up and left.
  void Put(int slot, float x, float y, int heading) {
    g.enemyActive[slot] = 1;
    g.enemyState[slot] = {x, y, static_cast<float>(heading)};
  }
};

TEST_F(EnemyTest, ThreeEnemiesMoveThreeTimesAsFastAsOne) {
  Put(1, 50, 100, 1);
  for (int frame = 0; frame < 20; ++frame) game::StepEnemies(kit, g);
  // A lone enemy moves 0.05 a frame: 20 frames make 1 pixel. With three active the step is 0.15,
  // hence 3 pixels below.
  EXPECT_NEAR(g.enemyState[1][0], 51.0f, 1e-3f);
  EXPECT_EQ(g.enemyState[1][1], 100.0f);

  Put(1, 50, 100, 1);
  Put(2, 100, 40, 3);   // down
  Put(3, 140, 140, 6);  // up and left
  for (int frame = 0; frame < 20; ++frame) game::StepEnemies(kit, g);
  EXPECT_NEAR(g.enemyState[1][0], 53.0f, 1e-3f);
  EXPECT_NEAR(g.enemyState[2][1], 43.0f, 1e-3f);
  // A diagonal heading moves the full step on both axes, so 140 becomes 137 in x and in y.
  EXPECT_NEAR(g.enemyState[3][0], 137.0f, 1e-3f);
  EXPECT_NEAR(g.enemyState[3][1], 137.0f, 1e-3f);
}

TEST_F(EnemyTest, TurnsInsteadOfEnteringAWall) {
  // 183.5 rounds to 184, where the image's right column meets the wall at 199.
  Put(1, 183.45f, 100, 1);
  game::MoveEnemies(kit, g);
  EXPECT_EQ(g.enemyState[1][0], 183.45f);
  // The blocked enemy stays put for this frame. Any heading from 1 to 8 is accepted, the old one
  // included.
  EXPECT_GE(g.enemyState[1][2], 1.0f);
  EXPECT_LE(g.enemyState[1][2], 8.0f);
  // Bricks turn it too; the paddle does not, it is not on the collision layer.
  SetField({{5, 10, 7}});  // x 70..85, y 78..85
  Put(1, 70, 64, 3);
  game::MoveEnemies(kit, g);
  EXPECT_EQ(g.enemyState[1][1], 64.0f);
  Put(1, 70, 166, 3);
  game::MoveEnemies(kit, g);
  EXPECT_FLOAT_EQ(g.enemyState[1][1], 166.05f);
}

TEST_F(EnemyTest, SpinWrapsAt255AndDrawsRotated) {
  Put(2, 60, 60, 1);
  // One step from 254 gives 0, so 255 is never stored. The picture is compared at rotation 0
  // because the spin advances before drawing.
  g.enemySpin[2] = 254;
  kit.CopyLayer(game::kBackgroundLayer, kFrameLayer);
  kit.CopyLayer(game::kBackgroundLayer, kScratch);
  game::StepEnemies(kit, g);
  EXPECT_EQ(g.enemySpin[2], 0);
  kit.PutImageRotated(kScratch, 60, 60, g.enemySprite, 0, 0, 100);
  EXPECT_EQ(Area(kFrameLayer, 60, 60, 75, 75), Area(kScratch, 60, 60, 75, 75));

  game::StepEnemies(kit, g);
  EXPECT_EQ(g.enemySpin[2], 1);
}

TEST_F(EnemyTest, WaveAfterFifteenSecondsPlacesAnEnemyClearOfTheField) {
  SetField({{3, 3, 2}, {8, 8, 4}});
  g.enemyClock = Clock();
  Advance(14.9);
  game::EnemyWaveCheck(kit, g);
  EXPECT_EQ(g.enemyActive[1], 0);

  for (int wave = 0; wave < 30; ++wave) {
    Advance(15.2);
    // Emptying the slots makes every wave land in slot 1; many rounds are needed because the place
    // varies.
    g.enemyActive = {};
    game::EnemyWaveCheck(kit, g);
    ASSERT_EQ(g.enemyActive[1], 1) << wave;
    // Placing an enemy restarts the wait, so the next 15.2 seconds are enough again.
    EXPECT_EQ(g.enemyClock, Clock());
    const int x = game::Round(g.enemyState[1][0]), y = game::Round(g.enemyState[1][1]);
    EXPECT_GE(x, 6);
    EXPECT_LE(x, 146);
    EXPECT_GE(y, 6);
    EXPECT_LE(y, 106);
    EXPECT_GE(g.enemyState[1][2], 1.0f);
    EXPECT_LE(g.enemyState[1][2], 8.0f);
    EXPECT_EQ(kit.ImageHitsLayer(kCollisionLayer, x, y, g.enemySprite), 0);
    // The placement check must leave its work layer empty.
    EXPECT_EQ(Area(game::kEnemyLayer, 0, 0, 319, 199), TextArea("", 0, 0, 0, 0, 0, 319, 199));
  }
}

TEST_F(EnemyTest, SecondEnemyTakesTheNextSlotAndAvoidsTheFirst) {
  Put(1, 40, 40, 1);
  Advance(16);
  game::EnemyWaveCheck(kit, g);
  ASSERT_EQ(g.enemyActive[2], 1);
  EXPECT_EQ(kit.ImagesCollide(game::Round(g.enemyState[2][0]), game::Round(g.enemyState[2][1]),
                              g.enemySprite, 40, 40, g.enemySprite),
            0);
}

struct WaveCase {
  const char* name;
  int multiball;
  int activeBefore;  // enemies present
  bool fieldFull;
  bool spawns;
  // Separate from spawns because a wave may fail without restarting the clock: with no room it
  // stays due and is tried again.
  bool clockRestarts;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class EnemyWaveTest : public EnemyTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(EnemyWaveTest, WhenNoEnemyComes) {
  const WaveCase& c = GetParam();
  // x is 60, 100 and 140, far enough apart that the enemies don't overlap.
  for (int i = 1; i <= c.activeBefore; ++i) Put(i, 20.0f + 40 * i, 120, 1);
  g.multiball = static_cast<int16_t>(c.multiball);
  // Fills the whole playing field on the collision layer, so no place can be free.
  if (c.fieldFull) kit.FillBox(kCollisionLayer, 6, 6, 198, 189, 39);
  const float start = Clock();
  g.enemyClock = start;
  Advance(15.5);

  game::EnemyWaveCheck(kit, g);

  int active = 0;
  for (int i = 1; i <= 3; ++i) active += g.enemyActive[i];
  EXPECT_EQ(active, c.activeBefore + (c.spawns ? 1 : 0));
  EXPECT_EQ(g.enemyClock, c.clockRestarts ? Clock() : start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyWaveTest,
    ::testing::Values(WaveCase{"DuringMultiball", 1, 0, false, false, true},
                      WaveCase{"AllThreePresent", 0, 3, false, false, true},
                      WaveCase{"NoRoomTriesAgainNextFrame", 0, 0, true, false, false},
                      WaveCase{"Ordinary", 0, 1, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BallHit {
  int angle;
  int newAngle, rising;
};

// 180 to 269 gives 135, 270 to 359 gives 45, 91 to 179 gives 225, and everything else 315. Angles
// aren't normalised first: -45 gives 315, whereas its equal 315 would give 45.
TEST_F(EnemyTest, BallHitTurnsTheBallByQuadrant) {
  const BallHit cases[] = {{200, 135, -1}, {180, 135, -1}, {269, 135, -1}, {270, 45, -1},
                           {300, 45, -1},  {359, 45, -1},  {91, 225, 1},   {179, 225, 1},
                           {90, 315, 1},   {0, 315, 1},    {-45, 315, 1},  {405, 315, 1}};
  for (const BallHit& c : cases) {
    Put(1, 100, 100, 1);
    g.ballX = 105;
    g.ballY = 105;
    g.ballAngle = static_cast<int16_t>(c.angle);
    // Starts opposite to the expected value, so a flag left untouched fails.
    g.ballRising = static_cast<int16_t>(-c.rising);
    g.ballSpeed = 0.5f;
    g.score = 0;
    ClearEvents();
    game::CheckEnemyHits(kit, g);
    EXPECT_EQ(g.enemyActive[1], 0) << c.angle;
    EXPECT_EQ(g.ballAngle, c.newAngle) << c.angle;
    EXPECT_EQ(g.ballRising, c.rising) << c.angle;
    EXPECT_EQ(g.score, 4);
    EXPECT_FLOAT_EQ(g.ballSpeed, 0.52f);
    EXPECT_EQ(Sounds(game::kSoundEnemyKill, 1), 1);
  }
}

TEST_F(EnemyTest, SpeedGainStopsAt1_3) {
  // The limit is tested before adding: 1.29 still rises to 1.31, while 1.3 and 1.35 stay.
  for (float speed : {1.29f, 1.3f, 1.35f}) {
    Put(1, 100, 100, 1);
    g.ballX = 105;
    g.ballY = 105;
    g.ballSpeed = speed;
    game::CheckEnemyHits(kit, g);
    EXPECT_FLOAT_EQ(g.ballSpeed, speed < 1.3f ? speed + 0.02f : speed);
  }
}

TEST_F(EnemyTest, PaddleHitAndDoublePayment) {
  g.paddleX = 80;
  // Keeps the ball far from the enemy, so only the paddle can score.
  g.ballX = 20;
  g.ballY = 20;
  Put(3, 90, 170, 1);  // over the paddle at y 180
  game::CheckEnemyHits(kit, g);
  EXPECT_EQ(g.enemyActive[3], 0);
  EXPECT_EQ(g.score, 4);
  EXPECT_EQ(Sounds(game::kSoundEnemyKill, 1), 1);

  // A resting ball and the paddle touching one enemy both pay.
  g.score = 0;
  ClearEvents();
  g.ballX = 95;
  g.ballY = 175;
  Put(3, 90, 170, 1);
  game::CheckEnemyHits(kit, g);
  // 4 for the ball and 4 for the paddle: the first hit removing the enemy does not stop the second
  // from paying.
  EXPECT_EQ(g.score, 8);
  EXPECT_EQ(Sounds(game::kSoundEnemyKill, 1), 2);
}

}  // namespace
}  // namespace living_test
