// Plain data shared by the kit, the hosts and the programs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace kit {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kLayerBytes = kScreenWidth * kScreenHeight;

// 320x200 palette indices, row-major; pixel (x, y) at y * 320 + x.
using Layer = std::array<uint8_t, kLayerBytes>;

// 256 entries of red, green, blue, each 0..63 (6-bit DAC values).
using Palette = std::array<uint8_t, 768>;

// Yes/no answers of the kit: -1 for yes, 0 for no.
constexpr int kYes = -1;
constexpr int kNo = 0;

// Error codes; KitErrorText gives their texts.
enum KitError : int {
  kErrAlreadyInitialized = 0,
  kErrNoCpu = 1,
  kErrNoEmm = 2,
  kErrNoEms = 3,
  kErrOpenFile = 4,
  kErrReadFile = 5,
  kErrNoBaseMemory = 7,
  kErrBadFormat = 11,
  kErrNoSounds = 12,
  kErrDmaChannel = 13,
  kErrDspReset = 14,
  kErrHighSpeed = 15,
  kErrOldCard = 16,
  kErrSoundFormat = 17,
  kErrSoundTooBig = 18,
  kErrUnknownSlot = 19,
  kErrTwoFli = 21,
  kErrNoBlaster = 23,
};

// Text screen of the machine: 80x25 characters.
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
using TextScreen = std::array<std::array<char, kTextColumns>, kTextRows>;

// PC set-1 scancodes the programs use.
enum Scancode : int {
  kScEscape = 1,
  kScEnter = 28,
  kScSpace = 57,
  kScP = 25,
  kScUp = 72,
  kScLeft = 75,
  kScRight = 77,
  kScDown = 80,
  kScLeftShift = 42,
  kScRightShift = 54,
  kScCtrl = 29,
  kScAlt = 56,
};

// What the headless host's "dump" command writes: the running program's state.
using StateDump = std::function<void(std::ostream&)>;
// The same for a host in the middle of a wait: the program's state as at
// host time now, its clock at that moment.
using StateDumpAt = std::function<void(double now, std::ostream&)>;

}  // namespace kit
