/*
 * Reduces two input states to the fields that differ, lists what is held down, and writes such a
 * change back into a state. The recorder uses the difference and the held list; the replayer
 * compares the held list and applies the changes. Applied to the state it was taken from, a
 * difference gives the later state again, as long as that state's pointer and range were within
 * bounds.
 */
#include "platform/hosts/replay/input_change.h"

#include <algorithm>

#include "platform/host/input_events.h"

namespace kit {

InputChange InputDifference(const InputState& before, const InputState& after) {
  InputChange c;
  // Walking up the scancodes keeps the keys in order, which the field-by-field comparison of two
  // changes relies on. The list holds 128 keys, so keyTable must not be longer.
  for (size_t sc = 0; sc < after.keyTable.size(); ++sc)
    if (before.keyTable[sc] != after.keyTable[sc])
      c.keys[c.keyCount++] = {static_cast<uint8_t>(sc), after.keyTable[sc]};
  if (before.typedKeys != after.typedKeys) {
    c.typedChanged = true;
    c.typedKeys = after.typedKeys;
  }
  if (before.mouseX != after.mouseX || before.mouseY != after.mouseY) {
    c.moved = true;
    c.mouseX = after.mouseX;
    c.mouseY = after.mouseY;
  }
  if (before.mouseSubX != after.mouseSubX || before.mouseSubY != after.mouseSubY) {
    c.fractionChanged = true;
    c.mouseSubX = after.mouseSubX;
    c.mouseSubY = after.mouseSubY;
  }
  if (before.leftButton != after.leftButton) c.left = after.leftButton;
  if (before.rightButton != after.rightButton) c.right = after.rightButton;
  if (before.mouseMinX != after.mouseMinX || before.mouseMinY != after.mouseMinY ||
      before.mouseMaxX != after.mouseMaxX || before.mouseMaxY != after.mouseMaxY) {
    c.rangeChanged = true;
    c.mouseMinX = after.mouseMinX;
    c.mouseMinY = after.mouseMinY;
    c.mouseMaxX = after.mouseMaxX;
    c.mouseMaxY = after.mouseMaxY;
  }
  return c;
}

InputChange HeldInput(const InputState& input) {
  InputChange c;
  for (size_t sc = 0; sc < input.keyTable.size(); ++sc)
    if (input.keyTable[sc]) c.keys[c.keyCount++] = {static_cast<uint8_t>(sc), true};
  if (input.leftButton) c.left = 1;
  if (input.rightButton) c.right = 1;
  return c;
}

void ApplyInputChange(const InputChange& c, InputState& input) {
  for (int i = 0; i < c.keyCount; ++i) input.keyTable[c.keys[i].scancode] = c.keys[i].down;
  if (c.typedChanged) input.typedKeys = c.typedKeys;
  if (c.rangeChanged) {
    // The ends may come in either order: 50 and 20 become 20 and 50, and each is then held to the
    // screen.
    input.mouseMinX = std::clamp(std::min(c.mouseMinX, c.mouseMaxX), 0, kScreenWidth - 1);
    input.mouseMaxX = std::clamp(std::max(c.mouseMinX, c.mouseMaxX), 0, kScreenWidth - 1);
    input.mouseMinY = std::clamp(std::min(c.mouseMinY, c.mouseMaxY), 0, kScreenHeight - 1);
    input.mouseMaxY = std::clamp(std::max(c.mouseMinY, c.mouseMaxY), 0, kScreenHeight - 1);
  }
  if (c.moved) {
    input.mouseX = c.mouseX;
    input.mouseY = c.mouseY;
  }
  if (c.fractionChanged) {
    input.mouseSubX = c.mouseSubX;
    input.mouseSubY = c.mouseSubY;
  }
  if (c.left >= 0) input.leftButton = c.left != 0;
  if (c.right >= 0) input.rightButton = c.right != 0;
  // Last, because both the range and the position may have just changed.
  ClampMouse(input);
}

}  // namespace kit
