// Input as the hosts deliver it into the kit's machine state: key presses and
// releases by PC set-1 scancode, pointer motion and buttons. Both hosts go
// through these, so the two behave alike.
#pragma once

#include "platform/machine_state.h"

namespace kit {

// The character a key gives on a US keyboard (0 for keys without one).
int ScancodeCharacter(int scancode, bool shift);
// The key that types a character, and whether Shift is needed; 0 if none.
int CharacterScancode(int character, bool& shift);

bool IsModifierKey(int scancode);  // Shift, Ctrl, Alt
bool ShiftHeld(const MachineState& machine);

// A press (or the keyboard's repeat) sets the key table and, unless it is a
// modifier alone, appends the key to the typed-key buffer.
void PressKey(MachineState& machine, int scancode);
// The same with the character the keyboard's own layout gives (-1: the US one).
void PressKey(MachineState& machine, int scancode, int character);
void ReleaseKey(MachineState& machine, int scancode);
// A typed character that does not change the key table.
void PushTypedKey(MachineState& machine, int character, int scancode);

// Relative motion in pixels (fractions carried), clamped to the range.
void MoveMouseBy(MachineState& machine, double dx, double dy);
void PlaceMouse(MachineState& machine, int x, int y);  // clamped, fractions dropped
void ClampMouse(MachineState& machine);

// The generator state a run's seed starts from (the same for both hosts).
uint64_t SeedState(uint32_t seed);

}  // namespace kit
