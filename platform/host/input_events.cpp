/*
 * Turns key presses, releases and pointer motion into changes of an InputState. A press first
 * marks the key table, then may add a typed key, whose character depends on the Shift keys already
 * marked there. Relative and absolute pointer moves both end in the same clamp to the program's
 * range.
 */
#include "platform/host/input_events.h"

#include <algorithm>
#include <cmath>

#include "platform/types.h"

namespace kit {

namespace {

// US layout by set-1 scancode; index = scancode, 0 = no character.
constexpr char kPlain[84] = {
    0,   27,  '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 8,   9,    // 0-15
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', 13,  0,   'a', 's',  // 16-31
    'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,  '\\', 'z', 'x', 'c', 'v', // 32-47
    'b', 'n', 'm', ',', '.', '/', 0,   '*', 0,   ' ', 0,   0,   0,   0,   0,   0,    // 48-63
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '-', 0,   0,   0,   '+', 0,    // 64-79
    0,   0,   0,   0};
constexpr char kShifted[84] = {
    0,   27,  '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+', 8,   9,    // 0-15
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 13,  0,   'A', 'S',  // 16-31
    'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"', '~', 0,   '|', 'Z', 'X', 'C', 'V',  // 32-47
    'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' ', 0,   0,   0,   0,   0,   0,    // 48-63
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '-', 0,   0,   0,   '+', 0,    // 64-79
    0,   0,   0,   0};

}  // namespace

// The cast to unsigned char keeps the result from being negative, as -1 means "use the US
// character" to PressKey.
int ScancodeCharacter(int scancode, bool shift) {
  if (scancode < 0 || scancode >= 84) return 0;
  return static_cast<unsigned char>(shift ? kShifted[scancode] : kPlain[scancode]);
}

// The plain table is searched in full first, so a character found in both needs no Shift: '*'
// gives key 55, not Shift with key 9. Within a table the lowest scancode wins, so '-' gives 12 and
// not 74. When nothing matches, shift keeps the value the caller gave it.
int CharacterScancode(int character, bool& shift) {
  // Zero marks the empty slots of the tables and would otherwise match the first key without a
  // character.
  if (character <= 0) return 0;
  for (int sc = 1; sc < 84; ++sc) {
    if (static_cast<unsigned char>(kPlain[sc]) == character) {
      shift = false;
      return sc;
    }
  }
  for (int sc = 1; sc < 84; ++sc) {
    if (static_cast<unsigned char>(kShifted[sc]) == character) {
      shift = true;
      return sc;
    }
  }
  return 0;
}

bool IsModifierKey(int scancode) {
  return scancode == kScLeftShift || scancode == kScRightShift || scancode == kScCtrl ||
         scancode == kScAlt;
}

bool ShiftHeld(const InputState& input) {
  return input.keyTable[kScLeftShift] || input.keyTable[kScRightShift];
}

void PushTypedKey(InputState& input, int character, int scancode) {
  input.typedKeys.push_back({character, scancode});
}

void PressKey(InputState& input, int scancode) { PressKey(input, scancode, -1); }

// Scancode 0 and those past the table are ignored. A repeat leaves the table as it is but adds
// another typed key, until the buffer is full.
void PressKey(InputState& input, int scancode, int character) {
  if (scancode <= 0 || scancode >= static_cast<int>(input.keyTable.size())) return;
  input.keyTable[scancode] = true;
  // Like the BIOS: modifiers and lock keys alone put nothing in the buffer.
  constexpr int kCapsLock = 58, kNumLock = 69, kScrollLock = 70;
  if (IsModifierKey(scancode) || scancode == kCapsLock || scancode == kNumLock ||
      scancode == kScrollLock)
    return;
  // Only a negative character is looked up; 0 is kept, for a key that types none. Key 30 gives
  // 'a', or 'A' when a Shift press came before it.
  if (character < 0) character = ScancodeCharacter(scancode, ShiftHeld(input));
  PushTypedKey(input, character, scancode);
}

void ReleaseKey(InputState& input, int scancode) {
  if (scancode <= 0 || scancode >= static_cast<int>(input.keyTable.size())) return;
  input.keyTable[scancode] = false;
}

// The marks are cleared after the loop, so each one releases its key once and a later press is not
// undone by an old mark.
bool ReleaseMarkedKeys(std::array<bool, 128>& later, InputState& input) {
  bool any = false;
  for (int sc = 0; sc < static_cast<int>(later.size()); ++sc) {
    if (!later[sc]) continue;
    ReleaseKey(input, sc);
    any = true;
  }
  later.fill(false);
  return any;
}

// std::clamp needs each minimum to be no greater than its maximum, so whoever sets the range must
// keep them in order.
void ClampMouse(InputState& m) {
  m.mouseX = std::clamp(m.mouseX, m.mouseMinX, m.mouseMaxX);
  m.mouseY = std::clamp(m.mouseY, m.mouseMinY, m.mouseMaxY);
}

void MoveMouseBy(InputState& m, double dx, double dy) {
  m.mouseSubX += dx;
  m.mouseSubY += dy;
  // Truncation goes toward zero, so the carried rest keeps its sign: two moves of 0.6 give one
  // pixel and carry 0.2, two of -0.6 give -1 and carry -0.2.
  const double wholeX = std::trunc(m.mouseSubX);
  const double wholeY = std::trunc(m.mouseSubY);
  m.mouseSubX -= wholeX;
  m.mouseSubY -= wholeY;
  // Large sums are cut before the conversion; the clamp does the rest.
  const double limit = 4.0 * kScreenWidth;
  m.mouseX += static_cast<int>(std::clamp(wholeX, -limit, limit));
  m.mouseY += static_cast<int>(std::clamp(wholeY, -limit, limit));
  ClampMouse(m);
}

void PlaceMouse(InputState& m, int x, int y) {
  m.mouseX = x;
  m.mouseY = y;
  // A fraction left from earlier relative motion would otherwise shift the next small move away
  // from the new place.
  m.mouseSubX = m.mouseSubY = 0;
  ClampMouse(m);
}

}  // namespace kit
