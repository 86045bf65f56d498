// The kit's machine state: input tables, timer, text screen, randomness.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/types.h"

namespace kit {

// One key from the operating system's typed-key buffer.
struct TypedKey {
  int character = 0;  // 0 for a key without a character
  int scancode = 0;
};

// The BIOS keyboard buffer held 15 keys; further keys were dropped.
constexpr size_t kTypedKeyCapacity = 15;

struct MachineState {
  std::string root = ".";  // the game folder; program paths are relative to it
  std::string userRoot;    // the player's folder, read before root and written instead; "" = none
  bool started = false;
  bool graphicsMode = false;
  bool keyHandler = false;
  std::array<bool, 128> keyTable{};  // raw state, kept by the host
  std::deque<TypedKey> typedKeys;

  bool mousePresent = true;
  int mouseX = 0, mouseY = 0;
  int mouseMinX = 0, mouseMinY = 0, mouseMaxX = kScreenWidth - 1, mouseMaxY = kScreenHeight - 1;
  double mouseSubX = 0, mouseSubY = 0;  // fractional motion carried between events
  bool leftButton = false, rightButton = false;

  int timerRate = 0;           // frame timer ticks per second, 0 = none
  double timerStart = 0;       // host time the timer was installed
  int64_t lastTick = 0;        // tick index seen by the last FrameTick

  std::array<std::array<char, kTextColumns>, kTextRows> text{};
  int textRow = 0, textColumn = 0;

  uint64_t rng = 0x9E3779B97F4A7C15ull;
  std::function<void(std::ostream&)> stateDump;
};

}  // namespace kit
