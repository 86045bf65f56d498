// Input from a real keyboard, mouse and touch screen, the rules every host
// with one shares (the window, a browser page). Keys come by PC set-1
// scancode, by their place on the keyboard.
//
// A key or button pressed and let go before the program's next wait (a very
// quick tap, or one sent by a tool such as xdotool) stays down until that
// wait, so a program that polls the key table still sees it once.
#pragma once

#include <array>
#include <cstddef>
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

// ---- Touch ------------------------------------------------------------------
// Fingers on the picture, at places in the program's coordinates (320x200;
// outside the picture too, beyond its edges). The programs know only a
// mouse, so:
// - the first finger down puts the pointer under it and drags it, set
//   absolutely and clamped to the program's range: what follows the pointer
//   (the paddle) follows the finger one to one;
// - lifting it after a short touch that stayed in place is a left click, and
//   puts Enter in the typed-key buffer (not in the key table, where Enter
//   means something to some programs), so that a tap answers a program that
//   waits for a typed key as it answers one that waits for a click. A tap
//   so quick that the program has not yet looked at the pointer where it
//   went down clicks at the next wait, so it clicks where it touched;
// - a second finger down while the first holds is the right button, held
//   while it holds. Further fingers change nothing.
inline constexpr double kTapSeconds = 0.3;  // the longest touch that is a tap
inline constexpr int kTapReach = 8;         // how far a tap's finger may slide, in pixels

struct DeviceTouch {
  static constexpr int kNoFinger = -1;
  int pointerFinger = kNoFinger;  // the one that moves the pointer
  int buttonFinger = kNoFinger;   // the one that holds the right button
  double downAt = 0;              // when the pointer's finger went down, and where
  int downX = 0, downY = 0;
  bool mayTap = false;        // in place so far, and no second finger came
  bool downThisWait = false;  // the pointer went there since the program last looked
  bool clickLater = false;    // a tap for the next wait
};

// The pointer at x, y, clamped to the program's range.
void TouchPointer(InputState& input, int x, int y);
// finger: the device's number for it, any value but kNoFinger.
void TouchDown(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger, int x, int y,
               double now);
void TouchMove(DeviceTouch& touch, InputState& input, int finger, int x, int y);
void TouchUp(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger, int x, int y,
             double now);
// The device took the finger away (a system gesture): no click.
void TouchCancel(DeviceTouch& touch, DeviceTaps& taps, InputState& input, int finger);
// At the start of each wait, after BeginDeviceWait: a quick tap's click.
// True when it clicked.
bool BeginTouchWait(DeviceTouch& touch, DeviceTaps& taps, InputState& input);

// ---- Key strokes ------------------------------------------------------------
// Keys struck for the player one after another, by on-screen keys that stand
// for a run of presses (the arrows that walk the editor's cursor to a
// touched cell). Each stroke's keys are down for exactly one wait, from the
// start of one wait to the start of the next, so a program that reads its
// key table once a wait sees every stroke once, in order. A stroke without
// keys is a gap: one wait with nothing down, for a program that waits for a
// key to go up before it looks again.
struct KeyStroke {
  uint8_t first = 0, second = 0;  // scancodes, 0 for none
};

struct KeyStrokes {
  static constexpr size_t kCapacity = 64;
  std::array<KeyStroke, kCapacity> waiting{};
  size_t head = 0, count = 0;
  KeyStroke down{};   // the keys of the stroke under way
  bool busy = false;  // a stroke (or a gap) is under way
};

// The stroke goes down at once when none is under way, else after those
// waiting. False when the queue is full: the stroke is dropped.
bool QueueKeyStroke(KeyStrokes& strokes, InputState& input, KeyStroke stroke);
// At the start of each wait: the stroke under way goes up and the next
// goes down. True when a key changed.
bool NextKeyStroke(KeyStrokes& strokes, InputState& input);
// The strokes not yet begun are dropped (a new program starts); the one
// under way still goes up at the next wait.
void DropWaitingStrokes(KeyStrokes& strokes);

}  // namespace kit
