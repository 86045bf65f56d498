// The laser: its countdown and cannon while it lasts, and the shot fired
// every frame the right button is held.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "game/game.h"

namespace game {

void ShowLaserTimer(Kit& kit, GameState& g) {
  float now = kit.ClockTime();
  if (g.laserStart > 0 && std::fabs(now - g.laserStart) < 9.0f) {
    char text[32];
    std::snprintf(text, sizeof text, "LASER: %d", Floor(std::fabs(g.laserStart - now + 1.0f)));
    kit.DrawText(kFrameLayer, text, 230, 147, 54, kit::kTextCurrentStyle);
    int x = g.paddleX, y = g.paddleY;
    kit.FillTriangle(kFrameLayer, x + 10, y, x + 20, y, x + 15, y - 5, 54);
    if (kit.RightButton() != 0) FireLaser(kit, g);
  } else {
    g.laserStart = 0;
  }
}

namespace {

// The beam rises until the first solid pixel on its middle column; an enemy
// it crosses on the way takes the shot. Returns the stop row, or -1 when an
// enemy took it or nothing stopped it.
int TraceBeam(Kit& kit, GameState& g) {
  const int beamX = g.paddleX + 15;
  const int shapeX = g.paddleX + 14;
  for (int y = g.paddleY - 6; y >= 5; --y) {
    if (kit.GetPixel(kCollisionLayer, beamX, y) != 0) return y;
    kit.PutPixel(kFrameLayer, shapeX, y, 60);
    kit.PutPixel(kFrameLayer, beamX, y, 61);
    kit.PutPixel(kFrameLayer, beamX + 1, y, 61);
    for (int i = 1; i <= 3; ++i) {
      if (g.enemyActive[i] != 1) continue;
      if (kit.ImagesCollide(shapeX, y, g.ballSprite, Round(g.enemyState[i][0]),
                            Round(g.enemyState[i][1]), g.enemySprite) != 0) {
        Play(kit, g, kSoundEnemyKill, 2);
        g.enemyActive[i] = 0;
        g.score += 3;
        DrawStatusPanel(kit, g);
        return -1;
      }
    }
  }
  return -1;
}

// Every brick near the stop row whose picture meets the 5x5 shot shape is
// damaged, so a shot straddling two bricks hits both.
void DamageBricks(Kit& kit, GameState& g, int y) {
  const int shapeX = g.paddleX + 14;
  std::span<const uint16_t> brickImage(g.brickSprites);  // the first image, at offset 0
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      int16_t& value = g.brickField[level_file::CellIndex(c, r)];
      if (value < 1 || value > 6) continue;
      const int bx = brick_grid::CellX(c), by = brick_grid::CellY(r);
      if (std::abs(g.paddleX + 15 - bx) + std::abs(y - by) >= 40) continue;
      if (kit.ImagesCollide(bx, by, brickImage, shapeX, y, g.ballSprite) == 0) continue;
      g.score += value;
      value = static_cast<int16_t>(value - 1);
      ReleaseCapsule(kit, g, c, r, true);
      if (value == 0) Play(kit, g, kSoundVanish, 3);
    }
  }
}

}  // namespace

void FireLaser(Kit& kit, GameState& g) {
  Play(kit, g, kSoundShot, 3);
  int stopRow = TraceBeam(kit, g);
  if (stopRow >= 0) DamageBricks(kit, g, stopRow);
  DrawBrickField(kit, g);
  DrawStatusPanel(kit, g);
}

}  // namespace game
