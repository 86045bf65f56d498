// The kit's machine state: the input, the clock and frame timer, the text
// screen and the random generator.
#pragma once

#include <cstdint>

#include "platform/host/input_state.h"
#include "platform/types.h"

namespace kit {

struct MachineState {
  bool started = false;
  bool graphicsMode = false;
  bool keyHandler = false;
  bool mousePresent = true;
  InputState input;  // kept by the host while the kit waits

  // The host's time as the last wait returned (or the kit started): it stands
  // still between waits, so a frame sees one moment however long it takes.
  double now = 0;
  double startTimeOfDay = 0;  // seconds since midnight at host time 0

  int timerRate = 0;           // frame timer ticks per second, 0 = none
  double timerStart = 0;       // kit time the timer was installed
  int64_t lastTick = 0;        // tick index seen by the last FrameTick

  TextScreen text{};
  int textRow = 0, textColumn = 0;

  uint64_t rng = 0x9E3779B97F4A7C15ull;
  StateDump stateDump;
};

// The generator state a run's seed starts from (the same on every host).
uint64_t SeedState(uint32_t seed);

}  // namespace kit
