// Enemies: the wave check, their placement, spin, drift and turns, and the
// hits of ball and paddle against them.
#include <array>
#include <cmath>

#include "game/game.h"

namespace game {
namespace {

struct Heading {
  int dx, dy;
};
// Direction codes 1..8, clockwise from "right" (y grows downwards).
constexpr std::array<Heading, 9> kHeadings = {{
    {0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
}};

int RandomHeading(Kit& kit) { return Floor(kit.Rnd() * 8.0f) + 1; }

// The 5x5 ball fits the layer there, so an unclipped put is safe.
bool BallOnLayer(int x, int y) {
  return x >= 0 && y >= 0 && x + 5 <= kit::kScreenWidth && y + 5 <= kit::kScreenHeight;
}

}  // namespace

void EnemyWaveCheck(Kit& kit, GameState& g) {
  if (std::fabs(kit.ClockTime() - g.enemyClock) > 15.0f) {
    SpawnEnemy(kit, g);
    kit.ClearLayer(kEnemyLayer);
  }
}

void StepEnemies(Kit& kit, GameState& g) {
  for (int i = 1; i <= 3; ++i) {
    if (g.enemyActive[i] != 1) continue;
    g.enemySpin[i] = static_cast<int16_t>(Mod(g.enemySpin[i] + 1, 255));
    kit.PutImageRotated(kFrameLayer, Round(g.enemyState[i][0]), Round(g.enemyState[i][1]),
                        g.enemySprite, 0, g.enemySpin[i], 100);
    // Each call moves every enemy: n enemies make n steps a frame.
    MoveEnemies(kit, g);
  }
}

void SpawnEnemy(Kit& kit, GameState& g) {
  if (g.enemyActive[1] == 1 && g.enemyActive[2] == 1 && g.enemyActive[3] == 1) {
    g.enemyClock = kit.ClockTime();
    return;
  }
  kit.RandomizeFromClock();
  if (g.multiball == 1) {
    g.enemyClock = kit.ClockTime();
    return;
  }

  kit.CopyLayer(kCollisionLayer, kEnemyLayer);
  int bx = Round(g.ballX), by = Round(g.ballY);
  if (BallOnLayer(bx, by)) kit.PutImageFast(kEnemyLayer, bx, by, g.ballSprite);
  for (int i = 1; i <= 3; ++i) {
    if (g.enemyActive[i] == 1)
      kit.PutImage(kEnemyLayer, Round(g.enemyState[i][0]), Round(g.enemyState[i][1]),
                   g.enemySprite);
  }

  int slot = 1;
  while (g.enemyActive[slot] == 1) ++slot;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int x = Round(kit.Rnd() * 140.0f + 6.0f);
    int y = Round(kit.Rnd() * 100.0f + 6.0f);
    int heading = RandomHeading(kit);
    if (kit.ImageHitsLayer(kEnemyLayer, x, y, g.enemySprite) == 0) {
      g.enemyState[slot] = {static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(heading)};
      g.enemyActive[slot] = 1;
      g.enemyClock = kit.ClockTime();
      return;
    }
  }
  // No room: enemyClock stays, so the next frame tries again.
}

void MoveEnemies(Kit& kit, GameState& g) {
  for (int i = 1; i <= 3; ++i) {
    if (g.enemyActive[i] != 1) continue;
    int code = static_cast<int>(g.enemyState[i][2]);
    if (code < 1 || code > 8) code = RandomHeading(kit);
    const Heading& h = kHeadings[code];
    float nx = g.enemyState[i][0], ny = g.enemyState[i][1];
    if (h.dx > 0) nx += g.enemySpeed;
    if (h.dx < 0) nx -= g.enemySpeed;
    if (h.dy > 0) ny += g.enemySpeed;
    if (h.dy < 0) ny -= g.enemySpeed;
    if (kit.ImageHitsLayer(kCollisionLayer, Round(nx), Round(ny), g.enemySprite) != 0) {
      g.enemyState[i][2] = static_cast<float>(RandomHeading(kit));
    } else {
      g.enemyState[i][0] = nx;
      g.enemyState[i][1] = ny;
    }
  }
}

void CheckEnemyHits(Kit& kit, GameState& g) {
  for (int i = 1; i <= 3; ++i) {
    if (g.enemyActive[i] != 1) continue;
    int ex = Round(g.enemyState[i][0]), ey = Round(g.enemyState[i][1]);

    if (kit.ImagesCollide(Round(g.ballX), Round(g.ballY), g.ballSprite, ex, ey,
                          g.enemySprite) != 0) {
      Play(kit, g, kSoundEnemyKill, 1);
      g.enemyActive[i] = 0;
      int a = Mod(g.ballAngle, 360);
      if (a >= 180 && a <= 269) {
        g.ballAngle = 135;
        g.ballRising = -1;
      } else if (a >= 270) {
        g.ballAngle = 45;
        g.ballRising = -1;
      } else if (a >= 91) {
        g.ballAngle = 225;
        g.ballRising = 1;
      } else {
        g.ballAngle = 315;
        g.ballRising = 1;
      }
      g.score += 4;
      DrawStatusPanel(kit, g);
      if (g.ballSpeed < 1.3f) g.ballSpeed += 0.02f;
    }

    // Runs even when the ball has just taken this enemy: touched by both, it pays twice.
    if (kit.ImagesCollide(g.paddleX, g.paddleY, g.paddleSprite, ex, ey, g.enemySprite) != 0) {
      g.enemyActive[i] = 0;
      g.score += 4;
      DrawStatusPanel(kit, g);
      Play(kit, g, kSoundEnemyKill, 1);
    }
  }
}

}  // namespace game
