// Launch and paddle angles, from the ball's position over the paddle.
#include <gtest/gtest.h>

#include "game/game.h"

namespace game {
namespace {

TEST(LaunchAngle, FromTheBallPositionOverThePaddle) {
  const struct {
    float offset;  // ballX - paddleX
    int expected;
  } cases[] = {{13, 270}, {3, 208}, {18, 301}, {8, 239}, {0, 190}};
  for (const auto& c : cases) {
    GameState g;
    g.paddleX = 80;
    g.ballX = 80 + c.offset;
    g.ballRising = -1;
    LaunchAngle(g);
    EXPECT_EQ(g.ballAngle, c.expected) << c.offset;
    EXPECT_EQ(g.ballRising, -1) << "the launch leaves ballRising alone";
  }
}

TEST(PaddleBounce, ThreePaddleSizes) {
  const struct {
    int shortPaddle, longPaddle;
    float offset;
    int expected;
  } cases[] = {
      {0, 0, 13, 270},  // centre of the normal paddle: straight up
      {0, 0, 30, 350},  // right end
      {0, 0, -4, 190},  // left of the paddle
      {0, 1, 17, 270},  // centre of the long paddle
      {0, 1, 39, 4},    // 22 * 4.25 + 270 = 363.5 -> 364 -> 4
      {1, 0, 10, 270},  // centre of the short paddle
      {1, 0, -4, 162},  // short paddle, far left: a downward angle
  };
  for (const auto& c : cases) {
    GameState g;
    g.paddleX = 100;
    g.shortPaddle = static_cast<int16_t>(c.shortPaddle);
    g.longPaddle = static_cast<int16_t>(c.longPaddle);
    g.ballX = 100 + c.offset;
    g.ballRising = -1;
    PaddleBounce(g);
    EXPECT_EQ(g.ballAngle, c.expected) << c.shortPaddle << c.longPaddle << " " << c.offset;
    EXPECT_EQ(g.ballRising, 1);
  }
}

}  // namespace
}  // namespace game
