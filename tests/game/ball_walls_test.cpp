// The ball at the side walls and in the barrier, played frame by frame
// through the game's frame loop: the short paddle at an end of its range,
// the barrier, and a ball running along the paddle's rows, as a player who
// follows the ball to the wall brings them together.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/game/kit_game.h"

namespace game_test {
namespace {

using game::kCollisionLayer;

class BallWalls : public testing::Test {
 protected:
  BallWalls() : game_(testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    game_.folder.WriteLevelCells(1, {{1, 1, 6}});  // far from the paddle; keeps the level going
    game_.Start();
    g().lives = 5;
    g().ballSpeed = 0.5f;
    start_ = g();
  }

  game::GameState& g() { return game_.g; }
  kit::Kit& kit() { return *game_.kit; }

  // A launched ball at (x, y), with the level's walls and bricks as loaded.
  void Launch(float x, float y, int angle) {
    g() = start_;
    game::DrawBrickField(kit(), g());
    g().ballLaunched = 1;
    g().ballX = x;
    g().ballY = y;
    g().ballAngle = static_cast<int16_t>(angle);
    g().ballRising = static_cast<int16_t>(angle > 180 ? 1 : -1);
  }

  // Plays frames until a rule breaks, and says which: the launched ball lies
  // inside the field (its pixels from x 5 to 199, from y 4 down) unless it
  // is lost in that frame, and it never stands still for 2000 frames.
  std::string PlayFrames(int frames, const std::function<void()>& beforeEachFrame = {}) {
    std::array<float, 2> last{-1, -1};
    int still = 0;
    for (int frame = 0; frame < frames; ++frame) {
      if (beforeEachFrame) beforeEachFrame();
      game::FrameLoop(kit(), g());
      if (g().ballLaunched != 1) continue;
      const float x = g().ballX, y = g().ballY;
      const std::string at =
          "frame " + std::to_string(frame) + ": ball at " + std::to_string(x) + ", " + std::to_string(y);
      const int left = game::Round(x), top = game::Round(y);
      if (y <= g().paddleY + 5 && (left < 5 || left + 4 > 199 || top < 4)) return at + " outside the field";
      still = last == std::array<float, 2>{x, y} ? still + 1 : 0;
      last = {x, y};
      if (still == 2000) return at + " stood still for 2000 frames";
    }
    return {};
  }

  KitGame game_;
  game::GameState start_;
};

// The paddle of each size at an end of its range, with and without the
// barrier: the collision layer keeps the side walls whole at the paddle's
// rows after a ball's step (it has the paddle only during the step).
TEST_F(BallWalls, PaddleAtAnEndLeavesTheWallWhole) {
  const struct {
    const char* what;
    int shortPaddle, longPaddle, invertMouse;
    int expectedX;
  } cases[] = {
      {"normal paddle at the right end", 0, 0, 0, 168},
      {"long paddle at the right end", 0, 1, 0, 160},
      {"short paddle at the right end", 1, 0, 0, 178},
      {"mirrored short paddle at the left end", 1, 0, 1, -4},
  };
  for (const auto& c : cases) {
    for (const bool barrier : {false, true}) {
      const std::string what = std::string(c.what) + (barrier ? ", barrier" : "");
      Launch(100, barrier ? 180.1f : 100, 90);  // onto the barrier, or in the field
      g().shortPaddle = static_cast<int16_t>(c.shortPaddle);
      g().longPaddle = static_cast<int16_t>(c.longPaddle);
      g().invertMouse = static_cast<int16_t>(c.invertMouse);
      g().barrierStart = barrier ? kit().ClockTime() : 0;
      kit().SetMouseRange(6, 175, 178, 185);
      kit().SetMousePosition(178, 180);
      game::FrameLoop(kit(), g());
      ASSERT_EQ(g().paddleX, c.expectedX) << what;
      std::string holes;
      for (int y = 180; y <= 184; ++y)
        for (int x = 0; x <= 319; ++x)
          if ((x <= 5 || x >= 199) && game_.Pixel(kCollisionLayer, x, y) == 0)
            holes += " " + std::to_string(x) + "," + std::to_string(y);
      EXPECT_EQ(holes, "") << what << ": holes in the wall at the paddle's rows";
    }
  }
}

// The short paddle at an end of its range (x 178, or -4 with the mouse
// mirrored) while a ball bounces on the barrier; then the paddle goes to the
// other side, and a flat ball runs along the paddle's rows into that end. It
// turns at the wall and, once the barrier is over, flies on.
TEST_F(BallWalls, ShortPaddleAtAnEndKeepsTheSideWallWhole) {
  const struct {
    bool leftEnd;
    int run;  // pixels from the start to the wall
    int angle;
    float y;
  } cases[] = {
      // Starts whose ball, when the wall had a hole, ended buried in it at
      // y 174 for good; the others went into the wall for a while.
      {false, 0, 0, 179.8f},  {false, 10, 1, 180.2f}, {false, 10, 2, 180.0f}, {false, 10, 3, 180.2f},
      {false, 20, 3, 180.0f}, {false, 20, 4, 179.6f}, {false, 30, 4, 180.2f}, {true, 30, 3, 180.2f},
      {false, 0, 359, 180.4f}, {true, 0, 1, 179.6f},  {true, 20, 0, 180.0f},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.leftEnd ? "left" : "right") + " end, run " +
                             std::to_string(c.run) + ", angle " + std::to_string(c.angle) +
                             ", y " + std::to_string(c.y);
    Launch(c.leftEnd ? 50 : 150, 180.1f, 90);  // falls onto the barrier
    g().shortPaddle = 1;
    g().invertMouse = c.leftEnd ? 1 : 0;
    g().barrierStart = kit().ClockTime();
    kit().SetMouseRange(6, 175, 178, 185);
    kit().SetMousePosition(178, 180);
    game::FrameLoop(kit(), g());
    ASSERT_EQ(g().paddleX, c.leftEnd ? -4 : 178) << what;
    ASSERT_EQ(g().ballY, 180.1f) << what << ": the barrier bounce holds the ball for the frame";
    kit().SetMousePosition(c.leftEnd ? 100 : 6, 180);
    g().ballX = c.leftEnd ? static_cast<float>(50 - c.run) : static_cast<float>(150 + c.run);
    g().ballY = c.y;
    g().ballAngle = static_cast<int16_t>(c.leftEnd ? 180 - c.angle : c.angle);
    g().ballRising = -1;
    // The barrier lasts 12 s (1680 frames); then 2000 frames more.
    EXPECT_EQ(PlayFrames(3800), "") << what;
  }
}

// A ball running along the barrier into a side wall turns there and flies
// on, however long the barrier is renewed.
TEST_F(BallWalls, BallAlongTheBarrierTurnsAtTheSideWalls) {
  const struct {
    float x;
    int angle;
  } cases[] = {{5.9f, 194}, {7, 186}, {193.1f, 346}, {192, 354}};
  for (const auto& c : cases) {
    const std::string what = "ball at " + std::to_string(c.x) + " angle " + std::to_string(c.angle);
    Launch(c.x, 179.6f, c.angle);
    kit().SetMousePosition(90, 180);
    EXPECT_EQ(PlayFrames(2100, [&] { g().barrierStart = kit().ClockTime(); }), "") << what;
  }
}

// A ball that the barrier comes over while it falls through the barrier's
// rows (from y 185) is put above the paddle and flies on, however long the
// barrier is renewed. Only a ball above the barrier is held by its bounce.
TEST_F(BallWalls, BallInsideTheBarrierFliesOn) {
  const struct {
    float x, y;
    int angle;
    int paddleX;
  } cases[] = {
      {133.707f, 184.387f, 90, 6},   // a moment before it is lost
      {133.707f, 184.387f, 270, 6},  // turned upward already
      {40, 180.6f, 80, 120},         // its lowest row in the barrier's top row
      {150, 182, 100, 140},          // under the paddle as well
  };
  for (const auto& c : cases) {
    const std::string what = "ball at " + std::to_string(c.x) + ", " + std::to_string(c.y) +
                             " angle " + std::to_string(c.angle);
    Launch(c.x, c.y, c.angle);
    kit().SetMousePosition(c.paddleX, 180);
    // A barrier letter caught in every frame.
    const auto renewBarrier = [&] { g().barrierStart = kit().ClockTime(); };
    EXPECT_EQ(PlayFrames(2, renewBarrier), "") << what;
    EXPECT_EQ(g().ballLaunched, 1) << what;
    EXPECT_LT(g().ballY, 175.0f) << what << ": the ball goes on above the paddle";
    EXPECT_EQ(PlayFrames(2100, renewBarrier), "") << what;
  }
}

}  // namespace
}  // namespace game_test
