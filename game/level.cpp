/*
 * Builds a level and keeps its brick pictures in step with brickField. LoadLevel paints the
 * background, resets the values of the last level, reads the level file and shows the result.
 * DrawBrickField redraws the background, collision and brick layers from brickField, so a changed
 * cell takes effect there only after another call. BricksLeft reads the same cells to tell when
 * the level is finished.
 */
#include <cstdio>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "game/game.h"

namespace game {

namespace {

// The stars go to both layers at the same places, so that erasing a brick from the copy layer
// brings back the stars behind it.
void DrawStars(Kit& kit) {
  for (int i = 0; i < 300; ++i) {
    const int x = Round(kit.Rnd() * 193 + 5);
    const int y = Round(kit.Rnd() * 183 + 5);
    const int colour = 40 + Floor(kit.Rnd() * 3);
    kit.PutPixel(kBackgroundLayer, x, y, colour);
    kit.PutPixel(kBackgroundCopyLayer, x, y, colour);
  }
}

void DrawFieldFrame(Kit& kit) {
  kit.DrawBox(kBackgroundLayer, 5, 5, 199, 190, 39);
  kit.DrawBox(kBackgroundLayer, 4, 4, 200, 191, 46);
  kit.DrawBox(kBackgroundLayer, 3, 3, 201, 192, 47);
  kit.DrawBox(kBackgroundLayer, 2, 2, 202, 193, 48);
}

}  // namespace

void ReadLevelFile(Kit& kit, GameState& g) {
  char path[32];
  // An int16_t level has at most six characters, so both texts fit their buffers. Level 7 reads
  // vol7.dat.
  std::snprintf(path, sizeof path, "DATA\\LEVELS\\vol%d.dat", g.level);
  char level[16];
  std::snprintf(level, sizeof level, "Level %d", g.level);
  std::vector<uint8_t> bytes;
  const int result = kit.ReadFile(path, bytes);
  if (result == kit::kErrOpenFile) kit.FatalFileError("File not found", path, level);
  if (result != 0) kit.FatalFileError(kit::KitErrorText(result), path, level);
  g.brickField = {};
  if (!level_file::Decode(bytes, g.brickField))
    kit.FatalFileError("Input past end of file", path, level);
  // Only 0..7 name a brick; anything else in a playable cell would pick an
  // image that does not exist, so it is read as an empty cell.
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      int16_t& v = g.brickField[level_file::CellIndex(c, r)];
      if (v < 0 || v > 7) v = 0;
    }
  }
}

// Score, lives and level carry over. The pending flags must be cleared here, or EndOfFrame would
// leave the new level after its first frame.
void ResetLevelValues(GameState& g) {
  g.caughtCapsule = 0;
  g.paddleX = 80;
  g.paddleY = 180;
  g.ballRising = 1;
  g.ballSpeed = 0.45f;
  g.glueStart = g.laserStart = g.barrierStart = 0;
  g.shortPaddle = g.ballLaunched = g.longPaddle = g.multiball = g.invertMouse = 0;
  g.levelUpPending = g.levelDownPending = 0;
}

void ClearEnemiesAndBallSlots(GameState& g) {
  for (int i = 1; i <= 3; ++i) {
    g.enemyActive[i] = 0;
    g.enemySpin[i] = 0;
    g.enemyState[i] = {};
  }
  for (int k = 1; k <= 5; ++k) {
    g.ballSlotActive[k] = 0;
    g.ballSlots[k] = {};
  }
}

void LoadLevel(Kit& kit, GameState& g) {
  // ShowFinalScreen does not return, so level 21 needs no level file.
  if (g.level == 21) ShowFinalScreen(kit, g);
  g.capsuleKind = {};
  kit.RandomizeFromClock();
  kit.ClearLayer(kBackgroundCopyLayer);
  // Gives 8 to 18, so a ball resting on the paddle at 80 sits between 88 and 98.
  g.restOffset = static_cast<int16_t>(Round(kit.Rnd() * 10 + 8));
  kit.FillBox(kBackgroundLayer, 5, 5, 197, 190, 38);
  kit.FillBox(kBackgroundCopyLayer, 5, 5, 197, 190, 38);
  kit.RandomizeFromClock();
  DrawStars(kit);
  DrawWallFrame(kit, kCollisionLayer);
  DrawFieldFrame(kit);
  ResetLevelValues(g);
  DrawStatusPanel(kit, g);
  g.ballX = 95;
  g.ballY = 175;
  g.enemySpeed = 0.05f;
  g.enemyClock = kit.ClockTime();
  ClearEnemiesAndBallSlots(g);
  ReadLevelFile(kit, g);
  DrawBrickField(kit, g);
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  kit.PutImage(kFrameLayer, 80, 180, g.paddleSprite);
  kit.PutImage(kFrameLayer, 95, 175, g.ballSprite);
  kit.CopyLayer(kFrameLayer, kScreen);
  // Puts the pointer where the paddle is drawn; otherwise ReadPaddle would make the paddle jump on
  // the next frame.
  kit.SetMousePosition(80, 180);
  kit.FadeToPalette(g.savedPalette);
}

void DrawBrickField(Kit& kit, GameState& g) {
  // Layer 4 covers the whole play field, so this erases every brick while
  // the frame and the panel stay.
  kit.CopyLayerTransparent(kBackgroundCopyLayer, kBackgroundLayer);
  kit.ClearLayer(kCollisionLayer);
  kit.ClearLayer(kBrickLayer);
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = g.brickField[level_file::CellIndex(c, r)];
      if (v <= 0 || v > 7) continue;
      const int offset = (v - 1) * kBrickStride;
      const int x = brick_grid::CellX(c), y = brick_grid::CellY(r);
      kit.PutImageFast(kBackgroundLayer, x, y, g.brickSprites, offset);
      kit.PutImageFast(kCollisionLayer, x, y, g.brickSprites, offset);
      kit.PutImageFast(kBrickLayer, x, y, g.brickSprites, offset);
    }
  }
  // Clearing the collision layer also removed its walls. They are put back last, and the
  // transparent copy leaves the bricks inside them standing.
  kit.CopyLayerTransparent(kWallLayer, kCollisionLayer);
}

// Adds up values, not bricks: cells of 3 and 1 give 4. Value 7 is left out, so a level can end
// with such bricks still standing. Cells must not be negative, or they could cancel others and
// give 0 too early; ReadLevelFile ensures this on loading.
int BricksLeft(const GameState& g) {
  int sum = 0;
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = g.brickField[level_file::CellIndex(c, r)];
      if (v < 7) sum += v;
    }
  }
  return sum;
}

}  // namespace game
