/*
 * Lets game pads act as keys, mouse buttons and a pointer. Button changes are counted over all
 * pads for each key and mouse button they stand for, and the device layer hears of a release only
 * when the last holder lets go. Stick positions are only stored as they change; the pointer's
 * speed is worked out from them on request.
 */
#include "platform/host/pad_input.h"

#include <algorithm>

namespace kit {

namespace {

constexpr int kScTab = 15;
// The gap between the two stops a trigger resting near one threshold from flickering: a pull of
// 0.4 keeps a held trigger down but does not press one that is up.
constexpr double kTriggerDown = 0.5, kTriggerUp = 0.25;

struct Mapping {
  int scancode;     // 0 for none
  int mouseButton;  // 0 none, 1 left, 2 right
};

Mapping MappingOf(PadButton button) {
  switch (button) {
    case PadButton::kSouth: return {kScSpace, 1};
    case PadButton::kEast: return {kScTab, 2};
    case PadButton::kWest: return {kScEnter, 0};
    case PadButton::kStart: return {kScP, 0};
    case PadButton::kBack: return {kScEscape, 0};
    case PadButton::kUp: return {kScUp, 0};
    case PadButton::kDown: return {kScDown, 0};
    case PadButton::kLeft: return {kScLeft, 0};
    case PadButton::kRight: return {kScRight, 0};
    // Any button without a case of its own acts as Tab, which it then shares with kEast.
    default: return {kScTab, 0};
  }
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kMostPads; }

}  // namespace

void PadAdded(PadInput& pads, int slot) {
  // This clears the slot's held buttons without lowering the shared counts, so a slot with buttons
  // down must go through PadRemoved first.
  if (ValidSlot(slot)) pads.pads[slot] = {.present = true};
}

// The buttons are let go before the slot is wiped, since the release needs their held flags to
// lower the shared counts. Otherwise a key could stay down after its pad is gone.
void PadRemoved(PadInput& pads, DeviceTaps& taps, InputState& input, int slot) {
  if (!ValidSlot(slot)) return;
  for (int b = 0; b < kPadButtons; ++b)
    PadButtonChange(pads, taps, input, slot, static_cast<PadButton>(b), false);
  pads.pads[slot] = {};
}

bool AnyPad(const PadInput& pads) {
  for (const PadInput::Pad& pad : pads.pads)
    if (pad.present) return true;
  return false;
}

bool PadButtonChange(PadInput& pads, DeviceTaps& taps, InputState& input, int slot,
                     PadButton button, bool down) {
  const int b = static_cast<int>(button);
  if (!ValidSlot(slot) || b < 0 || b >= kPadButtons) return false;
  bool& held = pads.pads[slot].down[b];
  // A repeated report of the same state must stop here, or it would count one holder twice or take
  // the count below zero.
  if (held == down) return false;
  held = down;
  const Mapping to = MappingOf(button);
  uint8_t& keyHolds = pads.keyHolds[to.scancode];
  if (to.scancode != 0) {
    if (down) {
      // With kEast and another Tab button both down the count is 2; letting go of one leaves 1,
      // and Tab stays down.
      ++keyHolds;
      DeviceKeyDown(taps, input, to.scancode, -1, kFromPads);
    } else if (--keyHolds == 0) {
      DeviceKeyUp(taps, input, to.scancode, kFromPads);
    }
  }
  if (to.mouseButton != 0) {
    const MouseButton which = to.mouseButton == 1 ? MouseButton::kLeft : MouseButton::kRight;
    uint8_t& buttonHolds = pads.buttonHolds[to.mouseButton - 1];
    if (down) {
      ++buttonHolds;
      DeviceButton(taps, input, which, true, kFromPads);
    } else if (--buttonHolds == 0) {
      DeviceButton(taps, input, which, false, kFromPads);
    }
  }
  // True means the pad's button changed, even when another holder keeps the key itself down.
  return true;
}

bool TriggerDown(const PadInput& pads, int slot, PadButton trigger, double pull) {
  if (!ValidSlot(slot)) return false;
  const bool held = pads.pads[slot].down[static_cast<int>(trigger)];
  // A pull that is no number lets go.
  return pull >= (held ? kTriggerUp : kTriggerDown);
}

void PadStickChange(PadInput& pads, int slot, double x, double y) {
  if (!ValidSlot(slot)) return;
  pads.pads[slot].stickX = x;
  pads.pads[slot].stickY = y;
}

PointerVelocity StickVelocity(const PadInput& pads, const PadOptions& options) {
  PointerVelocity sum;
  for (const PadInput::Pad& pad : pads.pads) {
    if (!pad.present) continue;
    const PointerVelocity v = StickResponse(options, pad.stickX, pad.stickY);
    // Pads add up, so two sticks pushed opposite ways cancel out; the limit below is applied to
    // the sum, each axis by itself.
    sum.x += v.x;
    sum.y += v.y;
  }
  // Two pads at full tilt go no faster than one.
  const double most = kFullTiltSpeed * options.stickSpeed;
  return {std::clamp(sum.x, -most, most), std::clamp(sum.y, -most, most)};
}

}  // namespace kit
