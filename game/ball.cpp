#include <algorithm>
#include <cmath>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "game/game.h"

namespace game {

namespace {

// A MoveBall call that keeps colliding after this many tries (across the
// unsticking attempts) gives up for this frame and leaves the ball in place.
constexpr int kMaxStepTries = 2000;

void ReflectH(Kit& kit, GameState& g) {
  const float base = g.ballRising == 1 ? 540.0f : 180.0f;
  const int32_t a = Round(base - static_cast<float>(g.ballAngle) + kit.Rnd() * 4.0f);
  g.ballAngle = static_cast<int16_t>(Mod(a, 360));
}

void ReflectV(Kit& kit, GameState& g) {
  const int32_t a = Round(360.0f - static_cast<float>(g.ballAngle) + kit.Rnd() * 4.0f);
  g.ballAngle = static_cast<int16_t>(Mod(a, 360));
}

// Bounce off something below: turn any falling angle upward.
void BounceUp(Kit& kit, GameState& g) {
  if (g.ballAngle > 90 && g.ballAngle <= 180) {
    ReflectV(kit, g);
    g.ballRising = 1;
  }
  if (g.ballAngle <= 90) {
    ReflectV(kit, g);
    g.ballRising = 1;
  }
}

void PutPaddleOnCollisionLayer(Kit& kit, const GameState& g) {
  if (g.shortPaddle == 1) {
    kit.PutImageScaled(kCollisionLayer, g.paddleX, 180, g.paddleSprite, 0, 20, 4);
  } else {
    kit.PutImageFast(kCollisionLayer, g.paddleX, 180, g.paddleSprite);
    if (g.longPaddle == 1) kit.PutImageFast(kCollisionLayer, g.paddleX + 8, 180, g.paddleSprite);
  }
  if (g.barrierStart > 0) kit.FillBox(kCollisionLayer, 6, 185, 197, 189, 10);
  // The paddle's picture is 32 wide and its last column empty: put at the
  // right end of its range (x 168) that column lies on the wall's first one,
  // which stays.
  for (int y = 180; y <= 184; ++y) kit.PutPixel(kCollisionLayer, 199, y, kit.GetPixel(kWallLayer, 199, y));
}

// The erased boxes stop at the side walls (the field is x 6 to 198): a paddle
// at either end would otherwise cut a hole in the wall at its rows, which a
// ball running along them enters and, lifted above the paddle, stays buried
// in for good (or held there by the barrier).
void EraseInField(Kit& kit, int x1, int x2) {
  kit.FillBox(kCollisionLayer, std::max(x1, 6), 180, std::min(x2, 198), 184, 0);
}

void ErasePaddleFromCollisionLayer(Kit& kit, const GameState& g) {
  const int width = g.shortPaddle == 0 ? 31 : 21;
  EraseInField(kit, g.paddleX, g.paddleX + width);
  if (g.longPaddle == 1) EraseInField(kit, g.paddleX + 8, g.paddleX + 39);
  if (g.barrierStart > 0) kit.FillBox(kCollisionLayer, 6, 185, 197, 189, 0);
}

// Whether a ball at paddleX + offset lies over the paddle (shares a column
// with it). The paddle-zone rule takes any bottom contact there, the floor
// wall included, for the paddle; glue must hold only a ball that is over it.
bool OverPaddle(const GameState& g, int offset) {
  const int width = g.longPaddle == 1 ? 40 : g.shortPaddle == 1 ? 20 : 32;
  return offset > -5 && offset < width;
}

struct Contacts {
  bool right = false, bottom = false, left = false, top = false;
  bool leftWall = false;  // the left one is the side wall
};

Contacts ProbeContacts(const Kit& kit, const GameState& g) {
  Contacts c;
  const float s = static_cast<float>(Floor(g.ballSpeed));
  for (int k = 0; k <= 4; ++k) {
    const float fk = static_cast<float>(k);
    if (kit.GetPixel(kCollisionLayer, Round(g.ballX + 5 + s), Round(fk + g.ballY)) != 0) {
      c.right = true;
    }
    if (kit.GetPixel(kCollisionLayer, Round(fk + g.ballX), Round(g.ballY + 5 + s)) != 0) {
      c.bottom = true;
    }
    if (kit.GetPixel(kCollisionLayer, Round(g.ballX - 1 - s), Round(g.ballY + fk + s)) != 0) {
      c.left = true;
      c.leftWall = Round(g.ballX - 1 - s) <= 5;
    }
    if (kit.GetPixel(kCollisionLayer, Round(fk + g.ballX), Round(g.ballY - 1 - s)) != 0) {
      c.top = true;
    }
  }
  return c;
}

void HitBricks(Kit& kit, GameState& g, float nx, float ny, int tries) {
  const int bx = Round(nx), by = Round(ny);
  if (kit.ImageHitsLayer(kBrickLayer, bx, by, g.ballSprite) == 0) return;
  const std::span<const uint16_t> bricks(g.brickSprites);
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      int16_t& v = g.brickField[level_file::CellIndex(c, r)];
      const int x = brick_grid::CellX(c), y = brick_grid::CellY(r);
      if (!(std::fabs(nx - x) + std::fabs(ny - y) < 40.0f)) continue;
      if (v <= 0 || v >= 7) continue;
      const auto image = bricks.subspan((v - 1) * kBrickStride / 2);
      if (kit.ImagesCollide(bx, by, g.ballSprite, x, y, image) == 0) continue;
      ReleaseCapsule(kit, g, c, r, false);
      g.score += v;
      v = static_cast<int16_t>(v - 1);
      if (v == 0 && tries == 1) Play(kit, g, kSoundVanish, 4);
    }
  }
  DrawBrickField(kit, g);
  DrawStatusPanel(kit, g);
}

// Almost horizontal balls low in the field are turned slightly downward.
void Flatten(Kit& kit, GameState& g) {
  if (std::abs(g.ballAngle) <= 3 && g.ballY > 160) {
    g.ballAngle = static_cast<int16_t>(Round(kit.Rnd() * 7 + 1));
    g.ballRising = -1;
  }
  if (std::abs(g.ballAngle - 180) <= 3 && g.ballY > 160) {
    g.ballAngle = static_cast<int16_t>(Round(179 - kit.Rnd() * 7));
    g.ballRising = -1;
  }
}

}  // namespace

void MoveBall(Kit& kit, GameState& g) {
  int tries = 0;
  for (int total = 0; total < kMaxStepTries; ++total) {
    ++tries;
    PutPaddleOnCollisionLayer(kit, g);
    const int a = Mod(g.ballAngle, 360);
    const float nx = g.ballX + static_cast<float>(g.cosTable[a]) * g.ballSpeed / 256.0f;
    const float ny = g.ballY + static_cast<float>(g.sinTable[a]) * g.ballSpeed / 256.0f;
    if (kit.ImageHitsLayer(kCollisionLayer, Round(nx), Round(ny), g.ballSprite) == 0) {
      g.ballX = nx;
      g.ballY = ny;
      ErasePaddleFromCollisionLayer(kit, g);
      return;
    }
    const Contacts contact = ProbeContacts(kit, g);
    kit.RandomizeFromClock();
    if (tries == 1) Play(kit, g, kSoundBounce, 2);
    if (contact.right) ReflectH(kit, g);
    if (contact.bottom) {
      if (g.ballY >= 179 && g.barrierStart > 0) {
        BounceUp(kit, g);
        // The left wall's turn comes after this case (the right one's came
        // before it): a ball running along the barrier into the left wall
        // turns here, or it would push into the wall for as long as the
        // barrier lasts.
        if (contact.leftWall && g.cosTable[Mod(g.ballAngle, 360)] < 0) ReflectH(kit, g);
        // The bounce holds the ball still for this frame. A ball that the
        // barrier came over (its lowest row in the barrier's, from 185) would
        // be held inside it for as long as the barrier lasts: it is put above
        // the paddle instead, as the paddle zone puts it without the barrier.
        if (Round(g.ballY) + 4 >= 185) g.ballY = 174;
        ErasePaddleFromCollisionLayer(kit, g);
        g.ballLaunched = 1;
        return;
      } else if (g.ballY >= 173) {
        PaddleBounce(g);
        if (g.ballY + 6 >= g.paddleY && g.barrierStart == 0) g.ballY = 174;
        const int offset = Round(g.ballX - g.paddleX);
        if (g.glueStart > 0 && OverPaddle(g, offset)) {
          g.ballLaunched = 0;
          g.glueOffset = static_cast<int16_t>(offset);
        }
      } else {
        BounceUp(kit, g);
      }
    }
    if (contact.left) ReflectH(kit, g);
    if (contact.top) {
      if (g.ballAngle > 180 && g.ballAngle <= 270) {
        ReflectV(kit, g);
        g.ballRising = -1;
      }
      if (g.ballAngle > 270) {
        ReflectV(kit, g);
        g.ballRising = -1;
      }
    }
    ErasePaddleFromCollisionLayer(kit, g);
    HitBricks(kit, g, nx, ny, tries);
    if (tries > 20) {
      const float oldX = g.ballX, oldY = g.ballY;
      UnstickBall(kit, g);
      // Nowhere free to go: end the step rather than loop for ever.
      if (g.ballX == oldX && g.ballY == oldY) return;
      tries = 0;
    }
    kit.RandomizeFromClock();
    Flatten(kit, g);
  }
  ErasePaddleFromCollisionLayer(kit, g);
}

void LaunchAngle(GameState& g) {
  const float d = g.ballX - static_cast<float>(g.paddleX + 13);
  g.ballAngle = static_cast<int16_t>(Mod(Round(d * 6.153846f + 270.0f), 360));
}

void PaddleBounce(GameState& g) {
  float d = g.ballX - static_cast<float>(g.paddleX + 13);
  g.ballAngle = static_cast<int16_t>(Mod(Round(d * 4.722222f + 270.0f), 360));
  g.ballRising = 1;
  if (g.longPaddle == 1) {
    d = g.ballX - static_cast<float>(g.paddleX + 17);
    g.ballAngle = static_cast<int16_t>(Mod(Round(d * 4.25f + 270.0f), 360));
    g.ballRising = 1;
  }
  if (g.shortPaddle == 1) {
    d = g.ballX - static_cast<float>(g.paddleX + 10);
    g.ballAngle = static_cast<int16_t>(Mod(Round(d * 7.7272725f + 270.0f), 360));
    g.ballRising = 1;
  }
}

void UnstickBall(Kit& kit, GameState& g) {
  for (int n = -329; n < 361; n += 10) {
    const int a = Mod(n, 360);
    const float nx = g.ballX + 4.0f * static_cast<float>(g.cosTable[a]) / 256.0f;
    const float ny = g.ballY + 4.0f * static_cast<float>(g.sinTable[a]) / 256.0f;
    if (kit.ImageHitsLayer(kCollisionLayer, Round(nx), Round(ny), g.ballSprite) == 0) {
      g.ballX = nx;
      g.ballY = ny;
      g.ballAngle = static_cast<int16_t>(n);
      g.ballRising = n >= 180 ? 1 : -1;
      return;
    }
  }
}

}  // namespace game
