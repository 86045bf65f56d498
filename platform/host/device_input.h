// Input from a real keyboard and mouse, the rules every host with one shares
// (the window, a browser page). Keys come by PC set-1 scancode, by their
// place on the keyboard.
//
// A key or button pressed and let go before the program's next wait (a very
// quick tap, or one sent by a tool such as xdotool) stays down until that
// wait, so a program that polls the key table still sees it once.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/input_state.h"

namespace kit {

enum class MouseButton { kLeft, kRight };

// The devices that may hold a key or a button down, a bit each: it goes up
// when the last of them lets go, so a pad letting go of Space leaves it down
// while the keyboard still holds it.
enum DeviceSource : uint8_t { kFromKeyboard = 1, kFromPads = 2 };

// What the tap rule remembers between the events of one wait.
struct DeviceTaps {
  std::array<bool, 128> pressedThisWait{};
  std::array<bool, 128> releaseLater{};
  std::array<bool, 2> clickedThisWait{};  // left, right
  std::array<bool, 2> buttonUpLater{};
  std::array<uint8_t, 128> keyHolders{};  // DeviceSource bits
  std::array<uint8_t, 2> buttonHolders{};
};

// At the start of each wait: what was let go during the last one goes up now.
// True when anything went up (an input change the wait reports).
bool BeginDeviceWait(DeviceTaps& taps, InputState& input);

// A press, or the keyboard's repeat. layoutLetter is the letter 'a' to 'z'
// that the keyboard's own layout puts on the key (a German Z types 'z'),
// typed in upper case under Shift; any other value types what the key types
// on the US keyboard the programs knew.
// The keyboard and the mouse are one source.
void DeviceKeyDown(DeviceTaps& taps, InputState& input, int scancode, int layoutLetter,
                   uint8_t source = kFromKeyboard);
void DeviceKeyUp(DeviceTaps& taps, InputState& input, int scancode,
                 uint8_t source = kFromKeyboard);
void DeviceButton(DeviceTaps& taps, InputState& input, MouseButton button, bool down,
                  uint8_t source = kFromKeyboard);

}  // namespace kit
