// Pads, as the window (SDL's game controllers) and the page (the Gamepad
// API's standard mapping) read them, into what a DOS machine gave the
// programs: the two buttons and the key table. No program knows a pad, so
// a demo keeps a pad game as it keeps any other. The left stick and the
// D-pad move the pointer through pointer_drive.h.
//
//   A (south)    the left button and Space: a launch, a click, a brick placed
//   B (east)     the right button (the laser) and Tab
//   X (west)     Enter (the editor's palette)
//   Start        P (pause)
//   Back         Escape
//   D-pad        the arrow keys
//   the others   Tab
//
// No program reads Tab: it makes every button a key where a program waits
// for one (the intro, the credits). The game's click and Space both launch
// a resting ball at the angle of the paddle's place, so A launches once,
// with the click's sound, as a mouse player's click does.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/device_input.h"
#include "platform/host/input_state.h"
#include "platform/host/pad_options.h"
#include "platform/host/pointer_drive.h"

namespace kit {

enum class PadButton : uint8_t {
  kSouth,
  kEast,
  kWest,
  kNorth,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kLeftTrigger,
  kRightTrigger,
  kUp,
  kDown,
  kLeft,
  kRight,
  kOther,  // paddles, a share button and the like
};
constexpr int kPadButtons = static_cast<int>(PadButton::kOther) + 1;
constexpr int kMostPads = 8;  // more are not read

// What the pads hold, each by the slot its host gave it.
struct PadInput {
  struct Pad {
    bool present = false;
    std::array<bool, kPadButtons> down{};
    double stickX = 0, stickY = 0;  // the left stick, -1 (left, up) to 1
  };
  std::array<Pad, kMostPads> pads{};
  // How many pad buttons hold each key and mouse button: it goes up when
  // the last lets go, so several pads work side by side.
  std::array<uint8_t, 128> keyHolds{};
  std::array<uint8_t, 2> buttonHolds{};
};

// A pad came (slot 0 to kMostPads - 1), or went: what it held goes up.
void PadAdded(PadInput& pads, int slot);
void PadRemoved(PadInput& pads, DeviceTaps& taps, InputState& input, int slot);
bool AnyPad(const PadInput& pads);

// A button pressed or let go; true when the input changed.
bool PadButtonChange(PadInput& pads, DeviceTaps& taps, InputState& input, int slot,
                     PadButton button, bool down);
// Whether a trigger pulled this far (0 to 1) is down: from past half until
// below a quarter, so that a trigger resting near the line does not chatter.
bool TriggerDown(const PadInput& pads, int slot, PadButton trigger, double pull);
// The left stick's tilt.
void PadStickChange(PadInput& pads, int slot, double x, double y);

// The pointer's speed from every pad's stick together.
PointerVelocity StickVelocity(const PadInput& pads, const PadOptions& options);

// A host with a pad reads it at least this often while it waits, so that a
// button ends a wait for input soon and the stick's motion follows its tilt.
constexpr double kPadReadPeriod = 1.0 / 125;

}  // namespace kit
