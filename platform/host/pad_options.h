// What the player sets of the pads and the keyboard paddle.
#pragma once

namespace kit {

struct PadOptions {
  bool pads = true;         // off: the hosts read no pad
  double stickSpeed = 1.0;  // 1: full tilt crosses the paddle's range in half a second
  double stickCurve = 2.0;  // the stick's response: its tilt beyond the dead zone to this power
  double deadZone = 0.2;    // the tilt that moves nothing, of a full tilt
  double keySpeed = 1.0;    // the arrow keys' top speed, as the stick's; 0 leaves them alone
};

}  // namespace kit
