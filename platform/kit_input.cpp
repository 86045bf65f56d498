// Keyboard and mouse as the programs read them.
#include <algorithm>

#include "platform/input_events.h"
#include "platform/kit.h"

namespace kit {

void Kit::InstallKeyHandler() { machine_.keyHandler = true; }

// Answers kNo for every key until InstallKeyHandler has run, and for scancodes outside the table.
int Kit::KeyDown(int scancode) const {
  if (!machine_.keyHandler || scancode < 0 || scancode >= static_cast<int>(machine_.keyTable.size()))
    return kNo;
  return machine_.keyTable[scancode] ? kYes : kNo;
}

// Takes the lowest held scancode other than the shifts and blocks until that key is released;
// returns 0 at once if there is none.
int Kit::ReadKeyChar() {
  int held = 0;
  for (int sc = 1; sc < static_cast<int>(machine_.keyTable.size()); ++sc) {
    if (machine_.keyTable[sc] && sc != kScLeftShift && sc != kScRightShift) {
      held = sc;
      break;
    }
  }
  if (held == 0) return 0;
  // Translated before the wait, since shift may be let go before the key is.
  const int character = ScancodeCharacter(held, ShiftHeld(machine_));
  while (machine_.keyTable[held]) IdleWait();
  return character;
}

bool Kit::TypedKeyAvailable() const { return !machine_.typedKeys.empty(); }

// Blocks until a key is queued, then takes the oldest; TypedKeyAvailable tells beforehand whether
// it would wait.
int Kit::WaitTypedKey() {
  while (machine_.typedKeys.empty()) IdleWait();
  const TypedKey key = machine_.typedKeys.front();
  machine_.typedKeys.pop_front();
  return key.character;
}

int Kit::MousePresent() const { return machine_.mousePresent ? kYes : kNo; }
int Kit::MouseX() const { return machine_.mouseX; }
int Kit::MouseY() const { return machine_.mouseY; }
int Kit::LeftButton() const { return machine_.leftButton ? kYes : kNo; }
int Kit::RightButton() const { return machine_.rightButton ? kYes : kNo; }

void Kit::SetMousePosition(int x, int y) { PlaceMouse(machine_, x, y); }

void Kit::SetMouseRange(int x1, int y1, int x2, int y2) {
  // A range given corner-swapped or beyond the screen is taken as the part of
  // it that lies on the screen.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Each end is clamped by itself: 50 to -20 is swapped, then becomes 0 to 50. A range wholly off
  // one side shrinks to the nearest edge column or row.
  machine_.mouseMinX = std::clamp(x1, 0, kScreenWidth - 1);
  machine_.mouseMaxX = std::clamp(x2, 0, kScreenWidth - 1);
  machine_.mouseMinY = std::clamp(y1, 0, kScreenHeight - 1);
  machine_.mouseMaxY = std::clamp(y2, 0, kScreenHeight - 1);
  // Comes after all four limits are stored, as it gets them only through machine_.
  ClampMouse(machine_);
}

}  // namespace kit
