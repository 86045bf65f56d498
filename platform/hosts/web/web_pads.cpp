// The page's pads: the Gamepad API's standard mapping, read at every wake-up
// of a wait (the API sends no events for buttons or sticks), into the shared
// pad rules (pad_input.h).
#include "platform/hosts/web/web_host.h"

namespace kit {

namespace {

// The standard mapping's buttons, by their index.
constexpr PadButton kStandard[kPageStandardButtons] = {
    PadButton::kSouth,       PadButton::kEast,         PadButton::kWest,
    PadButton::kNorth,       PadButton::kLeftShoulder, PadButton::kRightShoulder,
    PadButton::kLeftTrigger, PadButton::kRightTrigger, PadButton::kBack,
    PadButton::kStart,       PadButton::kLeftStick,    PadButton::kRightStick,
    PadButton::kUp,          PadButton::kDown,         PadButton::kLeft,
    PadButton::kRight,       PadButton::kGuide,
};

bool IsTrigger(PadButton b) {
  return b == PadButton::kLeftTrigger || b == PadButton::kRightTrigger;
}

}  // namespace

bool WebHost::PadPress(InputState& input, int slot, PadButton button, bool down) {
  // While the clock is held a press only starts it again (ProgramClock).
  const bool news = pads_.pads[slot].down[static_cast<int>(button)] != down;
  if (news && !Passes(down ? DeviceEvent::kButtonDown : DeviceEvent::kButtonUp, 0)) return false;
  return PadButtonChange(pads_, taps_, input, slot, button, down);
}

bool WebHost::ReadPads(InputState& input) {
  if (!player_.pad.pads) return false;
  web_read_pads(padValues_.data(), kMostPads);
  bool changed = false;
  for (int slot = 0; slot < kMostPads; ++slot) {
    const float* values = padValues_.data() + slot * kPagePadValues;
    const bool there = values[0] != 0;
    if (there != pads_.pads[slot].present) {
      if (there) {
        PadAdded(pads_, slot);
      } else {
        PadRemoved(pads_, taps_, input, slot);
        changed = true;
      }
    }
    if (!there) continue;
    PadStickChange(pads_, slot, values[1], values[2]);
    for (int b = 0; b < kPageStandardButtons; ++b) {
      const PadButton button = kStandard[b];
      const double value = values[3 + b];
      const bool down = IsTrigger(button) ? TriggerDown(pads_, slot, button, value) : value >= 0.5;
      changed = PadPress(input, slot, button, down) || changed;
    }
  }
  return changed;
}

bool WebHost::StepPointer(InputState& input, double now) {
  return DrivePointer(drive_, player_.pad, StickVelocity(pads_, player_.pad), input, now);
}

}  // namespace kit
