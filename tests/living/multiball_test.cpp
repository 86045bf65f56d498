// Five balls: the per-slot step, dropped balls, the return to one ball, and
// the loss of the last balls falling together.
#include <gtest/gtest.h>

#include "living_fixture.h"

namespace living_test {
namespace {

class MultiballTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check the lines below
    // would draw on a kit that was never started.
    if (IsSkipped()) return;
    SetField({{12, 1, 6}});  // keeps the level from ending
  }
  // Fills the slots from 1 upwards and leaves the others inactive; slot 0 is not used. Each ball
  // is x, y and an angle in degrees, and five is the most that the slots 1..5 can take.
  void Slots(std::initializer_list<std::array<float, 3>> balls) {
    g.multiball = 1;
    g.ballLaunched = 1;
    g.ballSlotActive = {};
    int k = 1;
    for (const auto& b : balls) {
      g.ballSlotActive[k] = 1;
      g.ballSlots[k] = b;
      ++k;
    }
  }
  int Active() const {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += g.ballSlotActive[k];
    return n;
  }
};

// With speed 0.5, angle 0 moves a ball right from x 50 to 50.5, and 90 moves it down from y 100 to
// 100.5, as y grows downwards. 180 and 270 are left and up.
TEST_F(MultiballTest, EachSlotStepsAndIsDrawn) {
  Slots({{50, 100, 0}, {80, 100, 90}, {110, 100, 180}, {140, 100, 270}, {170, 100, 45}});
  g.ballSpeed = 0.5f;
  kit.CopyLayer(game::kBackgroundLayer, game::kFrameLayer);
  game::MultiballStep(kit, g);
  EXPECT_EQ(g.liveBalls, 5);
  EXPECT_EQ(g.multiball, 1);
  EXPECT_FLOAT_EQ(g.ballSlots[1][0], 50.5f);
  EXPECT_FLOAT_EQ(g.ballSlots[2][1], 100.5f);
  EXPECT_FLOAT_EQ(g.ballSlots[3][0], 109.5f);
  EXPECT_FLOAT_EQ(g.ballSlots[4][1], 99.5f);
  for (int k = 1; k <= 5; ++k) {
    // The frame layer began as a copy of the background, so a pixel that differs inside the ball's
    // place shows that the ball was drawn.
    EXPECT_NE(kit.GetPixel(game::kFrameLayer, game::Round(g.ballSlots[k][0]) + 2,
                           game::Round(g.ballSlots[k][1]) + 2),
              kit.GetPixel(game::kBackgroundLayer, game::Round(g.ballSlots[k][0]) + 2,
                           game::Round(g.ballSlots[k][1]) + 2))
        << k;
  }
}

TEST_F(MultiballTest, BallThatKillsAnEnemyKeepsItsCourse) {
  // The second ball starts over the enemy at 100, 100 while the first is far to its left. The kill
  // adds 4 points and 0.02 speed but must not turn the ball, so its angle is compared exactly.
  Slots({{50, 100, 0}, {105, 105, 300}});
  g.enemyActive[1] = 1;
  g.enemyState[1] = {100, 100, 1};
  g.ballSpeed = 0.5f;
  game::MultiballStep(kit, g);
  EXPECT_EQ(g.enemyActive[1], 0);
  EXPECT_EQ(g.score, 4);
  EXPECT_FLOAT_EQ(g.ballSpeed, 0.52f);
  EXPECT_EQ(g.ballSlots[2][2], 300.0f);
}

struct DropCase {
  const char* name;
  std::array<float, 5> ys;  // slot heights; below 185 falls
  int activeAfter;
  int multiballAfter;
  float ballYAfter;  // the ordinary ball, when one is left
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTest : public MultiballTest, public ::testing::WithParamInterface<DropCase> {};

// A ball falls when its y is greater than 185: 185 stays and 185.5 goes. In the last case slots 1,
// 2, 4 and 5 fall, so slot 3 at y 150 becomes the ordinary ball, with its slot flag still set.
// Dropping balls while one remains costs no life and makes no sound.
TEST_P(DropTest, FallenBallsAreDroppedWithoutLoss) {
  const DropCase& c = GetParam();
  Slots({{20, c.ys[0], 10}, {40, c.ys[1], 20}, {60, c.ys[2], 30}, {80, c.ys[3], 40},
         {100, c.ys[4], 50}});
  g.lives = 3;
  game::DropFallenBalls(kit, g);
  EXPECT_EQ(Active(), c.activeAfter);
  EXPECT_EQ(g.multiball, c.multiballAfter);
  EXPECT_EQ(g.lives, 3);
  EXPECT_EQ(g.ballLaunched, 1);
  EXPECT_EQ(AllSounds(), 0);
  // While several balls are left, ballYAfter is just a filler and is not compared.
  if (c.multiballAfter == 0) {
    EXPECT_EQ(g.ballY, c.ballYAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Falls, DropTest,
    ::testing::Values(DropCase{"OneOfFive", {100, 186, 100, 100, 100}, 4, 1, 0},
                      DropCase{"ExactlyAt185Stays", {185, 185, 100, 100, 100}, 5, 1, 0},
                      DropCase{"FourthLeavesTheOrdinaryBall", {186, 186, 150, 190, 185.5f}, 1,
                               0, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiballTest, EndMultiballTakesTheFirstActiveSlot) {
  Slots({{20, 100, 10}, {40, 120, 20.4f}});
  // With slot 1 inactive the search must go on to slot 2. The ordinary ball's angle is a whole
  // number, so 20.4 becomes 20.
  g.ballSlotActive[1] = 0;
  game::EndMultiball(g);
  EXPECT_EQ(g.multiball, 0);
  EXPECT_EQ(g.liveBalls, 0);
  EXPECT_EQ(g.ballX, 40.0f);
  EXPECT_EQ(g.ballY, 120.0f);
  EXPECT_EQ(g.ballAngle, 20);
}

// The last two balls falling in one frame: one life, and play goes on with a
// resting ball, exactly as when a single ball falls.
TEST_F(MultiballTest, AllBallsLostInOneFrameCostOneLife) {
  Slots({{20, 186, 90}, {40, 187, 90}, {60, 100, 90}});
  // Leaves two active balls, both past 185, so no ball remains to become the ordinary one.
  g.ballSlotActive[3] = 0;
  g.lives = 3;
  game::EndOfFrame(kit, g);
  EXPECT_EQ(g.lives, 2);
  EXPECT_EQ(g.multiball, 0);
  EXPECT_EQ(g.ballLaunched, 0);
  EXPECT_EQ(g.ballY, 175.0f);
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(Sounds(game::kSoundLost, 1), 1);
  EXPECT_EQ(g.level, 1);
}

TEST_F(MultiballTest, AllBallsLostWithNoLifeLeftEndsTheGame) {
  Slots({{20, 186, 90}, {40, 187, 90}});
  g.lives = 0;
  // With no life left, EndOfFrame must leave by throwing; reaching the line after it is the
  // failure.
  try {
    game::EndOfFrame(kit, g);
    FAIL() << "the game went on";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "ROUTINES\\menu.exe");
  }
  EXPECT_EQ(Sounds(game::kSoundLost, 1), 2);  // the lost ball, then game over
}

// Real frames: five balls fall past a paddle parked at the left until one
// ordinary ball is left; it is lost the ordinary way.
TEST_F(MultiballTest, FiveBallsDownToOneOrdinaryBall) {
  kit.SetMousePosition(6, 180);
  g.ballLaunched = 1;
  g.ballX = 150;
  g.ballY = 160;
  g.ballAngle = 90;
  g.ballSpeed = 0.45f;
  g.lives = 3;
  game::ApplyCapsuleEffect(kit, g, game::kManyBalls);
  ASSERT_EQ(g.multiball, 1);

  int frames = 0;
  // The frame limit ends the test if the balls never fall. The count runs on into the second loop,
  // so 4000 there is the total for both.
  while (g.multiball == 1 && frames < 2000) {
    game::FrameLoop(kit, g);
    ++frames;
    EXPECT_EQ(g.lives, 3);
    if (g.multiball == 1) {
      // One ball left must end multiball within the same frame, so a frame that ends with it still
      // on has at least two.
      EXPECT_GE(Active(), 2);
    }
  }
  ASSERT_EQ(g.multiball, 0) << "after " << frames << " frames";
  EXPECT_EQ(g.ballLaunched, 1);
  EXPECT_EQ(g.lives, 3);
  EXPECT_EQ(Sounds(game::kSoundLost, 1), 0);
  EXPECT_LE(g.ballY, 185.0f);

  while (g.ballLaunched == 1 && frames < 4000) {
    game::FrameLoop(kit, g);
    ++frames;
  }
  EXPECT_EQ(g.lives, 2);
  EXPECT_EQ(Sounds(game::kSoundLost, 1), 1);
}

}  // namespace
}  // namespace living_test
