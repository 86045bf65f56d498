// All run-time data of the game program, in one record that every game
// procedure reads and writes.
#pragma once

#include <array>
#include <cstdint>

#include "common/level_file.h"
#include "platform/types.h"

namespace game {

// Drawing layers.
constexpr int kScreen = 0;
constexpr int kBackgroundLayer = 1;
constexpr int kFrameLayer = 2;
constexpr int kCollisionLayer = 3;
constexpr int kBackgroundCopyLayer = 4;
constexpr int kBrickLayer = 5;
constexpr int kWallLayer = 6;
constexpr int kCatchLayer = 7;
constexpr int kEnemyLayer = 10;

// Sound slots, filled by LoadSounds from DATA\SFX (take1.wav to finish.wav).
constexpr int kSoundTake1 = 1;  // take1, take2, take3 and level: a capsule
constexpr int kSoundTake2 = 2;  // caught, each kind with one of them
constexpr int kSoundTake3 = 3;
constexpr int kSoundLevel = 4;
constexpr int kSoundClick = 5;      // the ball launched by the button
constexpr int kSoundVanish = 6;     // a brick broken
constexpr int kSoundShot = 7;       // a laser shot
constexpr int kSoundBounce = 8;     // the ball turned by a wall, a brick or the paddle
constexpr int kSoundEnemyKill = 9;  // an enemy destroyed
constexpr int kSoundStart = 10;     // loaded, never played
constexpr int kSoundLost = 11;      // a ball lost, and the game over
constexpr int kSoundFinish = 12;    // a level cleared
constexpr int kSoundSlots = 12;

// Capsule kinds; 0 marks an empty capsule slot.
enum CapsuleKind {
  kExtraLife = 1,
  kLevelUp,
  kSpeedUp,
  kExtraPoints,
  kLevelDown,
  kGlue,
  kLaser,
  kSlowDown,
  kLengthen,
  kBarrier,
  kShorten,
  kManyBalls,
  kInvert,
};
constexpr int kCapsuleKinds = kInvert;

// The message box under the status panel: capsule messages, "GAME PAUSED".
constexpr int kMessageX = 230, kMessageY = 182;  // its top left corner, where the text starts
constexpr int kMessageRight = 319, kMessageBottom = 199;

constexpr int kBrickImageBytes = 16 * 8 + 4;
constexpr int kBrickStride = 200;  // bytes between brick images

// Word arrays sized as the programs size them: ImageSize + 1 words.
constexpr int ImageWords(int w, int h) { return w * h + 4 + 1; }

constexpr int kAngleMin = -361, kAngleMax = 361;

// A table indexed -361..361.
struct AngleTable {
  std::array<int16_t, kAngleMax - kAngleMin + 1> values{};
  int16_t operator[](int a) const { return values[a - kAngleMin]; }
  int16_t& operator[](int a) { return values[a - kAngleMin]; }
};

struct GameState {
  // Scalars.
  int16_t level = 1;
  int16_t lives = 5;
  int32_t score = 0;  // wider than 16 bits so it never wraps
  int16_t paddleX = 80;
  int16_t paddleY = 180;
  int16_t ballLaunched = 0;
  int16_t ballRising = 1;
  int16_t restOffset = 0;
  int16_t glueOffset = 0;
  int16_t caughtCapsule = 0;
  int16_t shortPaddle = 0;
  int16_t longPaddle = 0;
  int16_t multiball = 0;
  int16_t invertMouse = 0;
  int16_t mouseControl = 1;
  int16_t soundOn = 1;
  int16_t ballAngle = 0;
  int16_t levelUpPending = 0;
  int16_t levelDownPending = 0;
  int16_t liveBalls = 0;
  float ballSpeed = 0.5f;
  float ballX = 95, ballY = 175;
  float glueStart = 0, laserStart = 0, barrierStart = 0;
  float enemySpeed = 0.05f;
  float enemyClock = 0;
  float finalScreenPace = 0;

  // Arrays (index bounds as the game uses them; unused elements stay 0).
  level_file::Field brickField{};  // level_file::CellIndex(column, row)
  std::array<uint16_t, 10 * kBrickImageBytes + 1> brickSprites{};
  std::array<uint16_t, ImageWords(32, 5)> paddleSprite{};
  std::array<uint16_t, ImageWords(5, 5)> ballSprite{};
  std::array<uint16_t, ImageWords(16, 16)> enemySprite{};
  AngleTable cosTable, sinTable;
  std::array<int16_t, 6> ballSlotActive{};           // 1..5
  std::array<std::array<float, 3>, 6> ballSlots{};   // (1..5, x y angle)
  std::array<int16_t, 4> capsuleKind{};              // 0..3
  std::array<std::array<int16_t, 2>, 4> capsulePos{};
  std::array<int16_t, 4> enemyActive{};              // 1..3
  std::array<std::array<float, 3>, 4> enemyState{};  // (1..3, x y direction)
  std::array<int16_t, 4> enemySpin{};                // 1..3
  kit::Palette savedPalette{};
};

}  // namespace game
