// All run-time data of the level editor.
#pragma once

#include <array>
#include <cstdint>

#include "common/level_file.h"

namespace editor {

constexpr int kBrickKinds = 7;
constexpr int kBrickStride = 200;  // bytes between brick images in brickSprites
// Seven 16x8 images, each in a 200-byte slot.
constexpr int kBrickSpriteWords = kBrickKinds * kBrickStride / 2;

// Layers: 1 holds the grid and palette picture, 2 each frame's composition.
constexpr int kPictureLayer = 1;
constexpr int kFrameLayer = 2;

struct EditorState {
  level_file::Field brickField{};
  std::array<uint16_t, kBrickSpriteWords> brickSprites{};
  int16_t cursorColumn = 1;  // 1..12
  int16_t cursorRow = 1;     // 1..16
  int16_t selectedKind = 1;  // 1..7
  int16_t paletteMode = 0;   // 0: keys move the grid cursor, 1: the palette selection
};

// Byte offset of brick kind k (1..7) in brickSprites.
constexpr int BrickOffset(int kind) { return kBrickStride * (kind - 1); }

// Only kinds 1..7 have an image; other loaded values are never drawn.
constexpr bool HasImage(int value) { return value >= 1 && value <= kBrickKinds; }

}  // namespace editor
