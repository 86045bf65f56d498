// Keyboard and mouse as the programs read them.
#include <algorithm>

#include "platform/host/input_events.h"
#include "platform/kit/kit.h"

namespace kit {

void Kit::InstallKeyHandler() { machine_.keyHandler = true; }

// Every key reads kNo until InstallKeyHandler has run, and the range test precedes the lookup, so
// a bad scancode never indexes the table.
int Kit::KeyDown(int scancode) const {
  const auto& keys = machine_.input.keyTable;
  if (!machine_.keyHandler || scancode < 0 || scancode >= static_cast<int>(keys.size())) return kNo;
  return keys[scancode] ? kYes : kNo;
}

// Polls the held-key table, not the typed-key queue, and works without the key handler. With
// several keys down the lowest scancode wins; shift alone gives 0 at once. Otherwise it blocks
// until that key is released, so one press yields one character.
int Kit::ReadKeyChar() {
  int held = 0;
  for (int sc = 1; sc < static_cast<int>(machine_.input.keyTable.size()); ++sc) {
    if (machine_.input.keyTable[sc] && sc != kScLeftShift && sc != kScRightShift) {
      held = sc;
      break;
    }
  }
  if (held == 0) return 0;
  // Taken before the wait, since shift may be let go while the key is still down.
  const int character = ScancodeCharacter(held, ShiftHeld(machine_.input));
  while (machine_.input.keyTable[held]) IdleWait();
  return character;
}

bool Kit::TypedKeyAvailable() const { return !machine_.input.typedKeys.empty(); }

int Kit::WaitTypedKey() {
  while (machine_.input.typedKeys.empty()) IdleWait();
  // Copied, because pop_front destroys the queue's element.
  const TypedKey key = machine_.input.typedKeys.front();
  machine_.input.typedKeys.pop_front();
  return key.character;
}

int Kit::MousePresent() const { return machine_.mousePresent ? kYes : kNo; }
int Kit::MouseX() const { return machine_.input.mouseX; }
int Kit::MouseY() const { return machine_.input.mouseY; }
int Kit::LeftButton() const { return machine_.input.leftButton ? kYes : kNo; }
int Kit::RightButton() const { return machine_.input.rightButton ? kYes : kNo; }

void Kit::SetMousePosition(int x, int y) { PlaceMouse(machine_.input, x, y); }

void Kit::SetMouseRange(int x1, int y1, int x2, int y2) {
  // A range given corner-swapped or beyond the screen is taken as the part of
  // it that lies on the screen.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // With the corners sorted, minimum cannot exceed maximum. A range wholly off the screen shrinks
  // to its edge: x from -20 to -5 becomes 0 to 0.
  machine_.input.mouseMinX = std::clamp(x1, 0, kScreenWidth - 1);
  machine_.input.mouseMaxX = std::clamp(x2, 0, kScreenWidth - 1);
  machine_.input.mouseMinY = std::clamp(y1, 0, kScreenHeight - 1);
  machine_.input.mouseMaxY = std::clamp(y2, 0, kScreenHeight - 1);
  ClampMouse(machine_.input);
}

}  // namespace kit
