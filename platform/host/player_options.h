// What the window and the page do for the player around the programs. None
// of it reaches a program as anything but what a DOS machine gave it: the
// pointer's motion, a clock that runs slower or stands still, and the
// picture and sound as they leave the host.
#pragma once

#include "platform/host/pad_options.h"

namespace kit {

struct PlayerOptions {
  int volume = 100;               // percent of the mixer's amplitude, 0 when muted
  double mouseSpeed = 1.0;        // pointer pixels per pixel of mouse motion
  bool pauseWhenAway = true;      // the clock stops while the player is away
  int speed = 100;                // the programs' clock in percent of real time
  bool safeBrickColours = false;  // the brick ramps shown in colour-blind-safe colours
  PadOptions pad;                 // the pads, and the arrow keys moving the pointer
};

}  // namespace kit
