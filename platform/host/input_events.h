// Input as the hosts deliver it into the kit's input record: key presses and
// releases by PC set-1 scancode, pointer motion and buttons. Every host goes
// through these, so all behave alike.
#pragma once

#include "platform/host/input_state.h"

namespace kit {

// The character a key gives on a US keyboard (0 for keys without one).
int ScancodeCharacter(int scancode, bool shift);
// The key that types a character, and whether Shift is needed; 0 if none.
int CharacterScancode(int character, bool& shift);

bool IsModifierKey(int scancode);  // Shift, Ctrl, Alt
bool ShiftHeld(const InputState& input);

// A press (or the keyboard's repeat) sets the key table and, unless it is a
// modifier alone, appends the key to the typed-key buffer.
void PressKey(InputState& input, int scancode);
// The same with the character the keyboard's own layout gives (-1: the US one).
void PressKey(InputState& input, int scancode, int character);
void ReleaseKey(InputState& input, int scancode);
// Every key marked in later goes up and the marks are cleared: a tap held
// until the program's next wait. True when any key went up.
bool ReleaseMarkedKeys(std::array<bool, 128>& later, InputState& input);
// A typed character that does not change the key table.
void PushTypedKey(InputState& input, int character, int scancode);

// Relative motion in pixels (fractions carried), clamped to the range.
void MoveMouseBy(InputState& input, double dx, double dy);
void PlaceMouse(InputState& input, int x, int y);  // clamped, fractions dropped
void ClampMouse(InputState& input);

}  // namespace kit
