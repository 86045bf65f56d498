/*
 * Prepares the pictures, colours and starting values before the first level is loaded. Each sprite
 * is drawn in the top left corner of the background layer, captured into its array in GameState,
 * and wiped so the next one starts on an empty layer. BuildGraphics fixes the order and saves the
 * finished palette at the end for later fades.
 */
#include "common/sprites.h"
#include "game/game.h"

namespace game {

namespace {

// Brick value v has its image at (v - 1) * kBrickStride, so value 3 starts at 400. DrawBrickField
// uses the same formula, and both must change together.
void BuildBrickImages(Kit& kit, GameState& g) {
  for (int k = 0; k <= 6; ++k) {
    sprites::DrawBrick(kit, kBackgroundLayer, k + 1);
    kit.GetImage(kBackgroundLayer, 0, 0, 15, 7, g.brickSprites, k * kBrickStride);
    kit.ClearLayer(kBackgroundLayer);
  }
}

void BuildPaddleImage(Kit& kit, GameState& g) {
  kit.SetPaletteEntry(36, 0, 13, 50);
  sprites::DrawPaddle(kit, kBackgroundLayer);
  kit.GetImage(kBackgroundLayer, 0, 0, 31, 4, g.paddleSprite);
  kit.ClearLayer(kBackgroundLayer);
}

void BuildBallImage(Kit& kit, GameState& g) {
  kit.SetPaletteEntry(37, 60, 40, 14);
  sprites::DrawBall(kit, kBackgroundLayer);
  kit.GetImage(kBackgroundLayer, 0, 0, 4, 4, g.ballSprite);
  kit.ClearLayer(kBackgroundLayer);
}

// Entry 68, for example, gets 85 & 63 = 21 and 72 & 63 = 8.
void BuildEnemyImage(Kit& kit, GameState& g) {
  // The raw values run past 63; the DAC keeps their low 6 bits.
  for (int d = 68; d <= 100; ++d) kit.SetPaletteEntry(d, (d + 17) & 63, (d + 4) & 63, 0);
  sprites::DrawEnemy(kit, kBackgroundLayer);
  kit.GetImage(kBackgroundLayer, 0, 0, 15, 15, g.enemySprite);
  kit.ClearLayer(kBackgroundLayer);
}

// Level drawing relies on these numbers: 38 fills the field, 39 is the wall, 40 to 42 are the
// stars, and 46 to 48 the outer frame lines.
void SetFieldColours(Kit& kit) {
  kit.SetPaletteEntry(38, 0, 7, 0);
  kit.SetPaletteEntry(39, 63, 4, 4);
  kit.SetPaletteEntry(40, 0, 15, 0);
  kit.SetPaletteEntry(41, 0, 20, 0);
  kit.SetPaletteEntry(42, 0, 30, 0);
  kit.SetPaletteEntry(46, 50, 2, 2);
  kit.SetPaletteEntry(47, 40, 1, 1);
  kit.SetPaletteEntry(48, 30, 0, 0);
}

void SetCapsuleColours(Kit& kit) {
  static constexpr uint8_t kColours[19][3] = {
      {0, 50, 6},   {30, 50, 0},  {50, 50, 0},  {40, 0, 0},   {40, 30, 30},
      {63, 10, 11}, {30, 0, 32},  {25, 40, 33}, {0, 40, 16},  {30, 2, 11},
      {50, 50, 50}, {50, 50, 50}, {40, 40, 40}, {0, 20, 0},   {0, 40, 0},
      {0, 50, 0},   {0, 30, 0},   {0, 20, 0},   {50, 12, 11},
  };
  // The 19 rows fill entries 49 to 67. One more row would overwrite entry 68, the first enemy
  // colour.
  for (int i = 0; i < 19; ++i) {
    kit.SetPaletteEntry(49 + i, kColours[i][0], kColours[i][1], kColours[i][2]);
  }
}

}  // namespace

void DrawWallFrame(Kit& kit, int layer) {
  kit.ClearLayer(layer);
  kit.DrawBox(layer, 0, 0, 319, 199, 39);
  kit.DrawBox(layer, 5, 5, 199, 190, 39);
  // The point (3, 3) lies between the two boxes, so both must be drawn first to keep the fill out
  // of the play field.
  kit.FloodFill(layer, 3, 3, 39);
}

void BuildGraphics(Kit& kit, GameState& g) {
  ReadSettings(kit, g);
  kit.SetPaletteEntry(0, 0, 0, 0);
  kit.SetPaletteEntry(255, 0, 0, 0);
  g.capsuleKind = {};
  g.capsulePos = {};
  sprites::SetBrickRamps(kit);
  BuildBrickImages(kit, g);
  BuildPaddleImage(kit, g);
  BuildBallImage(kit, g);
  BuildEnemyImage(kit, g);
  SetFieldColours(kit);
  DrawWallFrame(kit, kCollisionLayer);
  // This copy stays free of bricks; DrawBrickField takes the walls from it.
  DrawWallFrame(kit, kWallLayer);
  kit.SetPaletteEntry(43, 40, 0, 0);
  kit.SetPaletteEntry(44, 44, 44, 3);
  kit.SetPaletteEntry(45, 3, 35, 50);
  // The kit keeps the reason for FatalKitError.
  if (kit.LoadFont("DATA\\voltrane.fnt") != 0) kit.FatalKitError();
  SetCapsuleColours(kit);

  g.paddleX = 80;
  g.paddleY = 180;
  g.level = 1;
  g.score = 0;
  g.lives = 5;
  g.ballRising = 1;
  g.ballSpeed = 0.5f;
  g.caughtCapsule = 0;
  g.ballLaunched = 0;
  DrawStatusPanel(kit, g);
  g.ballX = 95;
  g.ballY = 175;
  g.restOffset = 0;

  BuildAngleTables(g);
  kit.SetCollisionMode(1);  // pixel-exact
  LoadSounds(kit, g);
  // Must follow every palette change above, or FadeToPalette would bring back the old colours.
  kit.GetPalette(g.savedPalette);
}

}  // namespace game
