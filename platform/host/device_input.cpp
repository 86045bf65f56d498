#include "platform/host/device_input.h"

#include "platform/host/input_events.h"

namespace kit {

namespace {

bool ValidScancode(int scancode) { return scancode > 0 && scancode < 128; }

}  // namespace

bool BeginDeviceWait(DeviceTaps& taps, InputState& input) {
  bool changed = ReleaseMarkedKeys(taps.releaseLater, input);
  taps.pressedThisWait.fill(false);
  if (taps.buttonUpLater[0]) input.leftButton = false;
  if (taps.buttonUpLater[1]) input.rightButton = false;
  changed = changed || taps.buttonUpLater[0] || taps.buttonUpLater[1];
  taps.buttonUpLater.fill(false);
  taps.clickedThisWait.fill(false);
  return changed;
}

void DeviceKeyDown(DeviceTaps& taps, InputState& input, int scancode, int layoutLetter,
                   uint8_t source) {
  if (!ValidScancode(scancode)) return;
  taps.keyHolders[scancode] |= source;
  int character = -1;
  if (layoutLetter >= 'a' && layoutLetter <= 'z')
    character = ShiftHeld(input) ? layoutLetter - 'a' + 'A' : layoutLetter;
  PressKey(input, scancode, character);
  taps.pressedThisWait[scancode] = true;
  taps.releaseLater[scancode] = false;
}

void DeviceKeyUp(DeviceTaps& taps, InputState& input, int scancode, uint8_t source) {
  if (!ValidScancode(scancode)) return;
  taps.keyHolders[scancode] = static_cast<uint8_t>(taps.keyHolders[scancode] & ~source);
  if (taps.keyHolders[scancode] != 0) return;
  if (taps.pressedThisWait[scancode]) {
    taps.releaseLater[scancode] = true;
  } else {
    ReleaseKey(input, scancode);
  }
}

void DeviceButton(DeviceTaps& taps, InputState& input, MouseButton button, bool down,
                  uint8_t source) {
  const int which = button == MouseButton::kLeft ? 0 : 1;
  bool& held = which == 0 ? input.leftButton : input.rightButton;
  uint8_t& holders = taps.buttonHolders[which];
  holders = static_cast<uint8_t>(down ? holders | source : holders & ~source);
  if (!down && holders != 0) return;
  if (down) {
    held = true;
    taps.clickedThisWait[which] = true;
    taps.buttonUpLater[which] = false;
  } else if (taps.clickedThisWait[which]) {
    taps.buttonUpLater[which] = true;
  } else {
    held = false;
  }
}

}  // namespace kit
