#include "common/sprites.h"

namespace sprites {

void SetBrickRamps(kit::Kit& kit) {
  for (int s = 1; s <= 5; ++s) {
    const int v = 10 * s + 13;
    kit.SetPaletteEntry(s, v, 0, 0);
    kit.SetPaletteEntry(s + 5, 0, v, 0);
    kit.SetPaletteEntry(s + 10, 0, 0, v);
    kit.SetPaletteEntry(s + 15, v, v, 0);
    kit.SetPaletteEntry(s + 20, 0, v, v);
    kit.SetPaletteEntry(s + 25, v, 0, v);
    kit.SetPaletteEntry(s + 30, v, v, v);
  }
}

void DrawBrick(kit::Kit& kit, int layer, int kind) {
  // A box whose bottom row is its top row draws that row once, so the
  // innermost box is the single row 4.
  for (int b = 0; b <= 4; ++b) kit.DrawBox(layer, b, b, 15 - b, 7 - b, 5 * (kind - 1) + b + 1);
}

void DrawPaddle(kit::Kit& kit, int layer) {
  kit.FillBox(layer, 3, 0, 27, 4, kPaddleColour);
  kit.DrawEllipse(layer, 2, 2, 2, 2, kPaddleColour);
  kit.DrawEllipse(layer, 28, 2, 2, 2, kPaddleColour);
  kit.FloodFill(layer, 2, 2, kPaddleColour);
  kit.FloodFill(layer, 28, 2, kPaddleColour);
}

void DrawBall(kit::Kit& kit, int layer) {
  kit.DrawEllipse(layer, 2, 2, 2, 2, kBallColour);
  kit.FloodFill(layer, 3, 3, kBallColour);
}

void DrawEnemy(kit::Kit& kit, int layer) {
  kit.ShadeTriangle(layer, 0, 0, 68, 15, 0, 100, 8, 15, 68);
}

}  // namespace sprites
