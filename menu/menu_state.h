// The menu program's one state, shared by its procedures.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace menu {

// Layers of the menu (the kit is started with 10).
constexpr int kScreen = 0;
constexpr int kSceneLayer = 1;    // frame being composed; scratch for the bitmaps
constexpr int kItemLayer = 2;     // item texts, drawn once
constexpr int kTrailLayer = 3;    // persistent background with the spider's trail
constexpr int kPointerLayer = 4;  // finished frame plus the pointer
constexpr int kBackupLayer = 5;   // the screen while a sub-screen runs
constexpr int kPageLayer = 6;     // the credits page
constexpr int kSpareLayer = 7;    // cleared on sub-screen entry

// Sound slots; each plays on the voice of the same number.
constexpr int kSlotClick = 1;     // the pointer moves onto another item
constexpr int kSlotBox = 2;       // QUIT; a sub-screen is left
constexpr int kSlotMiss = 3;      // a click on no item
constexpr int kSlotChosen = 4;    // NEW GAME, INSTRUCTION, INTRO, CREDITS
constexpr int kMixRate = 22050;

constexpr int kBlendMap = 1;
constexpr int kPointerColour = 233;
constexpr int kTrailColour = 232;

// Two 17x17 frames per creature at a fixed byte stride.
constexpr int kFrameStride = 400;
constexpr int kFrameWords = 401;
using CreatureFrames = std::array<uint16_t, kFrameWords>;

struct MenuState {
  kit::Palette menuPalette{};
  int16_t pointerX = 0;
  int16_t pointerY = 0;
  int16_t hoveredItem = 0;  // 0 = none, 1..5 = item under the pointer last frame

  int16_t animFrame = 0;
  int16_t spiderX = 0, spiderY = 0;
  int16_t spiderDX = 1, spiderDY = 1;
  int16_t butterflyX = 90;
  int16_t butterflyDX = 1;
  CreatureFrames spiderFrames{};
  CreatureFrames butterflyFrames{};
};

}  // namespace menu
