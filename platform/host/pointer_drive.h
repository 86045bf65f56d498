// The pointer moved by what is held rather than moved: a pad's stick and
// the arrow keys (the keyboard paddle; a pad's D-pad presses them too). A
// host steps it at every wake-up of its waits, by its own time since the
// last step, and the pointer's fractions carry over, so the motion is the
// same at any frame rate and a demo keeps it as it keeps the mouse's.
#pragma once

#include <array>

#include "platform/host/input_state.h"
#include "platform/host/pad_options.h"

namespace kit {

// A full tilt at stick speed 1: the game's paddle range, 162 pixels, in
// about half a second.
constexpr double kFullTiltSpeed = 320;  // pixels a second

struct PointerVelocity {
  double x = 0, y = 0;  // pixels a second
};

// A stick's tilt (-1 to 1 each way) as the pointer's speed: nothing inside
// the dead zone, then the tilt beyond it, scaled to 0 to 1 and raised to the
// curve's power, so that a small tilt crawls a pixel at a time.
PointerVelocity StickResponse(const PadOptions& options, double x, double y);

// An arrow held moves the pointer one pixel at once, then at a quarter of
// its top speed, reached in kArrowRamp seconds.
constexpr double kArrowStartShare = 0.25;
constexpr double kArrowRamp = 0.2;

struct PointerDrive {
  double last = -1;  // the host's time at the last step, -1 before the first
  // Left, Right, Up, Down: the host's time each was first seen held, -1 while up.
  std::array<double, 4> heldSince{-1, -1, -1, -1};
};

// Moves the pointer for the time from the last step to now, at the stick's
// velocity and as the arrow keys of the key table say. True when the
// pointer moved (an input change).
bool DrivePointer(PointerDrive& drive, const PadOptions& options, PointerVelocity stick,
                  InputState& input, double now);

}  // namespace kit
