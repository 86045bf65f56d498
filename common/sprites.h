// The game's generated pictures, drawn with the kit's primitives at the top
// left corner of a layer, where the caller grabs them. The game, the editor
// and the kit's contact sheet all draw them through these.
#pragma once

#include "platform/kit/kit.h"

namespace sprites {

constexpr int kBrickKinds = 7;
constexpr int kPaddleColour = 36;
constexpr int kBallColour = 37;

// Palette entries 1..35: brick kind k (1..7) uses 5(k-1)+1 (outer ring,
// dimmest) to 5(k-1)+5 (centre) in red, green, blue, yellow, cyan, magenta
// and grey.
void SetBrickRamps(kit::Kit& kit);

// Brick kind k as five nested outlines, 16x8; every pixel is non-zero.
void DrawBrick(kit::Kit& kit, int layer, int kind);
// The 32x5 paddle with rounded ends, in colour 36.
void DrawPaddle(kit::Kit& kit, int layer);
// The 5x5 ball without its corners, in colour 37.
void DrawBall(kit::Kit& kit, int layer);
// The 16x16 enemy: a triangle shaded from entry 68 to 100 and back; the
// caller sets entries 68..100.
void DrawEnemy(kit::Kit& kit, int layer);

}  // namespace sprites
