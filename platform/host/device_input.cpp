/*
 * Turns key, button, touch and queued stroke events into the InputState a program reads. A press
 * and release within one wait would leave no trace in that state, so DeviceTaps marks such a
 * release and BeginDeviceWait carries it out at the start of the next wait. Touches use the same
 * button code: the first finger moves the pointer and clicks left with a short tap, while a second
 * one holds the right button. Key strokes wait in a queue of their own and go down one at a time.
 */
#include "platform/host/device_input.h"

#include <cstdlib>

#include "platform/host/input_events.h"

namespace kit {

namespace {

bool ValidScancode(int scancode) { return scancode > 0 && scancode < 128; }

// The stroke's keys down, or up; true when it has any.
bool Strike(InputState& input, KeyStroke stroke, bool down) {
  bool any = false;
  for (const uint8_t key : {stroke.first, stroke.second}) {
    // A code of 0 is skipped, so a stroke may hold a single key.
    if (!ValidScancode(key)) continue;
    if (down) {
      PressKey(input, key);
    } else {
      ReleaseKey(input, key);
    }
    any = true;
  }
  return any;
}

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
  // Each source holds the key by its own bits: with sources 1 and 2 the mask is 3, and a release
  // by 2 leaves 1, so the key stays down.
  taps.keyHolders[scancode] |= source;
  int character = -1;
  if (layoutLetter >= 'a' && layoutLetter <= 'z')
    character = ShiftHeld(input) ? layoutLetter - 'a' + 'A' : layoutLetter;
  PressKey(input, scancode, character);
  taps.pressedThisWait[scancode] = true;
  // Pressing again cancels a postponed release, so down, up, down within one wait ends with the
  // key held.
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

namespace {

// A click held until the program's next wait, and Enter typed.
void Tap(DeviceTaps& taps, InputState& input) {
  DeviceButton(taps, input, MouseButton::kLeft, true);
  // The press has just set clickedThisWait, so this release only sets buttonUpLater and the button
  // stays down until BeginDeviceWait.
  DeviceButton(taps, input, MouseButton::kLeft, false);
  PushTypedKey(input, ScancodeCharacter(kScEnter, false), kScEnter);
}

}  // namespace

void TouchPointer(InputState& input, int x, int y) { PlaceMouse(input, x, y); }

void TouchDown(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger, int x, int y,
               double now) {
  if (finger == DeviceTouch::kNoFinger || finger == touch.pointerFinger ||
      finger == touch.buttonFinger)
    return;
  if (touch.pointerFinger == DeviceTouch::kNoFinger) {
    touch.pointerFinger = finger;
    touch.downAt = now;
    touch.downX = x;
    touch.downY = y;
    // A finger that comes while the right button is held clicks nothing.
    touch.mayTap = touch.buttonFinger == DeviceTouch::kNoFinger;
    touch.downThisWait = true;
    TouchPointer(input, x, y);
  } else if (touch.buttonFinger == DeviceTouch::kNoFinger) {
    touch.buttonFinger = finger;
    // Otherwise lifting the first finger soon after would add a left click to the right one.
    touch.mayTap = false;
    DeviceButton(taps, input, MouseButton::kRight, true);
  }
}

void TouchMove(DeviceTouch& touch, InputState& input, int finger, int x, int y) {
  if (finger == DeviceTouch::kNoFinger || finger != touch.pointerFinger) return;
  // The distance is taken from where the finger landed, on each axis apart; once too far, moving
  // back does not make it a tap again.
  if (std::abs(x - touch.downX) > kTapReach || std::abs(y - touch.downY) > kTapReach)
    touch.mayTap = false;
  TouchPointer(input, x, y);
}

void TouchUp(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger, int x, int y,
             double now) {
  if (finger == DeviceTouch::kNoFinger) return;
  if (finger == touch.pointerFinger) {
    // Moving first lets a lift far from the landing point cancel the tap.
    TouchMove(touch, input, finger, x, y);
    if (touch.mayTap && now - touch.downAt <= kTapSeconds) {
      // A tap that began and ended in one wait clicks at the start of the next, so the pointer is
      // in its new place a wait before the button goes down.
      if (touch.downThisWait) {
        touch.clickLater = true;
      } else {
        Tap(taps, input);
      }
    }
    touch.pointerFinger = DeviceTouch::kNoFinger;
  } else if (finger == touch.buttonFinger) {
    DeviceButton(taps, input, MouseButton::kRight, false);
    touch.buttonFinger = DeviceTouch::kNoFinger;
  }
}

void TouchCancel(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger) {
  if (finger == DeviceTouch::kNoFinger) return;
  if (finger == touch.pointerFinger) {
    touch.pointerFinger = DeviceTouch::kNoFinger;
  } else if (finger == touch.buttonFinger) {
    DeviceButton(taps, input, MouseButton::kRight, false);
    touch.buttonFinger = DeviceTouch::kNoFinger;
  }
}

// Call it after BeginDeviceWait: if it ran first, BeginDeviceWait would release the button again
// before the program could see the click.
bool BeginTouchWait(DeviceTouch& touch, DeviceTaps& taps, InputState& input) {
  touch.downThisWait = false;
  if (!touch.clickLater) return false;
  touch.clickLater = false;
  Tap(taps, input);
  return true;
}

bool QueueKeyStroke(KeyStrokes& strokes, InputState& input, KeyStroke stroke) {
  if (!strokes.busy) {
    Strike(input, stroke, true);
    strokes.down = stroke;
    strokes.busy = true;
    return true;
  }
  if (strokes.count == KeyStrokes::kCapacity) return false;
  strokes.waiting[(strokes.head + strokes.count) % KeyStrokes::kCapacity] = stroke;
  ++strokes.count;
  return true;
}

bool NextKeyStroke(KeyStrokes& strokes, InputState& input) {
  if (!strokes.busy) return false;
  // Releasing before the next press makes two equal strokes in a row two separate presses.
  const bool released = Strike(input, strokes.down, false);
  strokes.down = {};
  strokes.busy = strokes.count > 0;
  if (!strokes.busy) return released;
  strokes.down = strokes.waiting[strokes.head];
  strokes.head = (strokes.head + 1) % KeyStrokes::kCapacity;
  --strokes.count;
  // Strike stands first because || would otherwise skip it, and the press with it, whenever
  // released is true.
  return Strike(input, strokes.down, true) || released;
}

// The stroke now down stays in strokes.down with busy set, so the following NextKeyStroke still
// releases it.
void DropWaitingStrokes(KeyStrokes& strokes) {
  strokes.head = 0;
  strokes.count = 0;
}

}  // namespace kit
